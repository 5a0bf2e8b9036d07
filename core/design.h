#pragma once

// The window's fixed design, the same for every view: its thirty controls in
// creation order (which is also the order in which pictures and labels lie on
// one another), where each lies, what it says, whether it shows at start and
// its place in the tab order; the bubble's compact layout; the texts.

#include <cstdint>

enum class Control : std::uint8_t {
    Image01, Image02, Image03, Image04, Image05, Image06, Image07, Image08, Image09, Image10,
    Image11, Image12, Image13, Image14, Image15, Image16, Image17, Image18, Image19, Image20,
    Label1, Image1, Label2,
    RadioButton1, RadioButton2, RadioButton3, RadioButton4,
    Button1, Button2, Button3,
};
constexpr int ControlCount = 30;

constexpr int Index(Control control) { return int(control); }

enum class ControlKind : std::uint8_t { Picture, Label, RadioButton, PushButton };
enum class TextLayout : std::uint8_t { NoText, FittedLine, WrappedCentred };

struct Box
{
    int x, y, width, height;
};

constexpr int NoTab = -1;

struct ControlDesign
{
    const char *name;
    ControlKind kind;
    Box box;
    const char *caption;    // UTF-8
    bool shown;
    int tab;
    TextLayout text;
};

// The client area, in pixels at 96 pixels per inch; the window's outer place
// and size on the screen, frame and title bar included.
constexpr int WindowPlaceX = 192, WindowPlaceY = 118;
constexpr int WindowWidth = 696, WindowHeight = 480;

constexpr Box FigureArea = { 32, 72, 300, 300 };

// The design's font, or where it is missing its metric-alike; its size, and
// the height of a line of text.
constexpr const char *FontFamilies[2] = { "Comic Sans MS", "Comic Neue" };
constexpr int FontPixels = 16;
constexpr int LineHeight = 23;

constexpr char WelcomeText[] =
    "En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
    "à l'issue de laquelle tu obtiendras un score sur 10.";

constexpr ControlDesign Inventory[ControlCount] = {
    { "Image01", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image02", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image03", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image04", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image05", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image06", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image07", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image08", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image09", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image10", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image11", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image12", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image13", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image14", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image15", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image16", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image17", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image18", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image19", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Image20", ControlKind::Picture, FigureArea, nullptr, false, NoTab, TextLayout::NoText },
    { "Label1", ControlKind::Label, { 368, 64, 276, 23 }, "Les deux angles marqués en rouge sont", false, NoTab, TextLayout::FittedLine },
    { "Image1", ControlKind::Picture, { 88, 56, 577, 377 }, nullptr, true, NoTab, TextLayout::NoText },
    { "Label2", ControlKind::Label, { 144, 128, 385, 89 }, WelcomeText, true, NoTab, TextLayout::WrappedCentred },
    { "RadioButton1", ControlKind::RadioButton, { 392, 96, 249, 25 }, "adjacents", false, 0, TextLayout::NoText },
    { "RadioButton2", ControlKind::RadioButton, { 392, 120, 249, 25 }, "alternes internes", false, 1, TextLayout::NoText },
    { "RadioButton3", ControlKind::RadioButton, { 392, 144, 249, 25 }, "correspondants", false, 2, TextLayout::NoText },
    { "RadioButton4", ControlKind::RadioButton, { 392, 168, 249, 25 }, "opposés par le sommet", false, 3, TextLayout::NoText },
    { "Button1", ControlKind::PushButton, { 448, 16, 129, 33 }, "Nouvelle série", true, 4, TextLayout::NoText },
    { "Button2", ControlKind::PushButton, { 456, 208, 129, 33 }, "Valider", false, 5, TextLayout::NoText },
    { "Button3", ControlKind::PushButton, { 440, 400, 81, 25 }, "Suite", false, 6, TextLayout::NoText },
};

constexpr const ControlDesign &DesignOf(Control control) { return Inventory[Index(control)]; }

// The tab order is built from the positions above: two controls sharing one
// would drop one of them from it.
constexpr bool TabPositionsDistinct()
{
    for (const ControlDesign &a : Inventory) {
        for (const ControlDesign &b : Inventory) {
            if (&a != &b && a.tab != NoTab && a.tab == b.tab)
                return false;
        }
    }
    return true;
}
static_assert(TabPositionsDistinct(), "two controls share a tab position");

// What the pictures show, by figure 1 to 4; the red marks by point 'A' to 'D',
// then position 1 to 4 (the picture numbered 4k + 9 - p, k = 0 for 'A'); the
// answers by kind 1 to 4. Indexed from 0.
constexpr int MarkPictureNumber(char point, int position)
{
    return 4 * (point - 'A') + 9 - position;
}
constexpr Control PictureControl(int number) { return Control(number - 1); }

constexpr Control FigureImages[4] = { Control::Image01, Control::Image02, Control::Image03, Control::Image04 };
constexpr Control MarkImage(char point, int position) { return PictureControl(MarkPictureNumber(point, position)); }
constexpr Control Choices[4] = { Control::RadioButton1, Control::RadioButton2, Control::RadioButton3,
                                 Control::RadioButton4 };

// From the first series on, the bubble sits small in the lower right corner:
// the design's eight steps, in their order.
enum class Setting : std::uint8_t { Height, Width, Top, Left };
struct LayoutStep
{
    Control control;
    Setting setting;
    int value;
};
constexpr LayoutStep CompactLayout[8] = {
    { Control::Image1, Setting::Height, 177 },
    { Control::Image1, Setting::Width, 289 },
    { Control::Image1, Setting::Top, 256 },
    { Control::Image1, Setting::Left, 376 },
    { Control::Label2, Setting::Height, 81 },
    { Control::Label2, Setting::Width, 209 },
    { Control::Label2, Setting::Top, 280 },
    { Control::Label2, Setting::Left, 392 },
};

constexpr Box Applied(Box box, const LayoutStep &step)
{
    switch (step.setting) {
    case Setting::Height: box.height = step.value; break;
    case Setting::Width: box.width = step.value; break;
    case Setting::Top: box.y = step.value; break;
    case Setting::Left: box.x = step.value; break;
    }
    return box;
}

// The owl's words.
constexpr char RightAnswerText[] = "Bonne réponse";
constexpr char ExpectedAnswerText[] = "La réponse attendue était ";
constexpr char ScoreTextStart[] = "Ton score est de ";
constexpr char ScoreTextEnd[] = " sur 10.";
constexpr int QuestionsInASeries = 10;

// What assistive technology says of the pictures.
constexpr char FigureName[] = "Figure : deux droites coupées par une sécante";
constexpr char MarkName[] = "Angle marqué en rouge";
constexpr char BubbleName[] = "Le hibou dans sa bulle";
