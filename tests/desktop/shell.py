#!/usr/bin/python3
"""GNOME Shell as a test sees and drives it, over the session bus.

usage: shell.py COMMAND [ARGUMENTS]
  ready                   exits 0 once the shell answers on the bus
  overview                prints whether the overview is shown (true or false)
  keys KEY...             presses and releases each key in turn (X keysym
                          names: Return, Tab, Up, space, Escape)
  windows                 prints one line per window: title, app id, client
                          type (wayland or x11), width, height, focus
  screenshot FILE         the whole screen into FILE (PNG), in device pixels
  scale FACTOR            the monitor's scale (a temporary configuration)

The shell answers its Screenshot and Introspect interfaces only to callers
that own the names of GNOME's own screenshot tool and desktop portal, so this
program takes them first.
"""

import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SHELL = ("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell")
SCREENSHOT = ("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot")
INTROSPECT = ("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect")
REMOTE_DESKTOP = ("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                  "org.gnome.Mutter.RemoteDesktop")
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
DISPLAY_CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig")
TRUSTED_NAMES = ("org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gtk")
KEYSYMS = {"Return": 0xff0d, "Tab": 0xff09, "Up": 0xff52, "Down": 0xff54, "space": 0x20,
           "Escape": 0xff1b, "Shift_L": 0xffe1}
CLIENT_TYPES = {0: "wayland", 1: "x11"}
# How long a call waits for the shell: a screenshot of a 2560 x 2048 screen
# took more than 10 s with both processors busy.
CALL_MILLISECONDS = 30000

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(service, method, args=None, reply=None, path=None, interface=None):
    name, default_path, default_interface = service
    result = bus.call_sync(name, path or default_path, interface or default_interface, method, args,
                           GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, CALL_MILLISECONDS, None)
    return result.unpack() if result else None


def own_trusted_names():
    for name in TRUSTED_NAMES:
        (answer,) = call(("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"),
                         "RequestName", GLib.Variant("(su)", (name, 4)), "(u)")
        if answer not in (1, 4):   # primary owner, or owner already
            sys.exit(f"could not own {name}")


def ready():
    try:
        call(SHELL, "Get", GLib.Variant("(ss)", (SHELL[2], "OverviewActive")), "(v)",
             interface="org.freedesktop.DBus.Properties")
    except GLib.Error:
        sys.exit(1)


def overview():
    (active,) = call(SHELL, "Get", GLib.Variant("(ss)", (SHELL[2], "OverviewActive")), "(v)",
                     interface="org.freedesktop.DBus.Properties")
    print("true" if active else "false")


def keys(names):
    (session,) = call(REMOTE_DESKTOP, "CreateSession", None, "(o)")
    call(REMOTE_DESKTOP, "Start", path=session, interface=SESSION)
    try:
        # A new virtual keyboard's first key arrives as a release only.
        for name in ["Shift_L"] + names:
            for pressed in (True, False):
                call(REMOTE_DESKTOP, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (KEYSYMS[name], pressed)),
                     path=session, interface=SESSION)
                time.sleep(0.05)
            time.sleep(0.4)
    finally:
        call(REMOTE_DESKTOP, "Stop", path=session, interface=SESSION)


def windows():
    own_trusted_names()
    (found,) = call(INTROSPECT, "GetWindows", None, "(a{ta{sv}})")
    for properties in found.values():
        print("\t".join([properties.get("title", ""), properties.get("app-id", ""),
                         CLIENT_TYPES.get(properties.get("client-type"), "unknown"),
                         str(properties.get("width", 0)), str(properties.get("height", 0)),
                         "focused" if properties.get("has-focus") else "unfocused"]))


def screenshot(path):
    own_trusted_names()
    success, _ = call(SCREENSHOT, "Screenshot", GLib.Variant("(bbs)", (False, False, path)), "(bs)")
    if not success:
        sys.exit("the shell took no screenshot")


def scale(factor):
    serial, monitors, _, _ = call(DISPLAY_CONFIG, "GetCurrentState", None)
    (connector, *_), modes, _ = monitors[0]
    mode = next(mode[0] for mode in modes if mode[6].get("is-current"))
    layout = [(0, 0, factor, 0, True, [(connector, mode, {})])]
    call(DISPLAY_CONFIG, "ApplyMonitorsConfig",
         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, layout, {})))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "ready":
        ready()
    elif command == "overview":
        overview()
    elif command == "keys":
        keys(arguments)
    elif command == "windows":
        windows()
    elif command == "screenshot" and len(arguments) == 1:
        screenshot(arguments[0])
    elif command == "scale" and len(arguments) == 1:
        scale(float(arguments[0]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
