#include "window.h"

#include "bitmap.h"
#include "bubblepicture.h"

#include <QScrollBar>

#include <functional>
#include <set>

#include "window-icon.xpm"

namespace {

const QString Welcome = QStringLiteral(
    "En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
    "à l'issue de laquelle tu obtiendras un score sur 10.");

// The pixels of an image that are not the given colour, as a region.
QRegion inkOf(const QImage &image, QRect within, QRgb ground)
{
    return RegionOf(image.copy(within), ground).translated(within.topLeft());
}

// Labels each pixel of a region with its 8-connected component.
std::map<std::pair<int, int>, int> components(const QRegion &region)
{
    std::set<std::pair<int, int>> pixels;
    for (const QRect &r : region)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                pixels.insert({ x, y });
    std::map<std::pair<int, int>, int> label;
    int next = 0;
    for (const auto &start : pixels) {
        if (label.count(start))
            continue;
        QList<std::pair<int, int>> stack{ start };
        label[start] = next;
        while (!stack.isEmpty()) {
            const auto [x, y] = stack.takeLast();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::pair<int, int> n{ x + dx, y + dy };
                    if (pixels.count(n) && !label.count(n)) {
                        label[n] = next;
                        stack.append(n);
                    }
                }
            }
        }
        ++next;
    }
    return label;
}

} // namespace

class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void windowFollowsTheDesign();
    void controlsFollowTheDesign_data();
    void controlsFollowTheDesign();
    void picturesAndLabelsStackInCreationOrder();
    void startsInTheWelcomeState();
    void clientAreaShowsNoWhite();
    void tablesReferToTheirControls();
    void bubbleIsTheOwlAsDrawn();
    void bubbleIsReducedFromTheTopLeftCorner_data();
    void bubbleIsReducedFromTheTopLeftCorner();
    void reducedBubbleKeepsEveryStrokeWhole_data();
    void reducedBubbleKeepsEveryStrokeWhole();
    void proportionalSizeNeverEnlarges_data();
    void proportionalSizeNeverEnlarges();
    void wrappedLabelBreaksAtSpacesAndCentres();
    void labelLinesAre23PixelsApartAndCutAtTheBottom();
    void emptyLabelDrawsOnlyTheBackground();
    void teacherSaysShowsTheBubbleWithTheText();
    void compactLayoutMovesOnlyTheBubble();
    void scrollBarsFollowTheVisibleControls_data();
    void scrollBarsFollowTheVisibleControls();
    void viewFollowsTheFocus_data();
    void viewFollowsTheFocus();
    void radioButtonsFormOneExclusiveGroup();
    void onlyTheCheckedRadioButtonIsATabStop();
};

void tst_Form1::windowFollowsTheDesign()
{
    START_PROGRAM(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("ORBEL"));
    QVERIFY2(!window->windowIcon().isNull(), "the window has no icon");
    QCOMPARE(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(window_icon).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(window->frameGeometry(), QRect(192, 118, 696, 480));
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    const QFontInfo font(window->font());
    QVERIFY2(font.family() == "Comic Sans MS" || font.family() == "Comic Neue",
             qPrintable("the window's font is " + font.family()));
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(window->viewport()->palette().color(window->viewport()->backgroundRole()),
             window->palette().color(QPalette::Button));
}

void tst_Form1::controlsFollowTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");

    for (int n = 1; n <= 20; ++n) {
        const QString name = QStringLiteral("Image%1").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << "Picture" << QRect(32, 72, 300, 300) << QString() << false;
    }
    // Label1's width is that of its text in the font at hand.
    QTest::newRow("Label1") << "Label1" << "Label" << QRect(368, 64, -1, 23) << "Les deux angles marqués en rouge sont" << false;
    QTest::newRow("Image1") << "Image1" << "Picture" << QRect(88, 56, 577, 377) << QString() << true;
    QTest::newRow("Label2") << "Label2" << "Label" << QRect(144, 128, 385, 89) << Welcome << true;
    QTest::newRow("RadioButton1") << "RadioButton1" << "RadioButton" << QRect(392, 96, 249, 25) << "adjacents" << false;
    QTest::newRow("RadioButton2") << "RadioButton2" << "RadioButton" << QRect(392, 120, 249, 25) << "alternes internes" << false;
    QTest::newRow("RadioButton3") << "RadioButton3" << "RadioButton" << QRect(392, 144, 249, 25) << "correspondants" << false;
    QTest::newRow("RadioButton4") << "RadioButton4" << "RadioButton" << QRect(392, 168, 249, 25) << "opposés par le sommet" << false;
    QTest::newRow("Button1") << "Button1" << "PushButton" << QRect(448, 16, 129, 33) << "Nouvelle série" << true;
    QTest::newRow("Button2") << "Button2" << "PushButton" << QRect(456, 208, 129, 33) << "Valider" << false;
    QTest::newRow("Button3") << "Button3" << "PushButton" << QRect(440, 400, 81, 25) << "Suite" << false;
}

void tst_Form1::controlsFollowTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, box);
    QFETCH(QString, caption);
    QFETCH(bool, shown);

    START_PROGRAM(window);
    auto *control = window->widget()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control, "no such control on the window");
    QCOMPARE(control->metaObject()->className(), className);
    if (box.width() < 0)
        box.setWidth(control->fontMetrics().horizontalAdvance(caption));
    QCOMPARE(control->geometry(), box);
    QCOMPARE(control->property("text").toString(), caption);
    QCOMPARE(control->isVisible(), shown);
    // Every control the pupil sees is enabled; a hidden button takes no input.
    if (shown || !qobject_cast<QAbstractButton *>(control))
        QVERIFY2(control->isEnabled(), "a control the pupil can see is disabled");
    else
        QVERIFY2(!control->isEnabled(), "a hidden button would take input");
    QCOMPARE(control->font(), window->font());
    if (auto *radio = qobject_cast<QRadioButton *>(control))
        QVERIFY2(!radio->isChecked(), "no answer is checked at start");
}

void tst_Form1::picturesAndLabelsStackInCreationOrder()
{
    START_PROGRAM(window);
    QStringList order;
    for (QObject *child : window->widget()->children())
        order.append(child->objectName());
    QStringList expected;
    for (int n = 1; n <= 20; ++n)
        expected.append(QStringLiteral("Image%1").arg(n, 2, 10, QLatin1Char('0')));
    expected << "Label1" << "Image1" << "Label2"
             << "RadioButton1" << "RadioButton2" << "RadioButton3" << "RadioButton4"
             << "Button1" << "Button2" << "Button3";
    QCOMPARE(order, expected);
}

void tst_Form1::startsInTheWelcomeState()
{
    START_PROGRAM(window);
    QCOMPARE(visibleControls(window.get()), QStringList({ "Button1", "Image1", "Label2" }));
    QCOMPARE(window->Label2->text(), Welcome);
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    QCOMPARE(int(exo().QuestionNo), 0);
    QCOMPARE(int(exo().Score), 0);
    QCOMPARE(int(exo().Kind), 0);
}

void tst_Form1::clientAreaShowsNoWhite()
{
    START_PROGRAM(window);
    const QImage image = clientImage(window.get());
    const QRgb ground = background(window.get());
    const QRect button = window->Button1->geometry();
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            white += !button.contains(x, y) && image.pixel(x, y) == qRgb(255, 255, 255);
    }
    QVERIFY2(white == 0, qPrintable(QStringLiteral("%1 white pixels in the window").arg(white)));
    // Inside the bubble and below it in its box: the window's own colour.
    QCOMPARE(image.pixel(300, 250), ground);
    for (int y = 416; y < 433; ++y)
        QVERIFY2(image.pixel(100, y) == ground && image.pixel(560, y) == ground,
                 qPrintable(QStringLiteral("row %1 of the bubble's box is not background").arg(y)));
}

void tst_Form1::tablesReferToTheirControls()
{
    START_PROGRAM(window);
    for (int figure = 1; figure <= 4; ++figure)
        QCOMPARE(figureImages()[figure - 1]->objectName(), QStringLiteral("Image0%1").arg(figure));
    for (int k = 0; k < 4; ++k) {
        for (int p = 1; p <= 4; ++p) {
            const QString expected = QStringLiteral("Image%1").arg(4 * k + 9 - p, 2, 10, QLatin1Char('0'));
            QVERIFY2(markImages()[k][p - 1]->objectName() == expected,
                     qPrintable(QStringLiteral("mark %1%2 should be %3").arg(QChar('A' + k)).arg(p).arg(expected)));
        }
    }
    for (int kind = 1; kind <= 4; ++kind)
        QCOMPARE(choices()[kind - 1]->objectName(), QStringLiteral("RadioButton%1").arg(kind));
}

void tst_Form1::bubbleIsTheOwlAsDrawn()
{
    // The window takes the bubble as drawn when the program was built.
    START_PROGRAM(window);
    const Bitmap drawn = Bitmap::fromImage(BubblePicture());
    const Bitmap &shown = window->Image1->bitmap();
    QCOMPARE(shown.size, QSize(800, 500));
    QCOMPARE(shown.ink, QColor(Qt::black));
    QVERIFY2(shown.pixels.xored(drawn.pixels).isEmpty(), "the window's bubble is not the owl as drawn");
}

void tst_Form1::bubbleIsReducedFromTheTopLeftCorner_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QRect>("ink");     // from the outline's top-left to the owl's bottom-right
    QTest::newRow("welcome layout") << false << QSize(577, 360) << QRect(QPoint(90, 58), QPoint(626, 409));
    QTest::newRow("compact layout") << true << QSize(283, 177) << QRect(QPoint(377, 257), QPoint(640, 430));
}

void tst_Form1::bubbleIsReducedFromTheTopLeftCorner()
{
    QFETCH(bool, compact);
    QFETCH(QSize, drawn);
    QFETCH(QRect, ink);

    START_PROGRAM(window);
    if (compact)
        click(window->Button1);
    exo().TeacherSays(std::string());
    QCOMPARE(window->Image1->drawnSize(), drawn);
    const QRect box = window->Image1->geometry();
    const QRegion drawnInk = inkOf(clientImage(window.get()), box, background(window.get()));
    const QRect bounds = drawnInk.boundingRect();
    for (int edge = 0; edge < 4; ++edge) {
        const int got[4] = { bounds.left(), bounds.top(), bounds.right(), bounds.bottom() };
        const int want[4] = { ink.left(), ink.top(), ink.right(), ink.bottom() };
        QVERIFY2(qAbs(got[edge] - want[edge]) <= 1,
                 qPrintable(QStringLiteral("the drawing spans %1,%2 to %3,%4 in the window")
                                .arg(got[0]).arg(got[1]).arg(got[2]).arg(got[3])));
    }
    // Only black is drawn; the rest of the box is the window's colour.
    for (const QRect &r : drawnInk)
        QCOMPARE(clientImage(window.get()).pixel(r.topLeft()), qRgb(0, 0, 0));
    QVERIFY2(QRect(box.topLeft(), drawn).contains(bounds), "the bubble is drawn outside its reduced size");
    // Pixel for pixel the owl as drawn, reduced by the rule that keeps its strokes.
    const Bitmap owl = Bitmap::fromImage(BubblePicture());
    const QRegion reduced = ReduceKeepingInk(owl.pixels, owl.size, drawn).translated(box.topLeft());
    const QRect differ = drawnInk.xored(reduced).boundingRect();
    QVERIFY2(differ.isEmpty(),
             qPrintable(QStringLiteral("the bubble differs from the owl as drawn, reduced, between %1,%2 and %3,%4")
                            .arg(differ.left()).arg(differ.top()).arg(differ.right()).arg(differ.bottom())));
}

void tst_Form1::reducedBubbleKeepsEveryStrokeWhole_data()
{
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("welcome layout") << QSize(577, 360);
    QTest::newRow("compact layout") << QSize(283, 177);
}

void tst_Form1::reducedBubbleKeepsEveryStrokeWhole()
{
    // Every stroke of the picture, the outline with its tail and each stroke
    // of the owl, stays one unbroken piece once reduced.
    QFETCH(QSize, drawn);
    const Bitmap bubble = Bitmap::fromImage(BubblePicture());
    const QRegion reduced = ReduceKeepingInk(bubble.pixels, bubble.size, drawn);
    const auto source = components(bubble.pixels);
    const auto target = components(reduced);
    const auto onto = [](int x, int to, int from) { return (2 * x + 1) * to / (2 * from); };
    std::map<int, int> pieceOf;
    for (const auto &[pixel, piece] : source) {
        const std::pair<int, int> drawnPixel{ onto(pixel.first, drawn.width(), 800),
                                              onto(pixel.second, drawn.height(), 500) };
        QVERIFY2(target.count(drawnPixel), "a black pixel was lost");
        const int reducedPiece = target.at(drawnPixel);
        if (!pieceOf.count(piece))
            pieceOf[piece] = reducedPiece;
        QVERIFY2(pieceOf[piece] == reducedPiece,
                 qPrintable(QStringLiteral("the stroke through (%1, %2) breaks apart").arg(pixel.first).arg(pixel.second)));
    }
    // The outline and its tail are one stroke to begin with.
    QCOMPARE(source.at({ 3, 200 }), source.at({ 604, 421 }));
}

void tst_Form1::proportionalSizeNeverEnlarges_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("welcome box") << QSize(800, 500) << QSize(577, 377) << QSize(577, 360);
    QTest::newRow("compact box: the height decides") << QSize(800, 500) << QSize(289, 177) << QSize(283, 177);
    QTest::newRow("figure box: natural size") << QSize(300, 300) << QSize(300, 300) << QSize(300, 300);
    QTest::newRow("box larger than the picture") << QSize(800, 500) << QSize(1000, 900) << QSize(800, 500);
    QTest::newRow("tall picture") << QSize(100, 200) << QSize(80, 80) << QSize(40, 80);
    QTest::newRow("tall picture, narrow box") << QSize(100, 200) << QSize(30, 80) << QSize(30, 60);
}

void tst_Form1::proportionalSizeNeverEnlarges()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, drawn);
    QCOMPARE(ProportionalSize(picture, box), drawn);
}

void tst_Form1::wrappedLabelBreaksAtSpacesAndCentres()
{
    START_PROGRAM(window);
    Label *label = window->Label2;
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList lines = label->lines();
    QVERIFY2(lines.size() >= 3, "the welcome text takes three lines or more");
    QCOMPARE(lines.join(u' '), Welcome);
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(metrics.horizontalAdvance(lines[i]) <= label->width(), qPrintable("too wide: " + lines[i]));
        if (i + 1 < lines.size()) {
            const QString longer = lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0);
            QVERIFY2(metrics.horizontalAdvance(longer) > label->width(), qPrintable("broken too early: " + lines[i]));
        }
    }
    // The first line's ink is centred in the box.
    const QRect box = label->geometry();
    const QRect firstLine = inkOf(clientImage(window.get()), QRect(box.left(), box.top(), box.width(), 23),
                                  background(window.get())).boundingRect();
    const int leftMargin = firstLine.left() - box.left();
    const int rightMargin = box.right() - firstLine.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 3,
             qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
}

void tst_Form1::labelLinesAre23PixelsApartAndCutAtTheBottom()
{
    START_PROGRAM(window);
    Label *label = window->Label2;
    // Six words of the same glyphs, one per line: the box holds three lines
    // and the top 20 pixels of a fourth.
    label->setText(QStringLiteral("HHHHHHHHHHHH HHHHHHHHHHHH HHHHHHHHHHHH HHHHHHHHHHHH HHHHHHHHHHHH HHHHHHHHHHHH"));
    label->resize(label->fontMetrics().horizontalAdvance(QStringLiteral("HHHHHHHHHHHH")) + 4, 89);
    QCOMPARE(label->lines().size(), 6);
    const QImage image = clientImage(window.get());
    const QRgb ground = background(window.get());
    const QRect box = label->geometry();
    int firstInk[4];
    for (int line = 0; line < 4; ++line) {
        const QRegion ink = inkOf(image, QRect(box.left(), box.top() + 23 * line, box.width(), qMin(23, box.height() - 23 * line)), ground);
        QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("line %1 is not drawn").arg(line + 1)));
        firstInk[line] = ink.boundingRect().top();
    }
    QCOMPARE(firstInk[1] - firstInk[0], 23);
    QCOMPARE(firstInk[2] - firstInk[1], 23);
    QCOMPARE(firstInk[3] - firstInk[2], 23);
    // Below the box, the bubble's empty inside: nothing of lines 4 to 6.
    QVERIFY2(inkOf(image, QRect(box.left(), box.bottom() + 1, box.width(), 80), ground).isEmpty(),
             "text drawn below the label's box");
}

void tst_Form1::emptyLabelDrawsOnlyTheBackground()
{
    START_PROGRAM(window);
    exo().TeacherSays(std::string());
    const QRect box = window->Label2->geometry();
    QVERIFY2(inkOf(clientImage(window.get()), box, background(window.get())).isEmpty(),
             "an empty label over the bubble shows something");
}

void tst_Form1::teacherSaysShowsTheBubbleWithTheText()
{
    START_PROGRAM(window);
    click(window->Button1);
    QVERIFY2(!window->Image1->isVisible(), "a question hides the bubble");
    QWidget *focus = QApplication::focusWidget();
    const QRect bubble = window->Image1->geometry(), text = window->Label2->geometry();

    exo().TeacherSays("Bonjour");
    QVERIFY(window->Image1->isVisible());
    QVERIFY(window->Label2->isVisible());
    QCOMPARE(window->Label2->text(), QStringLiteral("Bonjour"));
    exo().TeacherSays("Au revoir");
    QCOMPARE(window->Label2->text(), QStringLiteral("Au revoir"));
    QCOMPARE(window->Image1->geometry(), bubble);
    QCOMPARE(window->Label2->geometry(), text);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void tst_Form1::compactLayoutMovesOnlyTheBubble()
{
    START_PROGRAM(window);
    QMap<QString, QRect> before;
    for (QWidget *control : window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before[control->objectName()] = control->geometry();
    click(window->Button1);
    QCOMPARE(window->Image1->geometry(), QRect(376, 256, 289, 177));
    QCOMPARE(window->Label2->geometry(), QRect(392, 280, 209, 81));
    for (QWidget *control : window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != window->Image1 && control != window->Label2)
            QCOMPARE(control->geometry(), before[control->objectName()]);
    }
    // The bubble's box still ends at (665, 433); its right 6 columns stay empty.
    exo().TeacherSays(std::string());
    const QRegion ink = inkOf(clientImage(window.get()), QRect(659, 256, 6, 177), background(window.get()));
    QVERIFY2(ink.isEmpty() || ink.boundingRect().left() > 664, "the compact bubble is drawn in its 6 empty columns");
}

void tst_Form1::scrollBarsFollowTheVisibleControls_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("welcome, room to spare") << false << QSize(696, 480) << false << false;
    QTest::newRow("welcome, just enough") << false << QSize(665, 433) << false << false;
    QTest::newRow("welcome, one pixel too narrow") << false << QSize(664, 480) << true << false;
    QTest::newRow("welcome, one pixel too low") << false << QSize(696, 432) << false << true;
    QTest::newRow("welcome, too narrow") << false << QSize(640, 470) << true << false;
    QTest::newRow("welcome, too low") << false << QSize(690, 420) << false << true;
    QTest::newRow("welcome, too small") << false << QSize(400, 300) << true << true;
    QTest::newRow("question, no bubble to fit") << true << QSize(650, 400) << false << false;
    QTest::newRow("question, too narrow") << true << QSize(560, 420) << true << false;
    QTest::newRow("question, too low") << true << QSize(690, 350) << false << true;
    QTest::newRow("question, just enough down") << true << QSize(690, 372) << false << false;
    QTest::newRow("question, one pixel too low") << true << QSize(690, 371) << false << true;
}

void tst_Form1::scrollBarsFollowTheVisibleControls()
{
    QFETCH(bool, question);
    QFETCH(QSize, client);
    QFETCH(bool, across);
    QFETCH(bool, down);

    START_PROGRAM(window);
    if (question)
        click(window->Button1);
    QMap<QString, QRect> before;
    for (QWidget *control : window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before[control->objectName()] = control->geometry();
    window->resize(client);
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), client);
    QCOMPARE(window->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(window->verticalScrollBar()->isVisible(), down);
    // Scrolled to the end, the farthest visible control just shows.
    if (across) {
        window->horizontalScrollBar()->setValue(window->horizontalScrollBar()->maximum());
        QCOMPARE(window->widget()->width() - window->horizontalScrollBar()->maximum(), window->viewport()->width());
    }
    for (QWidget *control : window->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QCOMPARE(control->geometry(), before[control->objectName()]);
}

void tst_Form1::viewFollowsTheFocus_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("scrolled");      // how far down the pupil has scrolled
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Up from Valider: an answer above the view") << QSize(690, 120) << 208 << "Up" << "RadioButton4";
    QTest::newRow("Left from Valider: an answer above the view") << QSize(690, 120) << 208 << "Left" << "RadioButton4";
    QTest::newRow("Enter on Valider: Suite below the view") << QSize(690, 250) << 0 << "Return" << "Button3";
    QTest::newRow("a click on Valider: Suite below the view") << QSize(690, 250) << 0 << "click" << "Button3";
}

void tst_Form1::viewFollowsTheFocus()
{
    QFETCH(QSize, client);
    QFETCH(int, scrolled);
    QFETCH(QString, input);
    QFETCH(QString, focus);

    START_PROGRAM(window);
    const auto shownWhole = [&window](QWidget *control) {
        const QRect inView(control->mapTo(window->viewport(), QPoint(0, 0)), control->size());
        return window->viewport()->rect().contains(inView);
    };
    click(window->Button1);
    window->resize(client);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Button2);
    window->verticalScrollBar()->setValue(scrolled);
    QCoreApplication::processEvents();
    QCOMPARE(window->verticalScrollBar()->value(), scrolled);
    QVERIFY2(shownWhole(window->Button2), "Valider is not in view to begin with");

    if (input == "click")
        click(window->Button2);
    else
        QTest::keyClick(window->Button2, input == "Up" ? Qt::Key_Up : input == "Left" ? Qt::Key_Left : Qt::Key_Return);
    QCoreApplication::processEvents();
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused->objectName(), focus);
    QVERIFY2(shownWhole(focused), qPrintable(QStringLiteral("%1 holds the focus out of view, the view at %2")
                                                 .arg(focus).arg(window->verticalScrollBar()->value())));
}

void tst_Form1::radioButtonsFormOneExclusiveGroup()
{
    START_PROGRAM(window);
    click(window->Button1);
    click(window->RadioButton1);
    click(window->RadioButton3);
    QVERIFY(!window->RadioButton1->isChecked());
    QVERIFY(window->RadioButton3->isChecked());
    for (RadioButton *choice : choices())
        choice->uncheck();
    for (RadioButton *choice : choices())
        QVERIFY2(!choice->isChecked(), "the program can uncheck the whole group");
    click(window->RadioButton2);
    QVERIFY(window->RadioButton2->isChecked());
    QVERIFY(!window->RadioButton3->isChecked());
}

void tst_Form1::onlyTheCheckedRadioButtonIsATabStop()
{
    START_PROGRAM(window);
    click(window->Button1);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Button2);
    click(window->RadioButton3);
    QCOMPARE(QApplication::focusWidget(), window->RadioButton3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Button2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window->RadioButton3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window->Button2);
}

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
