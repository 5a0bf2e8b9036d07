#!/usr/bin/python3
"""What a Windows screen reader reads of ORBEL: checks its UI Automation tree
at each step of a series played with the keyboard.

Run by run-uia once orbel.exe runs under Wine on an X display. Plays a whole
series as a blind pupil would, with xdotool as the keyboard: Enter on
"Nouvelle série", then for each question Tab to "Valider", the arrows up to
an answer, Space, Tab, Enter on "Valider" and Enter on "Suite", to the score,
and Tab to "Nouvelle série". It reads the window's tree with uiatree.exe, a
UI Automation client in a process of its own, as Narrator and NVDA are,
until the tree holds what the pupil must find there or time runs out: at
start-up, after each key of the first question, and with each other
question and each verdict. It checks each element's name and control type,
in the tree's order (which is the order of a screen reader's review), that
hidden controls are not in the tree, which element holds the keyboard
focus, that each control is enabled, and the descriptions that a screen
reader reads after a name: the window's and the controls'. The question's
figure is read in words; the pupil answers from them alone (every third
answer wrong on purpose), and the verdicts and the score must agree with
those answers.

Exit status: 0 when every step holds, 1 otherwise.
"""

import argparse
import json
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))

from figurewords import NotAPair, kind_of_pair, question_pattern  # noqa: E402
from texts import (BUBBLE, CHECK, CHOICES, FIGURE, MARK, NEW_SERIES, NEXT, QUESTION, RIGHT,  # noqa: E402
                   WELCOME, WINDOW_TITLE, expected_answer, score_text)

# Under Wine each reading is some hundred calls from process to process: on
# a machine loaded by other builds, a reading took up to 8 s.
STEP_WAIT = 60.0    # seconds for the tree to show what a key makes it show
READ_WAIT = 60.0    # seconds for one reading of the tree

# The questions read after each key; the others are read with their verdict
# and the next question only.
READ_EACH_KEY = (1,)

QUESTION_SAID = question_pattern(QUESTION)

# The window's client area and the widget inside it, which hold the controls.
CONTAINERS = [(1, "group", ""), (2, "group", "")]
CONTROL_DEPTH = 3


class CheckFailed(Exception):
    pass


class Reader:
    """uiatree.exe, reading the window's tree once for each line it is sent."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.pending = b""
        self.readings = 0
        self.seconds = 0.0

    def line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise CheckFailed(f"uiatree read nothing for {READ_WAIT:.0f} s: the window does not answer")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise CheckFailed(f"uiatree ended (status {self.process.wait()})")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return json.loads(line.decode("utf-8"))

    def read(self):
        """The window's elements, in the tree's order."""
        started = time.monotonic()
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()
        elements = []
        while True:
            element = self.line(started + READ_WAIT)
            if "error" in element:
                raise CheckFailed(f"uiatree: {element['error']}")
            if "elements" in element:
                break
            elements.append(element)
        self.readings += 1
        self.seconds += time.monotonic() - started
        if len(elements) != element["elements"]:
            raise CheckFailed(f"uiatree printed {len(elements)} elements of {element['elements']}")
        return elements

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def show(element):
    text = f"{'  ' * element['depth']}{element['type']} {element['name']!r}"
    if element["description"]:
        text += f" description={element['description']!r}"
    flags = [key for key in ("focus", "enabled", "selected") if element.get(key)]
    return text + (f" [{', '.join(flags)}]" if flags else "")


class State:
    """What the tree must hold after a step: the window's description (a
    text, or a pattern it must match); the controls in the tree's order, as
    (control type, name); the name of the control with the keyboard focus
    (None when the window holds it itself); and the controls that carry a
    description, which a screen reader reads after their name, by name (the
    others carry none)."""

    def __init__(self, description, controls, focus=None, described=None):
        self.description = description
        self.controls = controls
        self.focus = focus
        self.described = described or {}

    def problems(self, elements):
        found = []
        window, rest = elements[0], elements[1:]
        if (window["depth"], window["type"], window["name"]) != (0, "window", WINDOW_TITLE):
            found.append(f"the tree's root is not the window {WINDOW_TITLE!r}")
        said = window["description"] or ""
        if isinstance(self.description, str):
            if said != self.description:
                found.append(f"the window's description is {said!r}, not {self.description!r}")
        elif not self.description.match(said):
            found.append(f"the window's description is not the figure in words and the question: {said!r}")
        containers = [(e["depth"], e["type"], e["name"]) for e in rest if e["depth"] < CONTROL_DEPTH]
        if containers != CONTAINERS:
            found.append(f"the containers are {containers}, not {CONTAINERS}")
        controls = [e for e in rest if e["depth"] >= CONTROL_DEPTH]
        shown = [(e["type"], e["name"]) for e in controls]
        if shown != self.controls:
            found.append(f"the controls are {shown},\n       not {self.controls}")
        if any(e["depth"] != CONTROL_DEPTH for e in controls):
            found.append("a control holds elements of its own")
        if not window["focus"]:
            found.append("the window does not hold the keyboard focus")
        focused = [e["name"] for e in controls if e["focus"]]
        if focused != ([] if self.focus is None else [self.focus]):
            found.append(f"the keyboard focus is on {focused or 'the window'}, not on "
                         + (repr(self.focus) if self.focus else "the window"))
        for e in controls:
            wanted = self.described.get(e["name"], "")
            if (e["description"] or "") != wanted:
                found.append(f"{e['name']!r} has the description {e['description']!r}, not {wanted!r}")
        disabled = [e["name"] for e in controls if e["enabled"] is not True]
        if disabled:
            found.append(f"controls that are not enabled: {disabled}")
        return found


def question_controls(check=True, verdict=None):
    controls = [("image", FIGURE), ("image", MARK), ("image", MARK), ("text", QUESTION)]
    if verdict is not None:
        controls += [("image", BUBBLE), ("text", verdict)]
    controls += [("radio button", choice) for choice in CHOICES]
    controls += [("button", CHECK)] if check else [("button", NEXT)]
    return controls


class Pupil:
    """The keyboard, on the program's window."""

    def __init__(self, window, reader):
        self.window = window
        self.reader = reader
        self.steps = 0
        # The window manager gives a new window the focus; it is asked, in case.
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=STEP_WAIT)

    def press(self, key):
        subprocess.run(["xdotool", "key", key], check=True, timeout=STEP_WAIT)

    def expect(self, what, state):
        """Reads the tree until it holds what the state says, or fails."""
        started = time.monotonic()
        deadline = started + STEP_WAIT
        readings = 0
        while True:
            elements = self.reader.read()
            readings += 1
            problems = state.problems(elements)
            if not problems or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        self.steps += 1
        if problems:
            print(f"FAIL {what}:")
            for problem in problems:
                print(f"     {problem}")
            print("  the tree:")
            for element in elements:
                print(f"     {show(element)}")
            raise CheckFailed(what)
        print(f"ok   {what} ({readings} reading(s), {time.monotonic() - started:.1f} s)")
        return elements


def play(pupil):
    welcome = [("image", BUBBLE), ("text", WELCOME), ("button", NEW_SERIES)]
    pupil.expect("start-up", State("", welcome, focus=NEW_SERIES, described={NEW_SERIES: WELCOME}))

    def next_question(what):
        """The question's words, which hold until the next one, and the pair they describe."""
        pupil.press("Return")
        said = pupil.expect(what, State(QUESTION_SAID, question_controls()))[0]["description"]
        try:
            return said, kind_of_pair(QUESTION_SAID, said)
        except NotAPair as error:
            raise CheckFailed(str(error)) from None

    question, kind = next_question(f"Enter on {NEW_SERIES!r}")
    score = 0
    for n in range(1, 11):
        def key(key, what, focus):
            pupil.press(key)
            if n in READ_EACH_KEY:
                pupil.expect(f"question {n}: {what}", State(question, question_controls(), focus=focus))

        # Every third answer is wrong on purpose.
        wanted = CHOICES.index(kind) if n % 3 else (CHOICES.index(kind) + 1) % 4
        key("Tab", "Tab", CHECK)
        for answer in range(3, wanted - 1, -1):
            key("Up", f"up to {CHOICES[answer]!r}", CHOICES[answer])
        key("space", f"Space on {CHOICES[wanted]!r}", CHOICES[wanted])
        key("Tab", "Tab", CHECK)
        right = CHOICES[wanted] == kind
        score += right
        verdict = RIGHT if right else expected_answer(kind)
        pupil.press("Return")
        pupil.expect(f"question {n}: Enter on {CHECK!r}",
                     State("", question_controls(check=False, verdict=verdict), focus=NEXT,
                           described={NEXT: verdict}))
        if n < 10:
            question, kind = next_question(f"question {n}: Enter on {NEXT!r}")
    said = score_text(score)
    end = [("image", BUBBLE), ("text", said), ("button", NEW_SERIES)]
    pupil.press("Return")
    pupil.expect(f"question 10: Enter on {NEXT!r}", State(said, end, described={NEW_SERIES: said}))
    pupil.press("Tab")
    pupil.expect("Tab", State("", end, focus=NEW_SERIES, described={NEW_SERIES: said}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--window", required=True, help="the program's X window")
    parser.add_argument("reader", nargs="+", help="the command that runs uiatree.exe")
    args = parser.parse_args()
    started = time.monotonic()
    reader = Reader(args.reader)
    pupil = Pupil(args.window, reader)
    try:
        play(pupil)
    except (CheckFailed, subprocess.SubprocessError) as error:
        print(f"FAIL {error}")
        return 1
    finally:
        reader.close()
    print(f"all {pupil.steps} steps passed in {time.monotonic() - started:.1f} s; "
          f"{reader.readings} readings of the tree, {reader.seconds / max(reader.readings, 1):.2f} s each")
    return 0


if __name__ == "__main__":
    sys.exit(main())
