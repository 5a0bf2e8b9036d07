#!/usr/bin/python3
"""What a screen reader finds in ORBEL's window.

Reads the accessible tree of the running program through AT-SPI (pyatspi),
presses "Nouvelle série" then "Valider" through the Action interface, as a
screen reader's user would, and checks the window after each step. Run by
run-check, which gives the program its own display and buses. What Orca says
of it is run-orca's part.

Exit status: 0 when every check holds, 1 otherwise.
"""

import argparse
import ctypes
import os
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from texts import (BUBBLE, CHECK, CHOICES, FIGURE, MARK, NEW_SERIES, NEXT, QUESTION,  # noqa: E402
                   RIGHT, WELCOME, WINDOW_TITLE, expected_answer)

APP_WAIT = 20.0     # seconds for the program to appear on the accessibility bus
CHANGE_WAIT = 10.0  # seconds for the window to follow a press


class CheckFailed(Exception):
    pass


# Xlib keeps a pointer to the error handler: it must outlive the call that sets it.
X_ERRORS = []
X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda display, event: X_ERRORS.append(event) or 0)


failures = []


def check(condition, what, found=None):
    """Records one check; what was found is printed when it fails."""
    if condition:
        print(f"ok   {what}")
    else:
        print(f"FAIL {what}" + ("" if found is None else f"\n     found: {found}"))
        failures.append(what)
    return condition


def require(condition, what, found=None):
    """A check without which the following ones make no sense."""
    if not check(condition, what, found):
        raise CheckFailed(what)


def pump():
    """Hands pending D-Bus messages, events among them, to the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(predicate, seconds):
    """Polls predicate, events being delivered meanwhile, until it holds or time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        result = predicate()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.05)


def alive(pid):
    """Whether the process runs (a zombie has ended)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def give_input_focus(pid, title):
    """Gives the program's window the keyboard, as a window manager does with a new window.

    The virtual display has no window manager, so no window would ever be
    active. Returns what went wrong, or None.
    """
    try:
        x11 = ctypes.CDLL("libX11.so.6")
    except OSError as error:
        return f"no libX11: {error}"
    ulong, ulong_p = ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ulong, ulong_p, ulong_p,
                               ctypes.POINTER(ulong_p), ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ulong, ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int, ulong,
        ulong_p, ctypes.POINTER(ctypes.c_int), ulong_p, ulong_p,
        ctypes.POINTER(ctypes.c_void_p)]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ulong, ctypes.c_int, ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    # Xlib's default handler would end this process on any X error.
    x11.XSetErrorHandler(X_ERROR_HANDLER)
    X_ERRORS.clear()

    display = x11.XOpenDisplay(None)
    if not display:
        return "cannot open the display " + os.environ.get("DISPLAY", "(unset)")
    try:
        def prop(window, name, length):
            atom = x11.XInternAtom(display, name, 0)
            kind, fmt, count, after = ulong(), ctypes.c_int(), ulong(), ulong()
            data = ctypes.c_void_p()
            if x11.XGetWindowProperty(display, window, atom, 0, length, 0, 0, ctypes.byref(kind),
                                      ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                      ctypes.byref(data)) != 0 or not data.value:
                return None
            try:
                if fmt.value == 8:
                    return ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
                if fmt.value == 32 and count.value:
                    return ctypes.cast(data.value, ulong_p)[0]
                return None
            finally:
                x11.XFree(data)

        root, parent, children, count = ulong(), ulong(), ulong_p(), ctypes.c_uint()
        if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return "cannot list the windows"
        windows = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
        ours = [w for w in windows
                if prop(w, b"_NET_WM_PID", 1) == pid and prop(w, b"_NET_WM_NAME", 256) == title]
        if len(ours) != 1:
            return f"{len(ours)} top-level windows of the program named {title!r}"
        x11.XSetInputFocus(display, ours[0], 2, 0)   # RevertToParent, CurrentTime
        x11.XSync(display, 0)
        return "X error while giving the focus" if X_ERRORS else None
    finally:
        x11.XCloseDisplay(display)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.GError:
            continue   # an application leaving the bus
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def describe(node):
    return f"{node.getRoleName()} {node.name!r} [{', '.join(states(node))}]"


def states(node):
    return sorted(pyatspi.stateToString(s) for s in node.getState().getStates())


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


class Window:
    """The controls of the window, as found in the accessible tree."""

    def __init__(self, frame):
        self.frame = frame
        self.nodes = list(walk(frame))

    def all(self, role, name):
        return [n for n in self.nodes if n.getRoleName() == role and n.name == name]

    def one(self, role, name):
        found = self.all(role, name)
        require(len(found) == 1, f"one {role} named {name!r} in the window",
                f"{len(found)}; the window holds:\n       "
                + "\n       ".join(describe(n) for n in self.nodes))
        return found[0]


class ShowingEvents:
    """The changes of objects' "showing" state that the program announces,
    on which screen readers that keep the states they have read rely. Qt
    hears of a listener registered while it starts up only by chance: this
    one is registered once the program is on the bus."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(
            lambda event: self.events.append((event.source, bool(event.detail1))))
        self.listener.register("object:state-changed:showing")

    def announced(self, node, shown):
        return wait_until(lambda: (node, shown) in self.events, CHANGE_WAIT)

    def said(self):
        return [f"{describe(node)} {'shows' if shown else 'no longer shows'}" for node, shown in self.events]


def no_blank_text(window, when):
    """A label showing without text: a screen reader's review of the window
    reads it as a blank line."""
    blank = [n for n in window.nodes if n.getRoleName() == "label" and showing(n) and not n.name]
    check(not blank, f"no text without words is showing {when}", [describe(n) for n in blank])


def press(node):
    """Does what a click does, through the Action interface."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    wanted = [i for i, name in enumerate(names) if name.lower() in ("press", "click")]
    require(wanted, f"{node.name!r} offers a press action", names)
    require(action.doAction(wanted[0]), f"{node.name!r} accepts its press action")


def program_window(pid):
    """The program's window, once the program and its window are on the accessibility bus."""
    app = wait_until(lambda: find_application(pid) if alive(pid) else "the program ended",
                     APP_WAIT)
    require(isinstance(app, Atspi.Accessible),
            f"the program (pid {pid}) appears on the accessibility bus within {APP_WAIT:.0f} s",
            app or "no application of that process")
    # Every state is read afresh from the program, never from a cache.
    app.set_cache_mask(Atspi.Cache.NONE)

    def frame_ready():
        for top in app:
            if top is not None and top.name == WINDOW_TITLE:
                return top
        return None

    top = wait_until(frame_ready, APP_WAIT)
    require(top is not None, f"the application has a window named {WINDOW_TITLE!r}",
            [describe(t) for t in app if t is not None])
    return top


def run(pid):
    top = program_window(pid)
    announcements = ShowingEvents()
    check(top.getRoleName() == "frame", f"the window {WINDOW_TITLE!r} is a frame",
          describe(top))
    window = Window(top)

    problem = give_input_focus(pid, WINDOW_TITLE)
    require(problem is None, "the window takes the keyboard focus from the display", problem)
    wait_until(lambda: top.getState().contains(pyatspi.STATE_ACTIVE), CHANGE_WAIT)
    check(top.getState().contains(pyatspi.STATE_ACTIVE), "the window is active once it has the focus",
          describe(top))

    # Welcome: the button, which has the focus, the text and the owl in its bubble.
    new_series = window.one("push button", NEW_SERIES)
    wait_until(lambda: showing(new_series) and focused(new_series), CHANGE_WAIT)
    check(showing(new_series), f"{NEW_SERIES!r} is showing at start", describe(new_series))
    check(focused(new_series), f"{NEW_SERIES!r} has the focus at start", describe(new_series))
    owl_says = window.one("label", WELCOME)
    check(showing(owl_says), "the welcome text is showing at start", describe(owl_says))
    bubble = window.one("image", BUBBLE)
    check(showing(bubble), f"{BUBBLE!r} is showing at start", describe(bubble))
    no_blank_text(window, "at start")

    # What the questions need is there already, hidden.
    check_button = window.one("push button", CHECK)
    next_button = window.one("push button", NEXT)
    choices = [window.one("radio button", name) for name in CHOICES]
    question = window.one("label", QUESTION)
    figures = window.all("image", FIGURE)
    marks = window.all("image", MARK)
    check(len(figures) == 4, f"4 images named {FIGURE!r}", len(figures))
    check(len(marks) == 16, f"16 images named {MARK!r}", len(marks))
    hidden = [check_button, next_button, question] + choices + figures + marks
    check(not any(showing(n) for n in hidden),
          "the question's controls and pictures are hidden at start",
          [describe(n) for n in hidden if showing(n)])

    # A new series: the first question.
    press(new_series)
    wait_until(lambda: showing(check_button), CHANGE_WAIT)
    check(showing(check_button), f"{CHECK!r} is showing during a question", describe(check_button))
    check(not showing(new_series), f"{NEW_SERIES!r} is hidden during a question",
          describe(new_series))
    check(all(showing(n) for n in choices + [question]),
          "the question line and the four answers are showing",
          [describe(n) for n in choices + [question]])
    shown_figures = [n for n in figures if showing(n)]
    shown_marks = [n for n in marks if showing(n)]
    check(len(shown_figures) == 1 and len(shown_marks) == 2,
          "one figure and two marked angles are showing",
          f"{len(shown_figures)} figure(s) and {len(shown_marks)} mark(s)")
    check(not showing(bubble), "the owl's bubble is hidden during a question", describe(bubble))
    no_blank_text(window, "during a question")
    check(announcements.announced(owl_says, False),
          "the program announces that the owl's words no longer show", announcements.said())

    # The answer checked: the owl says whether it was right.
    press(check_button)
    wait_until(lambda: owl_says.name, CHANGE_WAIT)
    said = owl_says.name
    check(said == RIGHT or said in [expected_answer(kind) for kind in CHOICES], "the owl says the answer was right, or which answer was expected",
          repr(said))
    check(showing(bubble) and showing(owl_says), "the owl's bubble and words are showing",
          [describe(bubble), describe(owl_says)])
    check(announcements.announced(owl_says, True),
          "the program announces that the owl's words show again", announcements.said())

    wait_until(lambda: showing(next_button) and focused(next_button), CHANGE_WAIT)
    check(showing(next_button), f"{NEXT!r} is showing after {CHECK!r}", describe(next_button))
    check(focused(next_button), f"{NEXT!r} has the focus after {CHECK!r}",
          describe(next_button))
    check(not showing(check_button), f"{CHECK!r} is hidden after use", describe(check_button))
    no_blank_text(window, "with the owl's verdict")


def main(run=run, doc=__doc__):
    """Runs a check on the program whose process --pid names; its exit status."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the running program's process")
    args = parser.parse_args()
    try:
        run(args.pid)
    except CheckFailed:
        pass
    except Exception as error:   # an object gone, an interface missing, the bus silent
        traceback.print_exc()
        check(False, "the check runs to its end", f"{type(error).__name__}: {error}")
    if failures:
        print(f"{len(failures)} check(s) failed: " + "; ".join(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
