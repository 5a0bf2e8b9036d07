#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Nothing in the window takes typed text, so an input method has nothing
    // to do: none is loaded unless the user's session asks for one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.orbel.orbel"));
    TForm1 form;
    form.show();
    return app.exec();
}
