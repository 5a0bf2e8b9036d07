#!/usr/bin/python3
"""Packs the browser site into a zip that is the same bytes for the same
files, whatever their order on disk, their times and the umask: entries in
sorted order under one folder, each dated SOURCE_DATE_EPOCH (UTC), files
0644 and folders 0755, no extra fields. With --at-top, the folder's files
are at the archive's top, as a SCORM package's must be (imsmanifest.xml).

usage: sitezip.py SITE_FOLDER TOP_FOLDER_NAME OUTPUT.zip
       sitezip.py --at-top SITE_FOLDER OUTPUT.zip
"""

import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit("\n".join(__doc__.strip().splitlines()[-2:]))
    if sys.argv[1] == "--at-top":
        site, output = sys.argv[2:]
        top = None
    else:
        site, top, output = sys.argv[1:]
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("sitezip.py: SOURCE_DATE_EPOCH is not set")
    # Zip times start in 1980 and count in steps of two seconds.
    stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit("sitezip.py: %s has no index.html" % site)

    entries = []
    for folder, subfolders, files in os.walk(site):
        relative = os.path.relpath(folder, site)
        path = "" if relative == "." else relative.replace(os.sep, "/")
        prefix = "/".join(part for part in (top, path) if part)
        if prefix:
            entries.append((prefix + "/", None))
        for name in subfolders:
            if os.path.islink(os.path.join(folder, name)):
                sys.exit("sitezip.py: %s is a link" % os.path.join(folder, name))
        for name in files:
            entries.append(((prefix + "/" if prefix else "") + name, os.path.join(folder, name)))
    entries.sort()

    with zipfile.ZipFile(output + ".new", "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
                continue
            if os.path.islink(path) or not os.path.isfile(path):
                sys.exit("sitezip.py: %s is not a plain file" % path)
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
    os.replace(output + ".new", output)
    print("%s: %d files" % (output, sum(1 for _, path in entries if path)))


if __name__ == "__main__":
    main()
