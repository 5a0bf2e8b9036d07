#!/usr/bin/python3
"""ORBEL's site in a browser: one check of the page as a pupil meets it.

  check_site.py SITE-FOLDER CHECK [--engine chromium|firefox|webkit] [--pictures DIR]

Chromium (the default) runs headless; Firefox and WebKit on a display of the
test's own, with an accessibility bus (run-display).

The checks:
  mouse, keyboard, touch   a whole series played so, and the page's
                           accessibility tree at each step
  pictures                 the page's pixels against the desktop's pictures
  held-keys                Enter and Space held on each button press it once
  tab                      Tab and Shift+Tab go round the window, the
                           keyboard never leaving it
  offline                  after one visit, the page opens and plays with the
                           network gone
  small-screens            phones and tablets: the whole window shows, sharp,
                           and a tap plays (Chromium)
  start                    the page starts with nothing gone wrong: no error,
                           no rejection left unhandled
  language                 a screen reader gets the window's language, French
                           (Firefox, WebKitGTK: over AT-SPI)

The questions are drawn at random; the pupil answers from the figure in
words, as a blind pupil would, and the owl's verdicts tell whether the words
were enough. Exit status: 0 when every check holds, 1 otherwise.
"""

import argparse
import os
import sys
import time

from PIL import Image

from browser import (ANSWER_CENTRES, CHECK_CENTRE, ENGINES, NEW_SERIES_CENTRE, NEXT_CENTRE, QUESTION_SAID,
                     WINDOW_SIZE, Browser, CheckFailed, Site, check, require, run)
from figurewords import NotAPair, kind_of_pair
from texts import (BUBBLE, CHECK, CHOICES, FIGURE, MARK, NEW_SERIES, NEXT, QUESTION, RIGHT, WELCOME,
                   WINDOW_TITLE, expected_answer, score_text)


# Where the figure lies in the window.
FIGURE_AREA = (32, 72, 332, 372)

# The window's states as the page must give them to a screen reader.

def welcome_state(text):
    return lambda v: (v.name == WINDOW_TITLE and v.focus == ("button", NEW_SERIES)
                      and v.controls == [("img", BUBBLE, "", None), ("StaticText", text, "", None),
                                         ("button", NEW_SERIES, text, None)])


def question_state(checked=None, focus=None):
    def fits(v):
        return (v.name == WINDOW_TITLE and bool(QUESTION_SAID.match(v.description)) and v.focus == focus
                and v.controls == [("img", FIGURE, "", None), ("img", MARK, "", None), ("img", MARK, "", None),
                                   ("StaticText", QUESTION, "", None)]
                + [("radio", c, "", c == checked) for c in CHOICES] + [("button", CHECK, "", None)])
    return fits


def answered_state(checked, verdict):
    return lambda v: (v.focus == ("button", NEXT) and v.description == ""
                      and v.controls == [("img", FIGURE, "", None), ("img", MARK, "", None),
                                         ("img", MARK, "", None), ("StaticText", QUESTION, "", None),
                                         ("img", BUBBLE, "", None), ("StaticText", verdict, "", None)]
                      + [("radio", c, "", c == checked) for c in CHOICES] + [("button", NEXT, verdict, None)])


def finished_state(score):
    text = score_text(score)
    return lambda v: (v.focus is None and v.description == text
                      and v.controls == [("img", BUBBLE, "", None), ("StaticText", text, "", None),
                                         ("button", NEW_SERIES, text, None)])


def pair_of(view):
    """The kind of pair that the figure in words describes."""
    try:
        return kind_of_pair(QUESTION_SAID, view.description)
    except NotAPair as error:
        raise CheckFailed(str(error)) from None


class Pupil:
    """Plays with one kind of input: clicks, taps or keys."""

    def __init__(self, browser, hands):
        self.browser, self.hands = browser, hands

    def point(self, centre):
        (self.browser.tap if self.hands == "touch" else self.browser.click)(centre)

    def start_series(self):
        if self.hands == "keyboard":
            self.browser.press("Enter")
        else:
            self.point(NEW_SERIES_CENTRE)

    def answer(self, view, wanted):
        if self.hands != "keyboard":
            self.point(ANSWER_CENTRES[wanted])
            return
        # As on the desktop: Tab to "Valider", up to the answer, Space, Tab back.
        self.browser.press("Tab")
        self.browser.wait_for_view(lambda v: v.focus == ("button", CHECK), f"Tab goes to {CHECK!r}")
        for _ in range(4 - wanted):
            self.browser.press("ArrowUp")
        self.browser.wait_for_view(lambda v: v.focus == ("radio", CHOICES[wanted]),
                                   f"the arrows go to {CHOICES[wanted]!r}")
        self.browser.press("Space")

    def validate(self):
        if self.hands == "keyboard":
            self.browser.press("Tab")
            self.browser.wait_for_view(lambda v: v.focus == ("button", CHECK), f"Tab goes back to {CHECK!r}")
            self.browser.press("Enter")
        else:
            self.point(CHECK_CENTRE)

    def next(self, n):
        if self.hands == "keyboard":
            self.browser.press("Enter" if n % 2 else "Space")
        else:
            self.point(NEXT_CENTRE)


def first_question_right(b, what, touch=False):
    """'Nouvelle série', then the first question answered right, by mouse or
    by touch."""
    press, hand = (b.tap, "a tap") if touch else (b.click, "a click")
    press(NEW_SERIES_CENTRE)
    view = b.wait_for_view(question_state(), f"{what}: {hand} on {NEW_SERIES!r} starts a series")
    kind = pair_of(view)
    press(ANSWER_CENTRES[CHOICES.index(kind)])
    press(CHECK_CENTRE)
    b.wait_for_view(answered_state(kind, RIGHT), f"{what}: {hand} on the right answer, then on {CHECK!r}: right")


def whole_series(site, hands):
    browser = Browser(mobile=(1000, 700, 1) if hands == "touch" else None)
    try:
        browser.open(site.url)
        b = browser
        require(b.keyboard_on_canvas(), "the canvas has the keyboard at start")
        b.wait_for_view(welcome_state(WELCOME), "at start: the welcome, the focus on 'Nouvelle série'")
        pupil = Pupil(b, hands)
        pupil.start_series()
        score = 0
        for n in range(1, 11):
            view = b.wait_for_view(question_state(), f"question {n}: the figure in words, four answers, "
                                                     f"the focus on the window")
            kind = pair_of(view)
            # Every third answer is wrong on purpose.
            wanted = CHOICES.index(kind) if n % 3 else (CHOICES.index(kind) + 1) % 4
            pupil.answer(view, wanted)
            b.wait_for_view(question_state(CHOICES[wanted], ("radio", CHOICES[wanted])),
                            f"question {n}: {CHOICES[wanted]!r} checked and focused")
            pupil.validate()
            right = CHOICES[wanted] == kind
            score += right
            verdict = RIGHT if right else expected_answer(kind)
            b.wait_for_view(answered_state(CHOICES[wanted], verdict),
                            f"question {n}: the verdict {verdict!r} with {NEXT!r}, which has the focus")
            pupil.next(n)
        b.wait_for_view(finished_state(score), f"the score, {score} on 10, with the window")
        require(b.keyboard_on_canvas(), "the canvas still has the keyboard")
        check(b.problems() == [], "nothing went wrong in the page", b.problems())
    finally:
        browser.close()


# The push buttons' boxes in the window. Their text is drawn on a gradient,
# where the browser's build of Qt rounds a pixel of the text's edge now and
# then one level apart from the desktop's.
BUTTON_BOXES = [(448, 16, 129, 33), (456, 208, 129, 33), (440, 400, 81, 25)]


def compare_with_desktop(shown, expected):
    """The pixels where the page differs from the desktop's picture of the
    client area, which is 4 pixels narrower and shorter: outside the buttons'
    faces, where the page beyond the picture is the window's background too;
    and on them, with how far they differ."""
    exact, faces = [], []
    page, desktop = shown.load(), expected.load()
    background = desktop[0, 0]
    for y in range(shown.size[1]):
        for x in range(shown.size[0]):
            want = desktop[x, y] if x < expected.size[0] and y < expected.size[1] else background
            if page[x, y] == want:
                continue
            if any(bx <= x < bx + w and by <= y < by + h for bx, by, w, h in BUTTON_BOXES):
                faces.append(((x, y), max(abs(a - b) for a, b in zip(page[x, y], want))))
            else:
                exact.append((x, y))
    return exact, faces


def pictures(site, folder):
    """The page shows what the desktop program shows, pixel for pixel: the
    same series as the desktop's pictures, from the same seed."""
    browser = Browser()
    try:
        for state in ("welcome", "question", "right-answer", "wrong-answer", "score"):
            browser.open(site.url, seed=7)
            b = browser
            if state != "welcome":
                b.click(NEW_SERIES_CENTRE)
                view = b.wait_for_view(question_state(), "a question")
            if state in ("right-answer", "wrong-answer"):
                kind = CHOICES.index(pair_of(view))
                b.click(ANSWER_CENTRES[kind if state == "right-answer" else (kind + 1) % 4])
                b.click(CHECK_CENTRE)
                b.wait_for_view(lambda v: v.focus == ("button", NEXT), "the verdict")
            if state == "score":
                for n in range(1, 11):
                    kind = CHOICES.index(pair_of(view))
                    b.click(ANSWER_CENTRES[kind if n % 4 else (kind + 1) % 4])
                    b.click(CHECK_CENTRE)
                    b.wait_for_view(lambda v: v.focus == ("button", NEXT), f"question {n}: the verdict")
                    b.click(NEXT_CENTRE)
                    view = b.wait_for_view(lambda v: v.focus is None, f"question {n}: the next step")
            b.frames(3)
            shown = b.window_picture()
            expected = Image.open(os.path.join(folder, state + ".png")).convert("RGB")
            require(shown.size == WINDOW_SIZE, f"{state}: the canvas is {WINDOW_SIZE[0]} x {WINDOW_SIZE[1]}",
                    shown.size)
            saved = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"web-{state}.png")
            shown.save(saved)
            exact, faces = compare_with_desktop(shown, expected)
            check(not exact, f"{state}: the page shows {state}.png pixel for pixel, but for the buttons' faces",
                  f"{len(exact)} pixels differ, the first at {exact[0]}; the page as shown is in {saved}"
                  if exact else None)
            check(all(level <= 1 for _, level in faces), f"{state}: on the buttons' faces, "
                  "no pixel differs by more than one level in 255", f"{faces}; the page is in {saved}")
            print(f"     {len(faces)} pixel(s) of the buttons' text differ by one level")
    finally:
        browser.close()


def held_keys(site):
    """A key held on a button presses it once, whatever the browser repeats:
    the repeats come as presses without a mark."""
    browser = Browser()
    try:
        for key in ("Enter", "NumpadEnter", "Space"):
            browser.open(site.url)
            b = browser
            b.wait_for_view(welcome_state(WELCOME), f"{key}: the welcome")
            b.hold(key)
            view = b.wait_for_view(question_state(), f"{key} held on {NEW_SERIES!r}: the first question, "
                                                      "nothing more")
            kind = pair_of(view)
            b.click(ANSWER_CENTRES[CHOICES.index(kind)])
            b.press("Tab")
            b.wait_for_view(lambda v: v.focus == ("button", CHECK), f"{key}: {CHECK!r} has the focus")
            figure = b.window_picture().crop(FIGURE_AREA)
            b.hold(key)
            b.wait_for_view(answered_state(kind, RIGHT), f"{key} held on {CHECK!r}: the verdict, and no further")
            check(b.window_picture().crop(FIGURE_AREA) == figure, f"{key}: the figure is the same")
            b.hold(key)
            b.wait_for_view(question_state(), f"{key} held on {NEXT!r}: the next question, nothing more")
            # A press after the held key works again.
            b.click(ANSWER_CENTRES[0])
            b.press("Tab")
            b.wait_for_view(lambda v: v.focus == ("button", CHECK), f"{key}: {CHECK!r} has the focus again")
            b.press(key)
            b.wait_for_view(lambda v: v.focus == ("button", NEXT), f"{key}: a fresh press on {CHECK!r} works")
    finally:
        browser.close()


# (keys, focus after each): the design's tab order, from the desktop's table.
TAB_ROUNDS = [
    ("welcome", [("Tab", NEW_SERIES), ("Tab", NEW_SERIES), ("Shift+Tab", NEW_SERIES)]),
    ("question, no answer", [("Tab", CHECK), ("Tab", CHECK), ("Shift+Tab", CHECK)]),
    ("question, 'alternes internes' checked", [("Tab", CHECK), ("Tab", CHOICES[1]), ("Tab", CHECK),
                                               ("Shift+Tab", CHOICES[1]), ("Shift+Tab", CHECK)]),
    ("answered", [("Tab", CHOICES[1]), ("Tab", NEXT), ("Shift+Tab", CHOICES[1]), ("Shift+Tab", NEXT)]),
]


def tab(site):
    """Tab goes round the window's controls as on the desktop, and never
    takes the keyboard out of the window."""
    browser = Browser()
    try:
        browser.open(site.url)
        b = browser
        for state, keys in TAB_ROUNDS:
            if state == "question, no answer":
                b.click(NEW_SERIES_CENTRE)
                b.wait_for_view(question_state(), "a question")
            elif state.startswith("question, "):
                b.click(ANSWER_CENTRES[1])
            elif state == "answered":
                b.click(CHECK_CENTRE)
                b.wait_for_view(lambda v: v.focus == ("button", NEXT), "the verdict")
            for n, (key, name) in enumerate(keys, 1):
                b.press("Tab", shift=key == "Shift+Tab")
                b.wait_for_view(lambda v: v.focus is not None and v.focus[1] == name,
                                f"{state}: {key} number {n} goes to {name!r}")
                check(b.keyboard_on_canvas(), f"{state}: after {key} number {n}, the keyboard stays in the window",
                      b.js("return document.activeElement.outerHTML.slice(0, 80)"))
    finally:
        browser.close()


def offline(site):
    """After one visit the site opens and plays with no network."""
    browser = Browser()
    try:
        browser.open(site.url)
        b = browser
        ready = b.js_async(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
        require(ready, "the service worker is ready after the first visit")
        site.stop()
        # The browser's own cache may be gone by the next visit: the service
        # worker's copies alone must do.
        b.go_offline(empty_cache=True)
        b.reload()
        b.wait_for_view(welcome_state(WELCOME), "without the network: the welcome")
        # Every file of the site, but the program's code in the form the page
        # does not take, the service worker itself and the licences, which
        # the page never asks for, answers: the icons that a home screen asks
        # for too.
        files = sorted(os.path.relpath(os.path.join(root, name), site.folder).replace(os.sep, "/")
                       for root, _, names in os.walk(site.folder) for name in names
                       if name not in ("sw.js", "licences.txt"))
        missing = b.js_async(
            "const done = arguments[arguments.length - 1];"
            "Promise.all(arguments[0].map((f) => fetch(f).then((r) => r.ok ? null : f, () => f)))"
            ".then((all) => done(all.filter((f) => f)));", files)
        check(len([f for f in missing if f.startswith("orbel.wasm")]) <= 1
              and not [f for f in missing if not f.startswith("orbel.wasm")],
              "without the network, every file of the site answers", missing)
        first_question_right(b, "without the network")
    finally:
        browser.close()


# Screens smaller than the window: (what, width, height, device pixel ratio,
# mobile). A phone upright and on its side, a small tablet upright; a desktop
# browser's window smaller than the window.
FIT_WAIT = 5
SMALL_SCREENS = [
    ("a phone upright", 360, 640, 3, True),
    ("a phone on its side", 740, 360, 3, True),
    ("a small tablet upright", 600, 960, 2, True),
    ("a small browser window", 500, 400, 1, False),
]


def small_screens(site):
    for what, width, height, ratio, mobile in SMALL_SCREENS:
        browser = Browser(mobile=(width, height, ratio) if mobile else None)
        try:
            if not mobile:
                browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=ratio, mobile=False)
            browser.open(site.url)
            b = browser

            def measure():
                return b.js("""
                    const r = document.getElementById('orbel').getBoundingClientRect(), v = visualViewport;
                    return {left: r.left - v.offsetLeft, top: r.top - v.offsetTop, right: r.right - v.offsetLeft,
                            bottom: r.bottom - v.offsetTop, width: v.width, height: v.height, scale: v.scale,
                            backing: document.getElementById('orbel').width, ratio: devicePixelRatio};""")

            def whole(fit):
                return (fit["left"] >= -0.5 and fit["top"] >= -0.5 and fit["right"] <= fit["width"] + 0.5
                        and fit["bottom"] <= fit["height"] + 0.5)

            fit = measure()
            if mobile:
                # The browser applies the page's viewport at a later frame:
                # a few frames, more on a busy machine.
                deadline = time.monotonic() + FIT_WAIT
                while not whole(fit) and time.monotonic() < deadline:
                    b.frames(1)
                    fit = measure()
                check(whole(fit), f"{what}: the whole window shows within {FIT_WAIT} s", fit)
                # Sharp: one pixel of the canvas to one pixel of the screen.
                shown = WINDOW_SIZE[0] * fit["scale"] * fit["ratio"]
                check(abs(fit["backing"] - shown) <= 1.5, f"{what}: the canvas has a pixel for each pixel "
                      f"of the screen ({shown:.0f} across)", fit)
                first_question_right(b, what, touch=True)
            else:
                # The page scrolls, and follows the keyboard's focus.
                b.press("Enter")
                b.wait_for_view(question_state(), f"{what}: Enter starts a series")
                b.press("Tab")
                b.wait_for_view(lambda v: v.focus == ("button", CHECK), f"{what}: Tab goes to {CHECK!r}")
                b.frames(2)
                box = b.js("const r = document.getElementById('orbel-Button2').getBoundingClientRect();"
                           "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];")
                check(box[0] >= 0 and box[1] >= 0 and box[2] <= box[4] and box[3] <= box[5],
                      f"{what}: the page scrolls to show {CHECK!r}, which has the focus", box)
        finally:
            browser.close()


# Frames drawn after the window shows, for what the start left to settle.
SETTLE_FRAMES = 60


def start(site):
    """The page starts as it should in this engine: no error that nothing
    caught, no rejection that nothing handled, from the page, its loader or
    the program, through the start and a question."""
    browser = Browser()
    try:
        browser.open(site.url)
        b = browser
        b.frames(SETTLE_FRAMES)
        check(b.problems() == [], "nothing went wrong as the page started", b.problems())
        first_question_right(b, "the first question")
        b.frames(SETTLE_FRAMES)
        check(b.problems() == [], "nothing went wrong through a question", b.problems())
    finally:
        browser.close()


def language(site):
    """A screen reader gets the page's language, French, with the window,
    and reads it with a French voice."""
    browser = Browser()
    try:
        browser.open(site.url)
        said = browser.tree.language()
        check(said.split("_")[0].split("-")[0] == "fr", "the window's language, as a screen reader gets it, is French",
              said)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the site's folder")
    parser.add_argument("check", choices=["mouse", "keyboard", "touch", "pictures", "held-keys", "tab", "offline",
                                          "small-screens", "start", "language"])
    parser.add_argument("--engine", choices=ENGINES, default="chromium", help="the browser's engine")
    parser.add_argument("--pictures", help="the desktop's pictures of the window")
    args = parser.parse_args()
    Browser.chosen = args.engine
    site = Site(args.site)
    try:
        if args.check in ("mouse", "keyboard", "touch"):
            return run(whole_series, site, args.check)
        if args.check == "pictures":
            return run(pictures, site, args.pictures)
        return run({"held-keys": held_keys, "tab": tab, "offline": offline,
                    "small-screens": small_screens, "start": start,
                    "language": language}[args.check], site)
    finally:
        site.stop()
    return 2


if __name__ == "__main__":
    sys.exit(main())
