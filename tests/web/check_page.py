#!/usr/bin/python3
"""The page without Qt for WebAssembly (web/page/) in Debian's Chromium, as a
pupil and a screen reader meet it: a whole series by mouse and one by
keyboard, with what the browser gives a screen reader checked at each step;
the pictures compared pixel for pixel with the desktop's (docs/pictures/linux/)
at pixel ratio 1, and at ratios 2 and 3 each picture pixel a whole block;
the site's bytes with Brotli.

    check_page.py SITE-FOLDER DESKTOP-PICTURES-FOLDER

The texts and the buttons are the browser's own rendering: their boxes are
left out of the exact comparison, and only asked to differ from the
desktop's in at most TEXT_TOLERANCE (a text) or BUTTON_TOLERANCE (a button)
of their pixels."""

import gzip
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "accessibility"))
from browser import CHANGE_WAIT, START_WAIT, CheckFailed, Chromium, Site, ax_property, ax_value, check, require, run  # noqa: E402
from figurewords import question_pattern  # noqa: E402
import texts  # noqa: E402

# The design's boxes (core/design.h), in the window's pixels: the figure
# area, the bubble's two boxes and the owl's words in each, the buttons.
FIGURE_AREA = (32, 72, 300, 300)
WELCOME_BUBBLE, WELCOME_WORDS = (88, 56, 577, 377), (144, 128, 385, 89)
COMPACT_BUBBLE, COMPACT_WORDS = (376, 256, 289, 177), (392, 280, 209, 81)
NEW_SERIES_BOX, NEXT_BOX = (448, 16, 129, 33), (440, 400, 81, 25)
# The desktop's pictures show the client area as the offscreen platform
# sizes it: the window less its frame.
DESKTOP_SIZE = (692, 476)
# Seeded as the desktop's pictures were (tests/tst_docpictures.cpp).
DESKTOP_SEED = 7

BROTLI_LIMIT = 150 * 1024
# The share of a text's or a button's pixels that may differ from the
# desktop's by more than a quarter of the range in some channel: the
# browser's glyphs (measured 2.1 %), and a button whose keyboard focus the
# page marks with a frame that the desktop's picture does not show (20 %
# with it, under 1 % without).
TEXT_TOLERANCE = 0.05
BUTTON_TOLERANCE = 0.25

QUESTION_SAID = question_pattern(texts.QUESTION)
WINDOW = "the window"


class Page(Chromium):
    """The page's window as a screen reader finds it: the window's name and
    description, the focused control as (role, name, description) or
    WINDOW, and the controls shown in the window's order as (role, name,
    description, checked); the texts shown, one per line."""

    def open_page(self, url, seed=None):
        self.go(url + (f"?orbel-seed={seed}" if seed is not None else ""))
        deadline = time.monotonic() + START_WAIT
        while not self.js("const w = document.getElementById('orbel');"
                          "return !!w && !w.hasAttribute('aria-busy')"):
            if time.monotonic() > deadline:
                raise CheckFailed(f"the window did not start: {self.problems()!r}")
            time.sleep(0.05)
        self.js("window.orbelEvents = [];"
                "for (const name of ['orbel-question', 'orbel-answer', 'orbel-series-end'])"
                "    document.getElementById('orbel').addEventListener(name,"
                "        (e) => orbelEvents.push([name, e.detail]));")
        self.frames(2)

    def events(self):
        return self.js("return window.orbelEvents")

    def state(self):
        nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}
        apps = [n for n in nodes if not n.get("ignored") and ax_value(n, "role") == "application"]
        if len(apps) != 1:
            raise CheckFailed(f"one window in the page's tree, found {len(apps)}")
        app = apps[0]
        controls, lines = [], []
        focus = None

        def walk(node, inside):
            nonlocal focus
            for child_id in node.get("childIds", []):
                child = by_id.get(child_id)
                if not child:
                    continue
                if child.get("ignored"):
                    walk(child, inside)
                    continue
                role = ax_value(child, "role")
                focused = ax_property(child, "focused")
                entry = (role, ax_value(child, "name"), ax_value(child, "description") or "")
                if focused and focused.get("value"):
                    focus = entry
                if role in ("button", "radio", "image"):
                    checked = ax_property(child, "checked")
                    controls.append(entry + (None if checked is None else checked.get("value") == "true",))
                elif role == "StaticText" and not inside:
                    lines.append(entry[1])
                walk(child, inside or role in ("button", "LabelText"))
        walk(app, False)
        app_focused = ax_property(app, "focused")
        if app_focused and app_focused.get("value"):
            focus = WINDOW
        return dict(name=ax_value(app, "name"), description=ax_value(app, "description") or "",
                    focus=focus, controls=controls, lines=lines)

    def expect(self, predicate, what):
        """Waits until the state fits; a failing wait ends the check."""
        deadline = time.monotonic() + CHANGE_WAIT
        while True:
            state = self.state()
            if predicate(state):
                check(True, what)
                return state
            if time.monotonic() >= deadline:
                require(False, what, state)
            time.sleep(0.05)

    def point(self, box):
        x, y, w, h = box
        return (x + w / 2, y + h / 2)

    def control_centre(self, name):
        return self.js("const r = document.getElementById('orbel-' + arguments[0]).getBoundingClientRect();"
                       "const w = document.getElementById('orbel').getBoundingClientRect();"
                       "return [r.left - w.left + r.width / 2, r.top - w.top + r.height / 2];", name)


def shown(state, role, name=None):
    return [c for c in state["controls"] if c[0] == role and (name is None or c[1] == name)]


# The four states a screen reader meets (as check_site.py's).

def welcome(state):
    return (state["name"] == texts.WINDOW_TITLE and state["focus"] == ("button", texts.NEW_SERIES, texts.WELCOME)
            and state["description"] == "" and " ".join(state["lines"]) == texts.WELCOME
            and [c[:2] for c in state["controls"]] == [("image", texts.BUBBLE), ("button", texts.NEW_SERIES)])


def question(checked=None):
    def fits(state):
        radios = shown(state, "radio")
        return (state["name"] == texts.WINDOW_TITLE and QUESTION_SAID.match(state["description"]) is not None
                and [r[1] for r in radios] == texts.CHOICES
                and [r[3] for r in radios] == [name == checked for name in texts.CHOICES]
                and [c[1] for c in shown(state, "image")] == [texts.FIGURE, texts.MARK, texts.MARK]
                and [c[1] for c in shown(state, "button")] == [texts.CHECK]
                and state["lines"] == [texts.QUESTION])
    return fits


def answered(verdict):
    def fits(state):
        return (state["focus"] == ("button", texts.NEXT, verdict) and state["description"] == ""
                and [c[1] for c in shown(state, "button")] == [texts.NEXT]
                and " ".join(state["lines"][1:]) == verdict
                and [c[1] for c in shown(state, "image")] == [texts.FIGURE, texts.MARK, texts.MARK, texts.BUBBLE])
    return fits


def finished(score):
    said = texts.score_text(score)
    return lambda state: (state["focus"] == WINDOW and state["description"] == said
                          and " ".join(state["lines"]) == said
                          and [c[:3] for c in state["controls"]] == [("image", texts.BUBBLE, ""),
                                                                     ("button", texts.NEW_SERIES, said)])


def verdict(event):
    return texts.RIGHT if event["right"] else texts.expected_answer(event["expected"])


def mouse_series(page, url):
    page.open_page(url)
    page.expect(welcome, "welcome: Nouvelle série has the focus, said with the owl's words")
    page.click(page.control_centre("Button1"))
    right = 0
    for n in range(1, 11):
        page.expect(lambda s: question()(s) and s["focus"] == WINDOW,
                    f"mouse, question {n}: the window has the focus and says the figure and the question")
        asked = page.events()[-1]
        require(asked[0] == "orbel-question" and asked[1]["number"] == n, f"question {n}'s event", asked)
        kind = texts.CHOICES.index(asked[1]["kind"])
        wanted = kind if n % 3 else (kind + 1) % 4     # every third answer wrong
        if n == 1:
            # Hidden buttons take no press, by the mouse at their place or
            # by whatever clicks their element (assistive technology).
            for name, box in (("Button1", NEW_SERIES_BOX), ("Button3", NEXT_BOX)):
                page.click(page.point(box))
                page.js("document.getElementById('orbel-' + arguments[0]).click()", name)
            page.frames(2)
            check(len(page.events()) == 1, "hidden buttons pressed nothing", page.events())
        page.click(page.control_centre(f"RadioButton{wanted + 1}"))
        page.expect(question(texts.CHOICES[wanted]), f"mouse, question {n}: the answer clicked is checked")
        page.click(page.control_centre("Button2"))
        judged = page.events()[-1]
        require(judged[0] == "orbel-answer" and judged[1]["answer"] == texts.CHOICES[wanted]
                and judged[1]["right"] == (wanted == kind), f"answer {n}'s event", judged)
        right += wanted == kind
        page.expect(answered(verdict(judged[1])), f"mouse, answer {n}: Suite has the focus, said with the verdict")
        page.click(page.control_centre("Button3"))
    page.expect(finished(right), f"mouse: the score {right} said with the window and Nouvelle série")
    ends = [e for e in page.events() if e[0] == "orbel-series-end"]
    check(ends == [["orbel-series-end", {"score": right, "questions": 10}]], "one series-end event, the score", ends)


def keyboard_series(page, url):
    page.open_page(url)
    page.expect(welcome, "keyboard: Nouvelle série has the focus at start")
    page.press("Enter")
    right = 0
    for n in range(1, 11):
        page.expect(lambda s: question()(s) and s["focus"] == WINDOW,
                    f"keyboard, question {n}: the window has the focus")
        # Enter on the window presses nothing.
        page.press("Enter")
        page.press("Tab")
        page.expect(lambda s: s["focus"] == ("button", texts.CHECK, ""), f"keyboard, question {n}: Tab leads to Valider")
        kind = texts.CHOICES.index(page.events()[-1][1]["kind"])
        wanted = kind if n % 3 else (kind + 1) % 4
        page.press("ArrowUp")
        page.expect(lambda s: s["focus"][:2] == ("radio", texts.CHOICES[3]), "Up from Valider: the last answer")
        for _ in range(3 - wanted):
            page.press("ArrowUp")
        page.expect(lambda s: s["focus"][:2] == ("radio", texts.CHOICES[wanted]) and question()(s),
                    f"keyboard, question {n}: the arrows reach the answer, checking none")
        # Enter on an answer does nothing: no default button.
        page.press("Enter")
        page.press("Space")
        page.expect(question(texts.CHOICES[wanted]), f"keyboard, question {n}: Space checks the answer")
        page.press("Tab")
        page.expect(lambda s: s["focus"] == ("button", texts.CHECK, ""), "Tab from the answer: Valider")
        answers = len([e for e in page.events() if e[0] == "orbel-answer"])
        check(answers == n - 1, f"keyboard, question {n}: Enter on the window and on an answer judged nothing",
              page.events())
        if n == 1:
            page.hold("Enter")      # a held key presses once
        else:
            page.press("Enter")
        judged = page.events()[-1]
        require(judged[0] == "orbel-answer" and judged[1]["number"] == n, f"keyboard, answer {n}'s event", judged)
        right += judged[1]["right"]
        page.expect(answered(verdict(judged[1])), f"keyboard, answer {n}: Suite has the focus, said with the verdict")
        page.press("Enter" if n % 2 else "Space")
    page.expect(finished(right), f"keyboard: the score {right}, the focus on the window")
    check(len([e for e in page.events() if e[0] == "orbel-answer"]) == 10, "ten answers judged, one per Valider")
    page.press("Tab")
    page.expect(lambda s: s["focus"] == ("button", texts.NEW_SERIES, texts.score_text(right)),
                "Tab from the window: Nouvelle série")
    page.press("Tab")
    page.expect(lambda s: s["focus"] == ("button", texts.NEW_SERIES, texts.score_text(right)),
                "alone on its page, Tab goes round to Nouvelle série")


# Where each key leads the focus, in each state, from each control with an
# answer checked or none: the desktop's table (tests/tst_series.cpp,
# FocusKeyTable). "" is the window itself.
ADJ, ALT, COR, OPP = texts.CHOICES
NEW, VAL, SUI, WIN = texts.NEW_SERIES, texts.CHECK, texts.NEXT, ""
KEYS = [("ArrowUp", False), ("ArrowDown", False), ("ArrowLeft", False), ("ArrowRight", False),
        ("Tab", False), ("Tab", True)]
FOCUS_KEYS = [
    # state      checked from  Up   Down Left Right Tab  Shift+Tab
    ("welcome", WIN, NEW, NEW, NEW, NEW, NEW, NEW, NEW),
    ("question", WIN, WIN, WIN, WIN, WIN, WIN, VAL, VAL),
    ("question", WIN, VAL, OPP, ADJ, OPP, ADJ, VAL, VAL),
    ("question", WIN, ADJ, ADJ, ALT, ADJ, ADJ, VAL, VAL),
    ("question", WIN, ALT, ADJ, COR, ALT, ALT, VAL, VAL),
    ("question", WIN, COR, ALT, OPP, COR, COR, VAL, VAL),
    ("question", WIN, OPP, COR, OPP, OPP, OPP, VAL, VAL),
    ("question", ALT, WIN, WIN, WIN, WIN, WIN, ALT, VAL),
    ("question", ALT, VAL, OPP, ADJ, OPP, ADJ, ALT, ALT),
    ("question", ALT, ADJ, ADJ, ALT, ADJ, ADJ, ALT, VAL),
    ("question", ALT, ALT, ADJ, COR, ALT, ALT, VAL, VAL),
    ("question", ALT, COR, ALT, OPP, COR, COR, VAL, ALT),
    ("question", ALT, OPP, COR, OPP, OPP, OPP, VAL, ALT),
    ("question", ADJ, ADJ, ADJ, ALT, ADJ, ADJ, VAL, VAL),
    ("answered", WIN, SUI, OPP, ADJ, OPP, ADJ, SUI, SUI),
    ("answered", WIN, ADJ, ADJ, ALT, ADJ, ADJ, SUI, SUI),
    ("answered", WIN, OPP, COR, OPP, OPP, OPP, SUI, SUI),
    ("answered", OPP, SUI, OPP, ADJ, OPP, ADJ, OPP, OPP),
    ("answered", OPP, OPP, COR, OPP, OPP, OPP, SUI, SUI),
    ("answered", OPP, COR, ALT, OPP, COR, COR, OPP, SUI),
    ("finished", COR, WIN, WIN, WIN, WIN, WIN, NEW, NEW),
    ("finished", COR, NEW, NEW, NEW, NEW, NEW, NEW, NEW),
]

# The page's controls by caption, for setting a row up and reading where the
# focus went: the focused control's caption, "" for the window itself.
CONTROL_BY_CAPTION = ("return Array.from(document.querySelectorAll('#orbel .orbel-radio, #orbel .orbel-button'))"
                      ".find((c) => c.textContent === arguments[0])")
FOCUSED = ("const a = document.activeElement, w = document.getElementById('orbel');"
           "if (a === w) return '';"
           "const c = a && a.closest('#orbel .orbel-radio, #orbel .orbel-button');"
           "return c ? c.textContent : '<' + (a && (a.id || a.tagName)) + '>';")
CHECKED = ("const c = Array.from(document.querySelectorAll('#orbel .orbel-radio')).find((r) =>"
           " r.querySelector('input').checked); return c ? c.textContent : '';")


def focus_keys(page, url):
    """Every row of the desktop's table, in the page: the state reached by
    clicks, the focus put on the row's control, one key."""
    rows = {}
    for row in FOCUS_KEYS:
        rows.setdefault(row[:2], []).append(row)
    for (state, checked), table in rows.items():
        page.open_page(url)

        def click(caption):
            box = page.js("const r = (function () {" + CONTROL_BY_CAPTION + "}).apply(null, arguments)"
                          ".getBoundingClientRect(); const w = document.getElementById('orbel')"
                          ".getBoundingClientRect(); return [r.left - w.left + r.width / 2,"
                          " r.top - w.top + r.height / 2]", caption)
            page.click(box)
        if state != "welcome":
            click(NEW)
        for _ in range({"finished": 10, "answered": 1}.get(state, 0)):
            if checked:
                click(checked)
            click(VAL)
            if state == "finished":
                click(SUI)
        if state == "question" and checked:
            click(checked)
        events = len(page.events())
        for row in table:
            start = row[2]
            for (key, shift), to in zip(KEYS, row[3:]):
                # The row's answer checked again, the focus on its control.
                page.js("for (const r of document.querySelectorAll('#orbel .orbel-radio')) {"
                        "  const i = r.querySelector('input'); const on = r.textContent === arguments[0];"
                        "  if (i.checked !== on) { i.checked = on; i.dispatchEvent(new Event('change', "
                        "{ bubbles: true })); } }", checked)
                if start:
                    page.js("const c = (function () {" + CONTROL_BY_CAPTION + "}).apply(null, arguments);"
                            "(c.querySelector('input') || c).focus()", start)
                else:
                    page.js("document.getElementById('orbel').focus()")
                page.press(key, shift=shift)
                focused, now_checked = page.js(FOCUSED), page.js(CHECKED)
                carried = key != "Tab" and start == checked and start and to != start
                name = ("Shift+" if shift else "") + key
                check(focused == to and now_checked == (to if carried else checked)
                      and len(page.events()) == events,
                      f"{state}, {checked or 'none'} checked: {name} on {start or 'the window'} leads to "
                      f"{to or 'the window'}", (focused, now_checked, len(page.events()) - events))


# The questions that the text "k7Rq2" seeds (core/tests/tst_exo.cpp): kind,
# figure, point1, position1, point2, position2.
SEEDED_BY_K7RQ2 = [
    (4, 2, "D", 4, "D", 1), (1, 2, "D", 2, "D", 4), (2, 2, "C", 1, "D", 4), (4, 3, "A", 1, "A", 4),
    (2, 2, "C", 1, "D", 4), (1, 4, "B", 2, "B", 1), (3, 1, "B", 4, "D", 4), (2, 1, "B", 1, "D", 4),
    (4, 3, "C", 1, "C", 4), (2, 2, "C", 1, "D", 4),
]


def seeded(page, url):
    page.open_page(url + "?seed=k7Rq2")
    page.click(page.control_centre("Button1"))
    for _ in range(10):
        page.click(page.control_centre("Button2"))
        page.click(page.control_centre("Button3"))
    asked = [(texts.CHOICES.index(d["kind"]) + 1, d["figure"], d["point1"], d["position1"], d["point2"],
              d["position2"]) for name, d in page.events() if name == "orbel-question"]
    check(asked == SEEDED_BY_K7RQ2, "?seed=k7Rq2 asks the core's ten questions for that text", asked)


def framed(page, site_folder):
    """In a frame, Tab past the last control and Shift+Tab before the first
    leave it for the page around."""
    with tempfile.TemporaryDirectory(prefix="orbel-frame.") as folder:
        os.symlink(os.path.abspath(site_folder), os.path.join(folder, "site"))
        with open(os.path.join(folder, "frame.html"), "w", encoding="utf-8") as f:
            f.write("<!doctype html><meta charset=utf-8><script>window.messages = [];"
                    "addEventListener('message', (e) => messages.push(e.data));</script>"
                    "<button id=before>avant</button><iframe id=frame src='site/?numeroExercice=3' width=720"
                    " height=500></iframe><button id=after>après</button>")
        around = Site(folder)
        try:
            tab_out_of_the_frame(page, around.url + "frame.html")
        finally:
            around.stop()


def tab_out_of_the_frame(page, url):
    page.go(url)
    deadline = time.monotonic() + START_WAIT
    while not page.js("const d = document.getElementById('frame').contentDocument;"
                      "const w = d && d.getElementById('orbel'); return !!w && !w.hasAttribute('aria-busy')"):
        if time.monotonic() > deadline:
            raise CheckFailed("the window did not start in its frame")
        time.sleep(0.05)
    frame = page.js("const r = document.getElementById('frame').getBoundingClientRect(); return [r.left, r.top]")
    inner = page.js("const r = document.getElementById('frame').contentDocument.getElementById('orbel-Button1')"
                    ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]")
    x, y = frame[0] + inner[0], frame[1] + inner[1]
    page.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1, clickCount=1)
    focused = "return document.activeElement.id === 'frame' ? 'frame:' + " \
              "document.getElementById('frame').contentDocument.activeElement.id : document.activeElement.id"
    page.press("Tab")
    page.press("Tab")
    check(page.js(focused) == "after", "in a frame, Tab past the last control leaves the window", page.js(focused))
    page.press("Tab", shift=True)
    check(page.js(focused) == "frame:orbel-Button2", "Shift+Tab comes back to the last control", page.js(focused))
    page.press("Tab", shift=True)
    check(page.js(focused) == "before", "in a frame, Shift+Tab before the first control leaves the window",
          page.js(focused))

    # MathALÉA's protocol, by the site's own mathalea.js, unchanged: the
    # height at start, the score at the series' end.
    def click(name):
        inner = page.js("const r = document.getElementById('frame').contentDocument"
                        ".getElementById('orbel-' + arguments[0]).getBoundingClientRect();"
                        "return [r.left + r.width / 2, r.top + r.height / 2]", name)
        x, y = frame[0] + inner[0], frame[1] + inner[1]
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1, clickCount=1)
    for _ in range(10):
        click("Button2")
        click("Button3")
    # Messages come a task later.
    deadline = time.monotonic() + CHANGE_WAIT
    while True:
        messages = page.js("return window.messages")
        if any(m.get("type") == "mathaleaSendScore" for m in messages) or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    page.frames(2)
    messages = page.js("return window.messages")
    scores = [m for m in messages if m.get("type") == "mathaleaSendScore"]
    check(messages[:1] == [{"type": "height", "height": 480, "numeroExercice": 3}],
          "MathALÉA: the window's height told at start", messages[:1])
    check(len(scores) == 1 and scores[0]["score"] == 0 and scores[0]["numberOfQuestions"] == 10
          and scores[0]["numeroExercice"] == 3 and scores[0]["finalState"].count("<li>") == 10,
          "MathALÉA: one score at the series' end, 0 of 10 with no answer, the ten questions in it", scores)


def differing(a, b, box):
    """The share of a box's pixels that differ by more than 64 somewhere."""
    x, y, w, h = box
    diff = ImageChops.difference(a.crop((x, y, x + w, y + h)), b.crop((x, y, x + w, y + h)))
    return sum(1 for p in diff.getdata() if max(p) > 64) / (w * h)


def same_pixels(shot, desktop, box, holes, what):
    """Every pixel of the box alike, except in the holes, each a text's or a
    button's box with its tolerance."""
    x, y, w, h = box
    w, h = min(w, DESKTOP_SIZE[0] - x), min(h, DESKTOP_SIZE[1] - y)
    bad = []
    for j in range(y, y + h):
        for i in range(x, x + w):
            if any(hx <= i < hx + hw and hy <= j < hy + hh for (hx, hy, hw, hh), _ in holes):
                continue
            if shot.getpixel((i, j)) != desktop.getpixel((i, j)):
                bad.append((i, j))
    check(not bad, f"{what}: every pixel as the desktop's", bad[:10] and f"{len(bad)} pixels, first {bad[:10]}")
    for hole, tolerance in holes:
        share = differing(shot, desktop, hole)
        check(share <= tolerance, f"{what}: the text or button at {hole}, {share:.1%} of its pixels unlike "
              f"the desktop's, within {tolerance:.0%}")


def pictures(page, url, desktop_folder):
    desktop = {name: Image.open(os.path.join(desktop_folder, name + ".png")).convert("RGB")
               for name in ("welcome", "question", "right-answer")}
    page.open_page(url, seed=DESKTOP_SEED)
    shot = page.window_picture()
    shot.save("/tmp/orbel-page-welcome.png")
    same_pixels(shot, desktop["welcome"], WELCOME_BUBBLE, [(WELCOME_WORDS, TEXT_TOLERANCE)], "welcome, the bubble")
    same_pixels(shot, desktop["welcome"], NEW_SERIES_BOX, [(NEW_SERIES_BOX, BUTTON_TOLERANCE)], "welcome, Nouvelle série")
    page.click(page.control_centre("Button1"))
    page.frames(2)
    shot = page.window_picture()
    shot.save("/tmp/orbel-page-question.png")
    same_pixels(shot, desktop["question"], FIGURE_AREA, [], "question, the figure area")
    kind = page.events()[-1][1]["kind"]
    page.click(page.control_centre(f"RadioButton{texts.CHOICES.index(kind) + 1}"))
    page.click(page.control_centre("Button2"))
    page.frames(2)
    shot = page.window_picture()
    shot.save("/tmp/orbel-page-right-answer.png")
    same_pixels(shot, desktop["right-answer"], COMPACT_BUBBLE, [(COMPACT_WORDS, TEXT_TOLERANCE), (NEXT_BOX, BUTTON_TOLERANCE)],
                "right answer, the compact bubble")
    same_pixels(shot, desktop["right-answer"], FIGURE_AREA, [], "right answer, the figure area")

    # At whole ratios each picture pixel is a block of ratio x ratio device
    # pixels of its colour; at any ratio, only ink or nothing.
    for ratio in (2, 3, 1.25, 1.5):
        page.cdp("Emulation.setDeviceMetricsOverride", width=1000, height=700, deviceScaleFactor=ratio, mobile=False)
        page.open_page(url, seed=DESKTOP_SEED)
        page.click(page.control_centre("Button1"))
        page.frames(2)
        canvases = page.js(
            "return Array.from(document.querySelectorAll('canvas:not([hidden])'), (c) => {"
            "  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let mixed = 0;"
            "  for (let i = 3; i < d.length; i += 4) if (d[i] !== 0 && d[i] !== 255) ++mixed;"
            "  return [c.id, c.width, c.height, c.clientWidth, c.clientHeight, mixed]; })")
        check(all(w == round(cw * ratio) and h == round(ch * ratio) and mixed == 0
                  for _, w, h, cw, ch, mixed in canvases),
              f"ratio {ratio}: each picture drawn at device pixels, no pixel half-inked", canvases)
        # On the screen too: the window lies at whole device pixels, and the
        # figure area shows the window's colour and the inks alone.
        shot = page.window_picture()
        x, y, w, h = (round(v * ratio) for v in FIGURE_AREA)
        colours = {c for _, c in shot.crop((x, y, x + w, y + h)).getcolors(1 << 20)}
        check(colours <= {(0xef, 0xef, 0xef), (0, 0, 0), (255, 0, 0)},
              f"ratio {ratio}: the figure area on the screen in its colours alone, never blurred",
              sorted(colours)[:8])
        if ratio == int(ratio):
            shot.save(f"/tmp/orbel-page-question-{ratio}.png")
            x, y, w, h = FIGURE_AREA
            expected = desktop["question"].crop((x, y, x + w, y + h)).resize((w * ratio, h * ratio), Image.NEAREST)
            found = shot.crop((x * ratio, y * ratio, (x + w) * ratio, (y + h) * ratio))
            box = ImageChops.difference(expected, found).getbbox()
            check(box is None, f"ratio {ratio}: the figure area, each desktop pixel a {ratio} x {ratio} block",
                  box)
    page.cdp("Emulation.setDeviceMetricsOverride", width=1000, height=700, deviceScaleFactor=1, mobile=False)


def sizes(site):
    total = 0
    print(f"{'file':<18}{'raw':>8}{'gzip':>8}{'brotli':>8}")
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        data = open(path, "rb").read()
        brotli = len(subprocess.run(["brotli", "-c", "-q", "11", path], check=True, capture_output=True).stdout)
        total += brotli
        print(f"{name:<18}{len(data):>8}{len(gzip.compress(data, 9)):>8}{brotli:>8}")
    print(f"{'all':<18}{'':>8}{'':>8}{total:>8}")
    check(total <= BROTLI_LIMIT, f"the whole first visit, {total} bytes with Brotli, within {BROTLI_LIMIT}")


def main():
    site_folder, desktop_folder = sys.argv[1], sys.argv[2]
    site = Site(site_folder)
    page = Page()
    try:
        sizes(site_folder)
        mouse_series(page, site.url)
        keyboard_series(page, site.url)
        focus_keys(page, site.url)
        seeded(page, site.url)
        framed(page, site_folder)
        pictures(page, site.url, desktop_folder)
        check(not page.problems(), "the page reported no error", page.problems())
    finally:
        page.close()
        site.stop()


if __name__ == "__main__":
    sys.exit(run(main))
