#pragma once

#include <QColor>
#include <QPalette>

// The least contrast that the window keeps between its background and what
// is drawn on it in black or in its text colours, as for normal text.
constexpr double LeastContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same light) to 21 (black on
// white), as the accessibility guidelines for the web define it.
double ContrastRatio(const QColor &a, const QColor &b);

// The window's colours, given the desktop's: the desktop's own where black
// drawing and the desktop's text colours stand out on its button face, and
// otherwise one light set, the same on every desktop and platform.
QPalette WindowPalette(const QPalette &desktop);
