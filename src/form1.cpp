#include "form1.h"

#include "bubblepicture.h"
#include "colours.h"
#include "figures.h"
#include "heldkeys.h"
#include "windowicon.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTime>
#include <QWindow>

#include <map>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

// The window's member that holds each control's widget, in the design's
// order of creation.
using Member = std::variant<Picture *TForm1::*, Label *TForm1::*, RadioButton *TForm1::*, PushButton *TForm1::*>;
const Member Members[ControlCount] = {
    &TForm1::Image01, &TForm1::Image02, &TForm1::Image03, &TForm1::Image04, &TForm1::Image05,
    &TForm1::Image06, &TForm1::Image07, &TForm1::Image08, &TForm1::Image09, &TForm1::Image10,
    &TForm1::Image11, &TForm1::Image12, &TForm1::Image13, &TForm1::Image14, &TForm1::Image15,
    &TForm1::Image16, &TForm1::Image17, &TForm1::Image18, &TForm1::Image19, &TForm1::Image20,
    &TForm1::Label1, &TForm1::Image1, &TForm1::Label2,
    &TForm1::RadioButton1, &TForm1::RadioButton2, &TForm1::RadioButton3, &TForm1::RadioButton4,
    &TForm1::Button1, &TForm1::Button2, &TForm1::Button3,
};

// Assistive technology sees the window as a frame (a top-level window), not
// as the scroll area it is made of. Its description is read afresh each time
// a screen reader asks, so that it follows the window without announcing
// each change on its own.
class AccessibleWindow : public QAccessibleWidget
{
public:
    explicit AccessibleWindow(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? static_cast<const TForm1 *>(widget())->spokenWithTheWindow()
                                             : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *AccessibleWindowFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new AccessibleWindow(static_cast<QWidget *>(object));
    return nullptr;
}

constexpr QPoint WindowPlace(WindowPlaceX, WindowPlaceY);
constexpr QSize WindowSize(WindowWidth, WindowHeight);   // frame and title bar included

// The design's place and outer size, where the whole window fits there in the
// screen's free area (without panels); otherwise moved just far enough to fit
// and, on an area smaller than the window, as large as the area, as a user
// could have made it: the window then scrolls.
QRect FrameOnScreen()
{
    const QScreen *screen = QGuiApplication::screenAt(WindowPlace);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(WindowPlace, WindowSize);
    const QRect area = screen->availableGeometry();
    QRect frame(WindowPlace, WindowSize.boundedTo(area.size()));
    frame.moveRight(qMin(frame.right(), area.right()));
    frame.moveBottom(qMin(frame.bottom(), area.bottom()));
    frame.moveLeft(qMax(frame.left(), area.left()));
    frame.moveTop(qMax(frame.top(), area.top()));
    return frame;
}

} // namespace

template<typename Widget>
Widget *TForm1::createControl(Widget *TForm1::*member, const ControlDesign &design)
{
    auto *control = new Widget(widget());
    this->*member = control;
    control->setObjectName(QLatin1String(design.name));
    control->setGeometry(design.box.x, design.box.y, design.box.width, design.box.height);
    if constexpr (!std::is_same_v<Widget, Picture>)
        control->setText(QString::fromUtf8(design.caption));
    // A fitted line is fitted once the font is chosen (chooseFont).
    if constexpr (std::is_same_v<Widget, Label>) {
        if (design.text == TextLayout::WrappedCentred) {
            control->setWordWrap(true);
            control->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    if constexpr (std::is_same_v<Widget, PushButton>) {
        const auto button = Control(&design - Inventory);
        connect(control, &QAbstractButton::clicked, this, [this, button] { exo.Press(button); });
    }
    control->installEventFilter(this);
    control->setVisible(design.shown);
    return control;
}

TForm1::TForm1(QWidget *parent)
    : QScrollArea(parent)
    , exo(m_widgets)
{
    m_heldKeys = new HeldKeys(HeldKeys::platformPairsAreRepeats(), this);
    static const bool accessible = (QAccessible::installFactory(AccessibleWindowFactory), true);
    Q_UNUSED(accessible);

    setWindowTitle(QStringLiteral("ORBEL"));
    setWindowIcon(QIcon(QPixmap::fromImage(WindowIcon())));
    QFont font;
    font.setFamilies({ QString::fromUtf8(FontFamilies[0]), QString::fromUtf8(FontFamilies[1]) });
    font.setPixelSize(FontPixels);
    setFont(font);
    setPalette(WindowPalette(palette()));
    const QRect frame = FrameOnScreen();
    move(frame.topLeft());
    resize(frame.size());
    m_outerPlace = frame.topLeft();
    m_outerSize = frame.size();

    // The window scrolls, without a frame of its own, when it is too small
    // for its visible controls.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Button);
    auto *client = new QWidget;
    client->setBackgroundRole(QPalette::Button);
    client->setAttribute(Qt::WA_StaticContents);   // controls never move with its size
    setWidget(client);

    std::map<int, QWidget *> tabStops;
    for (int i = 0; i < ControlCount; ++i) {
        const ControlDesign &design = Inventory[i];
        QWidget *control = std::visit([this, &design](auto member) -> QWidget * { return createControl(member, design); },
                                      Members[i]);
        m_widgets.setWidget(Control(i), control);
        if (design.tab != NoTab)
            tabStops[design.tab] = control;
    }
    QWidget *previous = nullptr;
    for (const auto &[tab, control] : tabStops) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    for (int n = 1; n <= 20; ++n) {
        auto *picture = static_cast<Picture *>(control(PictureControl(n)));
        picture->setBitmap([n] { return FigureBitmap(n); });
        picture->setAccessibleName(QString::fromUtf8(n <= 4 ? FigureName : MarkName));
    }
    Image1->setBitmap(BubbleBitmap, BubbleReductions);
    Image1->setAccessibleName(QString::fromUtf8(BubbleName));

    // The series, told to whoever follows the pupil's work.
    exo.questionAsked = [this](int number) {
        emit questionAsked(number, exo.Kind, exo.Figure, exo.Point1, exo.Pos1, exo.Point2, exo.Pos2);
    };
    exo.answerJudged = [this](int number, int answer, bool right) { emit answerJudged(number, answer, right); };
    exo.seriesEnded = [this](int score) { emit seriesEnded(score); };

    fitClientToVisibleControls();
    exo.FormCreate(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
}

void TForm1::chooseFont()
{
    m_fontChosen = true;
    // Naming only an installed family spares fontconfig the search for what
    // could stand in for a missing one.
    const QStringList installed = QFontDatabase::families();
    for (const char *family : FontFamilies) {
        if (installed.contains(QString::fromUtf8(family))) {
            QFont chosen = font();
            chosen.setFamilies({ QString::fromUtf8(family) });
            setFont(chosen);
            break;
        }
    }
    Label1->fitToText();
}

QString TForm1::spokenWithTheWindow() const
{
    if (!Button2->isHidden())
        return QString::fromStdString(exo.QuestionInWords());
    const QWidget *focus = focusWidget();
    return focus && focus != this ? QString() : Label2->text();
}

bool TForm1::event(QEvent *event)
{
    // The design's size includes the frame, which is known only once the
    // window is on screen: then the client area gives way to it, as far as
    // the frame leaves it room (at a tiny scale it may not). Some window
    // managers first tell a frame for another scale (GNOME at scale 2, on a
    // busy machine): the client area follows the frame as it changes, until
    // the window is sized or maximized by someone else.
    if (m_followFrame && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (windowState() != Qt::WindowNoState) {
            m_followFrame = false;
        } else if (!frame.isNull() && frame != m_fittedFrame) {
            // A frame that changes may leave the window off its place.
            if (!m_fittedFrame.isNull())
                move(m_outerPlace);
            m_fittedFrame = frame;
            const QSize fitted = m_outerSize.shrunkBy(frame);
            m_fittedSize = QSize(fitted.width() > 0 ? fitted.width() : width(),
                                 fitted.height() > 0 ? fitted.height() : height());
            resize(m_fittedSize);
            m_followFocus = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        } else if (event->type() == QEvent::Resize && !m_fittedFrame.isNull() && size() != m_fittedSize) {
            m_followFrame = false;
        }
    }
    // The font system is the costliest part of start-up: the window asks for
    // it when it is first exposed, about to be drawn, as a window that only
    // draws its text would (see eventFilter()).
    if (event->type() == QEvent::Show && !m_fontChosen && windowHandle())
        windowHandle()->installEventFilter(this);
    // Every key of the window comes through its platform window, whichever
    // control holds the focus.
    if (event->type() == QEvent::Show && windowHandle())
        windowHandle()->installEventFilter(m_heldKeys);
    // Coming back to a window where no control holds the focus gives it to
    // the first visible tab stop.
    if (event->type() == QEvent::WindowActivate && (!focusWidget() || focusWidget() == this))
        QScrollArea::focusNextPrevChild(true);
    if (event->type() == QEvent::LayoutRequest) {
        fitClientToVisibleControls();
        QWidget *focus = focusWidget();
        if (std::exchange(m_followFocus, false) && focus && focus != this && focus->isVisible())
            ensureWidgetVisible(focus);
    }
    return QScrollArea::event(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            chooseFont();
        }
        return QScrollArea::eventFilter(watched, event);
    }
    // A hidden button takes no input from anyone: not the mouse or the keys,
    // which Qt keeps from it, and not what assistive technology or another
    // program asks through it (press, toggle, focus), which Qt would carry
    // out. Disabled, it offers no action and refuses the focus.
    if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
        if ((event->type() == QEvent::Show && !event->spontaneous()) || event->type() == QEvent::HideToParent)
            button->setEnabled(!button->isHidden());
    }
    // A control shown, hidden or moved changes the scroll range; it is fitted
    // once the click has been handled, so that a picture hidden and shown again
    // in one click costs nothing.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        break;
    case QEvent::FocusIn:
        // The view follows the keyboard focus, once the scroll range fits.
        // A control that the pupil clicks on stays where the mouse is.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
            m_followFocus = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Qt moves the focus on when the control holding it is hidden; here the
    // window keeps it, so that Enter cannot reach a control by accident.
    QWidget *focus = focusWidget();
    if (focus && focus != this && focus->isHidden()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QScrollArea::focusNextPrevChild(next);
}

void TForm1::fitClientToVisibleControls()
{
    // The scroll range follows the visible controls only.
    QRect extent(0, 0, 0, 0);
    for (QWidget *control : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisibleTo(widget()))
            extent |= control->geometry();
    }
    widget()->resize(extent.right() + 1, extent.bottom() + 1);
}
