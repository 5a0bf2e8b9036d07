// The yardstick that ORBEL's start-up is held to: a window of the same size
// with one push button, "Nouvelle série", in ORBEL's font and at its place,
// which is what ORBEL shows besides its welcome text and its owl.

#include <QApplication>
#include <QPushButton>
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
    QPushButton button(QStringLiteral("Nouvelle série"), &window);
    button.setGeometry(448, 16, 129, 33);
    window.show();
    return app.exec();
}
