#include "figuredescription.h"

#include "figures.h"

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

// Positions 1 and 2 lie below the point's flat line, 1 and 3 right of its
// steep line.
constexpr bool Below(std::uint8_t position) { return position <= 2; }
constexpr bool Right(std::uint8_t position) { return position % 2 == 1; }

QString DescribeAngle(int angle, Line secant, char point, std::uint8_t position, bool samePoint)
{
    const CrossingPoint &crossing = Points[point - 'A'];
    const bool secantIsSteep = crossing.steep == secant;
    const Line cutLine = secantIsSteep ? crossing.flat : crossing.steep;
    const char *flatSide = FlatSides[Below(position)];
    const char *steepSide = SteepSides[Right(position)];
    const QString where = samePoint
        ? QStringLiteral("au même croisement")
        : QStringLiteral("au croisement de la sécante et de ") + QString::fromUtf8(LineNames[cutLine]);
    return QString::fromUtf8(Angles[angle]) + QStringLiteral(" est ") + where + QStringLiteral(", ")
        + QString::fromUtf8(secantIsSteep ? flatSide : steepSide) + QStringLiteral(" cette droite et ")
        + QString::fromUtf8(secantIsSteep ? steepSide : flatSide) + QStringLiteral(" la sécante.");
}

} // namespace

QString FigureDescription(std::uint8_t figure, char point1, std::uint8_t pos1,
                          char point2, std::uint8_t pos2)
{
    const FigureWords &words = Figures[figure - 1];
    return QString::fromUtf8(words.layout)
        + u' ' + DescribeAngle(0, words.secant, point1, pos1, false)
        + u' ' + DescribeAngle(1, words.secant, point2, pos2, point2 == point1);
}
