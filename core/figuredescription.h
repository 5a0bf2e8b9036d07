#pragma once

#include <cstdint>
#include <string>

// The figure of a question in words, for a pupil who cannot see it: where
// its two lines and their secant lie, and for each red angle the crossing
// where it lies and its side of each line there. It names neither the
// answer nor the points' letters, which the figure does not show.
// A figure 1 to 4, then each angle as a point 'A' to 'D' and a position 1
// to 4, as the question generator draws them. UTF-8.
std::string FigureDescription(std::uint8_t figure, char point1, std::uint8_t pos1,
                              char point2, std::uint8_t pos2);
