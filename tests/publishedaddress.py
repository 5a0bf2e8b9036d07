#!/usr/bin/python3
"""Checks that ORBEL has one address, written in one place,
packaging/published-address: every address of ORBEL's own that the README
and the pages of docs/ give, in their prose or their code, is that one or a
page under it. An address is ORBEL's own when its host names ORBEL
(orbel.fr, orbel.forge.apps.education.fr) or when it is on a forge or its
Pages (La Forge des communs numériques éducatifs, GitLab, GitHub, Framagit,
Codeberg) and names ORBEL in its path; examples (exemple.fr, example.org)
and the machine itself (127.0.0.1, localhost) are no one's.

While the file is empty, ORBEL is online nowhere: no page gives an address
of its own, and the pages that would give it, the README and the teacher's
guide, say « pas encore en ligne ». Once the file holds one, it is an
https:// address (a platform's HTTPS page shows no other in a frame), and
those pages give it and no longer say « pas encore en ligne ».

usage: publishedaddress.py SOURCE_DIR
"""

import os
import re
import sys
import urllib.parse

ADDRESS_FILE = "packaging/published-address"
GIVING_PAGES = ["README.md", "docs/guide-enseignant.md"]
NOT_YET = "« pas encore en ligne »"

# A host name, with or without its scheme, and its path. Without a scheme,
# only names that end with a top-level domain count, so that files
# (fr.orbel.orbel.desktop, orbel.wasm.gz) are not taken for hosts.
ADDRESS = re.compile(r"(?<![\w.@/-])(https?://)?((?:[a-z0-9-]+\.)+[a-z][a-z0-9-]*)(?::\d+)?(/[^\s<>()\[\]\"'`»]*)?",
                     re.IGNORECASE)
DOMAINS = {"fr", "org", "com", "net", "io", "eu", "education", "site", "page", "app", "dev", "info"}
FORGES = ["forge.apps.education.fr", "gitlab.com", "gitlab.io", "github.com", "github.io",
          "framagit.org", "frama.io", "codeberg.org", "codeberg.page"]
NOBODYS = re.compile(r"^(?:localhost|127\.0\.0\.1|(?:.*\.)?(?:exemple|example)\.[a-z]+)$")


def on(host, domain):
    return host == domain or host.endswith("." + domain)


def own_addresses(text):
    """(line, address) of each address of ORBEL's own in a text."""
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        for match in ADDRESS.finditer(line):
            scheme, host, path = match.group(1) or "", match.group(2).lower(), match.group(3) or ""
            if not scheme and host.rsplit(".", 1)[-1] not in DOMAINS:
                continue
            if NOBODYS.match(host):
                continue
            names_orbel = "orbel" in host or (any(on(host, forge) for forge in FORGES)
                                              and "orbel" in urllib.parse.unquote(path).lower())
            if names_orbel:
                found.append((number, match.group().rstrip(".,;:!?")))
    return found


def is_published(address, published):
    """Whether an address is the published one or a page under it: with its
    scheme, the same scheme; without, the same host and path."""
    if not address.lower().startswith(("http://", "https://")):
        published = re.sub(r"^https?://", "", published)
    root = published.rstrip("/")
    return address == root or address.startswith(root + "/")


def flat(text):
    """A page's text with its no-break spaces and line breaks as spaces."""
    return re.sub(r"\s+", " ", text.replace("\u00a0", " ").replace("\u202f", " "))


def main():
    source = os.path.realpath(sys.argv[1])
    with open(os.path.join(source, ADDRESS_FILE), encoding="utf-8") as f:
        published = f.read().strip()
    pages = [os.path.join(source, "README.md")]
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        pages += [os.path.join(folder, name) for name in sorted(files) if name.endswith(".md")]
    failures = []
    if published and not re.match(r"^https://[^\s/]+\.[^\s/]+(/\S*)?$", published):
        failures.append(f"{ADDRESS_FILE}: {published!r} is no https:// address")
    for page in pages:
        shown = os.path.relpath(page, source)
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for number, address in own_addresses(text):
            if not published:
                failures.append(f"{shown}:{number}: {address}: ORBEL is not online yet "
                                f"({ADDRESS_FILE} is empty), yet this page gives an address of its own")
            elif not is_published(address, published):
                failures.append(f"{shown}:{number}: {address}: ORBEL's address is {published} "
                                f"({ADDRESS_FILE}), not this one")
    for page in GIVING_PAGES:
        with open(os.path.join(source, page), encoding="utf-8") as f:
            text = flat(f.read())
        if not published and NOT_YET not in text:
            failures.append(f"{page}: ORBEL is not online yet, and this page does not say {NOT_YET}")
        if published and published not in text:
            failures.append(f"{page}: this page does not give ORBEL's address, {published}")
        if published and NOT_YET in text:
            failures.append(f"{page}: ORBEL is online at {published}, yet this page says {NOT_YET}")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    if published:
        print(f"{len(pages)} pages, ORBEL's one address: {published}")
    else:
        print(f"{len(pages)} pages, no address of ORBEL's own: it is {NOT_YET}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
