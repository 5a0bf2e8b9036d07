#!/usr/bin/python3
"""Checks the French typography of the French pages: the README, the
teacher's guide, the deployment page and the manual page.

The rule, in the prose (code, links' addresses and the README's section
"In English" left out):

- a no-break space (U+00A0) before a colon and inside guillemets: « mot » ;
- a narrow no-break space (U+202F) before ; ! and ? ;
- in the manual page, which a terminal shows in fixed-width cells, groff's
  own no-break space, "\\ " or "\\~", for both;
- each « and its » on one source line, so that no line break, which a
  browser or groff may break at, falls inside them.

A colon between two digits (10:30) is no punctuation of a sentence.

usage: frenchtypography.py SOURCE_DIR
"""

import os
import re
import sys

MARKDOWN_PAGES = ["README.md", "docs/guide-enseignant.md", "docs/deploiement.md", "docs/plateformes.md"]
MANUAL_PAGES = ["packaging/orbel.1.in"]

NBSP = "\u00a0"
NNBSP = "\u202f"
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
ENGLISH = "In English"


def markdown_prose(text):
    """The lines of a Markdown page as prose: fenced blocks, the section
    "In English", HTML comments and links' addresses blanked, each code span
    made one letter (so that the space before it still counts), images'
    "!" dropped."""
    fenced = False
    english_level = 0
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            yield ""
            continue
        if fenced:
            yield ""
            continue
        heading = HEADING.match(line)
        if heading:
            level = len(heading.group(1))
            if english_level and level <= english_level:
                english_level = 0
            if heading.group(2).strip() == ENGLISH:
                english_level = level
        if english_level:
            yield ""
            continue
        line = re.sub(r"<!--.*?-->", "", line)
        line = re.sub(r"`[^`]*`", "x", line)
        line = re.sub(r"\]\([^)]*\)", "]", line)
        line = re.sub(r"<(?:https?|mailto):[^>]*>", "x", line)
        line = re.sub(r"https?://\S+", "x", line)
        line = line.replace("![", "[")
        yield line


def manual_prose(text):
    """The lines of a groff page as prose: comments blanked, groff's no-break
    spaces made U+00A0 and U+202F as the rule wants them, other escapes made
    one letter."""
    for line in text.split("\n"):
        if line.startswith('.\\"') or line.startswith("'\\\""):
            yield "", False
            continue
        line = re.sub(r"\\[ ~]([;!?])", NNBSP + r"\1", line)
        line = re.sub(r"\\[ ~]", NBSP, line)
        line = re.sub(r"\\[-e&|^]", "x", line)
        yield line, True


def faults(line):
    """What is wrong with one line of prose."""
    found = []
    for match in re.finditer(r"[:;!?]", line):
        mark, at = match.group(), match.start()
        before = line[at - 1] if at else ""
        after = line[at + 1] if at + 1 < len(line) else ""
        if mark == ":" and before.isdigit() and after.isdigit():
            continue
        wanted = NBSP if mark == ":" else NNBSP
        if before == wanted:
            continue
        if before in ("", " ", "\t"):
            found.append(f"a breakable space or a line break before “{mark}”")
        elif before in (NBSP, NNBSP):
            found.append(f"U+{ord(before):04X} before “{mark}”, not U+{ord(wanted):04X}")
        elif mark in "!?" and before in "!?":
            continue
        else:
            found.append(f"no space before “{mark}”")
    depth = 0
    for at, c in enumerate(line):
        if c == "«":
            depth += 1
            if line[at + 1:at + 2] != NBSP:
                found.append("no U+00A0 after “«”")
        elif c == "»":
            depth -= 1
            if line[at - 1:at] != NBSP:
                found.append("no U+00A0 before “»”")
            if depth < 0:
                found.append("“»” without its “«” on the same line")
                depth = 0
    if depth > 0:
        found.append("“«” without its “»” on the same line")
    return found


def main():
    source = os.path.realpath(sys.argv[1])
    failures = []
    checked = 0
    for name in MARKDOWN_PAGES + MANUAL_PAGES:
        path = os.path.join(source, name)
        if not os.path.exists(path):
            failures.append(f"{name}: no such page")
            continue
        checked += 1
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if name in MARKDOWN_PAGES:
            lines = ((line, True) for line in markdown_prose(text))
        else:
            lines = manual_prose(text)
            for number, line in enumerate(text.split("\n"), 1):
                if not line.startswith('.\\"') and (NBSP in line or NNBSP in line):
                    failures.append(f"{name}:{number}: a raw no-break space: groff's is \"\\ \" or \"\\~\"")
        for number, (line, prose) in enumerate(lines, 1):
            if prose:
                failures += [f"{name}:{number}: {fault}: {line.strip()}" for fault in faults(line)]
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{checked} French pages, their typography as French wants it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
