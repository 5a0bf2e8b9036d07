#include "figures.h"

#include <QtTest>

#include <cmath>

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

// The four lines as the design draws them, written out here rather than
// taken from the program: end points, one pixel per column (flat) or per row
// (steep), and the columns or rows drawn.
struct DesignLine
{
    QPoint from, to;
    bool steep;
    int first, last;
};

const DesignLine Design[4] = {
    { { 14, 91 }, { 290, 24 }, false, 14, 290 },    // TopLine
    { { 9, 202 }, { 296, 266 }, false, 9, 296 },    // BottomLine
    { { 97, 25 }, { 41, 251 }, true, 25, 250 },     // LeftLine
    { { 208, 4 }, { 251, 301 }, true, 4, 299 },     // RightLine
};

// The three lines of figures 1 to 4.
const Line DesignFigures[4][3] = {
    { TopLine, BottomLine, RightLine },
    { BottomLine, LeftLine, RightLine },
    { TopLine, BottomLine, LeftLine },
    { TopLine, LeftLine, RightLine },
};

// The pixel of a line in a column (flat) or row (steep), anywhere along the
// straight line through its end points: the nearest to the exact position,
// an exact tie going to the smaller coordinate.
QPoint pixelAlong(Line line, int at)
{
    const DesignLine &d = Design[line];
    const int u1 = d.steep ? d.from.y() : d.from.x(), u2 = d.steep ? d.to.y() : d.to.x();
    const int v1 = d.steep ? d.from.x() : d.from.y(), v2 = d.steep ? d.to.x() : d.to.y();
    // The exact position is v1 + (v2 - v1)(at - u1)/(u2 - u1) = n / m, with m > 0.
    const int n = v1 * (u2 - u1) + (v2 - v1) * (at - u1), m = u2 - u1;
    int v = int(std::floor(double(n) / m));
    if (2 * (n - v * m) > m)    // more than half way to the next pixel
        ++v;
    return d.steep ? QPoint(v, at) : QPoint(at, v);
}

QRegion linePixels(Line line)
{
    QRegion pixels;
    for (int at = Design[line].first; at <= Design[line].last; ++at)
        pixels += QRect(pixelAlong(line, at), QSize(1, 1));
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
    void linesEndWhereTheyShould_data();
    void linesEndWhereTheyShould();
    void basePicturesHaveTheirBlackPixelCounts_data();
    void basePicturesHaveTheirBlackPixelCounts();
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
    for (Line line : DesignFigures[figure - 1])
        expected += linePixels(line);
    QVERIFY2(samePixels(picture.pixels, expected), "the picture differs from its three lines");
    // One pixel per column of a flat line, per row of a steep one.
    const int count = area(expected);
    int drawnRange = 0;
    for (Line line : DesignFigures[figure - 1])
        drawnRange += Design[line].last - Design[line].first + 1;
    QVERIFY2(count < drawnRange, "three crossing lines share their crossing pixels or not");
    QVERIFY2(count >= drawnRange - 3, "more than one pixel lost at a crossing");
}

void tst_Figures::linesEndWhereTheyShould_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("figures");    // the figures that draw it
    QTest::addColumn<QPoint>("firstEnd");
    QTest::addColumn<QPoint>("lastEnd");
    QTest::addColumn<int>("pixels");
    // The ends: the segments' end points, except where a line stops short of
    // its end point: the left line at row 250, x = 97 - 56 * 225 / 226 = 41.25;
    // the right line at row 299, x = 208 + 43 * 295 / 297 = 250.71. One pixel
    // per column drawn, 14 to 290 for the top line, and so on.
    QTest::newRow("top line") << int(TopLine) << QList<int>{ 1, 3, 4 } << QPoint(14, 91) << QPoint(290, 24) << 277;
    QTest::newRow("bottom line") << int(BottomLine) << QList<int>{ 1, 2, 3 } << QPoint(9, 202) << QPoint(296, 266) << 288;
    QTest::newRow("left line") << int(LeftLine) << QList<int>{ 2, 3, 4 } << QPoint(97, 25) << QPoint(41, 250) << 226;
    QTest::newRow("right line") << int(RightLine) << QList<int>{ 1, 2, 4 } << QPoint(208, 4) << QPoint(251, 299) << 296;
}

void tst_Figures::linesEndWhereTheyShould()
{
    QFETCH(int, line);
    QFETCH(QList<int>, figures);
    QFETCH(QPoint, firstEnd);
    QFETCH(QPoint, lastEnd);
    QFETCH(int, pixels);
    for (int figure : figures) {
        // Along the whole straight line, across the picture: the black pixels
        // that lie on it.
        const QRegion black = BasePicture(figure).pixels;
        QList<QPoint> drawn;
        for (int at = 0; at < PictureSide; ++at) {
            const QPoint pixel = pixelAlong(Line(line), at);
            if (black.contains(pixel))
                drawn.append(pixel);
        }
        const QString where = QStringLiteral("in figure %1").arg(figure);
        QVERIFY2(!drawn.isEmpty(), qPrintable("the line is not drawn " + where));
        QVERIFY2(drawn.first() == firstEnd && drawn.last() == lastEnd,
                 qPrintable(QStringLiteral("the line runs from (%1, %2) to (%3, %4) %5")
                                .arg(drawn.first().x()).arg(drawn.first().y())
                                .arg(drawn.last().x()).arg(drawn.last().y()).arg(where)));
        QVERIFY2(drawn.size() == pixels,
                 qPrintable(QStringLiteral("%1 pixels, not %2, %3").arg(drawn.size()).arg(pixels).arg(where)));
    }
}

void tst_Figures::basePicturesHaveTheirBlackPixelCounts_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("black");
    // The pixels of the three lines (277 top, 288 bottom, 226 left, 296
    // right), less one at each of the figure's two crossing points, where two
    // lines share a pixel: (85, 74) at A, (214, 42) at B, (51, 211) at C,
    // (244, 254) at D, worked out in exact fractions from the end points.
    QTest::newRow("figure 1: top, bottom, right") << 1 << 277 + 288 + 296 - 2;
    QTest::newRow("figure 2: bottom, left, right") << 2 << 288 + 226 + 296 - 2;
    QTest::newRow("figure 3: top, bottom, left") << 3 << 277 + 288 + 226 - 2;
    QTest::newRow("figure 4: top, left, right") << 4 << 277 + 226 + 296 - 2;
}

void tst_Figures::basePicturesHaveTheirBlackPixelCounts()
{
    QFETCH(int, figure);
    QFETCH(int, black);
    QCOMPARE(area(BasePicture(figure).pixels), black);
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
            QVERIFY2((pixel.y() > pixelAlong(p.flat, x).y()) == below,
                     qPrintable(QStringLiteral("(%1, %2) on the wrong side of the flat line").arg(x).arg(pixel.y())));
            QVERIFY2((pixel.x() > pixelAlong(p.steep, pixel.y()).x()) == right,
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
