#!/usr/bin/env bash
# scripts/release on a repository of its own whose builds are stand-ins: it
# refuses, before building anything, a commit whose version has no entry in
# the release history, and one without scripts/web unless --no-web; it
# builds the commit asked for, never the changes left uncommitted; and it
# puts what the builds made into dist/ with their sums and the record, the
# same bytes from two runs whose site files differ in times, modes and order;
# it says when no maintainer or home page is given, and gives the package
# those given, in the record and its rebuild command too; the home page is
# otherwise the address that the commit publishes the project at. The site's
# archive holds one folder, orbel/, whatever the version.
#   releasecheck.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
unset ORBEL_MAINTAINER ORBEL_HOMEPAGE
rm -rf "$work"
repo=$work/repo
mkdir -p "$repo/scripts" "$repo/packaging"
cp "$source_dir/CMakeLists.txt" "$repo/"
cp "$source_dir/scripts/release" "$source_dir/scripts/packages.sh" "$repo/scripts/"
for file in release.cmake changelog.in fr.orbel.orbel.metainfo.xml.in sitezip.py builddepends.py published-address; do
    cp "$source_dir/packaging/$file" "$repo/packaging/"
done
# Short lists, of packages that the tests install.
cat >>"$repo/scripts/packages.sh" <<'LISTS'
BUILD_PACKAGES=(cmake) PACKAGE_PACKAGES=(ninja-build) WINDOWS_PACKAGES=(git) WINDOWS_MSI_PACKAGES=()
WEB_PACKAGES=(python3)
LISTS
version=$(cmake -DSOURCE_DIR="$repo" -P "$repo/packaging/release.cmake" | cut -d' ' -f1)
architecture=$(dpkg --print-architecture)

# The stand-ins write down that they ran, and make files of the commit.
stand_in() {
    cat >"$repo/scripts/$1" <<STANDIN
#!/usr/bin/env bash
set -euo pipefail
cd "\$(dirname "\$0")/.."
echo "$1 \$*" >>"$work/built"
version=\$(sed -n 's/^ *VERSION //p' CMakeLists.txt)
$2
STANDIN
    chmod +x "$repo/scripts/$1"
}
stand_in package "mkdir -p build-package
echo \"deb \$version \$SOURCE_DATE_EPOCH\${ORBEL_MAINTAINER:+ \$ORBEL_MAINTAINER}\${ORBEL_HOMEPAGE:+ \$ORBEL_HOMEPAGE}\" \\
    >build-package/orbel_\${version}_$architecture.deb"
stand_in windows "[ \"\$1\" = msi ]
mkdir -p build-windows
echo \"exe \$version\" >build-windows/orbel.exe
echo \"msi \$version\" >build-windows/orbel-\$version-x64.msi
echo 'Qt6_DIR:PATH=/var/cache/orbel/qt-6.4.2-mingw64-static-0123456789ab/qt/lib/cmake/Qt6' >build-windows/CMakeCache.txt"

git() { command git -C "$repo" -c user.name=Test -c user.email=test@orbel.invalid "$@"; }
git init --quiet
git add .
git commit --quiet -m "A release without a site"
without_web=$(git rev-parse HEAD)
# The site's files differ from one run to the next in their order, times and
# modes, as RUN says.
stand_in web "mkdir -p build-web/site/icons build-web/scorm/icons
files=(site/index.html site/orbel.js site/orbel.wasm site/icons/icon-192.png site/manifest.json
       scorm/imsmanifest.xml scorm/index.html scorm/icons/icon-192.png)
[ \"\${RUN:-1}\" = 2 ] && files=(scorm/icons/icon-192.png scorm/index.html site/manifest.json site/icons/icon-192.png
                               site/orbel.wasm scorm/imsmanifest.xml site/orbel.js site/index.html)
for file in \"\${files[@]}\"; do
    echo \"\$file of \$version\" >build-web/\$file
    if [ \"\${RUN:-1}\" = 2 ]; then chmod 600 build-web/\$file; touch -d @2000000000 build-web/\$file
    else chmod 644 build-web/\$file; touch -d @1000000000 build-web/\$file; fi
done"
git add scripts/web
git commit --quiet -m "The site"
with_web=$(git rev-parse HEAD)
sed -i "s/^\( *VERSION \)[0-9.]*$/\199.0.0/" "$repo/CMakeLists.txt"
git commit --quiet -am "A version with no entry"
: >"$work/built"

fail() { echo "FAIL: $*" >&2; exit 1; }
# release EXPECTED-STATUS TEXT ARGS...: runs scripts/release in the
# repository; its status and output are those expected.
release() {
    local expected=$1 text=$2 status=0
    shift 2
    "$repo/scripts/release" "$@" >"$work/output" 2>&1 || status=$?
    if { [ "$expected" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$expected" != 0 ] && [ "$status" -eq 0 ]; }; then
        cat "$work/output" >&2
        fail "scripts/release $* exited with $status"
    fi
    grep -q -F -- "$text" <(tr -s ' \n' '  ' <"$work/output") || { cat "$work/output" >&2; fail "scripts/release $* did not say: $text"; }
    echo "scripts/release $*: $text"
}
nothing_built() { [ ! -s "$work/built" ] && [ ! -e "$repo/dist" ] || fail "something was built: $(cat "$work/built")"; }

release 1 "has no entry for version 99.0.0" --check --no-web
release 1 "changelog.in has no entry for version 99.0.0" --no-web
nothing_built
release 1 "has no scripts/web, which builds the browser site: release it without the site with --no-web" "$without_web"
release 1 "has no scripts/web" --check "$without_web"
nothing_built
release 0 "can be released as ORBEL $version, of" --check "$with_web"
release 0 "without the browser site" --check --no-web "$without_web"
nothing_built

# The release of a commit, whatever is left uncommitted: the changelog that
# lost its entry is not the commit's.
printf 'nothing\n' >"$repo/packaging/changelog.in"
release 0 "The release of ORBEL $version" "$with_web"
for note in "note: no maintainer given" "ORBEL maintainer not set <maintainer-not-set@orbel.invalid>" \
            "note: no home page given"; do
    grep -q -F -- "$note" "$work/output" || fail "scripts/release did not say: $note"
done
grep -q -x "package " "$work/built" && grep -q -x "windows msi" "$work/built" && grep -q -x "web " "$work/built" \
    || fail "the builds that ran: $(cat "$work/built")"
cd "$repo/dist"
expected=("orbel_${version}_$architecture.deb" orbel.exe "orbel-$version-x64.msi" "orbel-$version-web.zip"
          "orbel-$version-scorm.zip" SHA256SUMS "orbel-$version.buildinfo")
[ "$(ls | sort)" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "dist/ holds: $(ls)"
sha256sum --check --strict SHA256SUMS >/dev/null || fail "SHA256SUMS does not match"
[ "$(cut -d' ' -f3 SHA256SUMS)" = "$(printf '%s\n' "${expected[@]:0:5}" | LC_ALL=C sort)" ] \
    || fail "SHA256SUMS lists: $(cut -d' ' -f3 SHA256SUMS)"
epoch=$(git log -1 --format=%ct "$with_web")
grep -q -x "deb $version $epoch" "orbel_${version}_$architecture.deb" || fail "the package was not built at the commit's time"
record=orbel-$version.buildinfo
for line in "Version: $version" "Commit: $with_web" "Source-Date-Epoch: $epoch" "Build-Architecture: $architecture" \
            " scripts/release $with_web" "Maintainer: none given" "Qt: qt-6.4.2-mingw64-static-0123456789ab, unpacked or built by scripts/windows qt" \
            "Files: orbel-$version-web.zip orbel-$version-scorm.zip" " cmake (= $(dpkg-query -W -f='${Version}' cmake))," \
            " $(sha256sum orbel.exe | cut -d' ' -f1) $(stat -c %s orbel.exe) orbel.exe"; do
    grep -q -x -F -- "$line" "$record" || fail "$record has no line \"$line\""
done
python3 - "orbel-$version-web.zip" "$version" "$epoch" "orbel-$version-scorm.zip" <<'CHECK' \
    || fail "the site's archives are not as they should be"
import sys, time, zipfile
archive, version, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
top = "orbel/"
infos = zipfile.ZipFile(archive).infolist()
names = [info.filename for info in infos]
expected = [top, top + "icons/", top + "icons/icon-192.png", top + "index.html", top + "manifest.json",
            top + "orbel.js", top + "orbel.wasm"]
assert names == expected, names
for info in infos:
    assert info.date_time == time.gmtime(epoch)[:6] or info.date_time == time.gmtime(epoch - 1)[:6], info
    assert info.external_attr >> 16 == (0o40755 if info.is_dir() else 0o100644), info
assert zipfile.ZipFile(archive).read(top + "index.html") == ("site/index.html of %s\n" % version).encode()
# The SCORM package: its files at the top, imsmanifest.xml among them.
infos = zipfile.ZipFile(sys.argv[4]).infolist()
names = [info.filename for info in infos]
assert names == ["icons/", "icons/icon-192.png", "imsmanifest.xml", "index.html"], names
for info in infos:
    assert info.date_time == time.gmtime(epoch)[:6] or info.date_time == time.gmtime(epoch - 1)[:6], info
    assert info.external_attr >> 16 == (0o40755 if info.is_dir() else 0o100644), info
assert zipfile.ZipFile(sys.argv[4]).read("imsmanifest.xml") == ("scorm/imsmanifest.xml of %s\n" % version).encode()
CHECK
cd "$work"
cp -r "$repo/dist" "$work/first"

# Again, from other files of the site, another umask and time zone.
(umask 077; RUN=2 TZ=NZST-12 release 0 "The release of ORBEL $version" "$with_web")
diff -r "$work/first" "$repo/dist" >&2 || fail "two releases of one commit differ"
echo "Two releases of one commit are the same bytes."

# A maintainer and a home page, given as options, reach the package and the
# record; the record's command rebuilds with them.
maintainer="Jeanne d'Test <jeanne@orbel.invalid>" homepage=https://orbel.invalid/
release 0 "The release of ORBEL $version" --maintainer "$maintainer" --homepage "$homepage" "$with_web"
! grep -q "note: no" "$work/output" || fail "scripts/release said that something was not given: $(grep 'note: no' "$work/output")"
grep -q -x -F "deb $version $epoch $maintainer $homepage" "$repo/dist/orbel_${version}_$architecture.deb" \
    || fail "the package was built with: $(cat "$repo/dist/orbel_${version}_$architecture.deb")"
for line in "Maintainer: $maintainer" "Homepage: $homepage" \
            " scripts/release --maintainer $(printf %q "$maintainer") --homepage $(printf %q "$homepage") $with_web"; do
    grep -q -x -F -- "$line" "$repo/dist/$record" || fail "$record has no line \"$line\""
done

# The address that the commit publishes the project at is the home page
# unless one is given.
published=https://orbel.invalid/published/
git checkout --quiet --force "$with_web"
printf '%s\n' "$published" >"$repo/packaging/published-address"
git commit --quiet -am "Published"
published_commit=$(git rev-parse HEAD)
for given in "" "--homepage $homepage" "ORBEL_HOMEPAGE=$homepage"; do
    expected=$published options=()
    case $given in
        --homepage*) expected=$homepage options=(--homepage "$homepage") ;;
        ORBEL_HOMEPAGE=*) expected=$homepage ;;
    esac
    (if [ "${given%%=*}" = ORBEL_HOMEPAGE ]; then export ORBEL_HOMEPAGE=$homepage; fi
     release 0 "The release of ORBEL $version" "${options[@]}" "$published_commit")
    grep -q -x -F "deb $version $(git log -1 --format=%ct) $expected" "$repo/dist/orbel_${version}_$architecture.deb" \
        || fail "given ${given:-nothing}, the package was built with: $(cat "$repo/dist/orbel_${version}_$architecture.deb")"
    grep -q -x -F "Homepage: $expected" "$repo/dist/$record" || fail "given ${given:-nothing}, $record has no line \"Homepage: $expected\""
done
