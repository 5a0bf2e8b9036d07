#pragma once

#include "bitmap.h"

#include <QImage>

// The owl in its speech bubble: 800 x 500, black strokes on white.
QImage BubblePicture();

// The same picture as the program shows it, drawn when the program was built.
Bitmap BubbleBitmap();
