#include "generator.h"

namespace {

struct FigurePoints
{
    char samePoint[2];            // the point of a same-point question, by coin
    char point1, point2;          // the points of a two-point question, in order
    std::uint8_t interior[2];     // interior positions at point1, smaller first
};

constexpr FigurePoints FigureTable[4] = {
    { { 'B', 'D' }, 'B', 'D', { 1, 2 } },
    { { 'C', 'D' }, 'C', 'D', { 1, 3 } },
    { { 'A', 'C' }, 'C', 'A', { 3, 4 } },
    { { 'A', 'B' }, 'B', 'A', { 2, 4 } },
};

} // namespace

// A whole number from 0 to n - 1. Only n = 2 and n = 4 occur, which divide
// the generator's 2^32 outputs evenly, so every value is equally likely.
unsigned QuestionGenerator::Draw(unsigned n)
{
    return m_generator() % n;
}

void QuestionGenerator::SeedGenerator(std::uint32_t seed)
{
    m_generator.seed(seed);
}

void QuestionGenerator::SeedFromText(const char *text)
{
    // FNV-1a: every byte counts, and texts that differ in one character
    // give unrelated seeds.
    std::uint32_t hash = 2166136261u;
    for (const char *c = text; *c; ++c)
        hash = (hash ^ std::uint8_t(*c)) * 16777619u;
    SeedGenerator(hash);
}

void QuestionGenerator::PickKind()
{
    Kind = std::uint8_t(Draw(4) + 1);
}

void QuestionGenerator::PickFigure()
{
    Figure = std::uint8_t(Draw(4) + 1);
}

void QuestionGenerator::PickAngles()
{
    const FigurePoints &figure = FigureTable[Figure - 1];

    if (Kind == 1 || Kind == 4) {
        Point1 = figure.samePoint[Draw(2)];
        Point2 = Point1;
    } else {
        Point1 = figure.point1;
        Point2 = figure.point2;
    }

    switch (Kind) {
    case 1: // adjacent: draw again until the two angles share one arm
        Pos1 = std::uint8_t(Draw(4) + 1);
        do
            Pos2 = std::uint8_t(Draw(4) + 1);
        while (Pos2 == Pos1 || Pos1 + Pos2 == 5);
        break;
    case 2: // alternate interior
        Pos1 = figure.interior[Draw(2)];
        Pos2 = std::uint8_t(5 - Pos1);
        break;
    case 3: // corresponding
        Pos1 = std::uint8_t(Draw(4) + 1);
        Pos2 = Pos1;
        break;
    case 4: // vertically opposite
        Pos1 = std::uint8_t(Draw(4) + 1);
        Pos2 = std::uint8_t(5 - Pos1);
        break;
    }
}
