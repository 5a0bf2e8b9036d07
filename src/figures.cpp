#include "figures.h"

#include <QImage>

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;
constexpr QRgb Red = 0xffff0000;

QImage BlankPicture()
{
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

void DrawLine(QImage &image, Line line)
{
    const Segment &s = Lines[line];
    for (int at = s.first; at <= s.last; ++at) {
        const int across = LinePixel(line, at);
        image.setPixel(s.steep ? QPoint(across, at) : QPoint(at, across), Black);
    }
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

bool OnLine(Line line, QPoint p)
{
    const Segment &s = Lines[line];
    const int at = s.steep ? p.y() : p.x();
    const int across = s.steep ? p.x() : p.y();
    return at >= s.first && at <= s.last && LinePixel(line, at) == across;
}

Bitmap BasePicture(int figure)
{
    QImage image = BlankPicture();
    for (Line line : FigureLines[figure - 1])
        DrawLine(image, line);
    return Bitmap::fromImage(image);
}

Bitmap MarkPicture(char point, int position)
{
    const CrossingPoint &p = Points[point - 'A'];
    const bool below = position <= 2;
    const bool right = position % 2 == 1;
    QImage image = BlankPicture();
    for (int dy = -22; dy <= 22; ++dy) {
        const int w = DiscHalfWidths[qAbs(dy)];
        for (int dx = -w; dx <= w; ++dx) {
            const QPoint pixel = p.discCentre + QPoint(dx, dy);
            const int flatRow = LinePixel(p.flat, pixel.x());
            const int steepColumn = LinePixel(p.steep, pixel.y());
            if (pixel.y() == flatRow || pixel.x() == steepColumn)
                continue;
            if ((pixel.y() > flatRow) == below && (pixel.x() > steepColumn) == right)
                image.setPixel(pixel, Red);
        }
    }
    return Bitmap::fromImage(image);
}

Bitmap FigurePicture(int number)
{
    if (number <= 4)
        return BasePicture(number);
    const int k = (number - 5) / 4;
    return MarkPicture(char('A' + k), 4 * k + 9 - number);
}
