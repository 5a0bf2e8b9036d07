#include "bubblepicture.h"

#include "bubbleruns.h"

#include <QList>

Bitmap BubbleBitmap()
{
    QList<QRect> runs;
    runs.reserve(std::size(BubbleRuns));
    for (const auto &[left, top, width] : BubbleRuns)
        runs.append(QRect(left, top, width, 1));
    QRegion pixels;
    pixels.setRects(runs.constData(), int(runs.size()));
    return { QSize(BubbleWidth, BubbleHeight), Qt::black, pixels };
}
