#!/usr/bin/env python3
"""Contrast of what ORBEL's window shows, measured on screenshots of its
client area (PPM files, window pixels at scale 1).

usage: contrast.py LIGHT_WELCOME LIGHT_QUESTION DARK_WELCOME DARK_QUESTION

The first two are the window on a light desktop, the reference; the other two
on the desktop under test: at start-up, and with a question put up. Prints a
table of both and fails unless, on the desktop under test, the figure's lines,
the owl and its bubble and every text stand out on the window's background at
4.5:1 or more, and the answers' circles at least as much as on the light
desktop.
"""

import sys

LEAST = 4.5
RED = (255, 0, 0)

# Parts of the client area, from the window's design: (left, top, width, height).
BUBBLE = (88, 56, 577, 377)
WELCOME_TEXT = (144, 128, 385, 89)
NEW_SERIES = (448, 16, 129, 33)
FIGURE = (32, 72, 300, 300)
QUESTION_LINE = (368, 64, 276, 23)
ANSWERS = ["adjacents", "alternes internes", "correspondants", "opposés par le sommet"]
ANSWER_TOPS = [96, 120, 144, 168]
ANSWER_LEFT, ANSWER_WIDTH, ANSWER_HEIGHT = 392, 249, 25
CIRCLE_WIDTH = 18   # the style draws the circle in the answer's first pixels


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit PPM picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, pixels


class Picture:
    def __init__(self, path):
        self.width, self.height, self.pixels = read_ppm(path)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def pixels_in(self, box, leave_out=()):
        left, top, width, height = box
        lx, ly, lw, lh = leave_out if leave_out else (0, 0, 0, 0)
        for y in range(top, top + height):
            for x in range(left, left + width):
                if lx <= x < lx + lw and ly <= y < ly + lh:
                    continue
                yield self.pixel(x, y)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def drawing(picture, box, ground, leave_out=()):
    """The least contrast of the pixels drawn on the background (red marks
    aside): black lines keep their contrast only where every one of them does."""
    drawn = [p for p in picture.pixels_in(box, leave_out) if p != ground and p != RED]
    return min((contrast(p, ground) for p in drawn), default=None)


def strongest(picture, box, ground):
    """The greatest contrast in a part: a text's full-ink pixels, or a circle's
    outline or filling."""
    return max((contrast(p, ground) for p in picture.pixels_in(box)), default=1.0)


def measure(welcome_path, question_path):
    welcome, question = Picture(welcome_path), Picture(question_path)
    ground = welcome.pixel(2, 2)
    left, top, width, height = NEW_SERIES
    face = welcome.pixel(left + 6, top + height // 2)
    rows = [
        ("background", "#%02x%02x%02x" % ground, None),
        ("figure's lines", drawing(question, FIGURE, ground), "least"),
        ("owl and bubble", drawing(welcome, BUBBLE, ground, WELCOME_TEXT), "least"),
        ("welcome text", strongest(welcome, WELCOME_TEXT, ground), "text"),
        ("\"Nouvelle série\"", strongest(welcome, (left + 4, top + 4, width - 8, height - 8), face), "text"),
        ("question line", strongest(question, QUESTION_LINE, ground), "text"),
    ]
    for name, answer_top in zip(ANSWERS, ANSWER_TOPS):
        caption = (ANSWER_LEFT + CIRCLE_WIDTH, answer_top, ANSWER_WIDTH - CIRCLE_WIDTH, ANSWER_HEIGHT)
        rows.append((f"\"{name}\"", strongest(question, caption, ground), "text"))
    for name, answer_top in zip(ANSWERS, ANSWER_TOPS):
        circle = (ANSWER_LEFT, answer_top, CIRCLE_WIDTH, ANSWER_HEIGHT)
        rows.append((f"circle of \"{name}\"", strongest(question, circle, ground), "circle"))
    return rows


def shown(value):
    if value is None:
        return "nothing drawn"
    return value if isinstance(value, str) else f"{value:.2f}:1"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    light = measure(sys.argv[1], sys.argv[2])
    dark = measure(sys.argv[3], sys.argv[4])
    print(f"{'':32} {'light desktop':>14} {'desktop under test':>19}")
    failures = 0
    for (name, reference, kind), (_, value, _) in zip(light, dark):
        verdict = ""
        if kind in ("least", "text") and (value is None or value < LEAST):
            verdict = f"  FAIL: under {LEAST}:1"
        elif kind == "circle" and value < reference - 0.01:
            verdict = "  FAIL: fainter than on the light desktop"
        failures += bool(verdict)
        print(f"{name:32} {shown(reference):>14} {shown(value):>19}{verdict}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
