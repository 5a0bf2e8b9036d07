#include "window.h"

#include "figures.h"

#include <functional>
#include <set>
#include <tuple>

namespace {

constexpr QRect Area(FigureArea.x, FigureArea.y, FigureArea.width, FigureArea.height);

struct Question
{
    int figure;
    char point1;
    int pos1;
    char point2;
    int pos2;
    bool operator<(const Question &o) const
    {
        return std::tie(figure, point1, pos1, point2, pos2) < std::tie(o.figure, o.point1, o.pos1, o.point2, o.pos2);
    }
};

void setQuestion(const Question &q)
{
    exo().Figure = std::uint8_t(q.figure);
    exo().Point1 = q.point1;
    exo().Pos1 = std::uint8_t(q.pos1);
    exo().Point2 = q.point2;
    exo().Pos2 = std::uint8_t(q.pos2);
}

QString describe(const Question &q)
{
    return QStringLiteral("figure %1: %2%3 with %4%5")
        .arg(q.figure).arg(QChar(q.point1)).arg(q.pos1).arg(QChar(q.point2)).arg(q.pos2);
}

// The figure area as shown, sorted into black, red and anything else that
// is not the window's background.
struct FigureAreaPixels
{
    QRegion black, red, other;
};

FigureAreaPixels figureAreaPixels(TForm1 *window)
{
    const QImage image = clientImage(window).copy(Area);
    const QRgb ground = background(window);
    QList<QPoint> black, red, other;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(0, 0, 0))
                black.append({ x, y });
            else if (pixel == qRgb(255, 0, 0))
                red.append({ x, y });
            else if (pixel != ground)
                other.append({ x, y });
        }
    }
    return { RegionOfPixels(black), RegionOfPixels(red), RegionOfPixels(other) };
}

bool samePixels(const QRegion &a, const QRegion &b)
{
    return a.xored(b).isEmpty();
}

QList<QWidget *> visiblePictures(TForm1 *window)
{
    QList<QWidget *> shown;
    for (auto *picture : window->widget()->findChildren<Picture *>()) {
        if (picture != window->Image1 && picture->isVisible())
            shown.append(picture);
    }
    return shown;
}

// Records what the window repaints.
class PaintSpy : public QObject
{
public:
    explicit PaintSpy(QWidget *client) : m_client(client)
    {
        m_client->installEventFilter(this);
        for (QWidget *child : m_client->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = static_cast<QWidget *>(watched);
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            painted += region.translated(widget->mapTo(m_client, QPoint(0, 0)));
        }
        return false;
    }

private:
    QWidget *m_client;
};

} // namespace

class tst_FigureArea : public QObject
{
    Q_OBJECT

private slots:
    void everyQuestionShowsExactlyItsLinesAndMarks();
    void marksSitOnTheirSides_data();
    void marksSitOnTheirSides();
    void hidingTakesTheQuestionAway();
    void aSharedPictureStaysVisible();
    void aQuestionRepaintsOnlyTheFigureArea();
};

void tst_FigureArea::everyQuestionShowsExactlyItsLinesAndMarks()
{
    // The questions the generator draws, until all 120 have come.
    std::set<Question> questions;
    QuestionGenerator generator;
    generator.SeedGenerator(7);
    for (int i = 0; i < 20000 && questions.size() < 120; ++i) {
        generator.PickKind();
        generator.PickFigure();
        generator.PickAngles();
        questions.insert({ generator.Figure, generator.Point1, generator.Pos1, generator.Point2, generator.Pos2 });
    }
    QCOMPARE(questions.size(), size_t(120));

    START_PROGRAM(window);
    click(window->Button1);
    exo().HideFigure();
    for (const Question &q : questions) {
        setQuestion(q);
        exo().ShowFigure();
        const FigureAreaPixels shown = figureAreaPixels(window.get());
        QVERIFY2(shown.other.isEmpty(), qPrintable("neither background, black nor red: " + describe(q)));
        QVERIFY2(samePixels(shown.black, BasePicture(q.figure).pixels), qPrintable("wrong lines: " + describe(q)));
        QVERIFY2(samePixels(shown.red, MarkPicture(q.point1, q.pos1).pixels + MarkPicture(q.point2, q.pos2).pixels),
                 qPrintable("wrong marks: " + describe(q)));
        // Each mark sits where two of the figure's own lines cross.
        for (char point : { q.point1, q.point2 }) {
            const QPoint centre = Points[point - 'A'].discCentre;
            const QRegion disc(QRect(centre - QPoint(22, 22), QSize(45, 45)), QRegion::Ellipse);
            const QRegion linesInDisc = shown.black & disc;
            const QRect spread = linesInDisc.boundingRect();
            QVERIFY2(spread.width() > 40 && spread.height() > 40,
                     qPrintable(QStringLiteral("the mark at %1 is not on two lines of the figure: ").arg(QChar(point)) + describe(q)));
        }
        exo().HideFigure();
    }
}

void tst_FigureArea::marksSitOnTheirSides_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<char>("point1");
    QTest::addColumn<int>("pos1");
    QTest::addColumn<char>("point2");
    QTest::addColumn<int>("pos2");
    QTest::newRow("opposite angles at A") << 3 << 'A' << 1 << 'A' << 4;
    QTest::newRow("corresponding angles at B and D") << 1 << 'B' << 3 << 'D' << 3;
    QTest::newRow("alternate interior angles at C and A") << 3 << 'C' << 4 << 'A' << 1;
}

void tst_FigureArea::marksSitOnTheirSides()
{
    QFETCH(int, figure);
    QFETCH(char, point1);
    QFETCH(int, pos1);
    QFETCH(char, point2);
    QFETCH(int, pos2);

    START_PROGRAM(window);
    click(window->Button1);
    exo().HideFigure();
    setQuestion({ figure, point1, pos1, point2, pos2 });
    exo().ShowFigure();
    const FigureAreaPixels shown = figureAreaPixels(window.get());
    for (const auto &[point, position] : { std::pair{ point1, pos1 }, std::pair{ point2, pos2 } }) {
        const QPoint centre = Points[point - 'A'].discCentre;
        // Look one step from the centre along the diagonal of the position.
        const QPoint step((position % 2 == 1) ? 8 : -8, position <= 2 ? 8 : -8);
        QVERIFY2(shown.red.contains(centre + step),
                 qPrintable(QStringLiteral("no red at %1 in position %2").arg(QChar(point)).arg(position)));
    }
    // The lines run unbroken through the red: every column of a flat line
    // and every row of a steep one is black.
    for (Line line : FigureLines[figure - 1]) {
        const Segment &s = Lines[line];
        for (int at = s.first; at <= s.last; ++at) {
            const int across = LinePixel(line, at);
            QVERIFY(shown.black.contains(s.steep ? QPoint(across, at) : QPoint(at, across)));
        }
    }
}

void tst_FigureArea::hidingTakesTheQuestionAway()
{
    START_PROGRAM(window);
    click(window->Button1);
    QCOMPARE(visiblePictures(window.get()).size(), 3);
    exo().HideFigure();
    QVERIFY2(visiblePictures(window.get()).isEmpty(), "a picture stayed visible");
    const FigureAreaPixels shown = figureAreaPixels(window.get());
    QVERIFY2(shown.black.isEmpty() && shown.red.isEmpty() && shown.other.isEmpty(),
             "the figure area shows more than the window's background");
}

void tst_FigureArea::aSharedPictureStaysVisible()
{
    START_PROGRAM(window);
    click(window->Button1);
    exo().HideFigure();
    setQuestion({ 1, 'B', 3, 'D', 3 });
    exo().ShowFigure();
    // The next question keeps the figure and the mark at B: hidden first, then shown.
    exo().HideFigure();
    setQuestion({ 1, 'B', 3, 'B', 1 });
    exo().ShowFigure();
    QCOMPARE(visiblePictures(window.get()).size(), 3);
    QVERIFY(window->Image01->isVisible());
    QVERIFY(markImages()['B' - 'A'][3 - 1]->isVisible());
    QVERIFY(markImages()['B' - 'A'][1 - 1]->isVisible());
    QVERIFY(!markImages()['D' - 'A'][3 - 1]->isVisible());
}

void tst_FigureArea::aQuestionRepaintsOnlyTheFigureArea()
{
    START_PROGRAM(window);
    click(window->Button1);
    QTest::qWait(100);
    const auto expectRepaintOfFigureAreaOnly = [&](const std::function<void()> &change, const char *what) {
        PaintSpy spy(window->widget());
        change();
        QTRY_VERIFY2(!spy.painted.isEmpty(), what);
        QTest::qWait(50);   // and nothing more comes after it
        const QRect r = spy.painted.boundingRect();
        QVERIFY2(Area.contains(r),
                 qPrintable(QStringLiteral("%1 repaints %2, %3, %4 x %5").arg(what).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    };
    // One question replaced by the next, as in one click.
    expectRepaintOfFigureAreaOnly([] {
        exo().HideFigure();
        exo().PickKind();
        exo().PickFigure();
        exo().PickAngles();
        exo().ShowFigure();
    }, "the next question");
    expectRepaintOfFigureAreaOnly([] { exo().HideFigure(); }, "taking the question away");
}

QTEST_MAIN(tst_FigureArea)
#include "tst_figurearea.moc"
