#!/usr/bin/python3
"""Packs the pictures that tools/pictureruns computed (its header) for the
page: the owl's bubble as reduced for the window's two boxes, then the twenty
figure pictures, each as its size, its ink and its ink runs row by row.

    packpictures.py PICTURERUNS-HEADER OUTPUT

Numbers are unsigned LEB128. The file: the bubble's count, the figures'
count; per picture its width, height, ink red, green, blue, its number of
runs, then per run the rows skipped since the last run's row, its left edge
(from the last run's right edge on the same row), its width."""

import re
import sys


def table(text, name):
    body = re.search(r"\b" + name + r"\[\][^=]*=\s*\{(.*?)\};", text, re.S).group(1)
    return [int(n, 0) for n in re.findall(r"0x[0-9a-fA-F]+|-?\d+", body)]


def pictures(text, name):
    sizes = table(text, name + "Sizes")
    inks = table(text, name + "Inks")
    starts = table(text, name + "Starts")
    runs = table(text, name + "Runs")
    for n in range(len(inks)):
        yield (sizes[2 * n], sizes[2 * n + 1], inks[n],
               [runs[3 * i:3 * i + 3] for i in range(starts[n], starts[n + 1])])


def number(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return out


def pack(picture):
    width, height, ink, runs = picture
    out = number(width) + number(height) + bytes([(ink >> 16) & 255, (ink >> 8) & 255, ink & 255])
    out += number(len(runs))
    row, right = 0, 0
    for x, y, w in sorted(runs, key=lambda r: (r[1], r[0])):
        out += number(y - row) + number(x - right if y == row else x) + number(w)
        row, right = y, x + w
    return out


def main():
    text = open(sys.argv[1], encoding="utf-8").read()
    bubbles = list(pictures(text, "Bubble"))[1:]   # the boxes' reductions only
    figures = list(pictures(text, "Figure"))
    data = number(len(bubbles)) + number(len(figures))
    for picture in bubbles + figures:
        data += pack(picture)
    with open(sys.argv[2], "wb") as f:
        f.write(data)


main()
