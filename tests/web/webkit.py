"""WebKitGTK on the site: its MiniBrowser, driven by WebKitWebDriver through
Selenium, on the test's display (run-display), its tree read over AT-SPI.
Its driver sends no repeat of a held key, nor the keypad's Enter, and no
touch: those come from the display's keyboard (xdotool), and touch is not
tried."""

import io
import os
import subprocess
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from atspiview import AtspiPage
from browser import CheckFailed, Selenium

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Space": Keys.SPACE, "ArrowUp": Keys.ARROW_UP,
        "ArrowDown": Keys.ARROW_DOWN, "ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT,
        "Escape": Keys.ESCAPE}
# The display's keys.
X_KEYS = {"Enter": "Return", "NumpadEnter": "KP_Enter", "Space": "space"}


class WebKit(Selenium):
    engine = "webkit"
    touch = False

    def __init__(self, mobile=None, **_):
        if mobile:
            raise CheckFailed("WebKitGTK's window is no phone: it ignores the page's viewport")
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.log = tempfile.NamedTemporaryFile(prefix="orbel-webkitdriver.", suffix=".log")
        os.environ["TZ"] = "UTC"
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options,
                                          service_log_path=self.log.name)
        self.driver.set_window_rect(0, 0, 1000, 760)
        self.tree = AtspiPage("minibrowser", active_descendant=lambda: self.js(
            "return document.getElementById('orbel').getAttribute('aria-activedescendant')"))
        self.window = None

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.log.close()

    def go_offline(self, empty_cache=False):
        """The driver has no network to cut: the server's stop is the
        network's going. Nor can it empty the browser's cache."""

    def view(self):
        return self.tree.view()

    # The pupil's hands.

    def click(self, point):
        x, y = self.page_point(point)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(round(x), round(y)).click()
        actions.perform()

    def tap(self, point):
        raise CheckFailed("WebKitGTK's driver has no touch screen")

    def press(self, name, shift=False):
        if name not in KEYS:
            self.x_key("key", X_KEYS[name])
            return
        chain = ActionChains(self.driver)
        if shift:
            chain.key_down(Keys.SHIFT)
        chain.key_down(KEYS[name]).key_up(KEYS[name])
        if shift:
            chain.key_up(Keys.SHIFT)
        chain.perform()

    def x_key(self, *command):
        """Keys of the display's keyboard, to MiniBrowser's window."""
        if self.window is None:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "MiniBrowser"],
                                   capture_output=True, text=True, timeout=20)
            windows = found.stdout.split()
            if not windows:
                raise CheckFailed(f"MiniBrowser's window on the display: {found.stderr!r}")
            self.window = windows[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True, timeout=20)
        subprocess.run(["xdotool", *command], check=True, timeout=20)

    def hold(self, name, repeats=20, interval=0.04):
        """A key held on the display's keyboard, which repeats it while it is
        down; as long as the others' holds."""
        key = X_KEYS.get(name, name)
        self.x_key("keydown", key)
        time.sleep(0.5 + repeats * interval)
        self.x_key("keyup", key)

    def window_picture(self):
        return Image.open(io.BytesIO(self.driver.find_element(By.ID, "orbel").screenshot_as_png)).convert("RGB")
