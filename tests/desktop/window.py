#!/usr/bin/env python3
"""ORBEL's window as a screenshot shows it.

usage: window.py same SCREEN LEFT TOP WIDTH HEIGHT SCALE REFERENCE
       window.py state SCREEN LEFT TOP STATE

SCREEN is a screenshot (8-bit PPM) in which the window's client area begins
at LEFT, TOP (and is WIDTH x HEIGHT).
  same   the client area, at SCALE, is pixel for pixel the REFERENCE
         picture of it, as far as both reach, which covers every control;
  state  the client area, at scale 1, shows STATE of one question played:
         welcome   "Nouvelle série" and the owl in its bubble;
         question  the question, its four answers and "Valider", without
                   "Nouvelle série";
         answered  the same with the fourth answer checked, and only it;
         verdict   the owl in its smaller bubble and "Suite", without
                   "Valider", the fourth answer still checked.
"""

import sys

from contrast import Picture, luminance

# The extent of all the controls, and their boxes, from the window's design.
CONTROLS_EXTENT = (665, 433)
NEW_SERIES = (448, 16, 129, 33)
VALIDATE = (456, 208, 129, 33)
NEXT = (440, 400, 81, 25)
QUESTION_LINE = (368, 64, 276, 23)
WELCOME_BUBBLE = (88, 56, 577, 377)
COMPACT_BUBBLE = (376, 256, 289, 177)
ANSWER_TOPS = [96, 120, 144, 168]
ANSWER_LEFT = 392
# The style's circle, 14 pixels across, lies at the answer's left edge,
# centred in its 25-pixel height; its dot fills the middle when checked.
CIRCLE_MIDDLE = (396, 9, 7, 7)


def same(screen, left, top, client_width, client_height, scale, reference):
    width = min(reference.width, client_width)
    height = min(reference.height, client_height)
    if width < CONTROLS_EXTENT[0] * scale or height < CONTROLS_EXTENT[1] * scale:
        return [f"the client area shows only {width} x {height} of the reference picture"]
    differ = [(x, y) for y in range(height) for x in range(width)
              if screen.pixel(left + x, top + y) != reference.pixel(x, y)]
    if differ:
        x, y = differ[0]
        return [f"{len(differ)} of {width} x {height} pixels differ from the reference picture, "
                f"the first at ({x}, {y})"]
    print(f"the client area is the reference picture, pixel for pixel, over {width} x {height}")
    return []


def drawn(screen, left, top, box, ground):
    bx, by, width, height = box
    return sum(screen.pixel(left + x, top + y) != ground
               for y in range(by, by + height) for x in range(bx, bx + width))


def checked(screen, left, top, answer_top):
    mx, my, width, height = CIRCLE_MIDDLE
    return any(luminance(screen.pixel(left + x, top + answer_top + y)) < 0.2
               for y in range(my, my + height) for x in range(mx, mx + width))


def state(screen, left, top, expected):
    ground = screen.pixel(left + 2, top + 2)
    shown = {
        "\"Nouvelle série\"": drawn(screen, left, top, NEW_SERIES, ground) > 100,
        "\"Valider\"": drawn(screen, left, top, VALIDATE, ground) > 100,
        "\"Suite\"": drawn(screen, left, top, NEXT, ground) > 100,
        "the question line": drawn(screen, left, top, QUESTION_LINE, ground) > 100,
        "the owl in its bubble": drawn(screen, left, top, WELCOME_BUBBLE, ground) > 2000,
        "the owl in its smaller bubble": drawn(screen, left, top, COMPACT_BUBBLE, ground) > 1000,
    }
    for number, answer_top in enumerate(ANSWER_TOPS, 1):
        shown[f"answer {number}"] = drawn(screen, left, top, (ANSWER_LEFT, answer_top, 100, 25), ground) > 50
        shown[f"answer {number} checked"] = checked(screen, left, top, answer_top)
    answers = {f"answer {n}" for n in range(1, 5)}
    questions = {"\"Valider\"", "the question line"} | answers
    # What each state shows, and what it must not show.
    wanted, unwanted = {
        "welcome": ({"\"Nouvelle série\"", "the owl in its bubble"},
                    {"\"Valider\"", "\"Suite\"", "the question line"} | answers),
        "question": (questions, {"\"Nouvelle série\"", "\"Suite\"", "the owl in its smaller bubble",
                                 "answer 1 checked", "answer 2 checked", "answer 3 checked",
                                 "answer 4 checked"}),
        "answered": (questions | {"answer 4 checked"},
                     {"\"Nouvelle série\"", "\"Suite\"", "the owl in its smaller bubble",
                      "answer 1 checked", "answer 2 checked", "answer 3 checked"}),
        "verdict": ({"\"Suite\"", "the question line", "the owl in its smaller bubble", "answer 4 checked"}
                    | answers,
                    {"\"Nouvelle série\"", "\"Valider\"", "answer 1 checked", "answer 2 checked",
                     "answer 3 checked"}),
    }[expected]
    faults = [f"{expected}: {what} is missing" for what in sorted(wanted) if not shown[what]]
    faults += [f"{expected}: {what} is shown" for what in sorted(unwanted) if shown[what]]
    if not faults:
        print(f"the window shows {expected}: " + ", ".join(sorted(wanted)))
    return faults


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "same" and len(sys.argv) == 9:
        faults = same(Picture(sys.argv[2]), *(int(number) for number in sys.argv[3:8]), Picture(sys.argv[8]))
    elif command == "state" and len(sys.argv) == 6:
        faults = state(Picture(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    else:
        sys.exit(__doc__)
    for fault in faults:
        print("FAIL:", fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
