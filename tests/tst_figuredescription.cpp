#include "figuredescription.h"
#include "question.h"

#include <QtTest>

#include <map>
#include <set>

namespace {

// The generator under test.
QuestionGenerator generator;

QString descriptionOf(const Question &q)
{
    const auto [kind, figure, point1, pos1, point2, pos2] = q;
    return QString::fromStdString(FigureDescription(figure, point1, pos1, point2, pos2));
}

// Every question the generator draws.
std::set<Question> drawnQuestions()
{
    generator.SeedGenerator(7);
    std::set<Question> questions;
    for (int i = 0; i < 20000; ++i)
        questions.insert(drawQuestion(generator));
    return questions;
}

} // namespace

class tst_FigureDescription : public QObject
{
    Q_OBJECT

private slots:
    void everyQuestionHasADescriptionOfItsOwn();
    void noDescriptionGivesTheAnswerAway();
    void wordsFollowTheFigure_data();
    void wordsFollowTheFigure();
};

void tst_FigureDescription::everyQuestionHasADescriptionOfItsOwn()
{
    const std::set<Question> questions = drawnQuestions();
    QCOMPARE(questions.size(), size_t(120));
    std::map<QString, Question> described;
    for (const Question &q : questions) {
        const QString text = descriptionOf(q);
        const auto [other, isNew] = described.emplace(text, q);
        QVERIFY2(isNew, qPrintable(describe(q) + " and " + describe(other->second)
                                   + " are both described as: " + text));
    }
    // The same question, asked again later, is described the same way.
    for (const auto &[text, q] : described)
        QCOMPARE(descriptionOf(q), text);
}

void tst_FigureDescription::noDescriptionGivesTheAnswerAway()
{
    // The names of the four kinds of pair, and the points' letters, which
    // the figure does not show.
    const QStringList answers = { "adjacent", "altern", "intern", "correspond", "oppos", "sommet" };
    const QRegularExpression letter(QStringLiteral("\\b[A-D]\\b"));
    for (const Question &q : drawnQuestions()) {
        const QString text = descriptionOf(q);
        for (const QString &word : answers)
            QVERIFY2(!text.contains(word, Qt::CaseInsensitive),
                     qPrintable(describe(q) + " says \"" + word + "\": " + text));
        QVERIFY2(!text.contains(letter), qPrintable(describe(q) + " names a point by its letter: " + text));
    }
}

void tst_FigureDescription::wordsFollowTheFigure_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<char>("point1");
    QTest::addColumn<int>("pos1");
    QTest::addColumn<char>("point2");
    QTest::addColumn<int>("pos2");
    QTest::addColumn<QString>("words");

    // Figure 1: the right line cuts the top and bottom lines. Position 3 is
    // above the flat line and right of the steep one, at both points.
    QTest::newRow("figure 1, upper right at both crossings")
        << 1 << 'B' << 3 << 'D' << 3
        << "Deux droites, une en haut et une en bas, sont coupées par une sécante, à droite de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite du haut, "
           "au-dessus de cette droite et à droite de la sécante. "
           "Le second angle rouge est au croisement de la sécante et de la droite du bas, "
           "au-dessus de cette droite et à droite de la sécante.";
    // Positions 1 (lower right) and 2 (lower left) at the top crossing.
    QTest::newRow("figure 1, lower right and lower left at the top crossing")
        << 1 << 'B' << 1 << 'B' << 2
        << "Deux droites, une en haut et une en bas, sont coupées par une sécante, à droite de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite du haut, "
           "en dessous de cette droite et à droite de la sécante. "
           "Le second angle rouge est au même croisement, en dessous de cette droite et à gauche de la sécante.";
    // Figure 2: the bottom line cuts the left and right lines; its interior
    // angles lie right of the left line and left of the right line.
    QTest::newRow("figure 2, interior angles on either side of the secant")
        << 2 << 'C' << 1 << 'D' << 4
        << "Deux droites, une à gauche et une à droite, sont coupées par une sécante, en bas de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite de gauche, "
           "à droite de cette droite et en dessous de la sécante. "
           "Le second angle rouge est au croisement de la sécante et de la droite de droite, "
           "à gauche de cette droite et au-dessus de la sécante.";
    // Figure 3: the left line cuts the top and bottom lines; its interior
    // angles lie below the top line and above the bottom line.
    QTest::newRow("figure 3, interior angles on either side of the secant")
        << 3 << 'C' << 4 << 'A' << 1
        << "Deux droites, une en haut et une en bas, sont coupées par une sécante, à gauche de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite du bas, "
           "au-dessus de cette droite et à gauche de la sécante. "
           "Le second angle rouge est au croisement de la sécante et de la droite du haut, "
           "en dessous de cette droite et à droite de la sécante.";
    // Positions 1 and 4 at the upper left point lie on opposite sides of
    // both lines, whichever of the two is the secant.
    QTest::newRow("figure 3, lower right and upper left at the top crossing")
        << 3 << 'A' << 1 << 'A' << 4
        << "Deux droites, une en haut et une en bas, sont coupées par une sécante, à gauche de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite du haut, "
           "en dessous de cette droite et à droite de la sécante. "
           "Le second angle rouge est au même croisement, au-dessus de cette droite et à gauche de la sécante.";
    QTest::newRow("figure 4, lower right and upper left at the left crossing")
        << 4 << 'A' << 1 << 'A' << 4
        << "Deux droites, une à gauche et une à droite, sont coupées par une sécante, en haut de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite de gauche, "
           "à droite de cette droite et en dessous de la sécante. "
           "Le second angle rouge est au même croisement, à gauche de cette droite et au-dessus de la sécante.";
    // Figure 4: the top line cuts the left and right lines.
    QTest::newRow("figure 4, interior angles on either side of the secant")
        << 4 << 'B' << 2 << 'A' << 3
        << "Deux droites, une à gauche et une à droite, sont coupées par une sécante, en haut de la figure. "
           "Le premier angle rouge est au croisement de la sécante et de la droite de droite, "
           "à gauche de cette droite et en dessous de la sécante. "
           "Le second angle rouge est au croisement de la sécante et de la droite de gauche, "
           "à droite de cette droite et au-dessus de la sécante.";
}

void tst_FigureDescription::wordsFollowTheFigure()
{
    QFETCH(int, figure);
    QFETCH(char, point1);
    QFETCH(int, pos1);
    QFETCH(char, point2);
    QFETCH(int, pos2);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(FigureDescription(figure, point1, pos1, point2, pos2)), words);
}

QTEST_APPLESS_MAIN(tst_FigureDescription)
#include "tst_figuredescription.moc"
