#include "pageevents.h"

#include "form1.h"

#include <emscripten/val.h>

#include <memory>
#include <string>

using emscripten::val;

namespace {

// The answers' names, by kind (1 to 4), as the window shows them.
constexpr const char *AnswerNames[4] = { "adjacents", "alternes internes", "correspondants",
                                         "opposés par le sommet" };

val answerName(int kind)
{
    return kind >= 1 && kind <= 4 ? val(std::string(AnswerNames[kind - 1])) : val::null();
}

// Dispatches an event of that name, with its detail, on the canvas; it
// bubbles up to the document. A listener that throws does not reach the
// program: the browser reports it and goes on.
void dispatch(const val &canvas, const char *name, const val &detail)
{
    val options = val::object();
    options.set("detail", detail);
    options.set("bubbles", true);
    canvas.call<bool>("dispatchEvent", val::global("CustomEvent").new_(std::string(name), options));
}

} // namespace

PageEvents::PageEvents(TForm1 *window, const char *canvasId)
    : QObject(window)
{
    const val canvas = val::global("document").call<val>("getElementById", std::string(canvasId));
    // The expected answer of the question on screen, for the answer's event.
    auto expected = std::make_shared<int>(0);

    connect(window, &TForm1::questionAsked, this,
            [canvas, expected](int number, int kind, int figure, char point1, int position1, char point2,
                               int position2) {
                *expected = kind;
                val detail = val::object();
                detail.set("number", number);
                detail.set("kind", answerName(kind));
                detail.set("figure", figure);
                detail.set("point1", std::string(1, point1));
                detail.set("position1", position1);
                detail.set("point2", std::string(1, point2));
                detail.set("position2", position2);
                dispatch(canvas, "orbel-question", detail);
            });
    connect(window, &TForm1::answerJudged, this, [canvas, expected](int number, int answer, bool right) {
        val detail = val::object();
        detail.set("number", number);
        detail.set("answer", answerName(answer));
        detail.set("expected", answerName(*expected));
        detail.set("right", right);
        dispatch(canvas, "orbel-answer", detail);
    });
    connect(window, &TForm1::seriesEnded, this, [canvas](int score) {
        val detail = val::object();
        detail.set("score", score);
        detail.set("questions", 10);
        dispatch(canvas, "orbel-series-end", detail);
    });
}
