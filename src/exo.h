#pragma once

#include <QString>

#include <cstdint>

class Picture;
class RadioButton;
class TForm1;

// The one window, valid from its creation to the end of the run.
extern TForm1 *Form1;

// Filled once when the window is created. Indexed by figure - 1; by
// point - 'A', then position - 1; by kind - 1.
extern Picture *FigureImages[4];
extern Picture *MarkImages[4][4];
extern RadioButton *Choices[4];

// The series: the question on screen (1 to 10, 10 once the series is over),
// the right answers so far, and whether the bubble has left its welcome place.
extern std::uint8_t QuestionNo;
extern std::uint8_t Score;
extern bool BubbleShrunk;

void StartSeries();
void NextQuestion();

// The question drawn last: its figure and its two marks.
void ShowFigure();
void HideFigure();

// The owl speaks: the bubble shows, with the text in it.
void TeacherSays(const QString &text);

// What a screen reader says with the window itself: the question, figure
// and all, while it waits for its answer; otherwise what the owl says, if
// no control holds the focus to say it.
QString SpokenWithTheWindow();
