#include "form1.h"
#include "pageaccessibility.h"
#include "pagekeyboard.h"
#include "pageevents.h"

#include <QApplication>
#include <QFontDatabase>

#include <emscripten/val.h>

#include <string>

// The page that starts the program (index.html) shows the window on this
// canvas.
constexpr char CanvasId[] = "orbel";

// A page whose address carries a seed (?seed=...), as MathALÉA gives its
// apps, asks the same questions wherever it is opened: the teacher's view
// and the pupil's. An empty seed is none.
static void seedFromAddress(Exo &exo)
{
    using emscripten::val;
    const val search = val::global("location")["search"];
    const val seed = val::global("URLSearchParams").new_(search).call<val>("get", std::string("seed"));
    if (seed.isString() && !seed.as<std::string>().empty())
        exo.SeedFromText(seed.as<std::string>().c_str());
}

int main(int argc, char *argv[])
{
    // The browser runs the program's event loop once main() has returned, so
    // nothing that lives on after it is on its stack.
    static int arguments = 1;
    auto *app = new QApplication(arguments, argv);
    Q_UNUSED(argc);
    QCoreApplication::setApplicationName(QStringLiteral("orbel"));
    // The browser has no font for Qt to take: the program carries the one
    // that stands in for "Comic Sans MS" on Linux, hinted as Debian hints it,
    // so that the text looks as it does there.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ComicNeue-Regular.otf"));
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);

    // The page is the window's frame: the window fills the canvas.
    auto *form = new TForm1;
    form->showFullScreen();
    // The window opens with the focus on "Nouvelle série", as on the
    // desktop; the page's first words are the button's, even before the
    // browser makes the window active.
    form->Button1->setFocus(Qt::ActiveWindowFocusReason);
    new PageAccessibility(form, CanvasId);
    new PageKeyboard(form, CanvasId);
    new PageEvents(form, CanvasId);
    // After the window's creation, which seeds the generator from the time.
    seedFromAddress(form->exo);
    return app->exec();
}
