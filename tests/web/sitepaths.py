#!/usr/bin/env python3
"""The site names no folder of the machine that built it: neither the
project's nor the build's, so that one commit built anywhere gives the same
site, and the release's archive the same bytes."""
import os
import sys


def main():
    site, *folders = sys.argv[1:]
    named = []
    for root, _, files in os.walk(site):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                content = f.read()
            named += [f"{os.path.relpath(path, site)} names {folder}"
                      for folder in folders if folder.encode() in content]
    for line in named:
        print(f"FAIL {line}")
    return 1 if named else 0


if __name__ == "__main__":
    sys.exit(main())
