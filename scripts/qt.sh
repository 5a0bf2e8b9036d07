# Qt for another platform (Windows, WebAssembly), built once per machine from
# Debian's own qt6-base source, the same version as the host's Qt, so that
# the host's build tools (moc, rcc, uic) serve. Sourced by scripts/windows
# and scripts/web, which set, before calling ensure_qt:
#   qt_home        the Qt's folder in the cache: its name is the cache key
#   qt_label       what the messages call it ("Qt for Windows")
#   qt_options     Qt's configure options
#   qt_configure   the options after "--", for CMake
#   qt_minutes     how long its build takes on 2 idle cores, to say so
# and may set qt_environment, the variables that its build needs (env ARGS),
# and define qt_edit_source, which changes Qt's source (its folder given)
# before it is configured: the cache key should then hold its text.
#
# The cache is /var/cache/orbel/ when run as root and
# ${XDG_CACHE_HOME:-~/.cache}/orbel/ otherwise (ORBEL_CACHE chooses another
# place). A Qt that the project built on a fresh machine and packed as its
# folder, named by the same key, may lie ready in a folder of prebuilt Qts:
# ORBEL_PREBUILT, else the checkout's ../shared/cache, else that of the
# repository it was cloned from. Where its checksum holds, it is unpacked
# instead of built.

if [ -n "${ORBEL_CACHE:-}" ]; then
    cache=$ORBEL_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache=/var/cache/orbel
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/orbel
fi

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_environment=()

# Fetches Debian's qt6-base source of the host Qt's version into folder $1,
# with Debian's patches applied, through apt lists of its own made from the
# machine's sources: the system's apt lists and sources stay untouched.
fetch_qt_source() {
    local dir=$1 apt=$1/apt file
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/source"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        sed -n 's/^deb[[:space:]]/deb-src /p' "$file" >"$apt/sources.list.d/$(basename "$file" .list)-src.list"
    done
    local options=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                   -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
    # As root, apt would download as its own user, who cannot write here.
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    apt-get "${options[@]}" update >"$dir/apt-update.log" 2>&1 \
        || { cat "$dir/apt-update.log" >&2; echo "error: apt could not read the source lists" >&2; return 1; }
    # dpkg-source unpacks the .dsc and applies Debian's patches.
    (cd "$dir/source" && apt-get "${options[@]}" source "qt6-base=$qt_version") >"$dir/apt-source.log" 2>&1 \
        || { cat "$dir/apt-source.log" >&2; echo "error: could not fetch qt6-base $qt_version's source" >&2; return 1; }
    grep 'applying' "$dir/apt-source.log" || true
}

# Builds Qt in a scratch folder beside its place and moves the installed Qt
# into place only once it is whole, so that an interrupted build is never
# taken for a finished one.
build_qt() {
    local source
    # Not local: the trap runs after the function has returned.
    work=$(mktemp -d "$qt_home/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    echo "Building $qt_label (Qt $qt_version) in $work, from $(date -u +%T) UTC ($qt_minutes minutes on 2 idle cores, more under load)"
    fetch_qt_source "$work"
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    if declare -F qt_edit_source >/dev/null; then
        qt_edit_source "$source" || { echo "error: could not change Qt's source" >&2; return 1; }
    fi
    mkdir "$work/build"
    # The scratch folder's name stays out of the libraries.
    (cd "$work/build" && env "${qt_environment[@]}" "$source/configure" -prefix "$qt" "${qt_options[@]}" -- \
        "${qt_configure[@]}" \
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=." -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=.") \
        >"$work/configure.log" 2>&1 \
        || { tail -50 "$work/configure.log" >&2; echo "error: Qt's configure failed" >&2; return 1; }
    cp "$work/build/config.summary" "$qt_home/config.summary"
    env "${qt_environment[@]}" cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 \
        || { tail -50 "$work/build.log" >&2; echo "error: Qt's build failed" >&2; return 1; }
    DESTDIR=$work/stage cmake --install "$work/build" >"$work/install.log" 2>&1 \
        || { tail -50 "$work/install.log" >&2; echo "error: Qt's installation failed" >&2; return 1; }
    mv "$work/stage$qt" "$qt"
    rm -rf "$work"
    trap - EXIT
    echo "$qt_label is in $qt, from $(date -u +%T) UTC"
}

# The folders where a prebuilt Qt may lie, one a line.
prebuilt_folders() {
    local origin
    if [ -n "${ORBEL_PREBUILT:-}" ]; then
        echo "$ORBEL_PREBUILT"
        return
    fi
    echo "$PWD/../shared/cache"
    origin=$(git config --get remote.origin.url 2>/dev/null) || return 0
    [ -d "$origin" ] && echo "$origin/../shared/cache"
    return 0
}

# Unpacks a prebuilt Qt named by the cache key, where one lies ready and its
# checksum holds; fails otherwise.
unpack_prebuilt_qt() {
    local name folder archive unpacked
    name=$(basename "$qt_home")
    while IFS= read -r folder; do
        archive=$folder/$name.tar.xz
        [ -r "$archive" ] && [ -r "$archive.sha256" ] || continue
        if ! (cd "$folder" && sha256sum --quiet --check "$name.tar.xz.sha256") >&2; then
            echo "warning: $archive does not match its checksum; building Qt instead" >&2
            continue
        fi
        echo "Unpacking $qt_label from $archive"
        unpacked=$(mktemp -d "$qt_home/build.XXXXXX")
        if tar -xJf "$archive" -C "$unpacked" && [ -x "$unpacked/$name/qt/bin/qt-cmake" ]; then
            [ -e "$unpacked/$name/config.summary" ] && mv "$unpacked/$name/config.summary" "$qt_home/"
            mv "$unpacked/$name/qt" "$qt"
            rm -rf "$unpacked"
            return 0
        fi
        rm -rf "$unpacked"
        echo "warning: $archive does not hold $name/qt; building Qt instead" >&2
    done < <(prebuilt_folders)
    return 1
}

# Makes sure that $qt holds the Qt: unpacked or built if missing. One build
# at a time per Qt; a build left over from an interrupted run is thrown away.
ensure_qt() {
    qt=$qt_home/qt
    mkdir -p "$qt_home"
    exec 9>"$qt_home/lock"
    flock 9
    if [ ! -x "$qt/bin/qt-cmake" ]; then
        rm -rf "$qt_home"/build.* "$qt"
        unpack_prebuilt_qt || (build_qt)
    fi
    flock -u 9
    echo "$qt_label: $qt"
}
