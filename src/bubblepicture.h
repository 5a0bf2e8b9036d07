#pragma once
#include <QImage>
// The owl in its speech bubble: 800 x 500, black strokes on white.
QImage BubblePicture();
