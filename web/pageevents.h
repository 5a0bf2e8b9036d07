#pragma once

#include <QObject>

class TForm1;

// The series as it goes, told to the page: each question asked, each answer
// judged and each series' score become DOM events dispatched on the canvas,
// which bubble, so that any script of the page (a learning platform's, an
// ENT's) can follow the pupil's work without knowing the program:
//   orbel-question    { number, kind, figure, point1, position1, point2, position2 }
//   orbel-answer      { number, answer, expected, right }
//   orbel-series-end  { score, questions }
// where kind, answer and expected are the French names of the answers
// ("alternes internes"), answer null when none was checked. docs/web.md says
// each field.
class PageEvents : public QObject
{
public:
    // The canvas is the page element that shows the window.
    PageEvents(TForm1 *window, const char *canvasId);
};
