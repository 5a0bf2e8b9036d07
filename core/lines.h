#pragma once

// The drawing behind every question: four straight lines crossing at four
// points 'A' to 'D'. A figure is three of the lines.

enum Line { TopLine, BottomLine, LeftLine, RightLine };

// The three lines of figures 1 to 4.
constexpr Line FigureLines[4][3] = {
    { TopLine, BottomLine, RightLine },
    { BottomLine, LeftLine, RightLine },
    { TopLine, BottomLine, LeftLine },
    { TopLine, LeftLine, RightLine },
};

// The two lines that cross at each point, indexed by point - 'A': its flat
// line (top or bottom) and its steep line (left or right).
struct Crossing
{
    Line flat;
    Line steep;
};
constexpr Crossing Crossings[4] = {
    { TopLine, LeftLine },
    { TopLine, RightLine },
    { BottomLine, LeftLine },
    { BottomLine, RightLine },
};

// Positions 1 and 2 lie below the point's flat line, 1 and 3 right of its
// steep line.
constexpr bool Below(int position) { return position <= 2; }
constexpr bool RightOf(int position) { return position % 2 == 1; }
