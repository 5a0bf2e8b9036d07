#include "form1.h"

#include <QApplication>

int main(int, char *argv[])
{
    // Nothing in the window takes typed text, so an input method has nothing
    // to do: none is loaded unless the user's session asks for one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    // The program takes no command line, and neither does Qt: its options
    // (-reverse, -style, -platform, -qwindowgeometry, -name, ...) would change
    // the window. Its environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR,
    // ...) stay the way to choose a platform or a scale.
    int argc = 1;
    QApplication app(argc, argv);
    // The window's class on X11 (WM_CLASS), which the desktop entry names in
    // StartupWMClass, whatever the program file is called.
    QCoreApplication::setApplicationName(QStringLiteral("orbel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.orbel.orbel"));
    TForm1 form;
    form.show();
    return app.exec();
}
