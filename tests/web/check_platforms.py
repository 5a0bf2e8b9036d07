#!/usr/bin/python3
"""ORBEL where teachers give work, in Debian's Chromium: one check.

  check_platforms.py CHECK --site DIR [--scorm ZIP] [--runtime SCORM12.JS]

The checks:
  events           the page's events, in the site opened on its own: each
                   question's kind against the figure in words, each answer
                   and each score against what the pupil did and the owl said
  scorm-manifest   the SCORM package: its imsmanifest.xml names ORBEL, its
                   version and one SCO, and lists every file of the package
                   and nothing else; no service worker
  scorm-series     the package in a learning platform's player (scorm-again's
                   Scorm12API as window.API, in a frame of another origin than
                   the course page): a series by keyboard, then one by mouse;
                   once the pupil leaves, the data model holds the best score,
                   the status, the twenty interactions and the session's time
  scorm-halfway    a series left halfway: no score, the status incomplete
  scorm-resumed    an attempt taken up again (Moodle's, without "force new
                   attempt"), with a better score, its status completed and
                   two series: a worse series leaves the score and status,
                   and its interactions follow the earlier ones
  scorm-window     the package in a window of its own, which the player
                   opened (Moodle's pop-up): the API found in the opener, a
                   whole series recorded, the session ended as it closes
  scorm-refusing   an API that refuses every call, one that throws at every
                   call, and one in a frame of another origin: the exercise
                   plays on
  mathalea         the site in a parent page that follows MathALÉA's app
                   protocol: the height at start, the score and the summary at
                   each series' end, the height as shown in a narrower frame at
                   each load, nothing without numeroExercice or a frame
  mathalea-seed    the same seed asks the same ten questions, another seed
                   others

The platform's pages are served on 127.0.0.1, ORBEL on localhost, another
origin, as a platform's content often is. The pupil plays with the browser's
own mouse and keyboard input; the answers come from the figure in words
(events) or from the program's own events (the other checks).
Exit status: 0 when every check holds, 1 otherwise.
"""

import argparse
import contextlib
import http.server
import json
import math
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree
import zipfile

from selenium.webdriver.common.by import By

from browser import (ANSWER_CENTRES, CHECK_CENTRE, NEW_SERIES_CENTRE, NEXT_CENTRE, START_WAIT, WINDOW_SIZE,
                     Browser, Quiet, Site, check, require, run)
from check_site import pair_of, question_state
from texts import CHOICES, score_text

WAIT = 10.0             # seconds for the page to follow an input
SCO = "index.html"

# The frames from the top page down to ORBEL's page, as CSS selectors.
PLAYER = ["#course", "#sco"]


def escape_js(text):
    return json.dumps(text)


class Frames:
    """ORBEL's page in frames of the browser's page: scripts run in it, and
    the pupil's clicks land on its window, through the frames above it."""

    def __init__(self, browser, path):
        self.browser, self.driver, self.path = browser, browser.driver, path

    def enter(self, depth=None):
        self.driver.switch_to.default_content()
        for selector in self.path[:depth]:
            self.driver.switch_to.frame(self.driver.find_element(By.CSS_SELECTOR, selector))

    def js(self, script, *args, depth=None):
        self.enter(depth)
        try:
            return self.driver.execute_script(script, *args)
        finally:
            self.driver.switch_to.default_content()

    def top_js(self, script, *args):
        return self.js(script, *args, depth=0)

    def wait(self, script, what, wait=WAIT, depth=None):
        deadline = time.monotonic() + wait
        while True:
            value = self.js(script, depth=depth)
            if value or time.monotonic() >= deadline:
                return check(bool(value), what, value) and value
            time.sleep(0.05)

    def wait_for_window(self):
        """Waits for the window, then follows the program's events."""
        require(self.wait("const b = document.getElementById('orbel-Button1'), s = document.getElementById('status');"
                          "return !!b && !!s && s.hidden;", "ORBEL's window shows in its frame", START_WAIT),
                "the window shows")
        self.js("""
            window.orbelLog = []; window.orbelErrors = [];
            addEventListener('error', (e) => orbelErrors.push(String(e.message)));
            addEventListener('unhandledrejection', (e) => orbelErrors.push(String(e.reason)));
            const canvas = document.getElementById('orbel');
            for (const type of ['orbel-question', 'orbel-answer', 'orbel-series-end'])
                canvas.addEventListener(type, (e) => orbelLog.push({
                    type, detail: JSON.parse(JSON.stringify(e.detail)) }));
            window.orbelBubbled = {};
            for (const type of ['orbel-question', 'orbel-answer', 'orbel-series-end'])
                document.addEventListener(type, (e) => {
                    if (e.target === canvas) orbelBubbled[type] = (orbelBubbled[type] || 0) + 1; });
            window.orbelPresses = [];
            addEventListener('pointerdown', (e) => orbelPresses.push(e.target.id || e.target.nodeName), true);""")
        self.frames(2)

    def frames(self, count):
        """Waits for ORBEL's page to draw some frames: a frame of another
        origin draws on its own."""
        self.enter()
        try:
            self.browser.frames(count)
        finally:
            self.driver.switch_to.default_content()

    def seen(self):
        """What the page shows and has seen, for a check that fails."""
        return self.js("const s = document.getElementById('status'), c = document.getElementById('orbel');"
                       "const r = Element.prototype.getBoundingClientRect.call(c);"
                       "return { status: s.hidden ? null : s.textContent, presses: window.orbelPresses,"
                       "         shown: [r.left, r.top, r.width, r.height],"
                       "         events: (window.orbelLog || []).length, problems: window.orbelProblems || null };")

    def log(self):
        return self.js("return window.orbelLog")

    def focus(self):
        return self.js("return document.getElementById('orbel').getAttribute('aria-activedescendant')")

    def said(self):
        """The owl's words."""
        return self.js("const l = document.getElementById('orbel-Label2');"
                       "return l && !l.hidden ? l.textContent : null")

    def page_point(self, point):
        x, y = 0, 0
        self.driver.switch_to.default_content()
        try:
            for selector in self.path:
                frame = self.driver.find_element(By.CSS_SELECTOR, selector)
                rect = self.driver.execute_script(
                    "const r = arguments[0].getBoundingClientRect();"
                    "return [r.left + arguments[0].clientLeft, r.top + arguments[0].clientTop];", frame)
                x, y = x + rect[0], y + rect[1]
                self.driver.switch_to.frame(frame)
            rect = self.driver.execute_script("const r = document.getElementById('orbel').getBoundingClientRect();"
                                              "return [r.left, r.top, r.width, r.height];")
        finally:
            self.driver.switch_to.default_content()
        return (x + rect[0] + point[0] * rect[2] / WINDOW_SIZE[0], y + rect[1] + point[1] * rect[3] / WINDOW_SIZE[1])

    def click(self, point):
        x, y = self.page_point(point)
        self.browser.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1, clickCount=1)


def count(log, kind):
    return sum(1 for entry in log if entry["type"] == kind)


def last(log, kind):
    return next(entry["detail"] for entry in reversed(log) if entry["type"] == kind)


def play(frames, hands, wrong, questions=10, start=True):
    """Plays a series, or its first questions, with the mouse or the keyboard;
    the answer is the expected one but where wrong(n) says. Returns the score
    and the answers given, as (number, expected, given)."""
    b = frames.browser
    before = frames.log()
    asked, judged = count(before, "orbel-question"), count(before, "orbel-answer")
    if start:
        if hands == "keyboard":
            # The pupil's click in the frame, where the window shows no
            # control, gives it the keyboard; the focus stays on the button.
            frames.click((680, 470))
            frames.wait("return document.hasFocus()", "a click in the frame gives it the keyboard")
            frames.wait("return document.getElementById('orbel').getAttribute('aria-activedescendant') "
                        "=== 'orbel-Button1'", "the focus is on 'Nouvelle série'")
            b.press("Enter")
        else:
            frames.click(NEW_SERIES_CENTRE)
    score, given = 0, []
    for n in range(1, questions + 1):
        if not frames.wait(f"return (window.orbelLog || []).filter(e => e.type === 'orbel-question').length > {asked}",
                           f"{hands}: question {n} is asked"):
            require(False, f"question {n}", frames.seen())
        asked += 1
        question = last(frames.log(), "orbel-question")
        require(question["number"] == n, f"{hands}: the question's number is {n}", question)
        expected = CHOICES.index(question["kind"])
        wanted = (expected + 1) % 4 if wrong(n) else expected
        if hands == "keyboard":
            b.press("Tab")
            frames.wait("return document.getElementById('orbel').getAttribute('aria-activedescendant') === "
                        "'orbel-Button2'", f"keyboard: question {n}: Tab goes to 'Valider'")
            for _ in range(4 - wanted):
                b.press("ArrowUp")
            frames.wait("return document.getElementById('orbel').getAttribute('aria-activedescendant') === "
                        f"'orbel-RadioButton{wanted + 1}'", f"keyboard: question {n}: the arrows go to the answer")
            b.press("Space")
            frames.wait(f"return document.getElementById('orbel-RadioButton{wanted + 1}')"
                        ".getAttribute('aria-checked') === 'true'", f"keyboard: question {n}: Space checks it")
            b.press("Tab")
            frames.wait("return document.getElementById('orbel').getAttribute('aria-activedescendant') === "
                        "'orbel-Button2'", f"keyboard: question {n}: Tab goes back to 'Valider'")
            b.press("Enter")
        else:
            frames.click(ANSWER_CENTRES[wanted])
            frames.wait(f"return document.getElementById('orbel-RadioButton{wanted + 1}')"
                        ".getAttribute('aria-checked') === 'true'", f"mouse: question {n}: the click checks the answer")
            frames.click(CHECK_CENTRE)
        require(frames.wait(f"return window.orbelLog.filter(e => e.type === 'orbel-answer').length > {judged}",
                            f"{hands}: question {n} is judged"), f"answer {n}")
        judged += 1
        score += wanted == expected
        given.append((n, CHOICES[expected], CHOICES[wanted]))
        if n == questions < 10:
            break
        if hands == "keyboard":
            frames.wait("return document.getElementById('orbel').getAttribute('aria-activedescendant') === "
                        "'orbel-Button3'", f"keyboard: question {n}: 'Suite' has the focus")
            b.press("Enter" if n % 2 else "Space")
        else:
            frames.click(NEXT_CENTRE)
    if questions == 10:
        frames.wait(f"return document.getElementById('orbel-Label2').textContent === {escape_js(score_text(score))}",
                    f"{hands}: the owl says the score, {score} on 10")
    return score, given


# The learning platform's pages.

COURSE = """<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Un cours</title></head>
<body style="margin: 0">
<p>La page du cours, d'une autre origine que le lecteur de la plateforme.</p>
<iframe id="course" src="{player}" style="border: 0; width: 760px; height: 560px"></iframe>
</body></html>
"""

# The player: the platform's API in window.API, every call written down with
# its answer and error code, and the package in a frame of the same origin,
# as Moodle serves it.
PLAYER_PAGE = """<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Le lecteur SCORM</title>
<script src="scorm12.js"></script>
<script>
{api}
</script></head>
<body style="margin: 0">
<iframe id="sco" src="{sco}" style="border: 0; width: 740px; height: 540px"></iframe>
</body></html>
"""

SCORM_AGAIN = """
window.API = new Scorm12API({ logLevel: 5, autocommit: false });
window.calls = [];
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit']) {
    const real = window.API[name].bind(window.API);
    window.API[name] = (...args) => {
        const answer = real(...args);
        calls.push({ name, args, answer, error: String(window.API.LMSGetLastError()) });
        return answer;
    };
}
window.cmi = () => JSON.parse(JSON.stringify(window.API.cmi));
"""

# An attempt taken up again: a score of 80, completed, two series, whose
# two interactions the platform has kept.
RESUMED = SCORM_AGAIN + """
window.API.loadFromJSON({ core: { lesson_status: 'completed', score: { raw: '80', min: '0', max: '100' } },
    suspend_data: 'series=2',
    interactions: { '0': { id: 'serie1-question1', type: 'choice', student_response: 'a', result: 'correct',
                           time: '10:00:00', latency: '00:00:03' },
                    '1': { id: 'serie2-question1', type: 'choice', student_response: 'b', result: 'wrong',
                           time: '10:01:00', latency: '00:00:04' } } });
"""


def fake_api(answer):
    """A platform's API that writes every call down, then answers it with
    the JavaScript `answer`, which has the call's name."""
    return """
window.calls = [];
window.API = {};
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError',
                    'LMSGetErrorString', 'LMSGetDiagnostic'])
    window.API[name] = (...args) => {
        calls.push({ name, args });
        %s
    };
""" % answer


# An API that answers "false", error 101, to every call; one that starts the
# session, then throws at every other call.
REFUSING = fake_api("return name === 'LMSGetLastError' ? '101' : 'false';")
THROWING = fake_api("if (name === 'LMSInitialize') return 'true';\n        throw new Error('the platform is broken');")


class Recorded(Site):
    """A site that writes down the paths asked of it."""

    def __init__(self, folder):
        self.asked = []
        asked = self.asked

        class Handler(Quiet):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                asked.append(self.path)
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()


class Platform:
    """The platform's pages on 127.0.0.1, ORBEL's package on localhost."""

    def __init__(self, package_zip, runtime):
        self.work = tempfile.mkdtemp(prefix="orbel-platform.")
        self.course_dir = os.path.join(self.work, "course")
        self.content_dir = os.path.join(self.work, "content")
        os.makedirs(self.course_dir)
        os.makedirs(os.path.join(self.content_dir, "sco"))
        with zipfile.ZipFile(package_zip) as archive:
            archive.extractall(os.path.join(self.content_dir, "sco"))
        shutil.copy(runtime, os.path.join(self.content_dir, "scorm12.js"))
        shutil.copy(runtime, os.path.join(self.course_dir, "scorm12.js"))
        self.course = Site(self.course_dir)
        self.content = Recorded(self.content_dir)
        self.content_url = self.content.url.replace("127.0.0.1", "localhost")
        for name, api in (("player", SCORM_AGAIN), ("resumed", RESUMED), ("refusing", REFUSING),
                          ("throwing", THROWING)):
            self.write(self.content_dir, name + ".html", PLAYER_PAGE.format(api=api, sco="sco/" + SCO))
            self.write(self.course_dir, name + ".html", COURSE.format(player=self.content_url + name + ".html"))
        # The player that opens the package in a window of its own.
        self.write(self.content_dir, "window.html", PLAYER_PAGE.format(api=SCORM_AGAIN, sco="about:blank"))
        # The API in the course page itself, ORBEL in a frame of another
        # origin below it, which cannot reach it.
        self.write(self.course_dir, "cross.html", PLAYER_PAGE.format(api=SCORM_AGAIN,
                                                                     sco=self.content_url + "sco/" + SCO))

    @staticmethod
    def write(folder, name, text):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as page:
            page.write(text)

    def stop(self):
        self.course.stop()
        self.content.stop()
        shutil.rmtree(self.work, ignore_errors=True)


def calls_of(frames):
    return frames.js("return window.calls", depth=1)


def leave(frames):
    """The pupil leaves: the platform's player drops the package's frame."""
    frames.js("document.getElementById('sco').src = 'about:blank'", depth=1)
    frames.wait("return window.calls.some(c => c.name === 'LMSFinish')", "leaving ends the session (LMSFinish)",
                depth=1)


TIMESPAN = re.compile(r"^\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?$")
CLOCK = re.compile(r"^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$")
LETTERS = dict(zip(CHOICES, "abcd"))


def seconds(span):
    hours, minutes, rest = span.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


def check_calls(calls, what):
    refused = [c for c in calls if c["name"] != "LMSGetValue" and (c["answer"] != "true" or c["error"] != "0")]
    check(not refused, f"{what}: the API accepted every call", refused[:5])
    got = [c for c in calls if c["name"] == "LMSGetValue" and c["error"] != "0"]
    check(not got, f"{what}: every value read was there", got[:5])


def check_interactions(interactions, answers, what):
    check(len(interactions) == len(answers), f"{what}: {len(answers)} interactions",
          f"{len(interactions)}: {interactions}")
    for index, ((series, n, expected, given), record) in enumerate(zip(answers, interactions)):
        wanted = {"id": f"serie{series}-question{n}", "type": "choice", "student_response": LETTERS[given],
                  "result": "correct" if given == expected else "wrong"}
        found = {key: record.get(key) for key in wanted}
        check(found == wanted and record["correct_responses"].get("0", {}).get("pattern") == LETTERS[expected]
              and bool(CLOCK.match(record["time"])) and bool(TIMESPAN.match(record["latency"])),
              f"{what}: interaction {index}: {wanted['id']}, {LETTERS[given]!r} for {LETTERS[expected]!r}, "
              f"{wanted['result']}, its time and latency", record)


def check_committed_at_once(calls, what):
    """Each interaction, each series' score and status, and each other value
    is committed (or the session ended) before another is set."""
    def group(element):
        if element.startswith("cmi.interactions."):
            return ".".join(element.split(".")[:3])
        if element.startswith("cmi.core.score.") or element == "cmi.core.lesson_status":
            return "the score and status"
        return element

    pending = None
    for call in calls:
        if call["name"] == "LMSSetValue":
            if pending and group(call["args"][0]) != pending:
                check(False, f"{what}: {pending} is committed before {call['args'][0]} is set")
                return
            pending = group(call["args"][0])
        elif call["name"] in ("LMSCommit", "LMSFinish"):
            pending = None
    check(pending is None, f"{what}: each interaction, each score and every other value is committed at once "
          "(LMSCommit)", pending)


def interactions_of(cmi):
    return [cmi["interactions"][str(i)] for i in range(len(cmi["interactions"]))]


@contextlib.contextmanager
def in_player(args, page):
    """The package in the platform's player (PLAYER), once the window shows:
    the platform and ORBEL's page in its frames."""
    platform = Platform(args.scorm, args.runtime)
    browser = Browser()
    try:
        browser.open(platform.course.url + page, wait=False)
        frames = Frames(browser, PLAYER)
        frames.wait_for_window()
        yield platform, frames
    finally:
        browser.close()
        platform.stop()


def scorm_series(args):
    with in_player(args, "player.html") as (platform, frames):
        started = time.monotonic()
        calls = calls_of(frames)
        check([c["name"] for c in calls[:1]] == ["LMSInitialize"], "the package starts the session (LMSInitialize)",
              calls[:3])
        check(frames.js("return window.cmi().core.lesson_status", depth=1) == "incomplete",
              "the lesson is incomplete once started")
        check(frames.js("return navigator.serviceWorker.getRegistrations().then(r => r.length)") == 0
              and not [path for path in platform.content.asked if "sw.js" in path],
              "the package registers no service worker, nor asks for one", platform.content.asked)
        # A good series by keyboard, then a worse one by mouse: the best stays.
        first, answers1 = play(frames, "keyboard", lambda n: n == 4)
        calls = calls_of(frames)
        check(frames.js("return window.cmi().core.score.raw", depth=1) == str(first * 10),
              f"after the first series ({first} on 10), the score is {first * 10}")
        check(calls[-1]["name"] == "LMSCommit", "the score is committed at once", calls[-3:])
        second, answers2 = play(frames, "mouse", lambda n: n % 3 == 0)
        require(second < first, "the second series is worse", (first, second))
        leave(frames)
        elapsed = time.monotonic() - started
        cmi = frames.js("return window.cmi()", depth=1)
        calls = calls_of(frames)
        check_calls(calls, "the whole visit")
        core = cmi["core"]
        check(core["score"] == {"raw": str(first * 10), "min": "0", "max": "100"},
              f"the data model keeps the best series: raw {first * 10}, min 0, max 100", core["score"])
        check(core["lesson_status"] == "completed", "the lesson is completed", core["lesson_status"])
        interactions = interactions_of(cmi)
        check_interactions(interactions, [(1, *a) for a in answers1] + [(2, *a) for a in answers2], "the two series")
        check(bool(TIMESPAN.match(core["session_time"])) and 0 < seconds(core["session_time"]) <= elapsed + 60,
              f"the session's time is told ({core['session_time']}, the visit took {elapsed:.0f} s)",
              core["session_time"])
        check_committed_at_once(calls, "the whole visit")
        check(frames.js("return window.API.isTerminated()", depth=1), "the session is ended")
        print(f"     {len(calls)} calls of the API, {sum(c['name'] == 'LMSCommit' for c in calls)} commits")


def scorm_halfway(args):
    with in_player(args, "player.html") as (_, frames):
        _, answers = play(frames, "mouse", lambda n: n == 2, questions=5)
        leave(frames)
        cmi = frames.js("return window.cmi()", depth=1)
        check_calls(calls_of(frames), "a series left halfway")
        check(cmi["core"]["score"]["raw"] == "", "a series left halfway leaves no score", cmi["core"]["score"])
        check(cmi["core"]["lesson_status"] == "incomplete", "the lesson stays incomplete", cmi["core"]["lesson_status"])
        interactions = interactions_of(cmi)
        check_interactions(interactions, [(1, *a) for a in answers], "the questions answered")
        check(bool(TIMESPAN.match(cmi["core"]["session_time"])) and seconds(cmi["core"]["session_time"]) > 0,
              "the session's time is told", cmi["core"]["session_time"])


def scorm_resumed(args):
    with in_player(args, "resumed.html") as (_, frames):
        check(not [c for c in calls_of(frames)
                   if c["name"] == "LMSSetValue" and c["args"][0] == "cmi.core.lesson_status"],
              "a completed attempt taken up again stays completed: the page sets no status at start")
        score, answers = play(frames, "mouse", lambda n: n in (2, 4, 6))
        leave(frames)
        cmi = frames.js("return window.cmi()", depth=1)
        check_calls(calls_of(frames), "an attempt taken up again")
        check(score == 7 and cmi["core"]["score"]["raw"] == "80" and cmi["core"]["lesson_status"] == "completed",
              "a worse series (70) leaves the attempt's best score, 80, and its status", cmi["core"])
        interactions = interactions_of(cmi)
        check([i["id"] for i in interactions[:2]] == ["serie1-question1", "serie2-question1"],
              "the earlier interactions stay", interactions[:2])
        check_interactions(interactions[2:], [(3, *a) for a in answers], "the series of this visit, the third")
        check(cmi["suspend_data"] == "series=3", "the attempt counts three series", cmi["suspend_data"])


def scorm_window(args):
    platform = Platform(args.scorm, args.runtime)
    browser = Browser()
    try:
        browser.open(platform.content_url + "window.html", wait=False)
        driver = browser.driver
        player = driver.current_window_handle
        browser.js("window.open('sco/index.html', 'orbel', 'popup,width=760,height=560')")
        deadline = time.monotonic() + WAIT
        while len(driver.window_handles) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        require(len(driver.window_handles) == 2, "the player opens the package in a window of its own")
        driver.switch_to.window(next(h for h in driver.window_handles if h != player))
        frames = Frames(browser, [])
        frames.wait_for_window()
        _, answers = play(frames, "mouse", lambda n: n in (1, 10))
        driver.close()
        driver.switch_to.window(player)
        deadline = time.monotonic() + WAIT
        while not browser.js("return window.calls.some(c => c.name === 'LMSFinish')") and time.monotonic() < deadline:
            time.sleep(0.05)
        calls = browser.js("return window.calls")
        cmi = browser.js("return window.cmi()")
        require([c["name"] for c in calls[:1] + calls[-1:]] == ["LMSInitialize", "LMSFinish"],
              "the package finds the API in the window that opened it, and ends the session as it closes",
              [c["name"] for c in calls[:2] + calls[-2:]])
        check_calls(calls, "in a window of its own")
        check(cmi["core"]["score"]["raw"] == "80" and cmi["core"]["lesson_status"] == "completed",
              "the series' score, 80, and the lesson completed", cmi["core"])
        interactions = interactions_of(cmi)
        check_interactions(interactions, [(1, *a) for a in answers], "the series")
        check(bool(TIMESPAN.match(cmi["core"]["session_time"])), "the session's time is told",
              cmi["core"]["session_time"])
    finally:
        browser.close()
        platform.stop()


def scorm_refusing(args):
    platform = Platform(args.scorm, args.runtime)
    try:
        for page, path, what in (("refusing", PLAYER, "an API that refuses every call"),
                                 ("throwing", PLAYER, "an API that throws at every call but the first"),
                                 ("cross", ["#sco"], "an API in a frame of another origin")):
            browser = Browser()
            try:
                browser.open(platform.course.url + page + ".html", wait=False)
                frames = Frames(browser, path)
                frames.wait_for_window()
                score, _ = play(frames, "mouse", lambda n: n == 7)
                check(score == 9, f"{what}: a whole series plays, its score said")
                frames.click(NEW_SERIES_CENTRE)
                frames.wait("return window.orbelLog.filter(e => e.type === 'orbel-question').length === 11",
                            f"{what}: a new series starts")
                errors = frames.js("return window.orbelErrors")
                check(not errors, f"{what}: the page reports no error", errors)
                calls = frames.js("return window.calls", depth=len(path) - 1)
                if page == "refusing":
                    check([c["name"] for c in calls] == ["LMSInitialize"],
                          f"{what}: refused at the start, the page asks nothing more", calls[:5])
                elif page == "throwing":
                    names = [c["name"] for c in calls]
                    check(names[:1] == ["LMSInitialize"] and names.count("LMSCommit") >= 10
                          and ["LMSSetValue", "cmi.core.score.raw", "90"] in [[c["name"], *c["args"]] for c in calls],
                          f"{what}: the page goes on telling each answer and the score", names[:12])
                else:
                    check(calls == [], f"{what}: the page cannot reach it, and calls nothing", calls[:5])
            finally:
                browser.close()
    finally:
        platform.stop()


def scorm_manifest(args):
    with zipfile.ZipFile(args.scorm) as archive:
        names = [info.filename for info in archive.infolist() if not info.is_dir()]
        require("imsmanifest.xml" in names, "imsmanifest.xml is at the package's top", names[:10])
        manifest = ElementTree.fromstring(archive.read("imsmanifest.xml"))
        index = archive.read("index.html").decode()
        scorm = archive.read("scorm.js").decode() if "scorm.js" in names else ""
    cp = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
    adlcp = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
    version = args.version
    check(manifest.tag == cp + "manifest" and manifest.get("version") == version,
          f"the manifest is an IMS content package of version {version}", manifest.attrib)
    check(manifest.findtext(f"{cp}metadata/{cp}schema") == "ADL SCORM"
          and manifest.findtext(f"{cp}metadata/{cp}schemaversion") == "1.2", "it says SCORM 1.2")
    organizations = manifest.findall(f"{cp}organizations/{cp}organization")
    titles = [o.findtext(f"{cp}title") for o in organizations]
    check(len(organizations) == 1 and titles[0].startswith(f"ORBEL {version}\u00a0: ") and "angles" in titles[0],
          f"one organization, named in French with the version: {titles}")
    items = manifest.findall(f".//{cp}item")
    resources = manifest.findall(f"{cp}resources/{cp}resource")
    check(len(items) == 1 and len(resources) == 1 and items[0].get("identifierref") == resources[0].get("identifier"),
          "one item, one resource", [r.attrib for r in resources])
    resource = resources[0]
    check(resource.get(adlcp + "scormtype") == "sco" and resource.get("href") == "index.html"
          and resource.get("type") == "webcontent", "the resource is one SCO, launched as index.html", resource.attrib)
    listed = [f.get("href") for f in resource.findall(f"{cp}file")]
    files = sorted(n for n in names if n != "imsmanifest.xml")
    check(sorted(listed) == files and len(set(listed)) == len(listed),
          f"the manifest lists every file of the package ({len(files)}) and nothing else",
          f"not listed: {sorted(set(files) - set(listed))}; listed, not there: {sorted(set(listed) - set(files))}")
    check("sw.js" not in names, "the package holds no service worker", names)
    check('data-service-worker=""' in index and '<script src="scorm.js"></script>' in index and scorm,
          "its page names scorm.js and asks for no service worker")
    for name in ("index.html", "page.js", "loader.js", "orbel.js", "orbel.wasm.gz", "mathalea.js", "licences.txt"):
        check(name in names, f"the package holds {name}")
    # A platform's file server does not compress: the program compressed
    # ahead is enough.
    check("orbel.wasm" not in names, "the package does not hold the program uncompressed too", names)


# MathALÉA's side: the page of a session, which shows an app in a frame and
# takes its messages as MathALÉA's ExternalApp takes them: those of its own
# exercise's number only, the frame's height the app's plus 20 pixels.
MATHALEA = """<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>MathALÉA</title></head>
<body style="margin: 0">
<iframe id="app" style="border: 0; width: 760px; height: 300px"></iframe>
<script>
  window.messages = [];
  const numeroExercice = 2;
  addEventListener('message', (event) => {
    messages.push({ data: event.data, fromApp: event.source === document.getElementById('app').contentWindow,
                    origin: event.origin });
    if (event.data?.numeroExercice !== numeroExercice) return;
    if (event.data?.type === 'height') {
      document.getElementById('app').setAttribute('scrolling', 'no');
      document.getElementById('app').setAttribute('height', event.data.height + 20);
      document.getElementById('app').style.height = (event.data.height + 20) + 'px';
    }
  });
  const query = new URLSearchParams(location.search);
  if (query.get('height'))
    document.getElementById('app').style.height = query.get('height') + 'px';
  if (query.get('width'))
    document.getElementById('app').style.width = query.get('width') + 'px';
  document.getElementById('app').src = query.get('app');
</script>
</body></html>
"""


# MathALÉA's frame as wide as Moodle's at 1024 x 768, and how many times the
# page is loaded in it.
NARROW = 602
NARROW_LOADS = 10


def mathalea_page(platform_dir):
    with open(os.path.join(platform_dir, "mathalea.html"), "w", encoding="utf-8") as page:
        page.write(MATHALEA)


def summary_lines(final_state):
    return re.findall(r"<li>(.*?)</li>", final_state)


def mathalea(args):
    work = tempfile.mkdtemp(prefix="orbel-mathalea.")
    mathalea_page(work)
    parent, site = Site(work), Site(args.site)
    app = site.url.replace("127.0.0.1", "localhost") + "?v=eleve&embed=1&numeroExercice=2&seed=orbel-2027"
    browser = Browser()
    try:
        from urllib.parse import quote
        browser.open(parent.url + "mathalea.html?app=" + quote(app, safe=""), wait=False)
        frames = Frames(browser, ["#app"])
        frames.wait_for_window()
        messages = lambda: browser.js("return window.messages")  # noqa: E731
        heights = [m for m in messages() if m["data"].get("type") == "height"]
        shown = frames.js("return document.getElementById('orbel').getBoundingClientRect().height")
        check(len(heights) >= 1 and heights[0]["data"] == {"type": "height", "height": 480, "numeroExercice": 2},
              "at start, the page tells its height, 480, with its exercise's number", heights)
        check(all(m["fromApp"] and m["origin"] == site.url.replace("127.0.0.1", "localhost").rstrip("/")
                  for m in messages()), "every message comes from the app's frame")
        browser.frames(10)
        check(len([m for m in messages() if m["data"].get("type") == "height"]) == 1 and shown == 480,
              "sized to it, the frame keeps the window whole, and the page says nothing more",
              [messages(), shown])
        check(browser.js("return document.getElementById('app').getBoundingClientRect().height") == 500,
              "the parent's frame is the height plus 20 pixels")
        # When the page's height changes, it tells the new one.
        frames.js("document.getElementById('orbel').style.height = '520px'")
        browser.frames(5)
        time.sleep(0.3)
        heights = [m["data"] for m in messages() if m["data"].get("type") == "height"]
        check(heights[-1:] == [{"type": "height", "height": 520, "numeroExercice": 2}],
              "when the page's height changes, it tells the new one", heights)
        frames.js("document.getElementById('orbel').style.height = ''")
        browser.frames(5)
        time.sleep(0.3)
        for series, wrong in ((1, lambda n: n in (2, 5)), (2, lambda n: n % 2 == 0)):
            score, given = play(frames, "mouse", wrong, start=True)
            scores = [m["data"] for m in messages() if m["data"].get("type") == "mathaleaSendScore"]
            require(len(scores) == series, f"series {series}: one score is posted", scores)
            data = scores[-1]
            check({k: data.get(k) for k in ("type", "score", "numberOfQuestions", "numeroExercice")}
                  == {"type": "mathaleaSendScore", "score": score, "numberOfQuestions": 10, "numeroExercice": 2},
                  f"series {series}: the score, {score} on 10, with the exercise's number", data)
            lines = summary_lines(data.get("finalState", ""))
            wanted = [f"«\u00a0{e}\u00a0»\u00a0: bonne réponse" if e == g
                      else f"«\u00a0{e}\u00a0» attendu, «\u00a0{g}\u00a0» répondu" for _, e, g in given]
            heading = f"<p>ORBEL, couples d’angles\u00a0: {score} sur 10</p><ol>"
            check(lines == wanted and data["finalState"].startswith(heading),
                  f"series {series}: the summary, in French HTML, names the ten questions and answers",
                  data.get("finalState"))
            check(not re.search(r"<(?!/?(p|ol|li)>)", data["finalState"]), f"series {series}: only its own tags")
        kinds = {m["data"].get("type") for m in messages()}
        check(kinds == {"height", "mathaleaSendScore"}, "only heights and scores are posted", kinds)

        # In a frame narrower than the window, the window is as wide as the
        # frame and the page tells the height it then has, at every load: a
        # frame may get its size after the page's scripts ran.
        told = math.ceil(WINDOW_SIZE[1] * NARROW / WINDOW_SIZE[0])
        browser.open(parent.url + f"mathalea.html?width={NARROW}&app=" + quote(app, safe=""), wait=False)
        for n in range(1, NARROW_LOADS + 1):
            if n > 1:
                browser.js("window.messages = []; const old = document.getElementById('app');"
                           "old.replaceWith(old.cloneNode());")
            frames.wait_for_window()
            browser.frames(5)
            time.sleep(0.3)
            heights = [m["data"]["height"] for m in messages() if m["data"].get("type") == "height"]
            shown = frames.js("return Element.prototype.getBoundingClientRect.call("
                              "document.getElementById('orbel')).height")
            if not check(heights[-1:] == [told] and math.ceil(shown) == told,
                         f"load {n}: in a frame {NARROW} pixels wide, the page tells the height of the window "
                         f"as shown, {told}", {"told": heights, "shown": shown}):
                break
        browser.close()

        # Without numeroExercice, or not in a frame: nothing is posted.
        for url, page, what in ((parent.url + "mathalea.html?height=540&app="
                                 + quote(app.replace("numeroExercice=2&", ""), safe=""), ["#app"],
                                 "in a frame, without numeroExercice"),
                                (app, [], "with numeroExercice, not in a frame")):
            browser = Browser()
            if not page:
                browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                            source="window.messages = []; addEventListener('message', e => messages.push(e.data));")
            browser.open(url, wait=False)
            frames = Frames(browser, page)
            frames.wait_for_window()
            play(frames, "mouse", lambda n: False, questions=10)
            browser.frames(5)
            check(browser.js("return window.messages") == [], f"{what}: nothing is posted",
                  browser.js("return window.messages"))
            browser.close()
    finally:
        try:
            browser.close()
        except Exception:  # noqa: BLE001 (closed already)
            pass
        parent.stop()
        site.stop()
        shutil.rmtree(work, ignore_errors=True)


def mathalea_seed(args):
    site = Site(args.site)
    try:
        asked = {}
        for seed in ("classe-5e-b", "classe-5e-b", "classe-5e-c"):
            browser = Browser()
            try:
                browser.open(site.url + "?numeroExercice=0&seed=" + seed, wait=False)
                frames = Frames(browser, [])
                frames.wait_for_window()
                play(frames, "mouse", lambda n: False)
                questions = [e["detail"] for e in frames.log() if e["type"] == "orbel-question"]
                asked.setdefault(seed, []).append(questions)
            finally:
                browser.close()
        first, again = asked["classe-5e-b"]
        check(len(first) == 10 and first == again, "the same seed asks the same ten questions", [first, again])
        check(asked["classe-5e-c"][0] != first, "another seed asks others", asked["classe-5e-c"][0])
        print("     " + "; ".join(f"{q['kind']} {q['point1']}{q['position1']}-{q['point2']}{q['position2']}"
                                  for q in first))
    finally:
        site.stop()


def events(args):
    """The page's events, in the site on its own, against what the window
    says: the figure in words, the owl's verdict and the score."""
    site = Site(args.site)
    browser = Browser()
    try:
        browser.open(site.url)
        frames = Frames(browser, [])
        frames.wait_for_window()
        b = browser
        b.click(NEW_SERIES_CENTRE)
        score = 0
        for n in range(1, 11):
            view = b.wait_for_view(question_state(), f"question {n}")
            kind = pair_of(view)
            log = frames.log()
            check(count(log, "orbel-question") == n, f"question {n}: one event for each question", log[-2:])
            question = last(log, "orbel-question")
            check(question["number"] == n and question["kind"] == kind
                  and question["figure"] in (1, 2, 3, 4) and question["point1"] in "ABCD"
                  and question["point2"] in "ABCD" and question["position1"] in (1, 2, 3, 4)
                  and question["position2"] in (1, 2, 3, 4),
                  f"question {n}: its event says the kind that the figure in words shows, {kind!r}", question)
            wanted = None if n == 5 else CHOICES.index(kind) if n % 3 else (CHOICES.index(kind) + 1) % 4
            if wanted is not None:
                b.click(ANSWER_CENTRES[wanted])
            b.click(CHECK_CENTRE)
            b.wait_for_view(lambda v: v.focus == ("button", "Suite"), f"question {n}: the verdict")
            right = wanted is not None and CHOICES[wanted] == kind
            score += right
            answer = last(frames.log(), "orbel-answer")
            check(answer == {"number": n, "answer": None if wanted is None else CHOICES[wanted], "expected": kind,
                             "right": right},
                  f"question {n}: its answer's event: {None if wanted is None else CHOICES[wanted]!r}, "
                  f"{'right' if right else 'wrong'}", answer)
            b.click(NEXT_CENTRE)
        frames.wait(f"return document.getElementById('orbel-Label2').textContent === {escape_js(score_text(score))}",
                    f"the score, {score} on 10")
        log = frames.log()
        check([e for e in log if e["type"] == "orbel-series-end"] == [{"type": "orbel-series-end",
                                                                         "detail": {"score": score, "questions": 10}}],
              f"the series' end: one event, the score {score} on 10", log[-2:])
        check(frames.js("return window.orbelBubbled") == {"orbel-question": 10, "orbel-answer": 10,
                                                          "orbel-series-end": 1},
              "the events bubble up to the document, from the canvas", frames.js("return window.orbelBubbled"))
    finally:
        browser.close()
        site.stop()


CHECKS = {"events": events, "scorm-manifest": scorm_manifest, "scorm-series": scorm_series,
          "scorm-halfway": scorm_halfway, "scorm-resumed": scorm_resumed, "scorm-window": scorm_window,
          "scorm-refusing": scorm_refusing, "mathalea": mathalea, "mathalea-seed": mathalea_seed}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=list(CHECKS))
    parser.add_argument("--site", help="the site's folder")
    parser.add_argument("--scorm", help="the SCORM package")
    parser.add_argument("--runtime", help="scorm-again's dist/scorm12.js")
    parser.add_argument("--version", help="ORBEL's version")
    args = parser.parse_args()
    return run(CHECKS[args.check], args)


if __name__ == "__main__":
    sys.exit(main())
