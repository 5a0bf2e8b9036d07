#include "exo.h"

#include "figuredescription.h"
#include "form1.h"
#include "generator.h"

TForm1 *Form1 = nullptr;
Picture *FigureImages[4] = {};
Picture *MarkImages[4][4] = {};
RadioButton *Choices[4] = {};

std::uint8_t QuestionNo = 0;
std::uint8_t Score = 0;
bool BubbleShrunk = false;

namespace {

enum Control { Bubble, BubbleText };
enum Setting { Height, Width, Top, Left };

struct LayoutStep
{
    Control control;
    Setting setting;
    int value;
};

// From the first series on, the bubble sits small in the lower right corner.
constexpr LayoutStep CompactLayout[8] = {
    { Bubble, Height, 177 },
    { Bubble, Width, 289 },
    { Bubble, Top, 256 },
    { Bubble, Left, 376 },
    { BubbleText, Height, 81 },
    { BubbleText, Width, 209 },
    { BubbleText, Top, 280 },
    { BubbleText, Left, 392 },
};

void Apply(const LayoutStep &step)
{
    QWidget *w = step.control == Bubble ? static_cast<QWidget *>(Form1->Image1) : Form1->Label2;
    switch (step.setting) {
    case Height: w->resize(w->width(), step.value); break;
    case Width: w->resize(step.value, w->height()); break;
    case Top: w->move(w->x(), step.value); break;
    case Left: w->move(step.value, w->y()); break;
    }
}

} // namespace

void StartSeries()
{
    if (!BubbleShrunk) {
        for (const LayoutStep &step : CompactLayout)
            Apply(step);
        BubbleShrunk = true;
    }
    for (RadioButton *choice : Choices) {
        choice->show();
        choice->uncheck();
    }
    Form1->Label1->show();
    QuestionNo = 1;
    Score = 0;
    Form1->Button1->hide();
    Form1->Button2->show();
    Form1->Image1->hide();
    Form1->Label2->setText(QString());
}

void NextQuestion()
{
    for (RadioButton *choice : Choices)
        choice->uncheck();
    HideFigure();
    Form1->Image1->hide();
    Form1->Label2->setText(QString());
    Form1->Button2->show();
    ++QuestionNo;
}

void ShowFigure()
{
    FigureImages[Figure - 1]->show();
    MarkImages[Point1 - 'A'][Pos1 - 1]->show();
    MarkImages[Point2 - 'A'][Pos2 - 1]->show();
}

void HideFigure()
{
    FigureImages[Figure - 1]->hide();
    MarkImages[Point1 - 'A'][Pos1 - 1]->hide();
    MarkImages[Point2 - 'A'][Pos2 - 1]->hide();
}

void TeacherSays(const QString &text)
{
    Form1->Image1->show();
    Form1->Label2->setText(text);
}

QString SpokenWithTheWindow()
{
    if (!Form1->Button2->isHidden())
        return FigureDescription(Figure, Point1, Pos1, Point2, Pos2) + u' ' + Form1->Label1->text();
    const QWidget *focus = Form1->focusWidget();
    return focus && focus != Form1 ? QString() : Form1->Label2->text();
}
