#include "bitmap.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One rectangle per run of ink in a row: sorted, one row high and never
// touching each other, which is the form QRegion::setRects() expects.
// rowOf(y) gives the test of ink for the pixels of row y.
template<typename RowOf>
QRegion RegionOfRows(QSize size, RowOf rowOf)
{
    QList<QRect> runs;
    for (int y = 0; y < size.height(); ++y) {
        const auto isInk = rowOf(y);
        for (int x = 0; x < size.width();) {
            if (!isInk(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size.width() && isInk(x))
                ++x;
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

} // namespace

Bitmap Bitmap::fromImage(const QImage &image)
{
    const QRgb transparent = image.pixel(0, image.height() - 1);
    Bitmap bitmap{ image.size(), QColor(), RegionOf(image, transparent) };
    if (!bitmap.pixels.isEmpty())
        bitmap.ink = QColor(image.pixel(bitmap.pixels.begin()->topLeft()));
    return bitmap;
}

QRegion RegionOf(const QImage &image, QRgb except)
{
    // A grey picture is read as it is, without a four times larger copy.
    if (image.format() == QImage::Format_Grayscale8) {
        const uchar ground = uchar(qGray(except));
        return RegionOfRows(image.size(), [&image, ground](int y) {
            return [line = image.constScanLine(y), ground](int x) { return line[x] != ground; };
        });
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return RegionOfRows(rgb.size(), [&rgb, except](int y) {
        return [line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y)), except](int x) {
            return line[x] != except;
        };
    });
}

QRegion RegionOfPixels(QList<QPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QList<QRect> runs;
    for (const QPoint &p : pixels) {
        if (!runs.isEmpty() && runs.last().top() == p.y() && runs.last().right() + 1 >= p.x())
            runs.last().setRight(p.x());
        else
            runs.append(QRect(p, QSize(1, 1)));
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

QSize ProportionalSize(QSize picture, QSize box)
{
    const int w = picture.width(), h = picture.height();
    const int cw = box.width(), ch = box.height();
    if (w <= cw && h <= ch)
        return picture;
    const double a = double(w) / double(h);
    int dw, dh;
    if (w > h) {
        dw = cw;
        dh = int(std::trunc(cw / a));
        if (dh > ch) {
            dh = ch;
            dw = int(std::trunc(ch * a));
        }
    } else {
        dh = ch;
        dw = int(std::trunc(ch * a));
        if (dw > cw) {
            dw = cw;
            dh = int(std::trunc(cw / a));
        }
    }
    return QSize(dw, dh);
}

QRegion ReduceKeepingInk(const QRegion &pixels, QSize from, QSize to)
{
    if (from == to)
        return pixels;
    // The centre of picture pixel x lies on drawn pixel (2x + 1) * to / (2 * from).
    const auto onto = [](int x, int to, int from) {
        return int((2 * qint64(x) + 1) * to / (2 * qint64(from)));
    };
    std::vector<bool> ink(size_t(to.width()) * size_t(to.height()));
    for (const QRect &r : pixels) {
        const int left = onto(r.left(), to.width(), from.width());
        const int right = onto(r.right(), to.width(), from.width());
        const int top = onto(r.top(), to.height(), from.height());
        const int bottom = onto(r.bottom(), to.height(), from.height());
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                ink[size_t(y) * size_t(to.width()) + size_t(x)] = true;
    }
    return RegionOfRows(to, [&ink, &to](int y) {
        return [&ink, row = size_t(y) * size_t(to.width())](int x) { return bool(ink[row + size_t(x)]); };
    });
}
