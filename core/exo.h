#pragma once

#include "controls.h"
#include "generator.h"

#include <cstdint>
#include <functional>
#include <string>

// The exercise: series of ten questions run through the window's three push
// buttons, on whichever view's controls it is given. It owns the series'
// state and, as the question generator, the question drawn last.
class Exo : public QuestionGenerator
{
public:
    explicit Exo(Controls &controls);

    // The series: the question on screen (1 to 10, 10 once the series is
    // over), the right answers so far, and whether the bubble has left its
    // welcome place.
    std::uint8_t QuestionNo = 0;
    std::uint8_t Score = 0;
    bool BubbleShrunk = false;

    // The series as it goes, for whoever follows the pupil's work: a question
    // put up; an answer judged, with the answer checked (1 to 4, 0 for
    // none); the score once the tenth question is done.
    std::function<void(int number)> questionAsked;
    std::function<void(int number, int answer, bool right)> answerJudged;
    std::function<void(int score)> seriesEnded;

    // Once the controls exist and before the window first shows: the words
    // said with "Nouvelle série", and the generator seeded from the time of
    // day, in milliseconds since the start of the day, as the view's clock
    // tells it.
    void FormCreate(std::uint32_t timeOfDay);

    // A push button pressed, by whatever means: it does nothing while hidden.
    void Press(Control button);

    void Button1Click(Control Sender);
    void Button2Click(Control Sender);
    void Button3Click(Control Sender);

    void StartSeries();
    void NextQuestion();
    void ShowFigure();
    void HideFigure();
    void TeacherSays(const std::string &text);

    // The figure of the question on screen in words, then the question line.
    std::string QuestionInWords() const;

    // The owl's words for each case.
    static std::string ExpectedAnswer(const std::string &caption);
    static std::string ScoreText(int score);

private:
    Controls &m_controls;
};
