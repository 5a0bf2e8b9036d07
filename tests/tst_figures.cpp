#include "figures.h"

#include <QtTest>

namespace {

int area(const QRegion &region)
{
    int pixels = 0;
    for (const QRect &r : region)
        pixels += r.width() * r.height();
    return pixels;
}

// Regions built in different ways may split the same pixels differently.
bool samePixels(const QRegion &a, const QRegion &b)
{
    return a.xored(b).isEmpty();
}

QRegion linePixels(Line line)
{
    QRegion pixels;
    const Segment &s = Lines[line];
    for (int at = s.first; at <= s.last; ++at) {
        const int across = LinePixel(line, at);
        pixels += s.steep ? QRect(across, at, 1, 1) : QRect(at, across, 1, 1);
    }
    return pixels;
}

// The disc of a point, from the rule it was tabled from: dx² + dy² <= 490,
// and four more pixels at dx = ±10, dy = ±20.
QRegion disc(char point)
{
    QRegion pixels;
    const QPoint centre = Points[point - 'A'].discCentre;
    for (int dy = -22; dy <= 22; ++dy) {
        for (int dx = -22; dx <= 22; ++dx) {
            if (dx * dx + dy * dy <= 490 || (qAbs(dx) == 10 && qAbs(dy) == 20))
                pixels += QRect(centre.x() + dx, centre.y() + dy, 1, 1);
        }
    }
    return pixels;
}

} // namespace

class tst_Figures : public QObject
{
    Q_OBJECT

private slots:
    void linePixelsTakeTheNearestRow_data();
    void linePixelsTakeTheNearestRow();
    void basePicturesHoldExactlyTheirLines_data();
    void basePicturesHoldExactlyTheirLines();
    void marksHaveTheirRedPixelCounts_data();
    void marksHaveTheirRedPixelCounts();
    void marksLieOnTheirSidesOfBothLines_data();
    void marksLieOnTheirSidesOfBothLines();
    void aPointsMarksAndLinesFillItsDiscExactly_data();
    void aPointsMarksAndLinesFillItsDiscExactly();
    void noMarkTouchesAnyLine();
    void picturesAreStoredInTableOrder();
    void programShowsThePicturesAsComputed();
};

void tst_Figures::linePixelsTakeTheNearestRow_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("expected");
    QTest::newRow("top line starts at its end point") << int(TopLine) << 14 << 91;
    QTest::newRow("top line ends at its end point") << int(TopLine) << 290 << 24;
    QTest::newRow("top line, tie at 57.5 goes up") << int(TopLine) << 152 << 57;
    QTest::newRow("bottom line at 100: 222.29") << int(BottomLine) << 100 << 222;
    QTest::newRow("left line at row 250: 41.25") << int(LeftLine) << 250 << 41;
    QTest::newRow("right line at row 299: 250.71") << int(RightLine) << 299 << 251;
    QTest::newRow("right line at row 4") << int(RightLine) << 4 << 208;
}

void tst_Figures::linePixelsTakeTheNearestRow()
{
    QFETCH(int, line);
    QFETCH(int, at);
    QFETCH(int, expected);
    QCOMPARE(LinePixel(Line(line), at), expected);
}

void tst_Figures::basePicturesHoldExactlyTheirLines_data()
{
    QTest::addColumn<int>("figure");
    for (int figure = 1; figure <= 4; ++figure)
        QTest::addRow("figure %d", figure) << figure;
}

void tst_Figures::basePicturesHoldExactlyTheirLines()
{
    QFETCH(int, figure);
    const Bitmap picture = BasePicture(figure);
    QCOMPARE(picture.size, QSize(300, 300));
    QCOMPARE(picture.ink, QColor(Qt::black));
    QRegion expected;
    for (Line line : FigureLines[figure - 1])
        expected += linePixels(line);
    QVERIFY2(samePixels(picture.pixels, expected), "the picture differs from its three lines");
    // One pixel per column of a flat line, per row of a steep one.
    const int count = area(expected);
    int drawnRange = 0;
    for (Line line : FigureLines[figure - 1])
        drawnRange += Lines[line].last - Lines[line].first + 1;
    QVERIFY2(count < drawnRange, "three crossing lines share their crossing pixels or not");
    QVERIFY2(count >= drawnRange - 3, "more than one pixel lost at a crossing");
}

void tst_Figures::marksHaveTheirRedPixelCounts_data()
{
    QTest::addColumn<char>("point");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("red");
    const int counts[4][4] = {
        { 441, 251, 246, 530 },
        { 453, 355, 331, 328 },
        { 412, 340, 380, 336 },
        { 264, 451, 463, 290 },
    };
    for (char point = 'A'; point <= 'D'; ++point) {
        for (int position = 1; position <= 4; ++position)
            QTest::addRow("%c%d", point, position) << point << position << counts[point - 'A'][position - 1];
    }
}

void tst_Figures::marksHaveTheirRedPixelCounts()
{
    QFETCH(char, point);
    QFETCH(int, position);
    QFETCH(int, red);
    const Bitmap mark = MarkPicture(point, position);
    QCOMPARE(mark.ink, QColor(Qt::red));
    QCOMPARE(area(mark.pixels), red);
}

void tst_Figures::marksLieOnTheirSidesOfBothLines_data()
{
    marksHaveTheirRedPixelCounts_data();
}

void tst_Figures::marksLieOnTheirSidesOfBothLines()
{
    QFETCH(char, point);
    QFETCH(int, position);
    const CrossingPoint &p = Points[point - 'A'];
    const bool below = position <= 2, right = position % 2 == 1;
    for (const QRect &r : MarkPicture(point, position).pixels) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QPoint pixel(x, r.top());
            QVERIFY2((pixel.y() > LinePixel(p.flat, x)) == below,
                     qPrintable(QStringLiteral("(%1, %2) on the wrong side of the flat line").arg(x).arg(pixel.y())));
            QVERIFY2((pixel.x() > LinePixel(p.steep, pixel.y())) == right,
                     qPrintable(QStringLiteral("(%1, %2) on the wrong side of the steep line").arg(x).arg(pixel.y())));
        }
    }
}

void tst_Figures::aPointsMarksAndLinesFillItsDiscExactly_data()
{
    QTest::addColumn<char>("point");
    for (char point = 'A'; point <= 'D'; ++point)
        QTest::addRow("%c", point) << point;
}

void tst_Figures::aPointsMarksAndLinesFillItsDiscExactly()
{
    QFETCH(char, point);
    const CrossingPoint &p = Points[point - 'A'];
    const QRegion wholeDisc = disc(point);
    QCOMPARE(area(wholeDisc), 1553);
    const QRegion lines = (linePixels(p.flat) + linePixels(p.steep)) & wholeDisc;
    QRegion covered = lines;
    int total = area(lines);
    for (int position = 1; position <= 4; ++position) {
        const QRegion mark = MarkPicture(point, position).pixels;
        QVERIFY2((covered & mark).isEmpty(), qPrintable(QStringLiteral("position %1 overlaps").arg(position)));
        covered += mark;
        total += area(mark);
    }
    QVERIFY2(samePixels(covered, wholeDisc), "the marks and lines leave a hole in the disc or go beyond it");
    QCOMPARE(total, area(wholeDisc));
}

void tst_Figures::noMarkTouchesAnyLine()
{
    QRegion allLines;
    for (Line line : { TopLine, BottomLine, LeftLine, RightLine })
        allLines += linePixels(line);
    for (char point = 'A'; point <= 'D'; ++point) {
        for (int position = 1; position <= 4; ++position) {
            QVERIFY2((MarkPicture(point, position).pixels & allLines).isEmpty(),
                     qPrintable(QStringLiteral("a red pixel of %1%2 lies on a line").arg(point).arg(position)));
        }
    }
}

void tst_Figures::picturesAreStoredInTableOrder()
{
    for (int figure = 1; figure <= 4; ++figure)
        QVERIFY(samePixels(FigurePicture(figure).pixels, BasePicture(figure).pixels));
    for (int k = 0; k < 4; ++k) {
        for (int p = 1; p <= 4; ++p) {
            QVERIFY2(samePixels(FigurePicture(4 * k + 9 - p).pixels, MarkPicture(char('A' + k), p).pixels),
                     qPrintable(QStringLiteral("picture %1 is not the mark %2%3").arg(4 * k + 9 - p).arg(QChar('A' + k)).arg(p)));
        }
    }
}

void tst_Figures::programShowsThePicturesAsComputed()
{
    // The program takes the pictures as they were computed when it was built.
    for (int number = 1; number <= 20; ++number) {
        const Bitmap built = FigureBitmap(number);
        const Bitmap computed = FigurePicture(number);
        QCOMPARE(built.size, computed.size);
        QCOMPARE(built.ink, computed.ink);
        QVERIFY2(samePixels(built.pixels, computed.pixels),
                 qPrintable(QStringLiteral("picture %1 differs from the one computed").arg(number)));
    }
}

QTEST_APPLESS_MAIN(tst_Figures)
#include "tst_figures.moc"
