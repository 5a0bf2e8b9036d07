#!/usr/bin/python3
"""ORBEL's site as school hosts serve it, in Debian's Chromium: one check.

  check_host.py SITE-FOLDER CHECK

The checks:
  updates      a new version put online reaches a pupil who came before, by
               the second visit, whatever the host says of caching
  copies       two copies side by side on one address each open offline
  compression  a host that compresses sends the program as it is; one that
               does not sends the copy compressed ahead, never the program
               uncompressed; the window plays from both
  messages     the page says what is wrong when its scripts or its program
               cannot load, never "Chargement d'ORBEL…" for ever
  security     a host's Content-Security-Policy that allows only the site's
               own scripts and WebAssembly lets the window play
  keyboard     a click or a tap beside the window leaves the keyboard in it;
               a key held as the keyboard left is up again when it comes back
  frame        in a frame, Tab past the last control and Shift+Tab before the
               first leave the window for the page around it, and come back
  frame-start  loaded again and again in a frame larger than the window, the
               window shows whole at its size each time
  fit          in a frame smaller than the window, the whole window shows,
               scaled down, and clicks and taps land where they should
  names        on an Android phone, nothing that a screen reader cannot name

Exit status: 0 when every check holds, 1 otherwise.
"""

import argparse
import contextlib
import email.utils
import gzip
import http.server
import io
import os
import select
import shutil
import socket
import sys
import tempfile
import threading
import time
import urllib.parse

from PIL import Image, ImageChops

from browser import (ANSWER_CENTRES, CHANGE_WAIT, CHECK_CENTRE, NEW_SERIES_CENTRE, QUESTION_SAID, WINDOW_SIZE,
                     Browser, CheckFailed, check, require, run)
from check_site import answered_state, first_question_right, pair_of, question_state, welcome_state
from figurewords import NotAPair, kind_of_pair
from texts import CHECK, CHOICES, NEXT, RIGHT, WELCOME

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
         ".gz": "application/gzip"}


class Host:
    """A folder served on 127.0.0.1 as a school's host may serve it: with
    Last-Modified as Apache and nginx do, and optionally a Cache-Control,
    compression, other types, other headers, files missing. Keeps what it
    sent: (path, status, bytes)."""

    def __init__(self, folder, cache_control=None, compress=False, types=None, headers=None, missing=()):
        self.folder, self.cache_control, self.compress = folder, cache_control, compress
        self.types, self.headers, self.missing = {**TYPES, **(types or {})}, headers or {}, set(missing)
        self.sent = []
        host = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                host.answer(self)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def answer(self, request):
        path = urllib.parse.unquote(urllib.parse.urlsplit(request.path).path)
        file = os.path.join(self.folder, path.lstrip("/"))
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        name = os.path.relpath(file, self.folder)
        if not os.path.isfile(file) or name in self.missing or name.startswith(".."):
            request.send_response(404)
            request.send_header("Content-Length", "0")
            request.end_headers()
            self.sent.append((path, 404, 0))
            return
        modified = os.path.getmtime(file)
        since = request.headers.get("If-Modified-Since")
        headers = {"Last-Modified": email.utils.formatdate(modified, usegmt=True), **self.headers}
        if self.cache_control:
            headers["Cache-Control"] = self.cache_control
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= int(modified):
            request.send_response(304)
            for key, value in headers.items():
                request.send_header(key, value)
            request.end_headers()
            self.sent.append((path, 304, 0))
            return
        with open(file, "rb") as f:
            body = f.read()
        headers["Content-Type"] = self.types.get(os.path.splitext(file)[1], "application/octet-stream")
        if self.compress and "gzip" in request.headers.get("Accept-Encoding", "") \
                and not file.endswith(".gz") and not headers["Content-Type"].startswith("image/"):
            body = gzip.compress(body, 6)
            headers["Content-Encoding"] = "gzip"
        headers["Content-Length"] = str(len(body))
        request.send_response(200)
        for key, value in headers.items():
            request.send_header(key, value)
        request.end_headers()
        # Uncompressed, the program waits for the page, as a slow line would:
        # a page that takes the copy compressed ahead has stopped it after
        # its headers, however busy the machine.
        if file.endswith(".wasm") and not self.compress:
            request.wfile.flush()
            if stopped(request.connection, 10):
                self.sent.append((path, 200, 0))
                return
        sent = 0
        try:
            for start in range(0, len(body), 65536):
                request.wfile.write(body[start:start + 65536])
                sent += min(65536, len(body) - start)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.sent.append((path, 200, sent))

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def stopped(connection, seconds):
    """Whether the client closes the connection within that many seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        readable, _, _ = select.select([connection], [], [], 0.1)
        if readable:
            try:
                return connection.recv(1, socket.MSG_PEEK) == b""
            except OSError:
                return True
    return False


def copy_of(site, folder, marker=None):
    """A copy of the site; with a marker, another version of it: a page that
    says so, and a service worker that keeps it under another name."""
    shutil.copytree(site, folder)
    if marker:
        page = os.path.join(folder, "index.html")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        with open(page, "w", encoding="utf-8") as f:
            f.write(text.replace('<meta name="generator" content="', f'<meta name="generator" content="{marker} '))
        worker = os.path.join(folder, "sw.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(text.replace("const CACHE = COPY + '", f"const CACHE = COPY + '{marker}-"))
    # The host's files are newer than what the browser may hold.
    later = time.time() + (60 if marker else 0)
    for root, _, files in os.walk(folder):
        for name in files:
            os.utime(os.path.join(root, name), (later, later))
    return folder


def wait_until(b, script, what, timeout=CHANGE_WAIT):
    """Waits until the page's script gives a true value; fails at once with
    what it gave at the end."""
    deadline = time.monotonic() + timeout
    while True:
        value = b.js(script)
        if value or time.monotonic() >= deadline:
            require(value, what, value)
            return value
        time.sleep(0.1)


def worker_ready(b):
    require(b.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then((r) => done(!!r.active), () => done(false));"),
        "the service worker is ready")
    wait_until(b, "return !!navigator.serviceWorker.controller || null", "the service worker controls the page")


def play_a_question(b, what):
    require(b.js("return !!document.getElementById('orbel')"), f"{what}: the page opens",
            b.js("return document.body.innerText.slice(0, 200)"))
    b.wait_for_window()
    b.wait_for_view(welcome_state(WELCOME), f"{what}: the welcome")
    first_question_right(b, what)


def go_offline(b):
    b.cdp("Network.enable")
    b.cdp("Network.clearBrowserCache")
    b.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)


GENERATOR = "return document.querySelector('meta[name=generator]').content"

# What hosts say of caching: nothing (Python's server; Apache and nginx by
# default send Last-Modified only), no-cache, and ten minutes (as GitHub
# Pages).
POLICIES = [None, "no-cache", "max-age=600"]


def updates(site):
    for policy in POLICIES:
        with tempfile.TemporaryDirectory(prefix="orbel-host.") as root:
            live = copy_of(site, os.path.join(root, "live"))
            host = Host(live, cache_control=policy)
            browser = Browser()
            try:
                b = browser
                b.open(host.url)
                worker_ready(b)
                old = b.js(GENERATOR)
                b.reload()
                shutil.rmtree(live)
                copy_of(site, live, marker="v2")
                shown = []
                b.open(host.url)
                shown.append(b.js(GENERATOR))
                # A pupil's next visit comes once the browser has taken the
                # new version in the background.
                b.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => done(), done);")
                kept = b.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1], deadline = Date.now() + 30000;"
                    "(function wait() { navigator.serviceWorker.getRegistration().then((r) => caches.keys()"
                    ".then((names) => { const settled = !r.installing && !r.waiting;"
                    " if (settled && names.some((n) => n.includes(' v2-')) || Date.now() > deadline)"
                    "   done([names, settled]); else setTimeout(wait, 100); })); })();")
                check(any(" v2-" in name for name in kept[0]) and kept[1],
                      f"Cache-Control {policy}: the browser takes in the new version", kept)
                b.open(host.url)
                shown.append(b.js(GENERATOR))
                check(shown[-1].startswith("v2 "),
                      f"Cache-Control {policy}: the new version shows by the second visit after it is online",
                      f"before: {old!r}, then {shown!r}")
                b.reload()
                check(b.js(GENERATOR).startswith("v2 "), f"Cache-Control {policy}: and stays", b.js(GENERATOR))
            finally:
                browser.close()
                host.stop()


def copies(site):
    with tempfile.TemporaryDirectory(prefix="orbel-host.") as root:
        copy_of(site, os.path.join(root, "a"))
        copy_of(site, os.path.join(root, "b"), marker="b")
        host = Host(root)
        browser = Browser()
        try:
            b = browser
            for folder in ("a", "b"):
                b.open(host.url + folder + "/")
                worker_ready(b)
            b.open(host.url + "a/")
            worker_ready(b)
            host.stop()
            go_offline(b)
            for folder in ("b", "a"):
                b.open(host.url + folder + "/", wait=False)
                play_a_question(b, f"offline, the copy in /{folder}/")
        finally:
            browser.close()


def compression(site):
    for compress in (True, False):
        what = "a host that compresses" if compress else "a host that does not compress"
        host = Host(site, compress=compress)
        browser = Browser()
        try:
            b = browser
            b.open(host.url)
            play_a_question(b, what)
            worker_ready(b)
            sent = {}
            for path, status, size in host.sent:
                if status == 200:
                    sent[path] = sent.get(path, 0) + size
            wasm = os.path.getsize(os.path.join(site, "orbel.wasm"))
            packed = os.path.getsize(os.path.join(site, "orbel.wasm.gz"))
            total = sum(sent.values())
            if compress:
                check("/orbel.wasm.gz" not in sent, f"{what}: the copy compressed ahead is not fetched", sent)
            check(total < wasm, f"{what}: the first visit, offline copies included, sends less than the "
                                f"program uncompressed ({wasm} bytes; the compressed copy is {packed})", sent)
        finally:
            browser.close()
            host.stop()


STUCK = "return (e => e && getComputedStyle(e).visibility === 'visible' ? e.innerText : '')" \
        "(document.getElementById('stuck'))"
STATUS = "return (e => e.hidden ? '' : e.textContent)(document.getElementById('status'))"

# (what goes wrong, how the host serves the site, what the page says)
FAULTS = [
    ("the page's script missing", dict(missing={"page.js"}), STUCK, "ORBEL ne démarre pas"),
    ("the scripts served as text under nosniff", dict(types={".js": "text/plain"},
                                                      headers={"X-Content-Type-Options": "nosniff"}),
     STUCK, "ORBEL ne démarre pas"),
    ("the program missing", dict(missing={"orbel.wasm", "orbel.wasm.gz"}), STATUS, "ORBEL n’a pas pu démarrer"),
    ("the program's runtime missing", dict(missing={"orbel.js"}), STATUS, "ORBEL n’a pas pu démarrer"),
]


def messages(site):
    for what, serving, script, said in FAULTS:
        host = Host(site, **serving)
        browser = Browser()
        try:
            b = browser
            b.open(host.url, wait=False)
            text = wait_until(b, script, f"{what}: the page explains", timeout=30)
            check(said in text, f"{what}: the page says {said!r}", text)
            if script == STUCK:
                check("service informatique" in text, f"{what}: and what IT must check", text)
        finally:
            browser.close()
            host.stop()


def security(site):
    policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'"
    host = Host(site, headers={"Content-Security-Policy": policy})
    browser = Browser()
    try:
        b = browser
        b.open(host.url)
        play_a_question(b, f"under {policy}")
        worker_ready(b)
    finally:
        browser.close()
        host.stop()


BESIDE = (-40, 240)  # left of the window, in its pixels


def keyboard(site):
    host = Host(site)
    browser = Browser()
    try:
        b = browser
        b.open(host.url)
        b.wait_for_view(welcome_state(WELCOME), "the welcome")
        for hand in ("click", "tap"):
            getattr(b, hand)(BESIDE)
            check(b.keyboard_on_canvas(), f"after a {hand} beside the window, the keyboard is in it",
                  b.js("return document.activeElement.outerHTML.slice(0, 80)"))
        b.press("Enter")
        b.wait_for_view(question_state(), "Enter after a click and a tap beside the window: a question")
        b.reload()
        b.wait_for_view(welcome_state(WELCOME), "again, the welcome")
        # Enter goes down on the canvas, starting a series, and up on another
        # element.
        b.key_event("Enter", "keyDown")
        view = b.wait_for_view(question_state(), "Enter down: a question")
        b.js("const other = document.createElement('button'); other.id = 'other'; other.textContent = 'autre';"
             "document.body.appendChild(other); other.focus();")
        b.key_event("Enter", "keyUp")
        b.js("document.getElementById('other').remove(); document.getElementById('orbel').focus();")
        kind = pair_of(view)
        b.click(ANSWER_CENTRES[CHOICES.index(kind)])
        b.press("Tab")
        b.wait_for_view(lambda v: v.focus == ("button", CHECK), f"{CHECK!r} has the focus")
        b.press("Enter")
        b.wait_for_view(answered_state(kind, RIGHT), f"Enter up away from the window, then Enter on {CHECK!r}: "
                                                     "the verdict")
    finally:
        browser.close()
        host.stop()


FRAMING = """<!doctype html><html lang="fr"><title>Une page de l’ENT</title>
<button id="before">avant</button>
<iframe id="exercise" src="{src}" width="{width}" height="{height}" title="ORBEL"></iframe>
<button id="after">après</button>"""


# The focused control's name, as the page gives it to a screen reader (a
# frame of another origin is not in the top page's accessibility tree).
FOCUS = ("const canvas = document.getElementById('orbel');"
         "const focus = document.getElementById(canvas.getAttribute('aria-activedescendant'));"
         "return focus && focus.getAttribute('aria-label')")


def frame_place(b):
    """Where the frame's page begins on the top page, whose pixels the
    browser's input takes."""
    return b.js("const f = document.getElementById('exercise'), r = f.getBoundingClientRect();"
                "return [r.left + f.clientLeft, r.top + f.clientTop];")


def wait_for_focus(b, name, what):
    """Waits for the focus on the control of that name; fails at once with
    where it is."""
    deadline = time.monotonic() + CHANGE_WAIT
    while (focus := b.js(FOCUS)) != name and time.monotonic() < deadline:
        time.sleep(0.1)
    require(focus == name, what, {"focus": focus, "keyboard on": b.js("return document.activeElement.id"),
                                  "frame's keyboard": b.js("return document.hasFocus()")})


def framing_page(folder, src, width=720, height=500):
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(FRAMING.format(src=src, width=width, height=height))


@contextlib.contextmanager
def framed(site):
    """A school's page with the site in a frame, from another origin, as an
    ENT shows it: the browser, and the page's host."""
    with tempfile.TemporaryDirectory(prefix="orbel-ent.") as root:
        exercise = Host(site)
        framing_page(root, exercise.url.replace("127.0.0.1", "localhost"))
        ent = Host(root)
        browser = Browser()
        try:
            yield browser, ent
        finally:
            browser.close()
            ent.stop()
            exercise.stop()


def frame(site):
    with framed(site) as (b, ent):
        b.open(ent.url, wait=False)
        b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
        b.wait_for_window()
        told = b.js(DESCRIBED + "return described(document.getElementById('orbel'));")
        check("Tabulation" in told, "in a frame, the window tells a screen reader how to leave it", told)
        b.driver.switch_to.default_content()
        # The parent page's own Tab: from the button before into the window.
        b.js("document.getElementById('before').focus()")
        b.press("Tab")
        wait_until(b, f"return document.activeElement.id === 'exercise' || null",
                   "Tab from the page goes into the frame")
        b.press("Tab")
        wait_until(b, f"return document.activeElement.id === 'after' || null",
                   "Tab past the window's one control leaves the frame for the page's next element")
        b.press("Tab", shift=True)
        b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
        check(b.keyboard_on_canvas(), "Shift+Tab comes back into the window")
        b.press("Enter")
        wait_until(b, f"return !!document.querySelector('[aria-label=\"{CHECK}\"]') || null",
                   "in a frame: Enter starts a series")
        # Two tab stops, the answer clicked and the button after it: Tab
        # goes from one to the other, then leaves; Shift+Tab comes back
        # to the last, goes to the first, then leaves.
        x, y = b.page_point(ANSWER_CENTRES[1])
        b.driver.switch_to.default_content()
        left, top = frame_place(b)
        b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
        click(b, (left + x, top + y))
        for key, name in (("Tab", CHECK), ("Tab", None), ("Shift+Tab", CHOICES[1]), ("Shift+Tab", None)):
            b.press("Tab", shift=key == "Shift+Tab")
            if name:
                wait_for_focus(b, name, f"{key} goes to {name!r}")
                check(b.keyboard_on_canvas(), f"{key} between the window's controls stays in it")
                continue
            b.driver.switch_to.default_content()
            went = "after" if key == "Tab" else "before"
            wait_until(b, f"return document.activeElement.id === '{went}' || null",
                       f"{key} past the window's {'last' if went == 'after' else 'first'} control leaves the "
                       "frame for the page around it")
            if went == "after":
                b.press("Tab", shift=True)
            b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
            if went == "after":
                check(b.keyboard_on_canvas(), "Shift+Tab from the page comes back into the window")


# Loads of the exercise in its frame, in turn in a frame larger than the
# window and in Moodle's at 1024 x 768: a frame may run the page's scripts
# before it has its size.
FRAME_LOADS = 20
LOADED_FRAMES = [(720, 500), (602, 560)]


def frame_start(site):
    """Each time a school's page shows the exercise in a frame, the window
    shows whole: at its own size in the middle of a larger frame, scaled
    down to the width of a narrower one."""
    with framed(site) as (b, ent):
        b.open(ent.url, wait=False)
        for n in range(1, FRAME_LOADS + 1):
            width, height = LOADED_FRAMES[n % 2]
            b.driver.switch_to.default_content()
            b.js("const old = document.getElementById('exercise'), frame = old.cloneNode();"
                 "frame.width = arguments[0]; frame.height = arguments[1]; old.replaceWith(frame);", width, height)
            b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
            b.wait_for_window()
            shown = b.js(SHOWN)
            scale = min(1, width / WINDOW_SIZE[0], height / WINDOW_SIZE[1])
            expected = [(width - WINDOW_SIZE[0] * scale) / 2, (height - WINDOW_SIZE[1] * scale) / 2,
                        WINDOW_SIZE[0] * scale, WINDOW_SIZE[1] * scale]
            got = [shown["left"], shown["top"], shown["width"], shown["height"]]
            if not check(all(abs(a - e) <= 0.5 for a, e in zip(got, expected)),
                         f"load {n}: in a frame of {width} x {height}, the window shows whole, "
                         f"{expected[2]:.0f} x {expected[3]:.0f}, in its middle", shown):
                break


# Frames narrower than the window: Moodle's player at 1024 x 768 with the
# course index open, and at 1280 x 800 with the activity's defaults; a
# school page's column; a phone. (width, height, by touch)
FRAMES = [(602, 560, False), (639, 560, False), (400, 420, True), (320, 400, True)]
FIT_WAIT = 5

# The canvas as the frame shows it, in the frame's pixels, and the canvas's
# own pixels.
SHOWN = ("const r = Element.prototype.getBoundingClientRect.call(document.getElementById('orbel'));"
         "return {left: r.left, top: r.top, width: r.width, height: r.height, inner: [innerWidth, innerHeight],"
         "        backing: document.getElementById('orbel').width, ratio: devicePixelRatio};")
# What the page says with an element: its description, as the page gives it.
DESCRIBED = ("const described = (e) => !e ? '' : e.getAttribute('aria-description') || "
             "(e.getAttribute('aria-describedby') || '').split(' ').map((id) => document.getElementById(id))"
             ".filter((d) => d).map((d) => d.textContent).join(' ');")
# The figure in words, said with the window's element.
SAID = DESCRIBED + "return described(document.querySelector('[role=group][aria-roledescription=\"fenêtre\"]'));"

def fit(site, pictures):
    """In a frame smaller than the window, the whole window shows, scaled
    down as the desktop's picture would be, and clicks and taps land on the
    controls under them, as the frame's size changes too."""
    # The desktop's picture is of the client area, 4 pixels narrower and
    # shorter than the canvas, which shows the window's background beyond.
    desktop = Image.open(os.path.join(pictures, "welcome.png")).convert("RGB")
    welcome = Image.new("RGB", WINDOW_SIZE, desktop.getpixel((0, 0)))
    welcome.paste(desktop, (0, 0))
    with framed(site) as (b, ent):
        b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.open(ent.url, wait=False)
        inside = lambda: b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))
        outside = b.driver.switch_to.default_content
        inside()
        b.wait_for_window()
        for width, height, touch in FRAMES:
            what = f"a frame of {width} x {height}"
            outside()
            b.js(f"const f = document.getElementById('exercise'); f.width = {width}; f.height = {height};")
            frame = frame_place(b)
            inside()
            deadline = time.monotonic() + FIT_WAIT
            while True:
                shown = b.js(SHOWN)
                whole = (shown["left"] >= -0.5 and shown["top"] >= -0.5
                         and shown["left"] + shown["width"] <= shown["inner"][0] + 0.5
                         and shown["top"] + shown["height"] <= shown["inner"][1] + 0.5)
                if whole and shown["inner"][0] == width or time.monotonic() > deadline:
                    break
                b.frames(1)
            check(whole and abs(shown["width"] - width) <= 1, f"{what}: the whole window shows, as wide as "
                  "the frame", shown)
            check(shown["backing"] >= shown["width"] * shown["ratio"], f"{what}: the canvas has at least a pixel "
                  "for each pixel of the screen", shown)
            scale = shown["width"] / WINDOW_SIZE[0]

            def at(point):
                return (frame[0] + shown["left"] + point[0] * scale, frame[1] + shown["top"] + point[1] * scale)

            # What the pupil sees: the desktop's picture, scaled down.
            outside()
            b.js("document.getElementById('before').focus()")
            inside()
            expected = welcome.resize((round(shown["width"]), round(shown["height"])), Image.BOX)
            deadline = time.monotonic() + FIT_WAIT
            while True:
                b.frames(2)
                outside()
                picture = Image.open(io.BytesIO(b.driver.get_screenshot_as_png())).convert("RGB")
                inside()
                left, top = round(frame[0] + shown["left"]), round(frame[1] + shown["top"])
                picture = picture.crop((left, top, left + expected.size[0], top + expected.size[1]))
                distance = ImageChops.difference(picture, expected).convert("L")
                mean = sum(distance.getdata()) / (expected.size[0] * expected.size[1])
                if mean < 6 or time.monotonic() > deadline:
                    break
            saved = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"web-frame-{width}.png")
            picture.save(saved)
            check(mean < 6, f"{what}: the window shows as the desktop's welcome.png scaled down "
                  f"(a mean difference of {mean:.1f} levels in 255)", saved)

            hand = "tap" if touch else "click"
            press = (lambda p: tap(b, at(p))) if touch else (lambda p: click(b, at(p)))
            press(NEW_SERIES_CENTRE)
            said = wait_until(b, SAID, f"{what}: a {hand} on 'Nouvelle série' starts a series")
            try:
                kind = kind_of_pair(QUESTION_SAID, said)
            except NotAPair as error:
                raise CheckFailed(f"{what}: {error}") from None
            press(ANSWER_CENTRES[CHOICES.index(kind)])
            press(CHECK_CENTRE)
            wait_until(b, FOCUS + f" === {NEXT!r} || null", f"{what}: a {hand} on the answer, then on {CHECK!r}: "
                       "the verdict")
            verdict = b.js(DESCRIBED + f"return described(document.querySelector('[aria-label=\"{NEXT}\"]'));")
            check(RIGHT in verdict, f"{what}: the right answer is right", verdict)
            outside()
            b.js("const f = document.getElementById('exercise'); f.src = f.src;")
            time.sleep(0.5)
            inside()
            b.wait_for_window()


def click(b, point):
    x, y = point
    b.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        b.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1, clickCount=1)


def tap(b, point):
    x, y = point
    b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    time.sleep(0.05)
    b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


ANDROID = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 "
           "Mobile Safari/537.36")


def names(site):
    """On an Android phone too, the page holds nothing that a screen reader
    cannot name: Qt's hidden text field stays out of its way."""
    host = Host(site)
    browser = Browser(mobile=(360, 640, 3))
    try:
        b = browser
        b.cdp("Emulation.setUserAgentOverride", userAgent=ANDROID, platform="Linux armv8l")
        b.open(host.url)
        b.wait_for_view(welcome_state(WELCOME), "on an Android phone: the welcome")
        fields = b.js("return [...document.querySelectorAll('input, textarea, [contenteditable]')]"
                      ".map((e) => e.outerHTML.slice(0, 120))")
        print(f"     the page's fields: {fields}")
        nodes = b.cdp("Accessibility.getFullAXTree")["nodes"]
        unnamed = [(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in nodes
                   if not n.get("ignored") and n.get("role", {}).get("value") in ("textbox", "searchbox", "combobox")]
        check(not unnamed, "on an Android phone: no text field in what a screen reader finds", unnamed)
    finally:
        browser.close()
        host.stop()


CHECKS = {"updates": updates, "copies": copies, "compression": compression, "messages": messages,
          "security": security, "keyboard": keyboard, "frame": frame,
          "frame-start": frame_start, "fit": fit,
          "names": names}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the site's folder")
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--pictures", help="the desktop's pictures of the window")
    args = parser.parse_args()
    if args.check == "fit":
        return run(fit, os.path.abspath(args.site), args.pictures)
    return run(CHECKS[args.check], os.path.abspath(args.site))


if __name__ == "__main__":
    sys.exit(main())
