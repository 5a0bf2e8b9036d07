// The yardstick of ORBEL's page: the one-button window of bench/onebutton.cpp
// (a window of ORBEL's size with "Nouvelle série" in ORBEL's font, at its
// place), started as ORBEL's page starts ORBEL: the font carried in the
// program, the window filling the canvas.

#include <QApplication>
#include <QFontDatabase>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    static int arguments = 1;
    auto *app = new QApplication(arguments, argv);
    Q_UNUSED(argc);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ComicNeue-Regular.otf"));
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("ORBEL"));
    QFont font;
    font.setFamilies({ QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue") });
    font.setPixelSize(16);
    window->setFont(font);
    auto *button = new QPushButton(QStringLiteral("Nouvelle série"), window);
    button->setGeometry(448, 16, 129, 33);
    window->showFullScreen();
    return app->exec();
}
