#!/usr/bin/python3
"""Prints the installed Debian packages that the packages named on the
command line are made of: those named, and what they depend on (Depends and
Pre-Depends, the first installed of alternatives, the installed providers of
virtual packages), recursively, one "name (= version)" a line, sorted, as in
a Debian .buildinfo's Installed-Build-Depends. Fails on a named package that
is not installed.

usage: builddepends.py PACKAGE...
"""

import re
import subprocess
import sys


def installed():
    """name -> [(architecture, version, relations)]; virtual name -> [names]."""
    output = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${db:Status-Abbrev}\t${Package}\t${Architecture}\t${Version}\t"
         "${Pre-Depends}\t${Depends}\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    packages, providers = {}, {}
    for line in output.splitlines():
        status, name, architecture, version, predepends, depends, provides = line.split("\t")
        if not status.startswith("ii"):
            continue
        relations = ", ".join(part for part in (predepends, depends) if part)
        packages.setdefault(name, []).append((architecture, version, relations))
        for virtual in provides.split(","):
            virtual = relation_name(virtual)
            if virtual:
                providers.setdefault(virtual, []).append(name)
    return packages, providers


def relation_name(relation):
    """"libc6:amd64 (>= 2.34)" -> "libc6"."""
    return re.sub(r"[\s(:].*", "", relation.strip())


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    packages, providers = installed()
    native = subprocess.run(["dpkg", "--print-architecture"], check=True,
                            capture_output=True, text=True).stdout.strip()
    missing = [name for name in sys.argv[1:] if name not in packages]
    if missing:
        sys.exit("builddepends.py: not installed: " + " ".join(missing))

    seen, todo = set(), list(sys.argv[1:])
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        for _, _, relations in packages[name]:
            for relation in filter(None, (part.strip() for part in relations.split(","))):
                for alternative in map(relation_name, relation.split("|")):
                    if alternative in packages:
                        todo.append(alternative)
                        break
                    if alternative in providers:
                        todo.extend(sorted(providers[alternative])[:1])
                        break
    for name in sorted(seen):
        for architecture, version, _ in sorted(packages[name]):
            qualified = name if architecture in (native, "all") else name + ":" + architecture
            print("%s (= %s)" % (qualified, version))


if __name__ == "__main__":
    main()
