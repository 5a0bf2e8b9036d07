"""ORBEL's site in a browser, as a pupil meets it: served on 127.0.0.1,
opened in the browser, driven with the events of a real mouse, keyboard and
touch screen, and read back through what the browser gives screen readers
and its screenshots.

Browser is what every check uses, whatever the engine: start(engine) gives
one. Debian's Chromium is driven through its devtools protocol, its tree read
there; Firefox ESR (firefox.py) and WebKitGTK (webkit.py) run on a display
of the test's own (run-display), their trees read over AT-SPI as a screen
reader reads them (atspiview.py)."""

import base64
import functools
import http.server
import io
import os
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from figurewords import question_pattern  # noqa: E402
from texts import QUESTION  # noqa: E402

START_WAIT = 60.0   # seconds for the page to show the window, on a busy machine
CHANGE_WAIT = 10.0  # seconds for the page to follow an input

# The window's design: the client area, and where the controls lie in it.
WINDOW_SIZE = (696, 480)
ANSWER_CENTRES = [(516, 108), (516, 132), (516, 156), (516, 180)]
NEW_SERIES_CENTRE = (512, 32)
CHECK_CENTRE = (520, 224)
NEXT_CENTRE = (480, 412)

# The question as the page says it with the window: the figure in words, then
# the question line.
QUESTION_SAID = question_pattern(QUESTION)


class CheckFailed(Exception):
    pass


failures = []


def check(condition, what, found=None):
    """Records one check; what was found is printed when it fails."""
    print(("ok   " if condition else "FAIL ") + what
          + ("" if condition or found is None else f"\n     found: {found}"), flush=True)
    if not condition:
        failures.append(what)
    return condition


def require(condition, what, found=None):
    """A check without which the following ones make no sense."""
    if not check(condition, what, found):
        raise CheckFailed(what)


# What the tests' server adds at the top of the page, before anything of its
# own runs: a list of what went wrong in the page (an error nothing caught, a
# rejection nothing handled), and, with "?orbel-seed=N" in the address, a
# clock that stands still N milliseconds after midnight, where the program
# takes its seed from. The same in every engine; kept by the service worker
# with the page.
WATCH = b"""<script>
(function () {
    const problems = window.orbelProblems = [];
    addEventListener('error', (event) => problems.push('error: ' + event.message));
    addEventListener('unhandledrejection', (event) => problems.push(
        'unhandled rejection: ' + (event.reason && event.reason.stack || event.reason)));
    const seed = /[?&]orbel-seed=(\\d+)/.exec(location.search);
    if (seed)
        Date.now = () => Date.UTC(2026, 0, 5) + Number(seed[1]);
})();
</script>
"""


class Site:
    """The site's folder, served on 127.0.0.1 as a static host serves it,
    until stopped, as when the network goes; the page with WATCH."""

    def __init__(self, folder):
        self.folder = folder
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    # The page stops a download that it does not want (the program
    # uncompressed, from a host that does not compress).
    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_head(self):
        path = self.path.split("?", 1)[0]
        if path not in ("/", "/index.html"):
            return super().send_head()
        with open(os.path.join(self.directory, "index.html"), "rb") as f:
            page = f.read()
        page = page.replace(b"<head>\n", b"<head>\n" + WATCH, 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        return io.BytesIO(page)


class View:
    """The window as the page gives it to assistive technology: its name and
    the description said with it (those of the window's own element), whether
    the keyboard is in the window (the canvas has it), the focused control
    (the canvas's active descendant, None for the window's element), and the
    controls shown, in the window's order, each as (role, name, description,
    checked)."""

    def __init__(self, name, description, focused, focus, controls):
        self.name, self.description, self.focused = name, description, focused
        self.focus, self.controls = focus, controls

    def __repr__(self):
        return (f"window {self.name!r} ({self.description!r}), focus {self.focus!r}, "
                f"controls {self.controls!r}")


def ax_value(node, key):
    value = node.get(key)
    return value.get("value") if value else None


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"]
    return None


ENGINES = ("chromium", "firefox", "webkit")


def engine_class(engine):
    if engine == "chromium":
        return Chromium
    if engine == "firefox":
        from firefox import Firefox
        return Firefox
    if engine == "webkit":
        from webkit import WebKit
        return WebKit
    raise ValueError(f"no engine {engine!r}")


class Browser:
    """What the checks do with a browser, whatever its engine: Browser(...)
    starts one of the engine chosen (Browser.chosen), on a new profile, with
    mobile=(width, height, device pixel ratio) as a phone where the engine
    can be one. An engine gives go(), refresh(), js(), js_async(), view(),
    the pupil's hands (click, tap, press, hold), window_picture(),
    go_offline() and close()."""

    chosen = "chromium"
    engine = None
    touch = True    # the engine's driver has a touch screen

    def __new__(cls, *args, **kwargs):
        return super().__new__(engine_class(Browser.chosen) if cls is Browser else cls)

    def open(self, url, seed=None, wait=True):
        """Opens the page and, unless told not to, waits for the window. With
        a seed, the clock stands still at that many milliseconds after
        midnight (WATCH): the series is the same at every start."""
        if seed is not None:
            url += ("&" if "?" in url else "?") + f"orbel-seed={seed}"
        self.go(url)
        if wait:
            self.wait_for_window()

    def reload(self):
        self.refresh()
        self.wait_for_window()

    def wait_for_window(self):
        deadline = time.monotonic() + START_WAIT
        while time.monotonic() < deadline:
            try:
                if self.js("const b = document.getElementById('orbel-Button1');"
                           "return !!b && document.getElementById('status').hidden;"):
                    self.frames(2)
                    return
            except Exception:  # noqa: BLE001 (a page on its way answers nothing yet)
                pass
            time.sleep(0.1)
        status = self.js("const s = document.getElementById('status'); return s && s.textContent")
        raise CheckFailed(f"the window did not show within {START_WAIT:.0f} s: {status!r} {self.problems()!r}")

    def frames(self, count):
        """Waits for the browser to draw some frames."""
        self.js_async("const done = arguments[arguments.length - 1]; let n = arguments[0];"
                      "const next = () => (--n > 0 ? requestAnimationFrame(next) : done());"
                      "requestAnimationFrame(next);", count)

    def problems(self):
        """What went wrong in the page so far (WATCH)."""
        return self.js("return window.orbelProblems || null")

    def wait_for_view(self, predicate, what):
        """Waits until the page's tree fits, and returns it."""
        deadline = time.monotonic() + CHANGE_WAIT
        while True:
            view = self.view()
            if predicate(view) or time.monotonic() >= deadline:
                check(predicate(view), what, view)
                return view
            time.sleep(0.05)

    def keyboard_on_canvas(self):
        return self.js("return document.activeElement === document.getElementById('orbel')")

    def page_point(self, point):
        """A point of the window, in its own pixels, on the page."""
        rect = self.js("const r = document.getElementById('orbel').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")
        return (rect[0] + point[0] * rect[2] / WINDOW_SIZE[0], rect[1] + point[1] * rect[3] / WINDOW_SIZE[1])

    def canvas_rect(self):
        """The canvas on the whole page: left, top, width, height."""
        return self.js("const r = document.getElementById('orbel').getBoundingClientRect();"
                       "return [r.left + scrollX, r.top + scrollY, r.width, r.height];")


class Selenium(Browser):
    """An engine driven through Selenium's WebDriver, self.driver."""

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def go(self, url):
        self.driver.get(url)

    def refresh(self):
        self.driver.refresh()


class Chromium(Selenium):
    """Debian's Chromium, headless, driven through its devtools protocol."""

    engine = "chromium"

    def __init__(self, headless=True, mobile=None, extra_args=()):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        self.profile = tempfile.TemporaryDirectory(prefix="orbel-chromium.")
        # WebGL from SwiftShader; nothing that would reach out to the network.
        for arg in ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--disable-quic", "--no-first-run", "--no-default-browser-check",
                    "--disable-features=Translate,MediaRouter,OptimizationHints",
                    f"--user-data-dir={self.profile.name}", "--window-size=1000,700",
                    *(["--headless=new"] if headless else []), *extra_args]:
            options.add_argument(arg)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Emulation.setTimezoneOverride", timezoneId="UTC")
        if mobile:
            width, height, ratio = mobile
            self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=ratio, mobile=True)
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        else:
            self.cdp("Emulation.setDeviceMetricsOverride", width=1000, height=700,
                     deviceScaleFactor=1, mobile=False)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.profile.cleanup()

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def go_offline(self, empty_cache=False):
        """The network gone; with empty_cache, the browser's own cache
        too, as when it has expired."""
        self.cdp("Network.enable")
        if empty_cache:
            self.cdp("Network.clearBrowserCache")
        self.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)

    # What a screen reader finds.

    def view(self):
        nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}
        # The canvas is the application; the window's element is a group in it.
        apps = [n for n in nodes if not n.get("ignored") and ax_value(n, "role") == "application"]
        if len(apps) != 1:
            raise CheckFailed(f"one application in the page's tree, found {len(apps)}")
        app = apps[0]
        controls, windows = [], []

        def walk(node):
            for child_id in node.get("childIds", []):
                child = by_id.get(child_id)
                if not child:
                    continue
                role = ax_value(child, "role")
                if not child.get("ignored") and role == "group":
                    windows.append(child)
                elif not child.get("ignored") and role in ("button", "radio", "image", "img", "StaticText"):
                    checked = ax_property(child, "checked")
                    controls.append(("img" if role == "image" else role, ax_value(child, "name"),
                                     ax_value(child, "description") or "",
                                     None if checked is None else checked.get("value") == "true"))
                    child["orbel"] = controls[-1][:2]
                else:
                    walk(child)
        walk(app)
        # The page keeps an element that went for two frames: till then, no
        # state fits.
        if len(windows) != 1:
            return View(None, None, False, ("?", f"{len(windows)} elements for the window"), controls)
        window = windows[0]
        focus = ("?", None)
        related = ax_property(app, "activedescendant")
        if related and related.get("relatedNodes"):
            dom = related["relatedNodes"][0].get("backendDOMNodeId")
            node = next((n for n in nodes if n.get("backendDOMNodeId") == dom and not n.get("ignored")), None)
            focus = None if node is window else node.get("orbel", ("?", ax_value(node, "name"))) if node else focus
        focused = ax_property(app, "focused")
        return View(ax_value(window, "name"), ax_value(window, "description") or "",
                    bool(focused and focused.get("value")), focus, controls)

    # The pupil's hands: positions are in the window's own pixels.

    def click(self, point):
        x, y = self.page_point(point)
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1, clickCount=1)

    def tap(self, point):
        x, y = self.page_point(point)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(0.05)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    KEYS = {
        "Tab": ("Tab", 9, ""), "Enter": ("Enter", 13, "\r"), "Space": (" ", 32, " "),
        "ArrowUp": ("ArrowUp", 38, ""), "ArrowDown": ("ArrowDown", 40, ""),
        "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowRight": ("ArrowRight", 39, ""), "Escape": ("Escape", 27, ""),
        "NumpadEnter": ("Enter", 13, "\r"),
    }

    def key_event(self, name, kind, repeat=False, shift=False):
        key, code, text = self.KEYS[name]
        params = dict(type=kind, key=key, code=name if name not in ("Space",) else "Space",
                      windowsVirtualKeyCode=code, nativeVirtualKeyCode=code, autoRepeat=repeat,
                      modifiers=8 if shift else 0)
        if name == "NumpadEnter":
            params["location"] = 3
        if kind == "keyDown" and text:
            params["text"] = text
            params["unmodifiedText"] = text
        elif kind == "keyDown":
            params["type"] = "rawKeyDown"
        self.cdp("Input.dispatchKeyEvent", **params)

    def press(self, name, shift=False):
        self.key_event(name, "keyDown", shift=shift)
        self.key_event(name, "keyUp", shift=shift)

    def hold(self, name, repeats=20, interval=0.04):
        """A key held down: its press, the keyboard's repeats after its delay,
        then its release, as the browser delivers them."""
        self.key_event(name, "keyDown")
        time.sleep(0.5)
        for _ in range(repeats):
            self.key_event(name, "keyDown", repeat=True)
            time.sleep(interval)
        self.key_event(name, "keyUp")

    # What the pupil sees.

    def window_picture(self):
        """The canvas, in device pixels, as the screen shows it."""
        rect = self.canvas_rect()
        shot = self.cdp("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                        clip=dict(x=rect[0], y=rect[1], width=rect[2], height=rect[3], scale=1))
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


def run(check_function, *args):
    """Runs one check to its end; exit status 0 when every check held."""
    started = time.monotonic()
    try:
        check_function(*args)
    except CheckFailed as error:
        failures.append(str(error))
        print(f"FAIL {error}")
    except Exception as error:  # noqa: BLE001 (a crash of the check is a failure to report)
        failures.append(repr(error))
        print(f"FAIL the check ran to its end: {type(error).__name__}: {error}")
    if failures:
        print(f"{len(failures)} check(s) failed: " + "; ".join(failures))
        return 1
    print(f"all checks passed in {time.monotonic() - started:.1f} s")
    return 0

