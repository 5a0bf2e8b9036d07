#include "question.h"

#include <QtTest>

#include <map>
#include <set>

namespace {

// The generator under test.
QuestionGenerator generator;

// Every question the exercise may ask, with its probability, written out
// from the geometry of the figures rather than from the generator's tables.
std::map<Question, double> allowedQuestions()
{
    struct FigureFacts { char points[2]; char twoPoint[2]; };
    const FigureFacts figures[4] = {
        { { 'B', 'D' }, { 'B', 'D' } },
        { { 'C', 'D' }, { 'C', 'D' } },
        { { 'A', 'C' }, { 'C', 'A' } },
        { { 'A', 'B' }, { 'B', 'A' } },
    };
    const Question alternate[8] = {
        { 2, 1, 'B', 1, 'D', 4 }, { 2, 1, 'B', 2, 'D', 3 },
        { 2, 2, 'C', 1, 'D', 4 }, { 2, 2, 'C', 3, 'D', 2 },
        { 2, 3, 'C', 3, 'A', 2 }, { 2, 3, 'C', 4, 'A', 1 },
        { 2, 4, 'B', 2, 'A', 3 }, { 2, 4, 'B', 4, 'A', 1 },
    };
    std::map<Question, double> allowed;
    for (int figure = 1; figure <= 4; ++figure) {
        const FigureFacts &f = figures[figure - 1];
        for (char point : f.points) {
            for (int pos1 = 1; pos1 <= 4; ++pos1) {
                for (int pos2 = 1; pos2 <= 4; ++pos2) {
                    if (pos2 != pos1 && pos1 + pos2 != 5)
                        allowed[{ 1, figure, point, pos1, point, pos2 }] = 1.0 / 256;
                }
                allowed[{ 4, figure, point, pos1, point, 5 - pos1 }] = 1.0 / 128;
            }
        }
        for (int pos = 1; pos <= 4; ++pos)
            allowed[{ 3, figure, f.twoPoint[0], pos, f.twoPoint[1], pos }] = 1.0 / 64;
    }
    for (const Question &q : alternate)
        allowed[q] = 1.0 / 32;
    return allowed;
}

} // namespace

class tst_Generator : public QObject
{
    Q_OBJECT

private slots:
    void questionsAreTrueExamplesOfTheirKind();
    void everyQuestionOccurs();
    void frequenciesMatchTheDistribution_data();
    void frequenciesMatchTheDistribution();
    void kindAndFigureAreUniformAndIndependent();
    void aSeriesOfTenMayLackAKind();
    void aFixedSeedRepeatsTheSameQuestions();
    void aTextSeedsTheSameSeriesWherever_data();
    void aTextSeedsTheSameSeriesWherever();
    void textSeedsKeepTheDistribution();
};

void tst_Generator::questionsAreTrueExamplesOfTheirKind()
{
    generator.SeedGenerator(1);
    const auto allowed = allowedQuestions();
    QCOMPARE(allowed.size(), size_t(120));
    for (int i = 0; i < 50000; ++i) {
        const Question q = drawQuestion(generator);
        QVERIFY2(allowed.count(q), qPrintable("not a true example of its kind: " + describe(q)));
        // The two marks are two different pictures.
        QVERIFY2(generator.Point1 != generator.Point2 || generator.Pos1 != generator.Pos2, qPrintable("one angle marked twice: " + describe(q)));
    }
}

void tst_Generator::everyQuestionOccurs()
{
    generator.SeedGenerator(2);
    std::set<Question> seen;
    for (int i = 0; i < 20000; ++i)
        seen.insert(drawQuestion(generator));
    for (const auto &[q, probability] : allowedQuestions())
        QVERIFY2(seen.count(q), qPrintable("never drawn in 20000 questions: " + describe(q)));
}

void tst_Generator::frequenciesMatchTheDistribution_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 3") << 3u;
    QTest::newRow("seed 20261215") << 20261215u;
}

void tst_Generator::frequenciesMatchTheDistribution()
{
    QFETCH(quint32, seed);
    generator.SeedGenerator(seed);
    const int draws = 256000;
    std::map<Question, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[drawQuestion(generator)];

    // Pearson's chi-squared over the 120 questions, 119 degrees of freedom:
    // a sound generator exceeds 210 with a probability below one in a million.
    double chiSquared = 0;
    for (const auto &[q, probability] : allowedQuestions()) {
        const double expected = draws * probability;
        const double d = counts[q] - expected;
        chiSquared += d * d / expected;
    }
    QVERIFY2(chiSquared < 210, qPrintable(QStringLiteral("chi-squared %1 over 119 degrees of freedom").arg(chiSquared)));
}

void tst_Generator::kindAndFigureAreUniformAndIndependent()
{
    generator.SeedGenerator(4);
    const int draws = 64000;
    int counts[4][4] = {};
    for (int i = 0; i < draws; ++i) {
        drawQuestion(generator);
        ++counts[generator.Kind - 1][generator.Figure - 1];
    }
    double chiSquared = 0;
    for (const auto &row : counts) {
        for (int count : row) {
            const double d = count - draws / 16.0;
            chiSquared += d * d / (draws / 16.0);
        }
    }
    // 15 degrees of freedom: below 50 but with a probability of one in a million.
    QVERIFY2(chiSquared < 50, qPrintable(QStringLiteral("chi-squared %1 over 15 degrees of freedom").arg(chiSquared)));
}

void tst_Generator::aSeriesOfTenMayLackAKind()
{
    // Each question draws its kind afresh, whatever came before: a series of
    // ten lacks one kind or more with probability
    // 4 (3/4)^10 - 6 (1/2)^10 + 4 (1/4)^10 = 0.2194, about one in five.
    generator.SeedGenerator(6);
    const int series = 20000;
    int lacking = 0;
    for (int n = 0; n < series; ++n) {
        bool seen[4] = {};
        for (int question = 0; question < 10; ++question) {
            drawQuestion(generator);
            seen[generator.Kind - 1] = true;
        }
        if (!(seen[0] && seen[1] && seen[2] && seen[3]))
            ++lacking;
    }
    // Five standard deviations (0.0029 each) either side of 0.2194.
    const double share = double(lacking) / series;
    QVERIFY2(share > 0.2194 - 0.0147 && share < 0.2194 + 0.0147,
             qPrintable(QStringLiteral("%1 of the series lack a kind, not about 0.2194").arg(share)));
}

void tst_Generator::aFixedSeedRepeatsTheSameQuestions()
{
    QList<Question> first, second;
    generator.SeedGenerator(5);
    for (int i = 0; i < 100; ++i)
        first.append(drawQuestion(generator));
    generator.SeedGenerator(5);
    for (int i = 0; i < 100; ++i)
        second.append(drawQuestion(generator));
    QVERIFY2(first == second, "the same seed must draw the same questions");
}

namespace {

QList<Question> seriesFromText(const char *text)
{
    generator.SeedFromText(text);
    QList<Question> series;
    for (int i = 0; i < 10; ++i)
        series.append(drawQuestion(generator));
    return series;
}

} // namespace

void tst_Generator::aTextSeedsTheSameSeriesWherever_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same text") << QByteArray("k7Rq2") << QByteArray("k7Rq2") << true;
    QTest::newRow("one letter apart") << QByteArray("k7Rq2") << QByteArray("k7Rq3") << false;
    QTest::newRow("letters swapped") << QByteArray("ab") << QByteArray("ba") << false;
    QTest::newRow("accented") << QByteArray("série") << QByteArray("serie") << false;
    QTest::newRow("empty, twice") << QByteArray() << QByteArray() << true;
}

void tst_Generator::aTextSeedsTheSameSeriesWherever()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, same);
    // Whatever was drawn before: the text alone decides.
    generator.SeedGenerator(11);
    drawQuestion(generator);
    const QList<Question> one = seriesFromText(first.constData());
    generator.SeedGenerator(12);
    const QList<Question> two = seriesFromText(second.constData());
    QVERIFY2((one == two) == same, same ? "one text drew two different series"
                                        : "two texts drew the same ten questions");
}

void tst_Generator::textSeedsKeepTheDistribution()
{
    // The first question of series seeded by many texts, as many pages would
    // be: each kind and figure one chance in four, as from the clock's seed.
    const int seeds = 64000;
    int counts[4][4] = {};
    for (int i = 0; i < seeds; ++i) {
        generator.SeedFromText(QByteArray::number(i).prepend("seed-").constData());
        drawQuestion(generator);
        ++counts[generator.Kind - 1][generator.Figure - 1];
    }
    double chiSquared = 0;
    for (const auto &row : counts) {
        for (int count : row) {
            const double d = count - seeds / 16.0;
            chiSquared += d * d / (seeds / 16.0);
        }
    }
    QVERIFY2(chiSquared < 50, qPrintable(QStringLiteral("chi-squared %1 over 15 degrees of freedom").arg(chiSquared)));
}

QTEST_APPLESS_MAIN(tst_Generator)
#include "tst_generator.moc"
