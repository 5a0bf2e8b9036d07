// The exercise's core for the page, as a WebAssembly module of its own: the
// page's elements are its controls, through the functions the page gives it
// (controls.js); the page calls it through the functions below. No clock:
// the page tells the time of day.

#include "exo.h"

#include <cstdint>
#include <string>

#define PAGE(name) extern "C" __attribute__((import_module("page"), import_name(#name)))
PAGE(show) void pageShow(int control);
PAGE(hide) void pageHide(int control);
PAGE(isHidden) int pageIsHidden(int control);
PAGE(setBox) void pageSetBox(int control, int x, int y, int width, int height);
PAGE(setText) void pageSetText(int control, const char *text, int length);
PAGE(text) int pageText(int control, char *buffer, int capacity);
PAGE(isChecked) int pageIsChecked(int control);
PAGE(uncheck) void pageUncheck(int control);
PAGE(setFocus) void pageSetFocus(int control);
PAGE(setDescription) void pageSetDescription(int control, const char *text, int length);
PAGE(questionAsked) void pageQuestionAsked(int number, int kind, int figure, int point1, int position1,
                                           int point2, int position2);
PAGE(answerJudged) void pageAnswerJudged(int number, int answer, int right);
PAGE(seriesEnded) void pageSeriesEnded(int score);

namespace {

// Texts cross in UTF-8 through this buffer: the longest the window shows is
// the welcome, far shorter.
char Buffer[1024];

class PageControls : public Controls
{
public:
    void show(Control control) override { pageShow(Index(control)); }
    void hide(Control control) override { pageHide(Index(control)); }
    bool isHidden(Control control) const override { return pageIsHidden(Index(control)); }
    void setBox(Control control, Box box) override
    {
        pageSetBox(Index(control), box.x, box.y, box.width, box.height);
    }
    void setText(Control control, const std::string &text) override
    {
        pageSetText(Index(control), text.data(), int(text.size()));
    }
    std::string text(Control control) const override
    {
        return std::string(Buffer, pageText(Index(control), Buffer, int(sizeof Buffer)));
    }
    bool isChecked(Control control) const override { return pageIsChecked(Index(control)); }
    void uncheck(Control control) override { pageUncheck(Index(control)); }
    void setFocus(Control control) override { pageSetFocus(Index(control)); }
    void setDescription(Control control, const std::string &description) override
    {
        pageSetDescription(Index(control), description.data(), int(description.size()));
    }
};

PageControls controls;
Exo exo(controls);
std::string said;

} // namespace

extern "C" {

// Where the page writes a text for the core (the seed).
__attribute__((export_name("buffer"))) char *buffer()
{
    return Buffer;
}

__attribute__((export_name("start"))) void start(std::uint32_t timeOfDay)
{
    exo.questionAsked = [](int number) {
        pageQuestionAsked(number, exo.Kind, exo.Figure, exo.Point1, exo.Pos1, exo.Point2, exo.Pos2);
    };
    exo.answerJudged = [](int number, int answer, bool right) { pageAnswerJudged(number, answer, right); };
    exo.seriesEnded = [](int score) { pageSeriesEnded(score); };
    exo.FormCreate(timeOfDay);
}

// Seeds the questions from the text in the buffer, NUL-terminated.
__attribute__((export_name("seed"))) void seed()
{
    exo.SeedFromText(Buffer);
}

__attribute__((export_name("press"))) void press(int button)
{
    if (button >= Index(Control::Button1) && button <= Index(Control::Button3))
        exo.Press(Control(button));
}

// The figure in words and the question line, NUL-terminated, while a
// question waits.
__attribute__((export_name("questionInWords"))) const char *questionInWords()
{
    said = exo.QuestionInWords();
    return said.c_str();
}

}
