#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <set>

#include "app-icon.xpm"

namespace {

// The sizes that desktops and Windows show a program's icon at.
constexpr int Sizes[] = { 16, 24, 32, 48, 64, 128, 256 };

// The standard 16-colour palette that the icon is drawn in.
constexpr QRgb Palette[] = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

constexpr QRgb Yellow = 0xffffff00;

QImage designPicture()
{
    return QImage(app_icon).convertToFormat(QImage::Format_ARGB32);
}

QImage sizeFile(int side)
{
    return QImage(QStringLiteral(ICON_DIR "/%1.png").arg(side)).convertToFormat(QImage::Format_ARGB32);
}

void addSizeRows()
{
    QTest::addColumn<int>("side");
    for (int side : Sizes)
        QTest::addRow("%d", side) << side;
}

// The source lines that line i of a picture of the given side covers, first
// and last.
std::pair<int, int> coveredLines(int i, int side)
{
    return { i * 32 / side, ((i + 1) * 32 + side - 1) / side - 1 };
}

// The digit's pixels: the yellow ones in the middle square, which spans
// pixels 8 to 23 of the 32 x 32 picture.
QList<QPoint> digitPixels(const QImage &image)
{
    const int side = image.width();
    QList<QPoint> pixels;
    for (int y = side / 4; y < side * 3 / 4; ++y) {
        for (int x = side / 4; x < side * 3 / 4; ++x) {
            if (image.pixel(x, y) == Yellow)
                pixels.append({ x, y });
        }
    }
    return pixels;
}

// How many 8-connected pieces the pixels make.
int pieces(const QList<QPoint> &pixels)
{
    std::set<std::pair<int, int>> left;
    for (const QPoint &p : pixels)
        left.insert({ p.x(), p.y() });
    int count = 0;
    while (!left.empty()) {
        ++count;
        QList<std::pair<int, int>> stack{ *left.begin() };
        left.erase(left.begin());
        while (!stack.isEmpty()) {
            const auto [x, y] = stack.takeLast();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto next = left.find({ x + dx, y + dy });
                    if (next != left.end()) {
                        stack.append(*next);
                        left.erase(next);
                    }
                }
            }
        }
    }
    return count;
}

QRect bounds(const QList<QPoint> &pixels)
{
    QRect rect;
    for (const QPoint &p : pixels)
        rect |= QRect(p, QSize(1, 1));
    return rect;
}

} // namespace

class tst_AppIcon : public QObject
{
    Q_OBJECT

private slots:
    void designSizeIsThePicture();
    void eachSizeIsMade_data() { addSizeRows(); }
    void eachSizeIsMade();
    void onlyPaletteColours_data() { addSizeRows(); }
    void onlyPaletteColours();
    void eachPixelFromItsPlace_data() { addSizeRows(); }
    void eachPixelFromItsPlace();
    void digitKeepsItsStrokes_data() { addSizeRows(); }
    void digitKeepsItsStrokes();
    void iconFileHoldsEachSize_data() { addSizeRows(); }
    void iconFileHoldsEachSize();
};

void tst_AppIcon::designSizeIsThePicture()
{
    const QImage design = designPicture();
    QCOMPARE(design.size(), QSize(32, 32));
    QVERIFY2(sizeFile(32) == design, "the 32 x 32 icon is not the design's picture pixel for pixel");
}

void tst_AppIcon::eachSizeIsMade()
{
    QFETCH(int, side);
    const QImage image = sizeFile(side);
    QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("no icon of %1 pixels in " ICON_DIR).arg(side)));
    QCOMPARE(image.size(), QSize(side, side));
}

void tst_AppIcon::onlyPaletteColours()
{
    QFETCH(int, side);
    const QImage image = sizeFile(side);
    QVERIFY(!image.isNull());
    const std::set<QRgb> palette(std::begin(Palette), std::end(Palette));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY2(palette.count(image.pixel(x, y)),
                     qPrintable(QStringLiteral("pixel %1, %2 is #%3, not an opaque colour of the palette: "
                                               "a blended or transparent pixel")
                                    .arg(x).arg(y).arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
}

// A sharp picture takes each pixel from the design's pixels that it covers.
void tst_AppIcon::eachPixelFromItsPlace()
{
    QFETCH(int, side);
    const QImage image = sizeFile(side);
    QVERIFY(!image.isNull());
    const QImage design = designPicture();
    for (int y = 0; y < side; ++y) {
        const auto [top, bottom] = coveredLines(y, side);
        for (int x = 0; x < side; ++x) {
            const auto [left, right] = coveredLines(x, side);
            bool found = false;
            for (int sy = top; sy <= bottom && !found; ++sy) {
                for (int sx = left; sx <= right && !found; ++sx)
                    found = design.pixel(sx, sy) == image.pixel(x, y);
            }
            QVERIFY2(found, qPrintable(QStringLiteral("pixel %1, %2 is none of the design's pixels %3 to %4 "
                                                      "across and %5 to %6 down that it covers")
                                           .arg(x).arg(y).arg(left).arg(right).arg(top).arg(bottom)));
        }
    }
}

// The digit 5, drawn with one stroke, stays one stroke, and keeps its outer
// strokes: each outer line of the digit covers the outer line of the digit
// at 32 pixels.
void tst_AppIcon::digitKeepsItsStrokes()
{
    QFETCH(int, side);
    const QImage image = sizeFile(side);
    QVERIFY(!image.isNull());
    const QList<QPoint> design = digitPixels(designPicture());
    QCOMPARE(pieces(design), 1);
    const QList<QPoint> digit = digitPixels(image);
    QVERIFY2(pieces(digit) == 1,
             qPrintable(QStringLiteral("the digit falls into %1 pieces").arg(pieces(digit))));
    const QRect at32 = bounds(design);
    const QRect got = bounds(digit);
    for (const auto &[edge, line, designLine] : { std::tuple("left", got.left(), at32.left()),
                                                  std::tuple("top", got.top(), at32.top()),
                                                  std::tuple("right", got.right(), at32.right()),
                                                  std::tuple("bottom", got.bottom(), at32.bottom()) }) {
        const auto [first, last] = coveredLines(line, side);
        QVERIFY2(first <= designLine && designLine <= last,
                 qPrintable(QStringLiteral("the digit's %1 line, %2, covers lines %3 to %4 of the design, "
                                           "not its %1 line %5: a stroke is lost")
                                .arg(QLatin1String(edge)).arg(line).arg(first).arg(last).arg(designLine)));
    }
}

// Each size in the Windows icon file, as Qt's reader of .ico files reads it,
// is the picture of that size.
void tst_AppIcon::iconFileHoldsEachSize()
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("this Qt has no reader of .ico files; on Windows, windows_icon reads the icon in orbel.exe");
    QFETCH(int, side);
    QImageReader reader(QStringLiteral(ICON_DIR "/orbel.ico"), "ico");
    QImage entry;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("entry %1 of orbel.ico is unreadable: %2")
                                                 .arg(i).arg(reader.errorString())));
        if (image.width() == side) {
            QVERIFY2(entry.isNull(), qPrintable(QStringLiteral("orbel.ico holds %1 pixels twice").arg(side)));
            entry = image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    QVERIFY2(!entry.isNull(), qPrintable(QStringLiteral("orbel.ico has no picture of %1 pixels").arg(side)));
    QCOMPARE(entry.height(), side);
    QVERIFY2(entry == sizeFile(side), "the picture in orbel.ico is not the picture of its size");
}

QTEST_GUILESS_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
