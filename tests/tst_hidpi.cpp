#include "window.h"

#include <cmath>

namespace {

QImage deviceImage(TForm1 *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels that a window pixel covers.
QRect devicePixels(QPoint pixel, qreal ratio)
{
    const QPoint from(int(std::round(pixel.x() * ratio)), int(std::round(pixel.y() * ratio)));
    const QPoint to(int(std::round((pixel.x() + 1) * ratio)), int(std::round((pixel.y() + 1) * ratio)));
    return QRect(from, to - QPoint(1, 1));
}

} // namespace

// Run once for each screen density, given by QT_SCALE_FACTOR.
class tst_HiDpi : public QObject
{
    Q_OBJECT

private slots:
    void layoutStaysInWindowPixels();
    void picturesAreNeverBlurred_data();
    void picturesAreNeverBlurred();
    void textIsDrawnAtTheScreensResolution();
};

void tst_HiDpi::layoutStaysInWindowPixels()
{
    START_PROGRAM(window);
    QVERIFY2(window->devicePixelRatio() > 1, "QT_SCALE_FACTOR is not set for this test");
    QCOMPARE(window->Image1->geometry(), QRect(88, 56, 577, 377));
    QCOMPARE(window->Image1->drawnSize(), QSize(577, 360));
    QCOMPARE(window->Button1->geometry(), QRect(448, 16, 129, 33));
    QCOMPARE(window->Image01->geometry(), QRect(32, 72, 300, 300));
    QCOMPARE(window->Label1->height(), 23);
    const QImage image = deviceImage(window.get());
    QCOMPARE(image.width(), int(std::round(window->width() * window->devicePixelRatio())));
}

void tst_HiDpi::picturesAreNeverBlurred_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("the bubble") << false;
    QTest::newRow("a question's figure") << true;
}

void tst_HiDpi::picturesAreNeverBlurred()
{
    QFETCH(bool, question);
    START_PROGRAM(window);
    if (question)
        click(window->Button1);
    else
        exo().TeacherSays(std::string());
    const qreal ratio = window->devicePixelRatio();
    const bool whole = ratio == std::floor(ratio);
    const QImage image = deviceImage(window.get());
    const QRgb ground = background(window.get());
    const QRect area = question ? QRect(32, 72, 300, 300) : window->Image1->geometry();

    int inked = 0;
    // The first fault found; its message is made only then, not per pixel.
    const QString fault = [&]() -> QString {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRect block = devicePixels(QPoint(x, y), ratio);
                const QRgb first = image.pixel(block.topLeft());
                for (int v = block.top(); v <= block.bottom(); ++v) {
                    for (int u = block.left(); u <= block.right(); ++u) {
                        const QRgb pixel = image.pixel(u, v);
                        if (pixel != ground && pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 0, 0)) {
                            return QStringLiteral("an in-between colour %1 at device pixel %2, %3")
                                .arg(pixel, 8, 16).arg(u).arg(v);
                        }
                        if (whole && pixel != first)
                            return QStringLiteral("window pixel %1, %2 is not one block of one colour").arg(x).arg(y);
                    }
                }
                inked += first != ground;
            }
        }
        return {};
    }();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(inked > 300, "hardly anything drawn");
}

void tst_HiDpi::textIsDrawnAtTheScreensResolution()
{
    START_PROGRAM(window);
    const qreal ratio = window->devicePixelRatio();
    if (ratio != std::floor(ratio))
        QSKIP("blocks of a fractional ratio have no fixed size");
    // Glyph edges finer than a window pixel: some blocks are not uniform.
    const QImage image = deviceImage(window.get());
    const QRect text = window->Label2->geometry();
    int detailed = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            const QRect block = devicePixels(QPoint(x, y), ratio);
            const QRgb first = image.pixel(block.topLeft());
            bool uniform = true;
            for (int v = block.top(); v <= block.bottom() && uniform; ++v)
                for (int u = block.left(); u <= block.right() && uniform; ++u)
                    uniform = image.pixel(u, v) == first;
            detailed += !uniform;
        }
    }
    QVERIFY2(detailed > 200, qPrintable(QStringLiteral("only %1 detailed blocks: the text was drawn at low resolution").arg(detailed)));
}

QTEST_MAIN(tst_HiDpi)
#include "tst_hidpi.moc"
