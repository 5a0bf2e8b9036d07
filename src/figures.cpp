#include "figures.h"

namespace {

constexpr QSize PictureSize(PictureSide, PictureSide);

QList<QPoint> PixelsOf(Line line)
{
    const Segment &s = Lines[line];
    QList<QPoint> pixels;
    for (int at = s.first; at <= s.last; ++at) {
        const int across = LinePixel(line, at);
        pixels.append(s.steep ? QPoint(across, at) : QPoint(at, across));
    }
    return pixels;
}

} // namespace

int LinePixel(Line line, int at)
{
    const Segment &s = Lines[line];
    // Along the line's own axis u, across it v: v = v1 + (v2 - v1)(u - u1)/(u2 - u1).
    const int u1 = s.steep ? s.from.y() : s.from.x(), v1 = s.steep ? s.from.x() : s.from.y();
    const int u2 = s.steep ? s.to.y() : s.to.x(), v2 = s.steep ? s.to.x() : s.to.y();
    const int num = v1 * (u2 - u1) + (v2 - v1) * (at - u1);
    const int den = u2 - u1;    // positive for all four lines
    // Nearest, ties down: ceil(num / den - 1/2) = ceil((2 num - den) / (2 den)).
    const int a = 2 * num - den, b = 2 * den;
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

Bitmap BasePicture(int figure)
{
    QList<QPoint> pixels;
    for (Line line : FigureLines[figure - 1])
        pixels += PixelsOf(line);
    return { PictureSize, Qt::black, RegionOfPixels(pixels) };
}

Bitmap MarkPicture(char point, int position)
{
    const CrossingPoint &p = Points[point - 'A'];
    const bool below = position <= 2;
    const bool right = position % 2 == 1;
    QList<QPoint> pixels;
    for (int dy = -22; dy <= 22; ++dy) {
        const int w = DiscHalfWidths[qAbs(dy)];
        for (int dx = -w; dx <= w; ++dx) {
            const QPoint pixel = p.discCentre + QPoint(dx, dy);
            const int flatRow = LinePixel(p.flat, pixel.x());
            const int steepColumn = LinePixel(p.steep, pixel.y());
            if (pixel.y() == flatRow || pixel.x() == steepColumn)
                continue;
            if ((pixel.y() > flatRow) == below && (pixel.x() > steepColumn) == right)
                pixels.append(pixel);
        }
    }
    return { PictureSize, Qt::red, RegionOfPixels(pixels) };
}

Bitmap FigurePicture(int number)
{
    if (number <= 4)
        return BasePicture(number);
    const int k = (number - 5) / 4;
    return MarkPicture(char('A' + k), 4 * k + 9 - number);
}
