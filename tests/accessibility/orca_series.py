#!/usr/bin/python3
"""A blind pupil plays ORBEL with Orca: checks what Orca says at each step.

Run by run-orca once Orca and the program run on a desktop of their own.
Plays a whole series with the keyboard, then one question with the mouse,
through xdotool as a pupil's keyboard and mouse would, and after each step
compares what Orca says, read from the SPEECH OUTPUT lines of its debug log,
with what the pupil must hear; Orca's echo of the keys pressed is left out.
Nothing else may be said between the steps.

The questions are drawn at random. The pupil answers from what Orca said of
the figure, reasoning on it as the lesson teaches, and the owl's verdict
tells whether the words were enough.

Exit status: 0 when every step holds, 1 otherwise.
"""

import argparse
import re
import subprocess
import sys
import time

from figurewords import NotAPair, question_pattern
from figurewords import kind_of_pair as pair_in_words
from texts import (CHECK, CHOICES, NEW_SERIES, NEXT, QUESTION, RIGHT, WELCOME, WINDOW_TITLE,
                   expected_answer, score_text)

STEP_WAIT = 30.0   # seconds for Orca to say what a step makes it say
QUIET_WAIT = 2.0   # seconds of silence that end the test


def sentence(text):
    """A text as Orca says it, with a full stop added where it lacks a mark."""
    return text + "." if text[-1].isalnum() else text


# What Orca 43 says in French of a window, a push button and a radio button.
def frame(name):
    return f"{name} cadre."


def button(name):
    return f"{name} bouton."


def radio_button(name, checked):
    return [f"{name}.", ("sélectionné" if checked else "non sélectionné") + " bouton radio"]


CHECKED_NOW = "sélectionné"

# Where the controls lie in the window, from its design.
ANSWER_CENTRES = [(516, 108), (516, 132), (516, 156), (516, 180)]
CHECK_CENTRE = (520, 224)
NEXT_CENTRE = (480, 412)

# A line of Orca's debug log that it spoke: the text, then its voice. Echoed
# keys and characters have one space between the two.
SPEECH_LINE = re.compile(r"^\S+ - SPEECH OUTPUT: '(?P<text>.*)'(?:(?P<echo> )| voice=\w+)?\{.*\}$")

# The question as Orca says it: the figure in words, then the question line.
QUESTION_SAID = question_pattern(sentence(QUESTION))


class CheckFailed(Exception):
    pass


def kind_of_pair(said):
    """The name of the pair of angles that the words describe."""
    try:
        return pair_in_words(QUESTION_SAID, said)
    except NotAPair as error:
        raise CheckFailed(str(error)) from None


class Orca:
    """What Orca says, read from its debug log as it grows."""

    def __init__(self, log, start, chatter=()):
        self.log = open(log, "rb")
        self.chatter = set(chatter)   # lines that may come anywhere, between those of any step
        self.log.seek(start)
        self.partial = b""
        self.pending = []     # said since the last step was checked

    def read(self):
        chunk = self.log.read()
        if not chunk:
            return
        lines = (self.partial + chunk).split(b"\n")
        self.partial = lines.pop()
        for raw in lines:
            m = SPEECH_LINE.match(raw.decode("utf-8", "replace"))
            if m and m["echo"] is None:
                self.pending.append(m["text"])

    def step(self, what, said, may_come_first=()):
        """Waits until Orca has said the lines of said (texts, or patterns a
        line must match), and checks that it said nothing else, except,
        before them, lines of may_come_first."""
        def fits(heard):
            heard = [line for line in heard if line not in self.chatter]
            extra = len(heard) - len(said)
            return (extra >= 0
                    and all(line in may_come_first for line in heard[:extra])
                    and all(line == e if isinstance(e, str) else e.match(line)
                            for line, e in zip(heard[extra:], said)))

        deadline = time.monotonic() + STEP_WAIT
        self.read()
        while not fits(self.pending) and time.monotonic() < deadline:
            time.sleep(0.05)
            self.read()
        heard, self.pending = self.pending, []
        print(f"{what}:")
        for line in heard:
            print(f"    {line}")
        if not fits(heard):
            print("  expected:")
            for e in said:
                print(f"    {e if isinstance(e, str) else e.pattern}")
            raise CheckFailed(f"{what}: Orca did not say what the pupil must hear")
        return [line for line in heard if line not in self.chatter]

    def quiet(self, seconds):
        """Checks that Orca says nothing more for a while."""
        time.sleep(seconds)
        self.read()
        if any(line not in self.chatter for line in self.pending):
            raise CheckFailed(f"Orca went on: {self.pending!r}")


class Pupil:
    """The keyboard and the mouse, on the program's window."""

    def __init__(self, pid):
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(pid),
             "--name", f"^{WINDOW_TITLE}$"],
            capture_output=True, text=True, timeout=STEP_WAIT)
        windows = found.stdout.split()
        if found.returncode != 0 or len(windows) != 1:
            raise CheckFailed(f"one window {WINDOW_TITLE!r} of the program: {found.stdout!r} {found.stderr!r}")
        self.window = windows[0]

    def press(self, key):
        subprocess.run(["xdotool", "key", key], check=True, timeout=STEP_WAIT)

    def click(self, centre):
        x, y = centre
        subprocess.run(["xdotool", "mousemove", "--sync", "--window", self.window, str(x), str(y),
                        "click", "1"], check=True, timeout=STEP_WAIT)


def play(orca, pupil, window=frame(WINDOW_TITLE), start_up=None, clicked=()):
    """A whole series by keyboard, then a question by mouse. Orca names the
    window as window says; start_up checks what it says at start-up; the
    lines of clicked may come with the controls that the mouse clicks."""
    if start_up:
        start_up(orca)
    else:
        orca.step("start-up", [window, button(NEW_SERIES), sentence(WELCOME)])

    def next_question(what, press):
        press()
        said = orca.step(what, [window, QUESTION_SAID])
        return kind_of_pair(said[-1])

    kind = next_question(f"Enter on {NEW_SERIES!r}", lambda: pupil.press("Return"))
    score = 0
    for n in range(1, 11):
        # Every third answer is wrong on purpose.
        wanted = CHOICES.index(kind) if n % 3 else (CHOICES.index(kind) + 1) % 4
        pupil.press("Tab")
        orca.step(f"question {n}: Tab", [button(CHECK)])
        for answer in range(3, wanted - 1, -1):
            pupil.press("Up")
            orca.step(f"question {n}: up to {CHOICES[answer]!r}", radio_button(CHOICES[answer], False))
        pupil.press("space")
        orca.step(f"question {n}: Space", [CHECKED_NOW])
        pupil.press("Tab")
        orca.step(f"question {n}: Tab", [button(CHECK)])
        right = CHOICES[wanted] == kind
        score += right
        pupil.press("Return")
        orca.step(f"question {n}: Enter on {CHECK!r}",
                  [button(NEXT), sentence(RIGHT if right else expected_answer(kind))])
        if n < 10:
            kind = next_question(f"question {n}: Enter on {NEXT!r}", lambda: pupil.press("Return"))
    pupil.press("Return")
    orca.step(f"question 10: Enter on {NEXT!r}", [window, sentence(score_text(score))])
    pupil.press("Tab")
    orca.step("Tab", [button(NEW_SERIES), sentence(score_text(score))])

    # A question with the mouse. Orca may or may not name a control that is
    # clicked, as the focus reaches it before or after the click.
    kind = next_question(f"Enter on {NEW_SERIES!r}", lambda: pupil.press("Return"))
    answer = CHOICES.index(kind)
    pupil.click(ANSWER_CENTRES[answer])
    pupil.click(CHECK_CENTRE)
    named = set(radio_button(kind, False) + radio_button(kind, True) + [CHECKED_NOW, button(CHECK), *clicked])
    orca.step(f"click on {kind!r}, then on {CHECK!r}", [button(NEXT), sentence(RIGHT)], may_come_first=named)
    next_question(f"click on {NEXT!r}", lambda: pupil.click(NEXT_CENTRE))
    pupil.press("Tab")
    orca.step("Tab", [button(CHECK)])
    orca.quiet(QUIET_WAIT)


def main(doc=__doc__, pupil=Pupil, chatter=(), **play_options):
    """Plays, with the pupil's hands of class pupil; Orca may say the lines
    of chatter anywhere (a browser's mode, when it changes, whenever Orca
    gets to it)."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--log", required=True, help="Orca's debug log")
    parser.add_argument("--from", dest="start", type=int, default=0,
                        help="where in the log the program's part begins")
    parser.add_argument("--pid", type=int, required=True, help="the running program's process")
    args = parser.parse_args()
    started = time.monotonic()
    orca = Orca(args.log, args.start, chatter)
    try:
        play(orca, pupil(args.pid), **play_options)
    except (CheckFailed, subprocess.SubprocessError) as error:
        print(f"FAIL {error}")
        return 1
    print(f"all steps passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
