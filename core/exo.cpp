#include "exo.h"

#include "figuredescription.h"

Exo::Exo(Controls &controls)
    : m_controls(controls)
{
}

void Exo::FormCreate(std::uint32_t timeOfDay)
{
    // A screen reader says the owl's words with the button that leads on.
    m_controls.setDescription(Control::Button1, m_controls.text(Control::Label2));
    SeedGenerator(timeOfDay);
}

void Exo::Press(Control button)
{
    // A press that comes late, such as the one an accessibility action asks
    // for a moment ahead, does nothing once the button hides.
    if (m_controls.isHidden(button))
        return;
    switch (button) {
    case Control::Button1: Button1Click(button); break;
    case Control::Button2: Button2Click(button); break;
    case Control::Button3: Button3Click(button); break;
    default: break;
    }
}

void Exo::Button1Click(Control Sender)
{
    if (Sender == Control::Button3)
        NextQuestion();
    else
        StartSeries();
    PickKind();
    PickFigure();
    PickAngles();
    ShowFigure();
    if (questionAsked)
        questionAsked(QuestionNo);
}

void Exo::Button2Click(Control)
{
    // The verdict first: a screen reader says it with "Suite" as that takes
    // the focus, and would say it twice if it came to the focused button.
    // "Valider" hides only then, so that the focus never rests on the bare
    // window in between. The pupil sees the same.
    const Control expected = Choices[Kind - 1];
    const bool right = m_controls.isChecked(expected);
    if (right) {
        TeacherSays(RightAnswerText);
        ++Score;
    } else {
        TeacherSays(ExpectedAnswer(m_controls.text(expected)));
    }
    m_controls.setDescription(Control::Button3, m_controls.text(Control::Label2));
    m_controls.show(Control::Button3);
    m_controls.setFocus(Control::Button3);
    m_controls.hide(Control::Button2);
    int answer = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        if (m_controls.isChecked(Choices[kind - 1]))
            answer = kind;
    }
    if (answerJudged)
        answerJudged(QuestionNo, answer, right);
}

void Exo::Button3Click(Control)
{
    if (QuestionNo == QuestionsInASeries) {
        for (Control choice : Choices)
            m_controls.hide(choice);
        m_controls.hide(Control::Label1);
        TeacherSays(ScoreText(Score));
        m_controls.setDescription(Control::Button1, m_controls.text(Control::Label2));
        m_controls.show(Control::Button1);
        HideFigure();
    } else {
        Button1Click(Control::Button3);
    }
    m_controls.hide(Control::Button3);
    if (!m_controls.isHidden(Control::Button1) && seriesEnded)
        seriesEnded(Score);
}

void Exo::StartSeries()
{
    if (!BubbleShrunk) {
        Box boxes[2] = { DesignOf(Control::Image1).box, DesignOf(Control::Label2).box };
        for (const LayoutStep &step : CompactLayout) {
            Box &box = boxes[step.control == Control::Image1 ? 0 : 1];
            box = Applied(box, step);
            m_controls.setBox(step.control, box);
        }
        BubbleShrunk = true;
    }
    for (Control choice : Choices) {
        m_controls.show(choice);
        m_controls.uncheck(choice);
    }
    m_controls.show(Control::Label1);
    QuestionNo = 1;
    Score = 0;
    m_controls.hide(Control::Button1);
    m_controls.show(Control::Button2);
    m_controls.hide(Control::Image1);
    m_controls.setText(Control::Label2, std::string());
}

void Exo::NextQuestion()
{
    for (Control choice : Choices)
        m_controls.uncheck(choice);
    HideFigure();
    m_controls.hide(Control::Image1);
    m_controls.setText(Control::Label2, std::string());
    m_controls.show(Control::Button2);
    ++QuestionNo;
}

void Exo::ShowFigure()
{
    m_controls.show(FigureImages[Figure - 1]);
    m_controls.show(MarkImage(Point1, Pos1));
    m_controls.show(MarkImage(Point2, Pos2));
}

void Exo::HideFigure()
{
    m_controls.hide(FigureImages[Figure - 1]);
    m_controls.hide(MarkImage(Point1, Pos1));
    m_controls.hide(MarkImage(Point2, Pos2));
}

void Exo::TeacherSays(const std::string &text)
{
    m_controls.show(Control::Image1);
    m_controls.setText(Control::Label2, text);
}

std::string Exo::QuestionInWords() const
{
    return FigureDescription(Figure, Point1, Pos1, Point2, Pos2) + ' ' + DesignOf(Control::Label1).caption;
}

std::string Exo::ExpectedAnswer(const std::string &caption)
{
    return ExpectedAnswerText + ('"' + caption + '"');
}

std::string Exo::ScoreText(int score)
{
    return ScoreTextStart + std::to_string(score) + ScoreTextEnd;
}
