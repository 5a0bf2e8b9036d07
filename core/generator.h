#pragma once

#include <cstdint>
#include <random>

// Draws the questions: a kind, a figure and two marked angles that always
// lie at points of that figure and always form a pair of that kind.
class QuestionGenerator
{
public:
    // The question drawn last: its kind (the expected answer, 1 to 4), its
    // figure (1 to 4) and its two marked angles, each a point 'A' to 'D' and
    // a position 1 to 4. All zero until the first question is drawn.
    std::uint8_t Kind = 0;
    std::uint8_t Figure = 0;
    char Point1 = 0;
    std::uint8_t Pos1 = 0;
    char Point2 = 0;
    std::uint8_t Pos2 = 0;

    // Seeded once per run from the time of day (Exo::FormCreate); tests seed
    // it with a fixed value instead. A page that asks for the same questions
    // wherever it is opened (a teacher's view and a pupil's) seeds it from a
    // text of its own.
    void SeedGenerator(std::uint32_t seed);
    void SeedFromText(const char *text);

    // In this order: PickAngles reads Kind and Figure.
    void PickKind();
    void PickFigure();
    void PickAngles();

private:
    unsigned Draw(unsigned n);

    std::mt19937 m_generator;
};
