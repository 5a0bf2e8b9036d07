#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QSize>

// A two-colour picture: ink pixels on a white ground. White is the
// transparent colour, so only the ink pixels are kept, as a region; a
// picture that is mostly white costs a few hundred bytes, not a full raster.
struct Bitmap
{
    QSize size;
    QColor ink;
    QRegion pixels;

    // Takes the picture's bottom-left pixel as its transparent colour, and
    // every other pixel as ink of one colour.
    static Bitmap fromImage(const QImage &image);
};

// The pixels of an image that differ from the given colour.
QRegion RegionOf(const QImage &image, QRgb except);

// A set of pixels given one by one, in any order.
QRegion RegionOfPixels(QList<QPoint> pixels);

// Size at which a picture is drawn in a box: natural when it fits, else
// reduced with its proportions kept, each side cut down to whole pixels.
QSize ProportionalSize(QSize picture, QSize box);

// Reduces a set of pixels so that a drawn pixel is ink when any picture
// pixel whose centre falls on it is ink: thin strokes stay unbroken.
QRegion ReduceKeepingInk(const QRegion &pixels, QSize from, QSize to);
