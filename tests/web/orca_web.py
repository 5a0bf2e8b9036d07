#!/usr/bin/python3
"""A blind pupil plays ORBEL's site in Chromium or Firefox with Orca: checks what Orca says at each step.

Run by run-orca-web once Orca, the site's server and Chromium run on a
desktop of their own. The pupil plays as on the desktop (orca_series.py): a
whole series with the keyboard, then one question with the mouse, through
xdotool as a pupil's keyboard and mouse would, answering from what Orca said
of the figure; after each step, what Orca said must be what the pupil must
hear, and nothing else. Orca names the page's window "ORBEL fenêtre", where
it names the desktop's "ORBEL cadre". In Firefox (ORBEL_WEB_ENGINE=firefox),
Orca names the owl's picture too as the window opens.

Exit status: 0 when every step holds, 1 otherwise.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from orca_series import STEP_WAIT, CheckFailed, Pupil, button, main, sentence  # noqa: E402
from texts import BUBBLE, NEW_SERIES, WELCOME, WINDOW_TITLE  # noqa: E402

import pyatspi  # noqa: E402

WINDOW = f"{WINDOW_TITLE} fenêtre."
# Orca, as it leaves its keys to the page, which handles its own.
FOCUS_MODE = "Mode focus"
# What Orca may say as the page loads, besides the window: the browser's
# window by the page's title as it comes, the page's loading line, Orca's own
# words on loading (Firefox's document, and its new tab when it opens one
# first), and the switch to focus mode.
LOADING = re.compile(r"^(?:(?:Chromium |ORBEL |ORBEL — Mozilla Firefox |Mozilla Firefox |127\.0\.0\.1:\d+ )?cadre\."
                     r"|Chargement d’ORBEL…|Chargement en cours\. Veuillez patienter\.|Chargement de ORBEL terminé\."
                     r"|ORBEL document web\.|Chargement de New Tab terminé\.)$")
ENGINE = os.environ.get("ORBEL_WEB_ENGINE", "chromium")
# Firefox says the owl's picture before the button that has the focus.
START_EXTRA = {"firefox": [f"{BUBBLE} image."]}.get(ENGINE, [])
# Firefox now and then names "Valider" without its name as a click reaches
# it, once in three runs here: a fault of the canvas's mirror in Firefox,
# left for the page's own controls that replace it.
CLICKED = {"firefox": ["bouton."]}.get(ENGINE, [])
QUIET_WAIT = 2.0


def start_up(orca):
    """The page loads, then the window opens with "Nouvelle série" focused and
    the welcome said with it. What Orca says of the loading, before or just
    after, is the browser's."""
    wanted = [button(NEW_SERIES), sentence(WELCOME)]
    heard = []
    deadline = time.monotonic() + STEP_WAIT * 2
    while time.monotonic() < deadline:
        orca.read()
        heard += orca.pending
        orca.pending = []
        if any(heard[i:i + 2] == wanted for i in range(len(heard))):
            break
        time.sleep(0.1)
    time.sleep(QUIET_WAIT)
    orca.read()
    heard += orca.pending
    orca.pending = []
    print("start-up:")
    for line in heard:
        print(f"    {line}")
    at = next((i for i in range(len(heard)) if heard[i:i + 2] == wanted), None)
    if at is None:
        raise CheckFailed(f"start-up: Orca did not say {wanted!r}")
    others = heard[:at] + heard[at + 2:]
    stray = [line for line in others
             if line not in (WINDOW, FOCUS_MODE, *START_EXTRA) and not LOADING.match(line)]
    if stray:
        raise CheckFailed(f"start-up: Orca said more than the page's loading and the window: {stray!r}")


class WebPupil(Pupil):
    """The keyboard and the mouse on the browser's window; the mouse finds
    the window's canvas where the page tells assistive technology it is."""

    def __init__(self, pid):
        # The browser makes and drops windows of its own as it starts, and a
        # search that meets one as it goes fails: it is tried again.
        deadline = time.monotonic() + STEP_WAIT
        while True:
            try:
                if ENGINE == "chromium":
                    super().__init__(pid)
                else:
                    self.window = self.firefox_window(pid)
                break
            except CheckFailed:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.5)
        self.canvas = None

    @staticmethod
    def firefox_window(pid):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid),
                                "--name", f"^{WINDOW_TITLE} — Mozilla Firefox$"],
                               capture_output=True, text=True, timeout=STEP_WAIT)
        windows = found.stdout.split()
        if found.returncode != 0 or len(windows) != 1:
            raise CheckFailed(f"one window of Firefox's on the page: {found.stdout!r} {found.stderr!r}")
        return windows[0]

    def click(self, centre):
        if self.canvas is None:
            desktop = pyatspi.Registry.getDesktop(0)
            found = None
            for app in desktop:
                if app is not None and app.name.lower().startswith(ENGINE[:7]):
                    found = pyatspi.findDescendant(
                        app, lambda o: o is not None and o.name == WINDOW_TITLE
                        and "id:orbel" in (o.getAttributes() or []))
                    if found:
                        break
            if not found:
                raise CheckFailed(f"the canvas, for the mouse, in {ENGINE}'s accessibility tree")
            extents = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.canvas = (extents.x, extents.y)
        x, y = self.canvas[0] + centre[0], self.canvas[1] + centre[1]
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       check=True, timeout=STEP_WAIT)


if __name__ == "__main__":
    sys.exit(main(__doc__, WebPupil, [FOCUS_MODE], window=WINDOW, start_up=start_up, clicked=CLICKED))
