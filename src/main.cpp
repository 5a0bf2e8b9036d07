#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.orbel.orbel"));
    TForm1 form;
    form.show();
    return app.exec();
}
