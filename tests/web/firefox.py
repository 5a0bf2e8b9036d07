"""Firefox ESR on the site, driven by puppeteer-core over WebDriver BiDi
(firefox.js, in node), on the test's display (run-display), its tree read
over AT-SPI. Firefox headless has no WebGL here: it shows its window."""

import base64
import io
import json
import os
import subprocess
import time

from PIL import Image

from atspiview import AtspiPage
from browser import Browser, CheckFailed

HERE = os.path.dirname(os.path.abspath(__file__))
CALL_WAIT = 120.0  # seconds for one request to Firefox

# The keys as WebDriver names them: Enter is the main keyboard's, \uE007 the
# keypad's.
KEYS = {"Tab": "Tab", "Enter": "\ue006", "NumpadEnter": "\ue007", "Space": " ", "ArrowUp": "ArrowUp",
        "ArrowDown": "ArrowDown", "ArrowLeft": "ArrowLeft", "ArrowRight": "ArrowRight", "Escape": "Escape"}


class Firefox(Browser):
    engine = "firefox"

    def __init__(self, mobile=None, **_):
        modules = os.environ.get("ORBEL_NODE_MODULES")
        if not modules or not os.path.isdir(os.path.join(modules, "puppeteer-core")):
            raise CheckFailed(f"puppeteer-core in ORBEL_NODE_MODULES ({modules!r}): "
                              "the build installs it from tests/web/package-lock.json")
        env = dict(os.environ, NODE_PATH=modules, GNOME_ACCESSIBILITY="1", TZ="UTC")
        self.bridge = subprocess.Popen(["node", os.path.join(HERE, "firefox.js")], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, env=env)
        self.calls = 0
        width, height, ratio = mobile or (1000, 700, 1)
        self.call("""
            state.browser = await puppeteer.launch({
                browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
                args: ['--width=1100', '--height=900'],
                defaultViewport: {width: args.width, height: args.height, deviceScaleFactor: args.ratio,
                                  hasTouch: args.mobile, isMobile: args.mobile},
                extraPrefsFirefox: {'app.update.auto': false, 'browser.translations.enable': false,
                                    'intl.accept_languages': 'fr-FR, fr'},
            });
            state.page = (await state.browser.pages())[0];""",
                  width=width, height=height, ratio=ratio, mobile=bool(mobile))
        self.tree = AtspiPage("firefox")

    def call(self, code, **args):
        self.calls += 1
        self.bridge.stdin.write(json.dumps({"id": self.calls, "code": code, "args": args}) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise CheckFailed(f"Firefox's driver ended (status {self.bridge.wait(5)})")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer["result"]

    def close(self):
        try:
            self.bridge.stdin.close()
            self.bridge.wait(30)
        except subprocess.TimeoutExpired:
            self.bridge.kill()
            self.bridge.wait()

    def js(self, script, *args):
        return self.call("return await state.page.evaluate((body, values) => new Function(body)(...values), "
                         "args.script, args.values);", script=script, values=list(args))

    def js_async(self, script, *args):
        return self.call("return await state.page.evaluate((body, values) => new Promise("
                         "(done) => new Function(body)(...values, done)), args.script, args.values);",
                         script=script, values=list(args))

    def go(self, url):
        self.call("await state.page.goto(args.url);", url=url)

    def refresh(self):
        self.call("await state.page.reload();")

    def go_offline(self, empty_cache=False):
        # Firefox's driver cannot empty the cache without bypassing the
        # service worker too, as a forced reload does: Chromium proves it.
        self.call("await state.page.setOfflineMode(true);")

    def view(self):
        return self.tree.view()

    # The pupil's hands.

    def click(self, point):
        x, y = self.page_point(point)
        self.call("await state.page.mouse.click(args.x, args.y);", x=x, y=y)

    def tap(self, point):
        x, y = self.page_point(point)
        self.call("await state.page.touchscreen.tap(args.x, args.y);", x=x, y=y)

    def press(self, name, shift=False):
        self.call("const k = state.page.keyboard;"
                  "if (args.shift) await k.down('Shift');"
                  "await k.press(args.key);"
                  "if (args.shift) await k.up('Shift');", key=KEYS[name], shift=shift)

    def hold(self, name, repeats=20, interval=0.04):
        """A key held: WebDriver marks a press of a key that is down as a
        repeat."""
        key = KEYS[name]
        self.call("await state.page.keyboard.down(args.key);", key=key)
        time.sleep(0.5)
        for _ in range(repeats):
            self.call("await state.page.keyboard.down(args.key);", key=key)
            time.sleep(interval)
        self.call("await state.page.keyboard.up(args.key);", key=key)

    def window_picture(self):
        shot = self.call("return await (await state.page.$('#orbel')).screenshot({encoding: 'base64'});")
        return Image.open(io.BytesIO(base64.b64decode(shot))).convert("RGB")
