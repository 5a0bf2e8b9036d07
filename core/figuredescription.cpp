#include "figuredescription.h"

#include "lines.h"

namespace {

struct FigureWords
{
    Line secant;
    const char *layout;
};

// Figures 1 to 4: the line that cuts the other two, and where all three lie.
constexpr FigureWords Figures[4] = {
    { RightLine, "Deux droites, une en haut et une en bas, sont coupées par une sécante, à droite de la figure." },
    { BottomLine, "Deux droites, une à gauche et une à droite, sont coupées par une sécante, en bas de la figure." },
    { LeftLine, "Deux droites, une en haut et une en bas, sont coupées par une sécante, à gauche de la figure." },
    { TopLine, "Deux droites, une à gauche et une à droite, sont coupées par une sécante, en haut de la figure." },
};

// The lines as the figure shows them, by where they lie.
constexpr const char *LineNames[4] = {
    "la droite du haut",
    "la droite du bas",
    "la droite de gauche",
    "la droite de droite",
};

// The two sides of a flat line, above first, and of a steep line, left
// first. "En dessous" rather than "au-dessous", which a speech synthesiser
// makes hard to tell from "au-dessus".
constexpr const char *FlatSides[2] = { "au-dessus de", "en dessous de" };
constexpr const char *SteepSides[2] = { "à gauche de", "à droite de" };

constexpr const char *Angles[2] = { "Le premier angle rouge", "Le second angle rouge" };

std::string DescribeAngle(int angle, Line secant, char point, std::uint8_t position, bool samePoint)
{
    const Crossing &crossing = Crossings[point - 'A'];
    const bool secantIsSteep = crossing.steep == secant;
    const Line cutLine = secantIsSteep ? crossing.flat : crossing.steep;
    const char *flatSide = FlatSides[Below(position)];
    const char *steepSide = SteepSides[RightOf(position)];
    const std::string where = samePoint
        ? std::string("au même croisement")
        : std::string("au croisement de la sécante et de ") + LineNames[cutLine];
    return std::string(Angles[angle]) + " est " + where + ", "
        + (secantIsSteep ? flatSide : steepSide) + " cette droite et "
        + (secantIsSteep ? steepSide : flatSide) + " la sécante.";
}

} // namespace

std::string FigureDescription(std::uint8_t figure, char point1, std::uint8_t pos1,
                              char point2, std::uint8_t pos2)
{
    const FigureWords &words = Figures[figure - 1];
    return std::string(words.layout)
        + ' ' + DescribeAngle(0, words.secant, point1, pos1, false)
        + ' ' + DescribeAngle(1, words.secant, point2, pos2, point2 == point1);
}
