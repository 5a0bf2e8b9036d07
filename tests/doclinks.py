#!/usr/bin/python3
"""Checks the links of the README and of the pages in docs/, as GitHub shows
them: every relative link and picture, inline or by reference, leads to a
file of the checkout, every #anchor to a heading of the page it names
(GitHub's rule: the heading's text in lower case, without punctuation but
hyphens, spaces made hyphens, a repeated heading numbered -1, -2, ...), every
reference is defined, and every page in docs/ is reached by some link.

In code, spans and fenced blocks alike: a path of the checkout names a file
or folder that exists (<placeholder> and * match anything), a program that
the build makes is where CMake puts it (build-windows/tests/windows/uiatree.exe),
and each subcommand or option given to one of scripts/ is one that the
script's own usage, its opening comment, names.

Then the links of the other files that readers follow: the web page's files,
the AppStream metadata's desktop entry, the manual page's addresses.

usage: doclinks.py SOURCE_DIR
"""

import glob
import os
import re
import sys
import urllib.parse

REFERENCE = re.compile(r"^\s{0,3}\[([^\]]+)\]:\s*<?([^\s>]*)>?(?:\s+(?:\"[^\"]*\"|'[^']*'|\([^)]*\)))?\s*$")
REFERENCE_USE = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\[([^\]]*)\]")
CHECKOUT_PATH = re.compile(r"^(?:\.ci|scripts|tools|tests|docs|packaging|web|src|bench|assets)/[^\s]*$")
BUILD_PATH = re.compile(r"^(build[\w-]*)/(?:(.*)/)?([\w-]+?)(?:\.exe)?$")
WORD = re.compile(r"^--?[a-z][a-z0-9-]*$|^[a-z][a-z0-9-]*$")
SHELL_END = {"|", "||", "&&", ";", ">", ">>", "<", "2>&1", "#"}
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
    """(line, target) of each link of a page, inline or a reference's
    definition; and (line, label) of each reference used without one."""
    with open(path, encoding="utf-8") as f:
        lines = list(prose_lines(f.read()))
    defined = {}
    for number, line in enumerate(lines, 1):
        match = REFERENCE.match(line)
        if match:
            defined[match.group(1).strip().lower()] = (number, match.group(2))
    found, undefined = [], []
    for number, line in enumerate(lines, 1):
        if REFERENCE.match(line):
            continue
        for pattern in (LINK, HTML_LINK):
            for match in pattern.finditer(line):
                found.append((number, match.group(1)))
        for match in REFERENCE_USE.finditer(line):
            label = match.group(1).strip().lower() or re.sub(r"^!?\[|\]\[\]$", "", match.group()).lower()
            if label not in defined:
                undefined.append((number, label))
    found += defined.values()
    return sorted(found), undefined


def code_texts(text):
    """(line, text) of each code span of a page and of each line of its
    fenced blocks, shell comments dropped."""
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            fenced = not fenced
        elif fenced:
            yield number, re.sub(r"(^|\s)#.*", "", line)
        else:
            for match in re.finditer(r"`([^`]+)`", line):
                yield number, match.group(1)


def build_targets(source):
    """{program: folders under the build folder where CMake puts it}, from
    the literal names of add_executable and qt_add_executable."""
    targets = {}
    for folder, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build", "dist"))]
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            for match in re.finditer(r"\b(?:qt_)?add_executable\(\s*([\w-]+)", f.read()):
                where = os.path.relpath(folder, source)
                targets.setdefault(match.group(1), set()).add("" if where == "." else where)
    return targets


def usage_words(script):
    """The words of a script's opening comment, its usage."""
    words = set()
    with open(script, encoding="utf-8") as f:
        for number, line in enumerate(f):
            if number == 0 and line.startswith("#!"):
                continue
            if not line.startswith("#"):
                break
            words.update(re.findall(r"--?[a-z][a-z0-9-]*|[a-z][a-z0-9-]*", line))
    return words


def code_faults(source, text, targets):
    """What is wrong with the paths and commands in a page's code."""
    found = []
    for number, code in code_texts(text):
        tokens = code.split()
        while tokens and re.match(r"^[A-Z_][A-Z0-9_]*=", tokens[0]):
            tokens.pop(0)
        script = None
        for token in tokens:
            token = token.strip("\"'(),;")
            if token in SHELL_END:
                script = None
                continue
            if script is not None:
                if WORD.match(token) and token not in usage_words(script):
                    found.append((number, f"`{code.strip()}`: {os.path.relpath(script, source)} "
                                          f"names no \"{token}\" in its usage"))
                continue
            if CHECKOUT_PATH.match(token):
                pattern = re.sub(r"<[^>]*>", "*", token)
                if not glob.glob(os.path.join(source, pattern)):
                    found.append((number, f"`{code.strip()}`: no {token} in the checkout"))
                elif token.startswith("scripts/") and os.path.isfile(os.path.join(source, token)):
                    script = os.path.join(source, token)
                continue
            match = BUILD_PATH.match(token)
            if match and match.group(3) in targets:
                where = match.group(2) or ""
                if where not in targets[match.group(3)]:
                    places = " or ".join(f"{match.group(1)}/{d + '/' if d else ''}" for d in sorted(targets[match.group(3)]))
                    found.append((number, f"`{code.strip()}`: CMake puts {match.group(3)} in {places}"))
    return found


def other_links(source):
    """What is wrong with the links of the web page, the AppStream metadata
    and the manual page."""
    found = []
    web = os.path.join(source, "web")
    site_rules = ""
    for name in ("CMakeLists.txt", "site.cmake"):
        if os.path.exists(os.path.join(web, name)):
            with open(os.path.join(web, name), encoding="utf-8") as f:
                site_rules += f.read()
    page = "web/index.html.in"
    with open(os.path.join(source, page), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            for match in re.finditer(r"\b(?:href|src)=\"([^\"]*)\"", line):
                target = match.group(1)
                if urllib.parse.urlsplit(target).scheme or target.startswith(("//", "#", "@")):
                    continue
                name = os.path.basename(target)
                if not (os.path.exists(os.path.join(web, target)) or os.path.exists(os.path.join(web, target + ".in"))
                        or re.search(r"[/\s\"']%s\b" % re.escape(name), site_rules)):
                    found.append(f"{page}:{number}: {target}: the site's build makes no such file")
    metainfo = "packaging/fr.orbel.orbel.metainfo.xml.in"
    with open(os.path.join(source, metainfo), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            for match in re.finditer(r"<launchable type=\"desktop-id\">([^<]*)<", line):
                if not os.path.exists(os.path.join(source, "packaging", match.group(1))):
                    found.append(f"{metainfo}:{number}: {match.group(1)}: no such desktop entry in packaging/")
    manual = "packaging/orbel.1.in"
    with open(os.path.join(source, manual), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            match = re.match(r"^\.(?:UR|MT)\s+(\S+)", line)
            if match and line.startswith(".UR") and not re.match(r"^https?://", match.group(1)):
                found.append(f"{manual}:{number}: {match.group(1)}: a manual page's link needs a whole address")
    return found


def main():
    source = os.path.realpath(sys.argv[1])
    pages = [os.path.join(source, "README.md")]
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        pages += [os.path.join(folder, name) for name in sorted(files) if name.endswith(".md")]
    failures = []
    reached = set()
    targets = build_targets(source)
    for page in pages:
        shown = os.path.relpath(page, source)
        found, undefined = links(page)
        failures += [f"{shown}:{number}: [{label}]: no such reference defined" for number, label in undefined]
        with open(page, encoding="utf-8") as f:
            failures += [f"{shown}:{number}: {fault}" for number, fault in code_faults(source, f.read(), targets)]
        for number, target in found:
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
    failures += other_links(source)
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
