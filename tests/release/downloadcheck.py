#!/usr/bin/python3
"""Checks a Pages site as a teacher or a school's IT meets it: the exercise
at the top, and telechargement/index.html, a page in French that works
without scripts, listing every file of the folder with its use, its
readers, its size and its SHA-256 sum, each of them true of each file that
the page links to; the folder's SHA256SUMS holds (sha256sum --check); and
the page says how to check a file under Linux and Windows.

usage: downloadcheck.py PUBLIC_FOLDER
"""

import hashlib
import html.parser
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from frenchtypography import faults, html_prose  # noqa: E402

NNBSP = "\u202f"


class Page(html.parser.HTMLParser):
    """The page's sections as a reader gets them: their text and links."""

    def __init__(self):
        super().__init__()
        self.sections, self.links, self.tags, self.lang = [], [], set(), None
        self.section = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.add(tag)
        if tag == "html":
            self.lang = attrs.get("lang")
        elif tag == "section":
            self.section = {"text": "", "links": []}
            self.sections.append(self.section)
        elif tag == "a":
            self.links.append(attrs["href"])
            if self.section is not None:
                self.section["links"].append(attrs["href"])

    def handle_endtag(self, tag):
        if tag == "section":
            self.section = None

    def handle_data(self, data):
        if self.section is not None:
            self.section["text"] += data


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    public = sys.argv[1]
    downloads = os.path.join(public, "telechargement")
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    check(os.path.isfile(os.path.join(public, "index.html")), "the site has no index.html at its top")
    with open(os.path.join(downloads, "index.html"), encoding="utf-8") as f:
        text = f.read()
    page = Page()
    page.feed(text)
    check(page.lang == "fr", f"the page's language is {page.lang}, not fr")
    check(not page.tags & {"script", "noscript", "iframe", "object"},
          f"the page needs more than HTML: {sorted(page.tags & {'script', 'noscript', 'iframe', 'object'})}")
    for number, line in enumerate(html_prose(text), 1):
        failures += [f"index.html:{number}: {fault}: {line.strip()}" for fault in faults(line)]
    check("../" in page.links and os.path.isfile(os.path.join(public, "index.html")),
          "the page does not lead to the exercise (../)")

    linked = set()
    files = [s for s in page.sections if s["links"]]
    for section in files:
        body = re.sub(r"[ \t\n]+", " ", section["text"])
        name = section["links"][0]
        check("Pour quoi faire" in body and "Pour qui" in body, f"{name}: the page does not say what it is for and for whom")
        size = re.search(r"Taille\W*:.*?(\d[\d" + NNBSP + r"]*)\W*octets", body)
        digest = re.search(r"SHA-256\W*:\W*([0-9a-f]{64})\b", body)
        check(size and digest, f"{name}: no size in bytes or no SHA-256 sum on the page")
        for href in section["links"]:
            path = os.path.join(downloads, href)
            linked.add(href)
            if not os.path.isfile(path):
                failures.append(f"{href}: the page links to a file that is not there")
                continue
            if size:
                check(int(size.group(1).replace(NNBSP, "")) == os.path.getsize(path),
                      f"{href}: the page says {size.group(1)} bytes, the file has {os.path.getsize(path)}")
            if digest:
                check(digest.group(1) == sha256(path), f"{href}: the page's SHA-256 sum is not the file's")
    everything = set(os.listdir(downloads)) - {"index.html"}
    check(linked == everything, f"files the page does not list: {sorted(everything - linked)}")
    # Each file of the version, under a name without it too.
    stable = [s["links"] for s in files if len(s["links"]) == 2]
    check(len(stable) >= 4, f"only {len(stable)} files have a name without the version")

    words = " ".join(text.split())
    for command in ("sha256sum --check", "Get-FileHash", "certutil -hashfile"):
        check(command in words, f"the page does not say how to check a file with {command}")
    checked = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=downloads,
                             capture_output=True, text=True)
    check(checked.returncode == 0, f"sha256sum --check SHA256SUMS failed: {checked.stdout}{checked.stderr}")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(checked.stdout, end="")
    print(f"The download page lists {len(linked)} files, each with its use, its readers, its size and its "
          "SHA-256 sum, all true; SHA256SUMS holds.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
