#include "window.h"

#include "colours.h"

#include <QStyleOptionButton>

namespace {

struct Measure
{
    double least = 21;   // over the pixels that differ from the background
    double most = 1;
    int pixels = 0;
};

// The contrast of the pixels of a part of the window that differ from the
// given background, leaving out those of the colours given.
Measure contrastOf(const QImage &image, const QRect &part, QRgb ground, const QList<QRgb> &leftOut = {})
{
    Measure m;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == ground || leftOut.contains(pixel))
                continue;
            const double contrast = ContrastRatio(QColor(pixel), QColor(ground));
            m.least = qMin(m.least, contrast);
            m.most = qMax(m.most, contrast);
            ++m.pixels;
        }
    }
    return m;
}

bool hasColour(const QImage &image, const QRect &part, QRgb colour)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// Where a control lies in the window, and where in it the style draws a part
// of a radio button.
QRect inWindow(const QWidget *control, const QRect &part)
{
    return part.translated(control->mapTo(control->window(), QPoint(0, 0)));
}

QRect radioPart(const RadioButton *radio, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return inWindow(radio, radio->style()->subElementRect(element, &option, radio));
}

const QString Contrast = QStringLiteral("%1:1");

} // namespace

// The window's colours on desktops of every kind: the figure's black lines,
// the owl and its bubble, the texts and the answers' circles stand out on
// the window's background, measured on its pixels.
class tst_Colours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void contrastRatioIsTheGuidelinesOne_data();
    void contrastRatioIsTheGuidelinesOne();
    void everyDesktopShowsAReadableWindow_data();
    void everyDesktopShowsAReadableWindow();
    void inactiveWindowStaysReadable();

private:
    QPalette m_lightDesktop;
    QImage m_lightQuestion;
    double m_lightCircles = 0;
};

void tst_Colours::initTestCase()
{
    // The offscreen platform hands Qt's colours for a light desktop: the
    // light look, whose answers' circles are the ones to match.
    m_lightDesktop = QApplication::palette();
    START_PROGRAM(window);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    m_lightQuestion = clientImage(window.get());
    const QRgb ground = background(window.get());
    m_lightCircles = 21;
    for (RadioButton *choice : choices()) {
        const QRect circle = radioPart(choice, QStyle::SE_RadioButtonIndicator);
        m_lightCircles = qMin(m_lightCircles, contrastOf(m_lightQuestion, circle, ground).most);
    }
    QVERIFY2(m_lightCircles > 1.5, qPrintable("the light look's answers' circles show at "
                                              + Contrast.arg(m_lightCircles) + " only"));
}

void tst_Colours::cleanup()
{
    QApplication::setPalette(m_lightDesktop);
}

void tst_Colours::contrastRatioIsTheGuidelinesOne_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same grey") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
}

void tst_Colours::contrastRatioIsTheGuidelinesOne()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    const double measured = ContrastRatio(a, b);
    QVERIFY2(qAbs(measured - ratio) < 0.005,
             qPrintable(QStringLiteral("%1 on %2 measures %3, not %4")
                            .arg(a.name(), b.name()).arg(measured).arg(ratio)));
}

void tst_Colours::everyDesktopShowsAReadableWindow_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("keepsDesktopColours");
    QTest::newRow("light (Qt's own)") << m_lightDesktop << true;
    QTest::newRow("KDE Breeze") << desktopPalette(0xfcfcfc, 0xeff0f1, 0x232629, 0xffffff) << true;
    QTest::newRow("KDE Breeze Dark") << desktopPalette(0x31363b, 0x2a2e32, 0xfcfcfc, 0x1b1e20) << false;
    QTest::newRow("high contrast black") << desktopPalette(0x000000, 0x000000, 0xffffff, 0x000000) << false;
    QTest::newRow("mid grey, black text") << desktopPalette(0x8c8c8c, 0x8c8c8c, 0x000000, 0xffffff) << true;
    QTest::newRow("mid grey, white text") << desktopPalette(0x6b6b6b, 0x6b6b6b, 0xffffff, 0x000000) << false;
    QTest::newRow("light face, pale text") << desktopPalette(0xefefef, 0xefefef, 0x9a9a9a, 0xffffff) << false;
}

void tst_Colours::everyDesktopShowsAReadableWindow()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, keepsDesktopColours);
    QApplication::setPalette(desktop);
    START_PROGRAM(window);
    const QRgb face = desktop.color(QPalette::Button).rgb();
    const QRgb text = desktop.color(QPalette::WindowText).rgb();

    // At start-up: the owl in its bubble, the welcome text, "Nouvelle série".
    QImage shown = clientImage(window.get());
    const QRgb ground = shown.pixel(2, 2);
    if (keepsDesktopColours) {
        QVERIFY2(ground == face, qPrintable(QStringLiteral("the window's background is %1, not the desktop's button face %2")
                                                .arg(QColor(ground).name(), QColor(face).name())));
        QVERIFY2(hasColour(shown, window->Label2->geometry(), text),
                 qPrintable("the welcome text is not in the desktop's text colour " + QColor(text).name()));
    }
    const QRegion bubbleOnly = QRegion(window->Image1->geometry()) - window->Label2->geometry();
    Measure bubble;
    for (const QRect &part : bubbleOnly) {
        const Measure m = contrastOf(shown, part, ground);
        bubble.least = qMin(bubble.least, m.least);
        bubble.pixels += m.pixels;
    }
    QVERIFY2(bubble.pixels > 1000, "the bubble and the owl are not drawn");
    QVERIFY2(bubble.least >= LeastContrast,
             qPrintable("the bubble and the owl show at " + Contrast.arg(bubble.least) + " on the background"));
    const Measure welcome = contrastOf(shown, window->Label2->geometry(), ground);
    QVERIFY2(welcome.most >= LeastContrast,
             qPrintable("the welcome text shows at " + Contrast.arg(welcome.most) + " on the background"));
    const QRect button = window->Button1->geometry();
    const QRgb buttonFace = shown.pixel(button.left() + 6, button.center().y());
    const Measure caption = contrastOf(shown, button.adjusted(4, 4, -4, -4), buttonFace);
    QVERIFY2(caption.most >= LeastContrast,
             qPrintable("\"Nouvelle série\" shows at " + Contrast.arg(caption.most) + " on its button"));

    // A question: the figure, the question line and the four answers.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    shown = clientImage(window.get());
    if (!keepsDesktopColours) {
        // The light look itself, pixel for pixel: whatever the style draws
        // takes its colours from the one light set.
        QVERIFY2(shown.size() == m_lightQuestion.size(), "the window's size differs from the light look's");
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differ += shown.pixel(x, y) != m_lightQuestion.pixel(x, y);
        }
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels of the question differ from the light look").arg(differ)));
    }
    const Measure figure = contrastOf(shown, window->Image01->geometry(), ground, { QColor(Qt::red).rgb() });
    QVERIFY2(figure.pixels > 300, "the figure's lines are not drawn");
    QVERIFY2(figure.least >= LeastContrast,
             qPrintable("the figure's lines show at " + Contrast.arg(figure.least) + " on the background"));
    const Measure question = contrastOf(shown, window->Label1->geometry(), ground);
    QVERIFY2(question.most >= LeastContrast,
             qPrintable("the question line shows at " + Contrast.arg(question.most) + " on the background"));
    for (RadioButton *choice : choices()) {
        const Measure answer = contrastOf(shown, radioPart(choice, QStyle::SE_RadioButtonContents), ground);
        QVERIFY2(answer.most >= LeastContrast,
                 qPrintable("\"" + choice->text() + "\" shows at " + Contrast.arg(answer.most) + " on the background"));
        const Measure circle = contrastOf(shown, radioPart(choice, QStyle::SE_RadioButtonIndicator), ground);
        QVERIFY2(circle.most >= m_lightCircles - 0.01,
                 qPrintable("the circle of \"" + choice->text() + "\" shows at " + Contrast.arg(circle.most)
                            + ", less than the light look's " + Contrast.arg(m_lightCircles)));
    }
}

void tst_Colours::inactiveWindowStaysReadable()
{
    // An inactive window takes its colours from the palette's inactive group.
    QApplication::setPalette(desktopPalette(0x31363b, 0x2a2e32, 0xfcfcfc, 0x1b1e20));
    START_PROGRAM(window);
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(&other), "another window did not become active");
    QVERIFY2(!window->isActiveWindow(), "the window stays active beside another one");
    const QImage shown = clientImage(window.get());
    const QRgb ground = shown.pixel(2, 2);
    QVERIFY2(ContrastRatio(Qt::black, QColor(ground)) >= LeastContrast,
             qPrintable("black shows at " + Contrast.arg(ContrastRatio(Qt::black, QColor(ground)))
                        + " on the inactive window's background"));
    const Measure welcome = contrastOf(shown, window->Label2->geometry(), ground);
    QVERIFY2(welcome.most >= LeastContrast,
             qPrintable("the welcome text shows at " + Contrast.arg(welcome.most) + " in the inactive window"));
}

QTEST_MAIN(tst_Colours)
#include "tst_colours.moc"
