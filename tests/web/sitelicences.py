#!/usr/bin/env python3
"""The site carries the notice and licence of everything that its program
holds: ORBEL's, Qt's and those of the libraries that Qt builds in, and the
font's, whose licence asks that its notice travel with it.

  sitelicences.py SITE-FOLDER FONT"""
import re
import sys

# (what, bytes that show it is in the program or None where Qt always builds
# it in, what licences.txt must then hold)
CARRIED = [
    ("ORBEL", None, ["GNU GENERAL PUBLIC LICENSE", "Version 3"]),
    ("Qt", None, ["GNU LESSER GENERAL PUBLIC LICENSE", "Files: src/plugins/platforms/wasm/main.cpp"]),
    ("FreeType", b"FreeType", ["Files: src/3rdparty/freetype/*", "The FreeType Project LICENSE"]),
    ("HarfBuzz", b"HB_OPTIONS", ["Files: src/3rdparty/harfbuzz-ng/*", "License: Harfbuzz"]),
    ("libpng", b"PNG unsigned integer out of range", ["Files: src/3rdparty/libpng/", "License: libpng"]),
    ("zlib", b"incorrect header check", ["src/3rdparty/zlib/src/*", "License: Zlib"]),
    ("PCRE2", None, ["Files: src/3rdparty/pcre2/src/*"]),
    ("double-conversion", None, ["Files: src/3rdparty/double-conversion/*"]),
    ("DejaVu and Vera", b"DejaVu", ["Files: src/3rdparty/wasm/Vera.ttf", "Bitstream Vera is a trademark"]),
]


def main():
    site, font = sys.argv[1:]
    with open(f"{site}/orbel.wasm", "rb") as f:
        program = f.read()
    with open(f"{site}/licences.txt", encoding="utf-8") as f:
        licences = f.read()
    with open(font, "rb") as f:
        notice = re.search(rb"Copyright \d{4} The Comic Neue Project Authors", f.read())
    failed = []
    if not notice:
        failed.append(f"no notice found in {font}")
    else:
        notice = notice.group().decode()
        for wanted in (notice, "SIL OPEN FONT LICENSE Version 1.1"):
            if wanted not in licences:
                failed.append(f"Comic Neue is in the program, but licences.txt lacks {wanted!r}")
    for what, marker, wanted in CARRIED:
        if marker is not None and marker not in program:
            print(f"ok   {what} is not in the program")
            continue
        missing = [w for w in wanted if w not in licences]
        if missing:
            failed.append(f"{what} is in the program, but licences.txt lacks {missing}")
        else:
            print(f"ok   {what}: its licence is in licences.txt")
    for line in failed:
        print(f"FAIL {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
