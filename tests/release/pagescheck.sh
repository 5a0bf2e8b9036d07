#!/usr/bin/env bash
# The Pages site that packaging/pages.py makes of a release folder, as made
# by scripts/release (release_script's): the exercise at the top, from the
# site's archive, and the download page with every file of the release,
# true of each (downloadcheck.py). It refuses a release whose files do not
# match its SHA256SUMS, one holding a file that the page does not know, and
# a folder that is not empty.
#   pagescheck.sh SOURCE_DIR DIST WORK_DIR
set -euo pipefail
source_dir=$1 dist=$2 work=$3
pages=$source_dir/packaging/pages.py
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$pages" "$dist" "$work/public"
/usr/bin/python3 "$source_dir/tests/release/downloadcheck.py" "$work/public"
web=$(cd "$dist" && ls orbel-*-web.zip)
/usr/bin/python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("orbel/index.html"))' \
    "$dist/$web" | cmp - "$work/public/index.html" \
    || fail "the site at the top is not the archive's orbel/index.html"

# refused WHAT DIST PUBLIC: pages.py fails, and says why.
refused() {
    local output
    if output=$("$pages" "$2" "$3" 2>&1); then
        fail "pages.py made a site of $1"
    fi
    echo "pages.py refuses $1: $output"
}
refused "a folder that is not empty" "$dist" "$work/public"
cp -r "$dist" "$work/changed"
printf 'x' >>"$work/changed/orbel.exe"
refused "a file that does not match SHA256SUMS" "$work/changed" "$work/changed-public"
cp -r "$dist" "$work/more"
touch "$work/more/notes.txt"
refused "a file that the page does not know" "$work/more" "$work/more-public"
