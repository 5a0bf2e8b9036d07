"""The window as a screen reader finds it in a browser that gives its tree
over AT-SPI (Firefox, WebKitGTK): the same View as Chromium's devtools tree
gives, read afresh each time from the browser, as Orca reads it."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from browser import CheckFailed, View  # noqa: E402

# A browser that has just started may leave a call unanswered for a while: a
# short wait for each, and the search made again.
CALL_TIMEOUT_MS = 2000
Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)

APP_WAIT = 30.0  # seconds for the browser and its page to be on the accessibility bus

# Objects read in one search of the canvas: a browser's tree as its page
# loads may lead round in circles.
SEARCH_BUDGET = 2000

# What holds no page, in a browser's window.
PASSED_OVER = {"menu bar", "menu", "tool bar", "status bar", "push button", "toggle button",
               "entry", "combo box", "label", "separator", "tool tip", "notification", "alert"}

# AT-SPI's roles of the controls' elements, by the page's names.
ROLES = {"push button": "button", "radio button": "radio", "image": "img"}


def attributes(node):
    try:
        return dict(a.split(":", 1) for a in node.getAttributes() or [] if ":" in a)
    except Exception:  # noqa: BLE001 (an object gone as it is read)
        return {}


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return ""


class AtspiPage:
    """The page's canvas in the browser's application named app_name on the
    accessibility bus."""

    def __init__(self, app_name, active_descendant=None):
        self.app_name = app_name.lower()
        self.canvas = None
        # WebKit leaves "focused" on an element that the focus has left, and
        # says nothing as the canvas's active descendant changes: there the
        # focused element is the one that the page names (a callable giving
        # its id).
        self.active_descendant = active_descendant

    def find_canvas(self):
        """The canvas, in the page's document: the browser's own window,
        large, is passed over by role."""
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or not (app.name or "").lower().startswith(self.app_name):
                continue
            # Every state read afresh, never from a cache; asked once the
            # application has answered (before, Firefox may never answer).
            app.getRoleName()
            app.set_cache_mask(Atspi.Cache.NONE)
            queue, budget = [app], SEARCH_BUDGET
            while queue and budget > 0:
                node = queue.pop(0)
                budget -= 1
                if node is None:
                    continue
                try:
                    role = node.getRoleName()
                    if role in ("document web", "document frame"):
                        found = pyatspi.findDescendant(node, lambda o: o is not None
                                                       and attributes(o).get("id") == "orbel")
                        if found is not None:
                            return found
                    elif role not in PASSED_OVER:
                        queue.extend(node)
                except Exception:  # noqa: BLE001 (an object gone as it is read)
                    pass
        return None

    def live_canvas(self):
        """The canvas of the page shown now: the one found before, while it
        lives, else the one found anew (the page reloaded)."""
        if self.canvas is not None:
            try:
                if (not self.canvas.getState().contains(pyatspi.STATE_DEFUNCT)
                        and attributes(self.canvas).get("id") == "orbel"):
                    return self.canvas
            except Exception:  # noqa: BLE001 (gone with its page)
                pass
        deadline = time.monotonic() + APP_WAIT
        while True:
            self.canvas = self.find_canvas()
            if self.canvas is not None:
                # The page may be served by a process of its own (WebKit's),
                # an application of its own on the bus: none of it cached.
                self.canvas.getApplication().set_cache_mask(Atspi.Cache.NONE)
                return self.canvas
            if time.monotonic() >= deadline:
                raise CheckFailed(f"the page's canvas in {self.app_name}'s tree over AT-SPI")
            time.sleep(0.2)

    def language(self):
        """The language that the page gives a screen reader with the
        window, by which Orca chooses its voice."""
        return self.live_canvas().get_object_locale()

    def view(self):
        try:
            return self.read()
        except GLib.Error as error:
            # An element went as it was read: no state fits this view.
            return View(None, None, False, ("?", f"the tree changed as it was read: {error.message}"), [])

    def read(self):
        canvas = self.live_canvas()
        named = self.active_descendant() if self.active_descendant else None
        controls, windows, focused, active, controls_nodes = [], [], [], [], []

        def walk(node):
            for child in node:
                if child is None:
                    continue
                # What the page's own process (WebKit's) told before is
                # forgotten: each view reads it afresh.
                child.clear_cache()
                role = child.getRoleName()
                state = child.getState()
                if state.contains(pyatspi.STATE_FOCUSED):
                    focused.append(child)
                if state.contains(pyatspi.STATE_ACTIVE):
                    active.append(child)
                if attributes(child).get("xml-roles") == "group":
                    windows.append(child)
                elif role in ROLES:
                    controls_nodes.append(child)
                    checked = state.contains(pyatspi.STATE_CHECKED) if role == "radio button" else None
                    controls.append((ROLES[role], child.name, child.description or "", checked))
                elif child.childCount == 0 and not child.name and text_of(child):
                    controls.append(("StaticText", text_of(child), "", None))
                else:
                    walk(child)

        walk(canvas)
        in_window = canvas.getState().contains(pyatspi.STATE_FOCUSED) or bool(focused)
        # Firefox marks the canvas's active descendant "active", and
        # "focused" too only while its window has the display's keyboard.
        focused = focused or active
        if self.active_descendant:
            focused = [n for n in [*controls_nodes, *windows] if attributes(n).get("id") == named]
        if len(windows) != 1:
            return View(None, None, in_window, ("?", f"{len(windows)} elements for the window"), controls)
        window = windows[0]
        focus = ("?", None)
        if len(focused) == 1:
            node = focused[0]
            focus = None if node == window else (ROLES.get(node.getRoleName(), node.getRoleName()), node.name)
        elif focused:
            focus = ("?", f"{len(focused)} focused: " + ", ".join(f"{n.getRoleName()} {n.name}" for n in focused))
        return View(window.name, window.description or "", in_window, focus, controls)
