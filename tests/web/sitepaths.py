#!/usr/bin/env python3
"""The site names no folder of the machine that built it: neither the
project's nor the build's, nor Qt's in its cache, nor the user's home, nor
any folder in /tmp, so that one commit built anywhere, against Qt built
anywhere, gives the same site, and the release's archive the same bytes.

    sitepaths.py SITE FOLDER...

The home is the user's (HOME); under /tmp, any named folder or file."""
import os
import re
import sys


def main():
    site, *folders = sys.argv[1:]
    patterns = [(folder, re.compile(re.escape(folder.encode()))) for folder in folders]
    home = os.path.realpath(os.path.expanduser("~"))
    if home != "/":
        patterns.append((f"the home {home}", re.compile(re.escape(home.encode()) + rb"/")))
    # The runtime's own /tmp, an empty folder in its memory, is no path of
    # the machine's; what lies in /tmp is.
    patterns.append(("a path in /tmp", re.compile(rb"/tmp/[\w.+-]")))
    named = []
    for root, _, files in os.walk(site):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                content = f.read()
            for what, pattern in patterns:
                found = pattern.search(content)
                if found:
                    start = max(0, found.start() - 40)
                    around = content[start:found.end() + 80].decode("utf-8", "replace")
                    named.append(f"{os.path.relpath(path, site)} names {what}: {around!r}")
    for line in named:
        print(f"FAIL {line}")
    return 1 if named else 0


if __name__ == "__main__":
    sys.exit(main())
