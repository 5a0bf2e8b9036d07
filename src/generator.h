#pragma once

#include <cstdint>

// The question drawn last: its kind (the expected answer), its figure and its
// two marked angles, each a point 'A' to 'D' and a position 1 to 4.
// All zero until the first question is drawn.
extern std::uint8_t Kind;
extern char Point1;
extern char Point2;
extern std::uint8_t Pos1;
extern std::uint8_t Pos2;
extern std::uint8_t Figure;

// The program's one pseudo-random generator. It is seeded once per run from
// the time of day; tests seed it with a fixed value instead. A page that asks
// for the same questions wherever it is opened (a teacher's view and a
// pupil's) seeds it from a text of its own.
void SeedFromTimeOfDay();
void SeedGenerator(std::uint32_t seed);
void SeedFromText(const char *text);

void PickKind();
void PickFigure();
void PickAngles();
