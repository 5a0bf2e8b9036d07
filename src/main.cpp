#include "form1.h"

#include <QApplication>

namespace {

// GNOME on Wayland, where X11 programs run through XWayland.
bool GnomeOnWayland()
{
    if (qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}

} // namespace

int main(int, char *argv[])
{
    // Nothing in the window takes typed text, so an input method has nothing
    // to do: none is loaded unless the user's session asks for one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    // GNOME draws no title bar for Wayland windows, which Qt then draws its
    // own way, and lets no Wayland window choose its place: through XWayland
    // the window has GNOME's title bar and its design place, and is just as
    // sharp. Other Wayland desktops draw title bars for Wayland windows too.
    // Where the X display cannot be reached (its authority not handed on,
    // XWayland not started), a Wayland window is still better than none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && GnomeOnWayland())
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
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
