#include "pageaccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

QWidget *Window = nullptr;
val Canvas = val::undefined();
val Container = val::undefined();
val Words = val::undefined();

// The elements lie in a container of their own beside the canvas, which
// owns them for assistive technology.
constexpr char ContainerId[] = "orbel-controls";
constexpr char ElementPrefix[] = "orbel-";
// An element's description is the text of a hidden element of its own that
// it names as describing it: every engine passes that on to a screen reader,
// where WebKit passes on no aria-description.
constexpr char WordsId[] = "orbel-words";
constexpr char WordsSuffix[] = "-words";

// The page's roles of the window's controls, and whether a screen reader
// can press or check them. Text has no role: it is the page's text, as a
// label's is the window's.
struct Kind
{
    QAccessible::Role role;
    const char *ariaRole;
    bool acts;
};
constexpr Kind Kinds[] = {
    { QAccessible::PushButton, "button", true },
    { QAccessible::RadioButton, "radio", true },
    { QAccessible::CheckBox, "checkbox", true },
    { QAccessible::Graphic, "img", false },
    { QAccessible::StaticText, nullptr, false },
};

const Kind *kindOf(QAccessible::Role role)
{
    for (const Kind &kind : Kinds) {
        if (kind.role == role)
            return &kind;
    }
    return nullptr;
}

std::string elementId(const QObject *control)
{
    return ElementPrefix + control->objectName().toStdString();
}

// Attributes change only when their value does, so that the page tells
// assistive technology of real changes only.
void setAttribute(val element, const char *name, const std::string &value)
{
    const val current = element.call<val>("getAttribute", std::string(name));
    if (current.isNull() || current.as<std::string>() != value)
        element.call<void>("setAttribute", std::string(name), value);
}

void removeAttribute(val element, const char *name)
{
    if (element.call<bool>("hasAttribute", std::string(name)))
        element.call<void>("removeAttribute", std::string(name));
}

void setOrRemove(val element, const char *name, const QString &value)
{
    if (value.isEmpty())
        removeAttribute(element, name);
    else
        setAttribute(element, name, value.toStdString());
}

void setDescription(val element, const QString &description)
{
    const std::string id = element["id"].as<std::string>() + WordsSuffix;
    val words = val::global("document").call<val>("getElementById", id);
    if (description.isEmpty()) {
        removeAttribute(element, "aria-describedby");
        if (!words.isNull())
            words.call<void>("remove");
        return;
    }
    if (words.isNull()) {
        words = val::global("document").call<val>("createElement", std::string("div"));
        words.set("id", id);
        Words.call<void>("appendChild", words);
    }
    if (words["textContent"].as<std::string>() != description.toStdString())
        words.set("textContent", description.toStdString());
    setAttribute(element, "aria-describedby", id);
}

void removeElement(val element)
{
    const val words = val::global("document").call<val>("getElementById",
                                                         element["id"].as<std::string>() + WordsSuffix);
    if (!words.isNull())
        words.call<void>("remove");
    element.call<void>("remove");
}

void setStyle(val element, const char *property, const std::string &value)
{
    val style = element["style"];
    if (style[property].as<std::string>() != value)
        style.set(property, value);
}

// Calls back once the page has been drawn twice: what changed before then
// reaches assistive technology before what changes next.
void afterTwoFrames(PageAccessibility *page, void (*callback)(PageAccessibility *))
{
    struct Call
    {
        PageAccessibility *page;
        void (*callback)(PageAccessibility *);
        int frames;
    };
    emscripten_request_animation_frame_loop(
        [](double, void *data) {
            auto *call = static_cast<Call *>(data);
            if (--call->frames > 0)
                return EM_TRUE;
            call->callback(call->page);
            delete call;
            return EM_FALSE;
        },
        new Call{ page, callback, 2 });
}

QWidget *controlOf(const std::string &id)
{
    if (!Window || id.rfind(ElementPrefix, 0) != 0)
        return nullptr;
    const QString name = QString::fromStdString(id.substr(sizeof ElementPrefix - 1));
    return Window->findChild<QWidget *>(name);
}

} // namespace

// A screen reader's action comes to a control's element as a click.
EM_JS(void, listenForActions, (const char *elementId), {
    var element = document.getElementById(UTF8ToString(elementId));
    element.addEventListener('click', function () { Module.orbelAct(element.id); });
});

EMSCRIPTEN_BINDINGS(orbel_page)
{
    emscripten::function("orbelAct", &PageAccessibility::act);
}

PageAccessibility::PageAccessibility(QWidget *window, const char *canvasId)
    : QObject(window)
    , m_window(window)
{
    Window = window;
    const val document = val::global("document");
    Canvas = document.call<val>("getElementById", std::string(canvasId));
    // Qt makes the canvas editable, for the clipboard, which the window
    // never uses: a screen reader would take it for a text field.
    Canvas.call<void>("removeAttribute", std::string("contenteditable"));
    Canvas.call<void>("setAttribute", std::string("aria-owns"), std::string(ContainerId));

    Container = document.call<val>("createElement", std::string("div"));
    Container.set("id", std::string(ContainerId));
    Container.call<void>("setAttribute", std::string("role"), std::string("toolbar"));
    Canvas["parentNode"].call<void>("insertBefore", Container, Canvas["nextSibling"]);
    Words = document.call<val>("createElement", std::string("div"));
    Words.set("id", std::string(WordsId));
    Words.call<void>("setAttribute", std::string("hidden"), std::string(""));
    Canvas["parentNode"].call<void>("insertBefore", Words, Container["nextSibling"]);

    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &PageAccessibility::requestUpdate);
    requestUpdate();
}

void PageAccessibility::act(const std::string &elementId)
{
    QWidget *control = controlOf(elementId);
    QAccessibleInterface *object = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!object || object->state().invisible || object->state().disabled || !object->actionInterface())
        return;
    const QStringList actions = object->actionInterface()->actionNames();
    if (!actions.isEmpty())
        object->actionInterface()->doAction(actions.first());
}

bool PageAccessibility::eventFilter(QObject *watched, QEvent *event)
{
    // The window is about to be drawn anew: what it shows has changed.
    if (watched == m_window && event->type() == QEvent::UpdateRequest)
        requestUpdate();
    return QObject::eventFilter(watched, event);
}

void PageAccessibility::requestUpdate()
{
    if (std::exchange(m_updateRequested, true))
        return;
    QTimer::singleShot(0, this, &PageAccessibility::update);
}

void PageAccessibility::update()
{
    m_updateRequested = false;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window);
    setOrRemove(Canvas, "aria-label", window->text(QAccessible::Name));
    mirror(window, true, Show);

    // The focused control is the canvas's active descendant; with none, the
    // window's own element is.
    // Before the window is first active, the control that it keeps for the
    // focus: the page says that one, not the bare window, as it opens.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_window->focusWidget();
    const bool onControl = focus && focus != m_window && m_window->isAncestorOf(focus)
        && !focus->objectName().isEmpty();
    mirrorWindow(window->text(QAccessible::Name), window->text(QAccessible::Description), !onControl);
    const std::string id = onControl ? elementId(focus) : m_windowId;
    setAttribute(Canvas, "aria-activedescendant", id);
    // The page scrolls, where it must, to show the control.
    val options = val::object();
    options.set("block", std::string("nearest"));
    options.set("inline", std::string("nearest"));
    val::global("document").call<val>("getElementById", id).call<void>("scrollIntoView", options);

    // What the window no longer shows goes from the page two frames later,
    // once the focus has left it: a screen reader whose focus is on an
    // element that goes takes the next one for its focus, and would not say
    // that one again as the focus comes to it.
    // Only once no update has come meanwhile, whose focus would then go.
    ++m_pendingHides;
    afterTwoFrames(this, [](PageAccessibility *page) {
        if (--page->m_pendingHides == 0)
            page->hideWhatWent();
    });
}

void PageAccessibility::hideWhatWent()
{
    mirror(QAccessible::queryAccessibleInterface(m_window), true, Hide);
    const val windows = Container.call<val>("querySelectorAll", std::string("[id^='") + ElementPrefix + "window-']");
    for (int i = 0; i < windows["length"].as<int>(); ++i) {
        if (windows[i]["id"].as<std::string>() != m_windowId)
            removeElement(windows[i]);
    }
}

void PageAccessibility::mirrorWindow(const QString &name, const QString &description, bool focused)
{
    // What a screen reader says with the window changes as the focus comes to
    // it (a new question, the score). A change of the focused element's words
    // would be said once with the focus, then again as a change: so the focus
    // comes to an element made anew with the words, and the words change in
    // place only while the focus is elsewhere.
    const val document = val::global("document");
    val element = document.call<val>("getElementById", m_windowId);
    if (!element.isNull() && (!focused || (m_windowName == name && m_windowDescription == description))) {
        setOrRemove(element, "aria-label", name);
        setDescription(element, description);
    } else {
        m_windowId = std::string(ElementPrefix) + "window-" + std::to_string(++m_windowCount);
        element = document.call<val>("createElement", std::string("div"));
        element.set("id", m_windowId);
        element.call<void>("setAttribute", std::string("role"), std::string("group"));
        element.call<void>("setAttribute", std::string("aria-roledescription"), std::string("fenêtre"));
        setOrRemove(element, "aria-label", name);
        setDescription(element, description);
        setStyle(element, "inset", "0");
        // After the controls: a screen reader whose focus goes with a control
        // that the page drops takes the first element for its focus, and would
        // then not say this one as the focus comes to it.
        Container.call<void>("appendChild", element);
    }
    m_windowName = name;
    m_windowDescription = description;
}

void PageAccessibility::mirror(QAccessibleInterface *object, bool shown, Phase phase)
{
    for (int i = 0; i < object->childCount(); ++i) {
        QAccessibleInterface *child = object->child(i);
        if (!child)
            continue;
        const bool childShown = shown && !child->state().invisible;
        const Kind *kind = kindOf(child->role());
        if (!kind) {
            // The scroll bars are the page's to show: it scrolls itself.
            if (child->role() != QAccessible::ScrollBar)
                mirror(child, childShown, phase);
            continue;
        }
        const QObject *control = child->object();
        if (!control || control->objectName().isEmpty())
            continue;

        // Each control has one element, made the first time it is seen, in
        // the window's order.
        const std::string id = elementId(control);
        val element = val::global("document").call<val>("getElementById", id);
        if (element.isNull()) {
            element = val::global("document").call<val>("createElement", std::string("div"));
            element.set("id", id);
            if (kind->ariaRole)
                element.call<void>("setAttribute", std::string("role"), std::string(kind->ariaRole));
            Container.call<void>("appendChild", element);
            if (kind->acts)
                listenForActions(id.c_str());
        }
        if (phase == Hide) {
            if (!childShown)
                setAttribute(element, "hidden", "");
            continue;
        }
        if (childShown)
            removeAttribute(element, "hidden");

        const QString name = child->text(QAccessible::Name);
        if (kind->ariaRole) {
            setOrRemove(element, "aria-label", name);
        } else if (element["textContent"].as<std::string>() != name.toStdString()) {
            element.set("textContent", name.toStdString());
        }
        setDescription(element, child->text(QAccessible::Description));
        const QAccessible::State state = child->state();
        if (state.checkable)
            setAttribute(element, "aria-checked", state.checked ? "true" : "false");
        if (state.disabled)
            setAttribute(element, "aria-disabled", "true");
        else
            removeAttribute(element, "aria-disabled");

        const QRect box(m_window->mapFromGlobal(child->rect().topLeft()), child->rect().size());
        setStyle(element, "left", std::to_string(box.x()) + "px");
        setStyle(element, "top", std::to_string(box.y()) + "px");
        setStyle(element, "width", std::to_string(box.width()) + "px");
        setStyle(element, "height", std::to_string(box.height()) + "px");
    }
}
