// The pictures as tools/pictureruns computed them when the program was built.

#include "bubblepicture.h"
#include "figures.h"
#include "pictureruns.h"
#include "windowicon.h"

#include <QList>

namespace {

template<size_t Pictures, size_t Runs>
Bitmap BitmapOf(const int (&sizes)[Pictures][2], const QRgb (&inks)[Pictures],
                const int (&starts)[Pictures + 1], const short (&runs)[Runs][3], int n)
{
    QList<QRect> rects;
    rects.reserve(starts[n + 1] - starts[n]);
    for (int i = starts[n]; i < starts[n + 1]; ++i)
        rects.append(QRect(runs[i][0], runs[i][1], runs[i][2], 1));
    QRegion pixels;
    pixels.setRects(rects.constData(), int(rects.size()));
    return { QSize(sizes[n][0], sizes[n][1]), QColor::fromRgba(inks[n]), pixels };
}

} // namespace

Bitmap BubbleBitmap()
{
    return BitmapOf(BubbleSizes, BubbleInks, BubbleStarts, BubbleRuns, 0);
}

QList<Bitmap> BubbleReductions()
{
    QList<Bitmap> reductions;
    for (int n = 1; n < int(std::size(BubbleSizes)); ++n)
        reductions.append(BitmapOf(BubbleSizes, BubbleInks, BubbleStarts, BubbleRuns, n));
    return reductions;
}

Bitmap FigureBitmap(int number)
{
    return BitmapOf(FigureSizes, FigureInks, FigureStarts, FigureRuns, number - 1);
}

QImage WindowIcon()
{
    return QImage(reinterpret_cast<const uchar *>(WindowIconPixels), WindowIconSide, WindowIconSide,
                  QImage::Format_ARGB32);
}
