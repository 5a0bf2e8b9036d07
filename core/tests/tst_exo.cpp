// The exercise on its own, with controls that only remember what they are
// told: whole series played through the three push buttons, as any view's
// pupil plays them. Built for this machine and for node alike.

#include "exo.h"
#include "figuredescription.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

int failures = 0;

void check(bool condition, const std::string &what, const std::string &found = std::string())
{
    if (condition)
        return;
    ++failures;
    std::printf("FAIL %s%s%s\n", what.c_str(), found.empty() ? "" : "\n     found: ", found.c_str());
}

constexpr int NoFocus = -1;

// The thirty controls as the design creates them; a pupil's click on an
// answer checks it and unchecks the other three, as one exclusive group.
class Remembered : public Controls
{
public:
    Remembered()
    {
        for (int i = 0; i < ControlCount; ++i) {
            shown[i] = Inventory[i].shown;
            boxes[i] = Inventory[i].box;
            texts[i] = Inventory[i].caption ? Inventory[i].caption : "";
        }
    }

    void show(Control c) override { shown[Index(c)] = true; }
    void hide(Control c) override
    {
        shown[Index(c)] = false;
        if (focus == Index(c))
            focus = NoFocus;    // the window keeps the focus
    }
    bool isHidden(Control c) const override { return !shown[Index(c)]; }
    void setBox(Control c, Box box) override { boxes[Index(c)] = box; }
    void setText(Control c, const std::string &text) override { texts[Index(c)] = text; }
    std::string text(Control c) const override { return texts[Index(c)]; }
    bool isChecked(Control c) const override { return checked[Index(c)]; }
    void uncheck(Control c) override { checked[Index(c)] = false; }
    void setFocus(Control c) override { focus = Index(c); }
    void setDescription(Control c, const std::string &d) override { descriptions[Index(c)] = d; }

    void checkAnswer(int kind)
    {
        for (Control choice : Choices)
            checked[Index(choice)] = false;
        checked[Index(Choices[kind - 1])] = true;
    }

    std::set<std::string> visible() const
    {
        std::set<std::string> names;
        for (int i = 0; i < ControlCount; ++i) {
            if (shown[i])
                names.insert(Inventory[i].name);
        }
        return names;
    }

    std::array<bool, ControlCount> shown {};
    std::array<bool, ControlCount> checked {};
    std::array<Box, ControlCount> boxes {};
    std::array<std::string, ControlCount> texts;
    std::array<std::string, ControlCount> descriptions;
    int focus = NoFocus;
};

std::string joined(const std::set<std::string> &names)
{
    std::string all;
    for (const std::string &name : names)
        all += (all.empty() ? "" : " ") + name;
    return all;
}

// The window's states as the design gives them: what shows in each.
std::set<std::string> welcomeOrFinished() { return { "Image1", "Label2", "Button1" }; }

std::set<std::string> questionShows(const Exo &exo, bool answered)
{
    std::set<std::string> names = { "Label1", "Label2", "RadioButton1", "RadioButton2", "RadioButton3",
                                    "RadioButton4", answered ? "Button3" : "Button2" };
    const int pictures[3] = { exo.Figure, MarkPictureNumber(exo.Point1, exo.Pos1),
                              MarkPictureNumber(exo.Point2, exo.Pos2) };
    for (int n : pictures) {
        char name[8];
        std::snprintf(name, sizeof name, "Image%02d", n);
        names.insert(name);
    }
    if (answered)
        names.insert("Image1");
    return names;
}

using Question = std::tuple<int, int, char, int, char, int>;

Question questionOf(const Exo &exo)
{
    return { exo.Kind, exo.Figure, exo.Point1, exo.Pos1, exo.Point2, exo.Pos2 };
}

// A whole series: question n answered with the answer wanted(n, kind), 0 for
// none. Returns the score the owl gives.
template<typename Wanted>
int playSeries(Remembered &controls, Exo &exo, Wanted wanted, const std::string &what)
{
    exo.Press(Control::Button1);
    int right = 0;
    for (int n = 1; n <= 10; ++n) {
        const std::string at = what + ", question " + std::to_string(n) + ": ";
        check(exo.QuestionNo == n, at + "its number");
        check(controls.visible() == questionShows(exo, false), at + "the question's controls show",
              joined(controls.visible()));
        check(controls.text(Control::Label2).empty(), at + "the owl says nothing yet");
        check(controls.focus == NoFocus, at + "no control holds the focus");
        for (Control choice : Choices)
            check(!controls.isChecked(choice), at + "no answer is checked");

        const int answer = wanted(n, exo.Kind);
        if (answer)
            controls.checkAnswer(answer);
        exo.Press(Control::Button2);
        const bool isRight = answer == exo.Kind;
        right += isRight;
        const std::string verdict = isRight
            ? std::string("Bonne réponse")
            : "La réponse attendue était \"" + std::string(DesignOf(Choices[exo.Kind - 1]).caption) + "\"";
        check(controls.text(Control::Label2) == verdict, at + "the verdict", controls.text(Control::Label2));
        check(controls.visible() == questionShows(exo, true), at + "the verdict's controls show",
              joined(controls.visible()));
        check(controls.focus == Index(Control::Button3), at + "\"Suite\" has the focus");
        check(controls.descriptions[Index(Control::Button3)] == verdict, at + "\"Suite\" is said with the verdict");
        check(exo.Score == right, at + "the score counts the right answers");

        // Validating again, or starting a series, does nothing now.
        exo.Press(Control::Button2);
        exo.Press(Control::Button1);
        check(exo.Score == right && exo.QuestionNo == n, at + "hidden buttons do nothing");
        exo.Press(Control::Button3);
    }
    return right;
}

void wholeSeries()
{
    Remembered controls;
    Exo exo(controls);
    exo.FormCreate(0);
    exo.SeedGenerator(1);
    check(controls.visible() == welcomeOrFinished(), "the welcome shows the owl and \"Nouvelle série\"",
          joined(controls.visible()));
    check(controls.text(Control::Label2) == WelcomeText, "the owl welcomes the pupil");
    check(controls.descriptions[Index(Control::Button1)] == WelcomeText,
          "\"Nouvelle série\" is said with the welcome");
    exo.Press(Control::Button2);
    exo.Press(Control::Button3);
    check(exo.QuestionNo == 0 && controls.visible() == welcomeOrFinished(), "at the welcome, hidden buttons do nothing");

    const std::pair<const char *, int (*)(int, int)> pupils[] = {
        { "every answer right", [](int, int kind) { return kind; } },
        { "every third answer wrong", [](int n, int kind) { return n % 3 ? kind : kind % 4 + 1; } },
        { "no answer", [](int, int) { return 0; } },
    };
    for (const auto &[what, wanted] : pupils) {
        const int score = playSeries(controls, exo, wanted, what);
        const std::string text = "Ton score est de " + std::to_string(score) + " sur 10.";
        check(controls.visible() == welcomeOrFinished(), std::string(what) + ": the score's controls show",
              joined(controls.visible()));
        check(controls.text(Control::Label2) == text, std::string(what) + ": the owl gives the score",
              controls.text(Control::Label2));
        check(controls.descriptions[Index(Control::Button1)] == text,
              std::string(what) + ": \"Nouvelle série\" is said with the score");
        check(exo.QuestionNo == 10 && exo.Score == score, std::string(what) + ": the series stays at question 10");
        check(controls.focus == NoFocus, std::string(what) + ": no control holds the focus");
    }
}

void scoreTexts()
{
    const std::pair<int, const char *> cases[] = {
        { 0, "Ton score est de 0 sur 10." }, { 7, "Ton score est de 7 sur 10." }, { 10, "Ton score est de 10 sur 10." },
    };
    for (const auto &[score, text] : cases)
        check(Exo::ScoreText(score) == text, "the score text for " + std::to_string(score), Exo::ScoreText(score));
}

void theBubbleShrinksOnce()
{
    Remembered controls;
    Exo exo(controls);
    exo.FormCreate(0);
    exo.Press(Control::Button1);
    const Box bubble = controls.boxes[Index(Control::Image1)], text = controls.boxes[Index(Control::Label2)];
    check(bubble.x == 376 && bubble.y == 256 && bubble.width == 289 && bubble.height == 177,
          "the bubble's compact place");
    check(text.x == 392 && text.y == 280 && text.width == 209 && text.height == 81, "the owl's words' compact place");
    check(controls.shown[Index(Control::Image1)] == false, "the bubble hides as the series starts");
    controls.boxes[Index(Control::Image1)] = { 0, 0, 1, 1 };
    for (int n = 1; n <= 10; ++n) {
        exo.Press(Control::Button2);
        exo.Press(Control::Button3);
    }
    exo.Press(Control::Button1);
    check(controls.boxes[Index(Control::Image1)].width == 1, "a second series leaves the bubble where it is");
}

// The questions that the text "k7Rq2" seeds, as MathALÉA's seed gives it:
// the same wherever and whenever the page is opened.
const Question SeededByK7Rq2[10] = {
    { 4, 2, 'D', 4, 'D', 1 }, { 1, 2, 'D', 2, 'D', 4 }, { 2, 2, 'C', 1, 'D', 4 }, { 4, 3, 'A', 1, 'A', 4 },
    { 2, 2, 'C', 1, 'D', 4 }, { 1, 4, 'B', 2, 'B', 1 }, { 3, 1, 'B', 4, 'D', 4 }, { 2, 1, 'B', 1, 'D', 4 },
    { 4, 3, 'C', 1, 'C', 4 }, { 2, 2, 'C', 1, 'D', 4 },
};

void aTextSeedsTheSameSeries()
{
    Remembered controls;
    Exo exo(controls);
    exo.FormCreate(0);
    exo.SeedFromText("k7Rq2");
    exo.Press(Control::Button1);
    for (int n = 0; n < 10; ++n) {
        check(questionOf(exo) == SeededByK7Rq2[n], "the seed's question " + std::to_string(n + 1));
        exo.Press(Control::Button2);
        exo.Press(Control::Button3);
    }
}

void theFigureInWords()
{
    // Figure 1, corresponding angles in the upper right at B and D.
    check(FigureDescription(1, 'B', 3, 'D', 3)
              == "Deux droites, une en haut et une en bas, sont coupées par une sécante, à droite de la figure. "
                 "Le premier angle rouge est au croisement de la sécante et de la droite du haut, au-dessus de "
                 "cette droite et à droite de la sécante. Le second angle rouge est au croisement de la sécante "
                 "et de la droite du bas, au-dessus de cette droite et à droite de la sécante.",
          "the figure in words", FigureDescription(1, 'B', 3, 'D', 3));
}

} // namespace

int main()
{
    wholeSeries();
    scoreTexts();
    theBubbleShrinksOnce();
    aTextSeedsTheSameSeries();
    theFigureInWords();
    if (failures) {
        std::printf("%d check(s) failed\n", failures);
        return 1;
    }
    std::printf("all checks passed\n");
    return 0;
}
