#!/usr/bin/python3
"""Checks the French typography of every French text that a pupil, a teacher
or IT reads: the README, each page of docs/ written in French (found by its
words, so that a new page is checked too), the manual page, the desktop
entry, the AppStream metadata, the web page and its script's messages, the
Windows Installer package's texts and the project's description, which the
web page and the package show.

The rule, in the prose (code, links' addresses and URLs left out):

- a no-break space (U+00A0) before a colon and inside guillemets: « mot » ;
- a narrow no-break space (U+202F) before ; ! and ? ;
- in the manual page, which a terminal shows in fixed-width cells, groff's
  own no-break space, "\\ " or "\\~", for both;
- each « and its » on one source line, so that no line break, which a
  browser or groff may break at, falls inside them;
- the apostrophe ’ (U+2019), not the typewriter's ';
- a no-break space on each side of × between two numbers (800 × 600), so
  that the size is never cut in two, and before % (200 %).

A colon between two digits (10:30) is no punctuation of a sentence.

usage: frenchtypography.py SOURCE_DIR
"""

import html
import os
import re
import sys

MANUAL_PAGES = ["packaging/orbel.1.in"]

NBSP = "\u00a0"
NNBSP = "\u202f"
FENCE = re.compile(r"^\s*(```|~~~)")
FRENCH_WORDS = re.compile(r"\b(le|la|les|des|du|une|est|et|pour|dans|qui|ne|pas|il|sur|ce)\b")
ENGLISH_WORDS = re.compile(r"\b(the|and|is|of|to|in|that|it|for|with)\b")


def is_french(text):
    """Whether a text is in French rather than English, by its commonest
    words, code left out."""
    text = re.sub(r"```.*?```", "", text, flags=re.S)
    text = re.sub(r"`[^`]*`", "", text)
    return len(FRENCH_WORDS.findall(text)) > len(ENGLISH_WORDS.findall(text))


def markdown_prose(text):
    """The lines of a Markdown page as prose: fenced blocks, HTML comments
    and links' addresses blanked, each code span made one letter (so that
    the space before it still counts), images' "!" dropped."""
    text = re.sub(r"<!--.*?-->", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    fenced = False
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            yield ""
            continue
        if fenced:
            yield ""
            continue
        line = re.sub(r"`[^`]*`", "x", line)
        line = re.sub(r"\]\([^)]*\)", "]", line)
        line = re.sub(r"^\s*\[[^\]]*\]:\s*\S+.*$", "", line)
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
            yield ""
            continue
        line = re.sub(r"\\[ ~]([;!?])", NNBSP + r"\1", line)
        line = re.sub(r"\\[ ~]", NBSP, line)
        line = re.sub(r"\\[-e&|^]", "x", line)
        yield line


def blank_but(text, spans):
    """The text with all but the given (start, end) spans made spaces, lines
    kept, so that a fault's line number is the source's."""
    kept = [c if c == "\n" else " " for c in text]
    for start, end in spans:
        kept[start:end] = text[start:end]
    return "".join(kept)


def desktop_prose(text):
    """The values of the desktop entry that are shown: its name, generic
    name and comment (keywords are a list, split at semicolons)."""
    spans = [m.span(1) for m in re.finditer(r"^(?:Name|GenericName|Comment)(?:\[[^\]]*\])?=(.*)$", text, re.M)]
    return blank_but(text, spans).split("\n")


def xml_prose(text, elements):
    """The text of the named XML elements."""
    names = "|".join(elements)
    spans = [m.span(1) for m in re.finditer(r"<(?:%s)\b[^>]*>([^<]*)<" % names, text)]
    return [html.unescape(line) for line in blank_but(text, spans).split("\n")]


def html_prose(text):
    """The page's text and the attributes that a reader is shown or told;
    its style and scripts left out."""
    text = re.sub(r"<(style|script)\b.*?</\1>", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    spans = [m.span(1) for m in re.finditer(r">([^<]+)<", text)]
    spans += [m.span(1) for m in re.finditer(r"\b(?:alt|title|aria-label|aria-roledescription|content)=\"([^\"]*)\"",
                                             text)]
    return [html.unescape(line) for line in blank_but(text, spans).split("\n")]


def attribute_prose(text):
    """The attributes of an XML file that hold French sentences."""
    spans = [m.span(1) for m in re.finditer(r"\b\w+=\"([^\"]*)\"", text) if is_french(m.group(1))]
    return blank_but(text, spans).split("\n")


def script_prose(text):
    """The French string literals of a JavaScript file (its messages), its
    comments left out."""
    spans = []
    for m in re.finditer(r"//[^\n]*|/\*.*?\*/|'((?:[^'\\\n]|\\.)*)'|\"((?:[^\"\\\n]|\\.)*)\"|`((?:[^`\\]|\\.)*)`",
                         text, re.S):
        for group in (1, 2, 3):
            if m.group(group) is not None and " " in m.group(group) and FRENCH_WORDS.search(m.group(group)):
                spans.append(m.span(group))
    return blank_but(text, spans).split("\n")


def cmake_description(text):
    """The project's description, in CMakeLists.txt."""
    spans = [m.span(1) for m in re.finditer(r"\bDESCRIPTION\s+\"([^\"]*)\"", text)]
    return blank_but(text, spans).split("\n")


def faults(line, apostrophes=True):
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
    if apostrophes and re.search(r"\w'[\w«]", line):
        found.append("a typewriter's apostrophe ', not ’")
    if re.search(r"\d[ \t]%", line):
        found.append("a breakable space before “%”")
    for match in re.finditer(r"(\d)(\s?)×(\s?)(\d?)", line):
        if match.group(2) != NBSP or match.group(3) != NBSP or not match.group(4):
            found.append("“×” without a no-break space on each side, between two numbers")
    return found


def french_texts(source):
    """(name, lines of prose) for every French text of the project."""
    texts = []
    pages = ["README.md"]
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        pages += [os.path.relpath(os.path.join(folder, name), source) for name in sorted(files) if name.endswith(".md")]
    for name in pages:
        text = read(source, name)
        if name == "README.md" or is_french(text):
            texts.append((name, list(markdown_prose(text))))
    readers = [
        ("packaging/orbel.1.in", lambda t: list(manual_prose(t))),
        ("packaging/fr.orbel.orbel.desktop", desktop_prose),
        ("packaging/fr.orbel.orbel.metainfo.xml.in", lambda t: xml_prose(t, ["name", "summary", "p", "caption"])),
        ("packaging/orbel.wxs", attribute_prose),
        ("web/index.html.in", html_prose),
        ("web/page.js", script_prose),
        ("CMakeLists.txt", cmake_description),
    ]
    for name, reader in readers:
        texts.append((name, reader(read(source, name))))
    return texts


def read(source, name):
    with open(os.path.join(source, name), encoding="utf-8") as f:
        return f.read()


def main():
    source = os.path.realpath(sys.argv[1])
    failures = []
    texts = french_texts(source)
    for name, lines in texts:
        if name in MANUAL_PAGES:
            for number, line in enumerate(read(source, name).split("\n"), 1):
                if not line.startswith('.\\"') and (NBSP in line or NNBSP in line):
                    failures.append(f"{name}:{number}: a raw no-break space: groff's is \"\\ \" or \"\\~\"")
        for number, line in enumerate(lines, 1):
            failures += [f"{name}:{number}: {fault}: {line.strip()}" for fault in faults(line)]
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{len(texts)} French texts, their typography as French wants it: "
          + ", ".join(name for name, _ in texts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
