#!/usr/bin/python3
"""Hidden controls do nothing, whoever asks: a sweep through AT-SPI.

Plays a whole series through the accessibility bus, as automation tools,
switch access and on-screen keyboards reach the window, and in every state
(welcome, each question and its verdict, the score) first does every action
of every object that is not showing and asks each for the focus, then checks
that the program still runs and that the window is exactly as before, and the
series' rules: one push button showing, no figure or a whole one, a verdict
only after a question, the score the number of right verdicts, and after the
next step the focus where the design puts it. Run by run-check, which gives
the program its own display and buses.

Exit status: 0 when every check holds, 1 otherwise.
"""

import sys
import time

import pyatspi  # noqa: E402

from check_tree import (CHANGE_WAIT, Window, alive, check, describe, focused,  # noqa: E402
                        give_input_focus, main, press, program_window, require, showing, states,
                        wait_until)
from texts import (BUBBLE, CHECK, CHOICES, FIGURE, MARK, NEW_SERIES, NEXT, RIGHT, WELCOME,  # noqa: E402
                   WINDOW_TITLE, score_text)

# A press through AT-SPI clicks about 100 ms later: what it would do shows by then.
SETTLE = 0.2

tried = {"objects": 0, "actions": 0, "focus": 0, "focus granted": 0, "seconds": 0.0}


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def picture(window):
    """What the window shows and holds, in words: to compare before and after."""
    return [f"{n.getRoleName()} {n.name!r} {', '.join(states(n))}" for n in window.nodes]


def sweep(window, pid, where):
    """Every action of every object not showing, and a focus asked for each."""
    started = time.monotonic()
    for node in window.nodes[1:]:
        if showing(node):
            continue
        tried["objects"] += 1
        try:
            action = node.queryAction()
        except NotImplementedError:
            action = None
        if action is not None:
            for i in range(action.nActions):
                tried["actions"] += 1
                action.doAction(i)
        try:
            component = node.queryComponent()
        except NotImplementedError:
            component = None
        if component is not None:
            tried["focus"] += 1
            if component.grabFocus():
                tried["focus granted"] += 1
                print(f"note {where}: a focus was granted to the hidden {describe(node)}")
    tried["seconds"] += time.monotonic() - started
    time.sleep(SETTLE)
    require(alive(pid), f"{where}: the program lives after the sweep")


def run(pid):
    top = program_window(pid)
    problem = give_input_focus(pid, WINDOW_TITLE)
    require(problem is None, "the window takes the keyboard focus from the display", problem)
    window = Window(top)

    new_series = window.one("push button", NEW_SERIES)
    check_button = window.one("push button", CHECK)
    next_button = window.one("push button", NEXT)
    buttons = [new_series, check_button, next_button]
    choices = [window.one("radio button", name) for name in CHOICES]
    pictures = window.all("image", FIGURE) + window.all("image", MARK)
    bubble = window.one("image", BUBBLE)
    owl_says = next(n for n in window.nodes if n.getRoleName() == "label" and n.name == WELCOME)
    wait_until(lambda: focused(new_series), CHANGE_WAIT)

    def rules(where, owl):
        shown = [b.name for b in buttons if showing(b)]
        check(len(shown) == 1, f"{where}: one push button showing", shown)
        count = sum(showing(p) for p in pictures)
        check(count in (0, 3), f"{where}: no figure or a whole one (3 pictures) showing", count)
        check(owl_says.name == owl, f"{where}: the owl says {owl!r}", repr(owl_says.name))
        check(showing(bubble) == bool(owl), f"{where}: the bubble shows exactly when the owl speaks",
              describe(bubble))

    def swept(where, owl):
        before = picture(window)
        sweep(window, pid, where)
        after = picture(window)
        check(after == before, f"{where}: the window is as it was before the sweep",
              "\n       ".join(f"{b}  ->  {a}" for b, a in zip(before, after) if a != b))
        rules(where, owl)

    def step(button, until):
        press(button)
        require(wait_until(until, CHANGE_WAIT), f"{button.name!r} leads on")

    swept("welcome", WELCOME)
    step(new_series, lambda: showing(check_button))
    rights = 0
    for n in range(1, 11):
        where = f"question {n}"
        # Every state is swept at the first two questions and the last; the
        # rest are played through, for the score.
        sweeping = n in (1, 2, 10)
        check(not any(focused(c) for c in choices + buttons),
              f"{where}: no control holds the focus as the question comes up",
              [describe(c) for c in choices + buttons if focused(c)])
        if sweeping:
            swept(where, "")
        if n % 3:
            choice = choices[n % 4]
            choice.queryAction().doAction(0)
            wait_until(lambda: checked(choice), CHANGE_WAIT)
            if sweeping:
                swept(f"{where}, {choice.name!r} checked", "")
        step(check_button, lambda: showing(next_button))
        verdict = owl_says.name
        rights += verdict == RIGHT
        check(focused(next_button), f"{where}: {NEXT!r} has the focus after the verdict",
              describe(next_button))
        if sweeping:
            swept(f"{where}, answered", verdict)
            # The pupil may change the answer after the verdict; it stays.
            other = choices[(n + 1) % 4]
            other.queryAction().doAction(0)
            wait_until(lambda: checked(other), CHANGE_WAIT)
            swept(f"{where}, answered, then {other.name!r} checked", verdict)
        step(next_button, lambda: not showing(next_button))
    swept("finished", score_text(rights))
    print(f"ok   {rights} right verdicts, score text {owl_says.name!r}")

    # And into the next series.
    step(new_series, lambda: showing(check_button))
    check(not any(focused(c) for c in choices + buttons),
          "next series: no control holds the focus as the question comes up",
          [describe(c) for c in choices + buttons if focused(c)])
    swept("next series, question 1", "")

    print(f"swept {tried['objects']} hidden objects: {tried['actions']} actions done, "
          f"{tried['focus']} focus requests, {tried['focus granted']} granted, in {tried['seconds']:.1f} s")
    check(tried["focus granted"] == 0, "every focus asked for a hidden object is refused",
          tried["focus granted"])


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
