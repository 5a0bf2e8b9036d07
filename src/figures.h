#pragma once

#include "bitmap.h"
#include "design.h"
#include "lines.h"

#include <QPoint>

// The drawing behind every question: the four straight lines in a 300 x 300
// picture, crossing at the four points 'A' to 'D'. Each question marks two
// angles at its figure's points in red.

struct Segment
{
    QPoint from;
    QPoint to;
    bool steep;     // one pixel per row (steep) or per column (flat)
    int first;      // the drawn range of columns, or rows for a steep line
    int last;
};

constexpr int PictureSide = 300;

constexpr Segment Lines[4] = {
    { { 14, 91 }, { 290, 24 }, false, 14, 290 },    // top
    { { 9, 202 }, { 296, 266 }, false, 9, 296 },    // bottom
    { { 97, 25 }, { 41, 251 }, true, 25, 250 },     // left
    { { 208, 4 }, { 251, 301 }, true, 4, 299 },     // right: leaves the picture
};

struct CrossingPoint
{
    Line flat;
    Line steep;
    QPoint discCentre;  // near, not on, the exact crossing
};

// Indexed by point - 'A'.
constexpr CrossingPoint Points[4] = {
    { Crossings[0].flat, Crossings[0].steep, { 84, 73 } },
    { Crossings[1].flat, Crossings[1].steep, { 215, 44 } },
    { Crossings[2].flat, Crossings[2].steep, { 52, 212 } },
    { Crossings[3].flat, Crossings[3].steep, { 244, 254 } },
};

// Half-width of the mark disc in each row, by distance from its centre row.
constexpr int DiscHalfWidths[23] = {
    22, 22, 22, 21, 21, 21, 21, 21, 20, 20, 19, 19,
    18, 17, 17, 16, 15, 14, 12, 11, 10, 7, 2,
};

// The row of a flat line in a column, or the column of a steep line in a
// row: the nearest one, an exact tie going to the smaller.
int LinePixel(Line line, int at);

// Figure 1 to 4: its three lines in black.
Bitmap BasePicture(int figure);

// The red mark at point 'A' to 'D' in position 1 (lower right), 2 (lower
// left), 3 (upper right) or 4 (upper left).
Bitmap MarkPicture(char point, int position);

// The figure area's pictures in their stored order: 1 to 4 the base
// pictures; from 5 on, each point's four marks, upper left first.
Bitmap FigurePicture(int number);

// The same picture as the program shows it, computed when it was built.
Bitmap FigureBitmap(int number);
