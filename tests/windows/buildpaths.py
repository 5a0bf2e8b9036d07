#!/usr/bin/python3
"""Checks that a Windows program carries no path of the machine that built it:
neither the folders given (the source, the build, Qt's folder and the cache
that keeps it), nor the user's home ($HOME), nor /root, /tmp, /var/cache,
/home/ or /work (but for paths on a Windows drive, such as C:/tmp), in ASCII
or in UTF-16 as Windows programs keep text; and that Qt's prefix,
"qt_prfxpath=", is empty where it is kept, as a relocatable Qt leaves it.

usage: buildpaths.py PROGRAM.exe [FOLDER...]
"""

import os
import re
import sys

MACHINE_PATHS = ["/root", "/tmp", "/var/cache", "/home/", "/work"]
QT_PREFIX = "qt_prfxpath="


def text_around(data, start, length, width):
    """The text that holds data[start:start + length], up to its NULs."""
    end = start + length
    step = width
    while start >= step and data[start - step:start] != b"\0" * step:
        start -= step
    while end + step <= len(data) and data[end:end + step] != b"\0" * step:
        end += step
    return data[start:end].decode("utf-16-le" if width == 2 else "latin-1", "replace")


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    path = sys.argv[1]
    with open(path, "rb") as program:
        data = program.read()
    folders = [os.path.normpath(folder) for folder in sys.argv[2:] + [os.environ.get("HOME", "")] if folder]
    folders = [folder for folder in folders if folder != "/"]
    needles = sorted(set(folders + MACHINE_PATHS), key=len, reverse=True)

    found = []
    for encoding, width in (("ascii", 1), ("utf-16-le", 2)):
        for needle in needles:
            encoded = needle.encode(encoding)
            # A drive before it makes it a path of the Windows PC, such as
            # Qt's last resort for a temporary folder, C:/tmp.
            drive = re.compile(b"[A-Za-z]" + b"\0" * (width - 1) + b":" + b"\0" * (width - 1) + b"$")
            for match in re.finditer(re.escape(encoded), data):
                if drive.search(data, max(0, match.start() - 2 * width), match.start()):
                    continue
                found.append("%s (%s) at %#x: %r" % (needle, encoding, match.start(),
                                                     text_around(data, match.start(), len(encoded), width)))
        prefix = QT_PREFIX.encode(encoding)
        for match in re.finditer(re.escape(prefix), data):
            value = data[match.end():match.end() + width]
            if value and value != b"\0" * width:
                found.append("Qt's prefix (%s) at %#x: %r" % (encoding, match.start(),
                                                              text_around(data, match.start(), len(prefix), width)))

    for line in found:
        print("error: %s holds a path of the machine that built it: %s" % (path, line), file=sys.stderr)
    if not found:
        print("%s: no path of the build machine among %d bytes (looked for %s and a Qt prefix)"
              % (path, len(data), ", ".join(needles)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
