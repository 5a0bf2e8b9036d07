#include "form1.h"

#include "bubblepicture.h"
#include "colours.h"
#include "exo.h"
#include "figures.h"
#include "generator.h"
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
#include <QWindow>

#include <map>
#include <type_traits>
#include <utility>
#include <variant>

enum TextLayout { NoText, FittedLine, WrappedCentred };
constexpr int NoTab = -1;

struct ControlDesign
{
    const char *name;
    std::variant<Picture *TForm1::*, Label *TForm1::*, RadioButton *TForm1::*, PushButton *TForm1::*> control;
    QRect box;
    const char *caption;
    bool shown;
    int tab;
    TextLayout text;
    void (TForm1::*onClick)(QObject *Sender);
};

namespace {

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
        return t == QAccessible::Description ? SpokenWithTheWindow() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *AccessibleWindowFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new AccessibleWindow(static_cast<QWidget *>(object));
    return nullptr;
}

constexpr QPoint WindowPlace(192, 118);
constexpr QSize WindowSize(696, 480);   // frame and title bar included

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

constexpr QRect FigureArea(32, 72, 300, 300);

// The design's font, or where it is missing (Linux) its metric-alike.
const QStringList FontFamilies = { QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue") };
constexpr int FontPixels = 16;

// What assistive technology says of the pictures.
const QString FigureName = QStringLiteral("Figure : deux droites coupées par une sécante");
const QString MarkName = QStringLiteral("Angle marqué en rouge");
const QString BubbleName = QStringLiteral("Le hibou dans sa bulle");

constexpr char WelcomeText[] =
    "En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
    "à l'issue de laquelle tu obtiendras un score sur 10.";

// The window's controls in creation order, which is also the order in which
// pictures and labels lie on one another. Buttons are created last and so lie
// above them all.
constexpr ControlDesign Inventory[30] = {
    { "Image01", &TForm1::Image01, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image02", &TForm1::Image02, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image03", &TForm1::Image03, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image04", &TForm1::Image04, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image05", &TForm1::Image05, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image06", &TForm1::Image06, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image07", &TForm1::Image07, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image08", &TForm1::Image08, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image09", &TForm1::Image09, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image10", &TForm1::Image10, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image11", &TForm1::Image11, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image12", &TForm1::Image12, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image13", &TForm1::Image13, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image14", &TForm1::Image14, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image15", &TForm1::Image15, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image16", &TForm1::Image16, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image17", &TForm1::Image17, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image18", &TForm1::Image18, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image19", &TForm1::Image19, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Image20", &TForm1::Image20, FigureArea, nullptr, false, NoTab, NoText, nullptr },
    { "Label1", &TForm1::Label1, { 368, 64, 276, 23 }, "Les deux angles marqués en rouge sont", false, NoTab, FittedLine, nullptr },
    { "Image1", &TForm1::Image1, { 88, 56, 577, 377 }, nullptr, true, NoTab, NoText, nullptr },
    { "Label2", &TForm1::Label2, { 144, 128, 385, 89 }, WelcomeText, true, NoTab, WrappedCentred, nullptr },
    { "RadioButton1", &TForm1::RadioButton1, { 392, 96, 249, 25 }, "adjacents", false, 0, NoText, nullptr },
    { "RadioButton2", &TForm1::RadioButton2, { 392, 120, 249, 25 }, "alternes internes", false, 1, NoText, nullptr },
    { "RadioButton3", &TForm1::RadioButton3, { 392, 144, 249, 25 }, "correspondants", false, 2, NoText, nullptr },
    { "RadioButton4", &TForm1::RadioButton4, { 392, 168, 249, 25 }, "opposés par le sommet", false, 3, NoText, nullptr },
    { "Button1", &TForm1::Button1, { 448, 16, 129, 33 }, "Nouvelle série", true, 4, NoText, &TForm1::Button1Click },
    { "Button2", &TForm1::Button2, { 456, 208, 129, 33 }, "Valider", false, 5, NoText, &TForm1::Button2Click },
    { "Button3", &TForm1::Button3, { 440, 400, 81, 25 }, "Suite", false, 6, NoText, &TForm1::Button3Click },
};

// The tab order is built from the positions above: two controls sharing one
// would drop one of them from it.
constexpr bool TabPositionsDistinct()
{
    for (const ControlDesign &a : Inventory) {
        for (const ControlDesign &b : Inventory) {
            if (&a != &b && a.tab != NoTab && a.tab == b.tab)
                return false;
        }
    }
    return true;
}
static_assert(TabPositionsDistinct(), "two controls share a tab position");

} // namespace

TForm1::TForm1(QWidget *parent)
    : QScrollArea(parent)
{
    Form1 = this;
    m_heldKeys = new HeldKeys(HeldKeys::platformPairsAreRepeats(), this);
    static const bool accessible = (QAccessible::installFactory(AccessibleWindowFactory), true);
    Q_UNUSED(accessible);

    setWindowTitle(QStringLiteral("ORBEL"));
    setWindowIcon(QIcon(QPixmap::fromImage(WindowIcon())));
    QFont font;
    font.setFamilies(FontFamilies);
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
    for (const ControlDesign &design : Inventory) {
        QWidget *control = std::visit(
            [this, &design](auto member) { return createControl(member, design); },
            design.control);
        if (design.tab != NoTab)
            tabStops[design.tab] = control;
    }
    QWidget *previous = nullptr;
    for (const auto &[tab, control] : tabStops) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    const auto pictures = figurePictures();
    for (int n = 1; n <= 20; ++n) {
        pictures[n - 1]->setBitmap([n] { return FigureBitmap(n); });
        pictures[n - 1]->setAccessibleName(n <= 4 ? FigureName : MarkName);
    }
    Image1->setBitmap(BubbleBitmap, BubbleReductions);
    Image1->setAccessibleName(BubbleName);

    // A screen reader says the owl's words with the button that leads on.
    Button1->setAccessibleDescription(Label2->text());

    fitClientToVisibleControls();
    FormCreate();
}

void TForm1::chooseFont()
{
    m_fontChosen = true;
    // Naming only an installed family spares fontconfig the search for what
    // could stand in for a missing one.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : FontFamilies) {
        if (installed.contains(family)) {
            QFont chosen = font();
            chosen.setFamilies({ family });
            setFont(chosen);
            break;
        }
    }
    Label1->fitToText();
}

template<typename Control>
QWidget *TForm1::createControl(Control *TForm1::*member, const ControlDesign &design)
{
    auto *control = new Control(widget());
    this->*member = control;
    control->setObjectName(QLatin1String(design.name));
    control->setGeometry(design.box);
    if constexpr (!std::is_same_v<Control, Picture>)
        control->setText(QString::fromUtf8(design.caption));
    // A fitted line is fitted once the font is chosen (chooseFont).
    if constexpr (std::is_same_v<Control, Label>) {
        if (design.text == WrappedCentred) {
            control->setWordWrap(true);
            control->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    if constexpr (std::is_same_v<Control, PushButton>) {
        // A click that Qt delivers late, such as the one an accessibility
        // action asks for a moment ahead, does nothing once the button hides.
        connect(control, &QAbstractButton::clicked, this, [this, control, handler = design.onClick] {
            if (!control->isHidden())
                (this->*handler)(control);
        });
    }
    control->installEventFilter(this);
    control->setVisible(design.shown);
    return control;
}

std::array<Picture *, 20> TForm1::figurePictures() const
{
    return { Image01, Image02, Image03, Image04, Image05, Image06, Image07,
             Image08, Image09, Image10, Image11, Image12, Image13, Image14,
             Image15, Image16, Image17, Image18, Image19, Image20 };
}

void TForm1::FormCreate()
{
    const auto pictures = figurePictures();
    for (int figure = 1; figure <= 4; ++figure)
        FigureImages[figure - 1] = pictures[figure - 1];
    for (char point = 'A'; point <= 'D'; ++point) {
        for (int position = 1; position <= 4; ++position)
            MarkImages[point - 'A'][position - 1] = pictures[MarkPictureNumber(point, position) - 1];
    }
    Choices[0] = RadioButton1;
    Choices[1] = RadioButton2;
    Choices[2] = RadioButton3;
    Choices[3] = RadioButton4;
    SeedFromTimeOfDay();
}

void TForm1::Button1Click(QObject *Sender)
{
    if (Sender == Button3)
        NextQuestion();
    else
        StartSeries();
    PickKind();
    PickFigure();
    PickAngles();
    ShowFigure();
    emit questionAsked(QuestionNo, Kind, Figure, Point1, Pos1, Point2, Pos2);
}

void TForm1::Button2Click(QObject *)
{
    // The verdict first: a screen reader says it with "Suite" as that takes
    // the focus, and would say it twice if it came to the focused button.
    // "Valider" hides only then, so that the focus never rests on the bare
    // window in between. The pupil sees the same.
    RadioButton *expected = Choices[Kind - 1];
    const bool right = expected->isChecked();
    if (right) {
        TeacherSays(QStringLiteral("Bonne réponse"));
        ++Score;
    } else {
        TeacherSays(QStringLiteral("La réponse attendue était ") + u'"' + expected->text() + u'"');
    }
    Button3->setAccessibleDescription(Label2->text());
    Button3->show();
    Button3->setFocus();
    Button2->hide();
    int answer = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        if (Choices[kind - 1]->isChecked())
            answer = kind;
    }
    emit answerJudged(QuestionNo, answer, right);
}

void TForm1::Button3Click(QObject *)
{
    if (QuestionNo == 10) {
        for (RadioButton *choice : Choices)
            choice->hide();
        Label1->hide();
        TeacherSays(QStringLiteral("Ton score est de ") + QString::number(Score)
                    + QStringLiteral(" sur 10."));
        Button1->setAccessibleDescription(Label2->text());
        Button1->show();
        HideFigure();
    } else {
        Button1Click(Button3);
    }
    Button3->hide();
    if (!Button1->isHidden())
        emit seriesEnded(Score);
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
