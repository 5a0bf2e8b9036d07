#!/usr/bin/python3
"""Checks the links of the README and of the pages in docs/, as GitHub shows
them: every relative link and picture leads to a file of the checkout, every
#anchor to a heading of the page it names (GitHub's rule: the heading's text
in lower case, without punctuation but hyphens, spaces made hyphens, a
repeated heading numbered -1, -2, ...), and every page in docs/ is reached by
some link. Links in code are not links: the pages fence their code blocks.

usage: doclinks.py SOURCE_DIR
"""

import os
import re
import sys
import urllib.parse

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
HTML_LINK = re.compile(r"<(?:a|img)\s[^>]*?(?:href|src)=\"([^\"]*)\"", re.IGNORECASE)
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines of a Markdown text, with fenced code blocks and inline code
    blanked (the pages fence every block of code)."""
    fenced = False
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            yield ""
        elif fenced:
            yield ""
        else:
            yield re.sub(r"`[^`]*`", "", line)


def anchor(heading):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = text.replace("`", "").replace("*", "")
    text = re.sub(r"<[^>]*>", "", text)
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in "-_ ")
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    counts = {}
    with open(path, encoding="utf-8") as f:
        for line in prose_lines(f.read()):
            match = HEADING.match(line)
            if not match:
                continue
            base = anchor(match.group(2))
            n = counts.get(base, 0)
            counts[base] = n + 1
            found.add(base if n == 0 else f"{base}-{n}")
    return found


def links(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(prose_lines(f.read()), 1):
            for pattern in (LINK, HTML_LINK):
                for match in pattern.finditer(line):
                    yield number, match.group(1)


def main():
    source = os.path.realpath(sys.argv[1])
    pages = [os.path.join(source, "README.md")]
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        pages += [os.path.join(folder, name) for name in sorted(files) if name.endswith(".md")]
    failures = []
    reached = set()
    for page in pages:
        shown = os.path.relpath(page, source)
        for number, target in links(page):
            where = f"{shown}:{number}: {target}"
            parts = urllib.parse.urlsplit(target)
            if parts.scheme or target.startswith("//"):
                continue
            file_part = urllib.parse.unquote(parts.path)
            if not file_part and not parts.fragment:
                failures.append(f"{where}: an empty link")
                continue
            if file_part.startswith("/"):
                failures.append(f"{where}: GitHub takes a leading / from the site, not the checkout")
                continue
            linked = os.path.realpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
            if os.path.commonpath([linked, source]) != source:
                failures.append(f"{where}: outside the checkout")
                continue
            if not os.path.exists(linked):
                failures.append(f"{where}: no such file")
                continue
            reached.add(linked)
            if parts.fragment:
                if not linked.endswith(".md"):
                    failures.append(f"{where}: an anchor in a file that is not a page")
                elif urllib.parse.unquote(parts.fragment) not in anchors(linked):
                    failures.append(f"{where}: no heading #{parts.fragment} in {os.path.relpath(linked, source)}")
    for page in pages[1:]:
        if page not in reached:
            failures.append(f"{os.path.relpath(page, source)}: no page links to it")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{len(pages)} pages, every link leads somewhere")
    return 0


if __name__ == "__main__":
    sys.exit(main())
