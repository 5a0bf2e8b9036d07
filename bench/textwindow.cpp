// A second yardstick: the bare window with one line of text in ORBEL's font,
// which is what any window that shows text pays for its fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ORBEL"));
    window.resize(696, 480);
    QFont font;
    font.setFamilies({ QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue") });
    font.setPixelSize(16);
    window.setFont(font);
    QLabel line(QStringLiteral("Les deux angles marqués en rouge sont"), &window);
    line.move(368, 64);
    window.show();
    return app.exec();
}
