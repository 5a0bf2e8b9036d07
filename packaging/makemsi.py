#!/usr/bin/python3
"""Builds ORBEL's Windows Installer package from orbel.wxs with wixl
(msitools), the same bytes from the same inputs:

- the product code is a name-based UUID of the upgrade code and the version,
  so that every build of one version is one product;
- the package code is a name-based UUID of the package itself, built first
  with a nil package code, so that packages that differ never share it;
- the summary's times, and those of the files in the cabinet, are
  SOURCE_DATE_EPOCH, or the last commit's time in a git checkout;
- the summary names French (1036) as the package's language, which wixl
  leaves at 1033.

usage: makemsi.py --wxs FILE --exe orbel.exe --icon orbel.ico --version X.Y.Z
                  --upgrade-code UUID --description TEXT --output FILE.msi
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import uuid

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# Windows' FILETIME counts 100 ns steps from 1601-01-01.
FILETIME_UNIX_EPOCH = 11644473600
NIL = "{00000000-0000-0000-0000-000000000000}"


def braced(value):
    return "{%s}" % str(value).upper()


def build_time(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                             check=True, capture_output=True, text=True).stdout
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        sys.exit("error: not a git checkout: set SOURCE_DATE_EPOCH to the release's time")


def pin_summary(path, package_code, epoch):
    """Rewrites the summary of the package at path in place."""
    pinned = path + ".pinned"
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, pinned)
    summary = Libmsi.SummaryInfo.new(database, 20)
    filetime = (epoch + FILETIME_UNIX_EPOCH) * 10_000_000
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.set_string(Libmsi.Property.UUID, package_code)
    summary.set_string(Libmsi.Property.TEMPLATE, "x64;1036")
    summary.persist()
    database.commit()
    del summary, database
    os.replace(pinned, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    for option in ("wxs", "exe", "icon", "version", "upgrade-code", "description", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()

    upgrade_code = uuid.UUID(args.upgrade_code)
    product_code = braced(uuid.uuid5(upgrade_code, args.version))
    epoch = build_time(os.path.dirname(os.path.abspath(args.wxs)))

    with tempfile.TemporaryDirectory() as stage:
        # wixl finds the files in its working folder, and the cabinet keeps
        # each file's time.
        exe = os.path.join(stage, "orbel.exe")
        icon = os.path.join(stage, "orbel.ico")
        for source, copy in ((args.exe, exe), (args.icon, icon)):
            shutil.copyfile(source, copy)
            os.utime(copy, (epoch, epoch))
        # wixl takes no other characters than ASCII on its command line: the
        # variables come in an include file.
        variables = {"Version": args.version, "ProductCode": product_code,
                     "UpgradeCode": braced(upgrade_code), "Description": args.description}
        with open(os.path.join(stage, "variables.wxi"), "w", encoding="utf-8") as include:
            include.write('<?xml version="1.0" encoding="utf-8"?>\n<Include>\n')
            for name, value in variables.items():
                if '"' in value or "?>" in value:
                    sys.exit("error: %s cannot hold quotes or ?>: %s" % (name, value))
                include.write('  <?define %s = "%s" ?>\n' % (name, value))
            include.write("</Include>\n")
        built = os.path.join(stage, "orbel.msi")
        wixl = ["wixl", "--arch", "x64", "--includedir", stage, "--output", built,
                os.path.abspath(args.wxs)]
        try:
            result = subprocess.run(wixl, capture_output=True, text=True, cwd=stage)
        except FileNotFoundError:
            sys.exit("error: wixl is missing (Debian package wixl)")
        if result.returncode != 0 or not os.path.exists(built):
            sys.stderr.write(result.stderr)
            sys.exit("error: wixl could not build the package")

        pin_summary(built, NIL, epoch)
        with open(built, "rb") as package:
            digest = hashlib.sha256(package.read()).hexdigest()
        pin_summary(built, braced(uuid.uuid5(upgrade_code, "package " + digest)), epoch)
        shutil.copyfile(built, args.output + ".new")
    os.replace(args.output + ".new", args.output)
    print("%s: ORBEL %s, product code %s" % (os.path.basename(args.output), args.version, product_code))
    return 0


if __name__ == "__main__":
    sys.exit(main())
