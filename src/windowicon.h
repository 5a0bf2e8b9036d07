#pragma once

#include <QImage>

// The window icon, 32 x 32, as read from its XPM picture when the program was
// built; the image refers to the program's own copy of the pixels.
QImage WindowIcon();
