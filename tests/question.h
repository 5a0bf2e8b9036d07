#pragma once

#include "generator.h"

#include <QString>

#include <tuple>

// A question as its six values: kind, figure, point1, pos1, point2, pos2.
using Question = std::tuple<int, int, char, int, char, int>;

inline QString describe(const Question &q)
{
    const auto [kind, figure, point1, pos1, point2, pos2] = q;
    return QStringLiteral("kind %1 figure %2: (%3, %4) with (%5, %6)")
        .arg(kind).arg(figure).arg(QChar(point1)).arg(pos1).arg(QChar(point2)).arg(pos2);
}

// The next question from a generator.
inline Question drawQuestion(QuestionGenerator &generator)
{
    generator.PickKind();
    generator.PickFigure();
    generator.PickAngles();
    return { generator.Kind, generator.Figure, generator.Point1, generator.Pos1, generator.Point2, generator.Pos2 };
}
