/*
 * Watches the key presses and the focus of the window through its QWindow, ahead of the widgets. A
 * Tab that would wrap round the focus chain is withheld from Qt and left unaccepted, but only in a
 * frame. In the other direction, the canvas's blur event calls through Module into a static
 * method, which finds the window by a file-level pointer and sends it a focus-out event.
 */
#include "pagekeyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace {

// The blur listener is never removed and carries no object, so this pointer must turn null by
// itself when the widget is destroyed.
QPointer<QWidget> Window;

bool isTabStop(const QWidget *widget, const QWidget *window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

EM_JS(int, pageIsFramed, (), { return window.self !== window.top ? 1 : 0; });

EM_JS(void, listenForBlur, (const char *canvasId), {
    document.getElementById(UTF8ToString(canvasId))
        .addEventListener('blur', function () { Module.orbelKeyboardLeft(); });
});

EMSCRIPTEN_BINDINGS(orbel_keyboard)
{
    emscripten::function("orbelKeyboardLeft", &PageKeyboard::left);
}

PageKeyboard::PageKeyboard(QWidget *window, const char *canvasId)
    : QObject(window)
    , m_window(window)
    , m_framed(pageIsFramed())
{
    Window = window;
    // The window handle exists only once the native window is created, so that must come before
    // this constructor.
    window->windowHandle()->installEventFilter(this);
    listenForBlur(canvasId);
}

void PageKeyboard::left()
{
    if (!Window || !Window->windowHandle())
        return;
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(Window->windowHandle(), &out);
}

bool PageKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (m_framed && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift is left out here because Shift+Tab is the backward move.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool backward = key->key() == Qt::Key_Backtab
                || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && leavesWindow(!backward)) {
            // Unaccepted, the key goes on to the browser, which moves the
            // keyboard out of the canvas.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Whether Tab (or Shift+Tab) would go past the window's last (first) control
// and round to the other end.
bool PageKeyboard::leavesWindow(bool forward) const
{
    QWidget *focus = m_window->focusWidget();
    // With no control focused, Tab stays with the window and can enter its controls.
    if (!focus || focus == m_window)
        return false;
    for (QWidget *w = forward ? focus->nextInFocusChain() : focus->previousInFocusChain(); w != focus;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // The chain is a ring that includes the window itself, so meeting it before another tab
        // stop means wrapping: from the last control, forward, it gives true.
        if (w == m_window)
            return true;
        if (w->window() == m_window && isTabStop(w, m_window))
            return false;
    }
    return true;
}
