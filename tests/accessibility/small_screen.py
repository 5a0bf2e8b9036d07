#!/usr/bin/python3
"""ORBEL on a screen smaller than its window, with a window manager.

The window, frame and title bar included, lies within the screen; its scroll
bars lie on the screen; and a pupil plays a question with the mouse, each
control being in view when the keyboard focus is on it, from "Nouvelle
série" at start on. Where the controls lie on the screen is read through
AT-SPI; the clicks and keys go through the display (xdotool), as a pupil's
mouse and keyboard. Run by run-check with ORBEL_SCREEN (WIDTHxHEIGHT) and
ORBEL_WINDOW_MANAGER=openbox.

Exit status: 0 when every check holds, 1 otherwise.
"""

import os
import subprocess
import sys

import pyatspi  # noqa: E402

from check_tree import (CHANGE_WAIT, Window, check, describe, focused, main, program_window,  # noqa: E402
                        require, showing, wait_until)
from texts import CHECK, CHOICES, NEW_SERIES, NEXT  # noqa: E402


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.x + e.width, e.y + e.height)


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1]
            and inner[2] <= outer[2] and inner[3] <= outer[3])


def meet(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def outer_frame(pid):
    """The window's frame on the screen, title bar included, from the window manager."""
    window = xdotool("search", "--onlyvisible", "--pid", str(pid)).split()[0]
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    field = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    w, h = int(field["Width"]), int(field["Height"])
    props = subprocess.run(["xprop", "-id", window, "-notype", "_NET_FRAME_EXTENTS"], check=True,
                           capture_output=True, text=True).stdout
    left, right, top, bottom = (int(v) for v in props.split("=", 1)[1].split(","))
    return (x - left, y - top, x + w + right, y + h + bottom)


def run(pid):
    width, height = (int(v) for v in os.environ["ORBEL_SCREEN"].split("x"))
    screen = (0, 0, width, height)
    top = program_window(pid)
    require(wait_until(lambda: top.getState().contains(pyatspi.STATE_ACTIVE), CHANGE_WAIT),
            "the window manager makes the window active")
    window = Window(top)
    new_series = window.one("push button", NEW_SERIES)
    check_button = window.one("push button", CHECK)
    next_button = window.one("push button", NEXT)
    last_choice = window.one("radio button", CHOICES[-1])

    frame = outer_frame(pid)
    check(inside(frame, screen), f"the window, title bar included, lies within the {screen[2]} x {screen[3]} screen",
          frame)
    # The viewport: the window's filler that holds the controls' filler.
    viewport = next(n for n in top if n.getRoleName() == "filler" and n.childCount
                    and any(c.getRoleName() == "filler" and c.childCount > 20 for c in n))
    view = meet(extents(viewport), screen)
    bars = [n for n in window.nodes if n.getRoleName() == "scroll bar" and showing(n)]
    check(bars, "the window shows a scroll bar")
    for bar in bars:
        check(inside(extents(bar), screen), "a scroll bar lies within the screen", extents(bar))

    def in_view(node, where):
        check(inside(extents(node), view), f"{where}: {node.name!r} is wholly in view",
              f"{extents(node)} outside the view {view}")

    def click(node):
        x0, y0, x1, y1 = extents(node)
        xdotool("mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2), "click", "1")

    def focus_lands(node, where):
        require(wait_until(lambda: focused(node), CHANGE_WAIT), f"{where}: {node.name!r} has the focus",
                describe(node))
        wait_until(lambda: inside(extents(node), view), CHANGE_WAIT)
        in_view(node, where)

    focus_lands(new_series, "at start")
    click(new_series)
    require(wait_until(lambda: showing(check_button), CHANGE_WAIT), f"a click on {NEW_SERIES!r} starts a series")
    xdotool("key", "Tab")
    focus_lands(check_button, "Tab")
    xdotool("key", "Up")
    focus_lands(last_choice, f"Up from {CHECK!r}")
    click(last_choice)
    require(wait_until(lambda: last_choice.getState().contains(pyatspi.STATE_CHECKED), CHANGE_WAIT),
            f"a click checks {last_choice.name!r}")
    xdotool("key", "Tab")
    focus_lands(check_button, f"Tab from {last_choice.name!r}")
    click(check_button)
    require(wait_until(lambda: showing(next_button), CHANGE_WAIT), f"a click on {CHECK!r} gives the verdict")
    focus_lands(next_button, "after the verdict")
    click(next_button)
    require(wait_until(lambda: showing(check_button), CHANGE_WAIT), f"a click on {NEXT!r} gives question 2")


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
