// The yardstick for ORBEL's start-up: the least a Qt Widgets program does to
// show a window of the same size, with a title and nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ORBEL"));
    window.resize(696, 480);
    window.show();
    return app.exec();
}
