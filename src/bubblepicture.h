#pragma once

#include "bitmap.h"

#include <QImage>

// The owl in its speech bubble: 800 x 500, black strokes on white.
QImage BubblePicture();

// The boxes that the window shows the bubble in: the welcome layout's and
// the compact layout's.
constexpr QSize BubbleBoxes[] = { { 577, 377 }, { 289, 177 } };

// The same picture as the program shows it, drawn when the program was built.
Bitmap BubbleBitmap();

// The picture reduced for each of BubbleBoxes, when the program was built.
QList<Bitmap> BubbleReductions();
