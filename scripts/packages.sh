# Installs the Debian packages given as arguments when some are missing.
# Sourced by the other scripts.

need_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "error: this script installs its tools with apt on Debian 12; install these by hand: $*" >&2
        exit 1
    fi
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: missing Debian packages: ${missing[*]}" >&2
            echo "       install them as root: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    if ! "${sudo[@]}" apt-get update -qq \
        || ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "error: could not install: ${missing[*]}" >&2
        echo "       check the network and the apt sources, then try again" >&2
        exit 1
    fi
}

# What building the program needs, and what it needs to run.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-comic-neue gzip)

# What building the Debian package needs besides, and what checking it needs.
PACKAGE_PACKAGES=(dpkg-dev file git)
PACKAGE_CHECK_PACKAGES=(lintian man-db groff-base binutils)

# What scripts/release needs itself, before each build installs its own: it
# clones, checks the release history with CMake, packs the site with Python.
RELEASE_PACKAGES=(git cmake python3)

# What the tests need besides: a virtual display with a session bus and the
# accessibility registry, a screen reader's view of the window, the checkers
# of the desktop files and of the manual page, valgrind, a window manager with
# the tools that read a window's place, properties and picture on the display
# and drive its keyboard and mouse, Orca speaking French (the French locale's
# sources, speech-dispatcher with its eSpeak NG voice), and GNOME Shell with
# XWayland, gsd-xsettings and Qt's Wayland plugin, driven over D-Bus from
# Python's GObject bindings; Python checks the documentation's links too, and
# git makes the repository on which scripts/release is tried.
TEST_PACKAGES=(python3 git xvfb dbus at-spi2-core python3-pyatspi desktop-file-utils appstream man-db groff-base
               valgrind openbox x11-utils x11-xserver-utils xdotool imagemagick
               orca speech-dispatcher speech-dispatcher-espeak-ng locales
               gnome-shell xwayland gnome-settings-daemon qt6-wayland python3-gi)

# What cross-building the Windows program needs: mingw-w64 with POSIX threads
# (Qt 6 needs them), Wine to run the build's own tools and the tests, Wine's
# fonts, and what fetches and unpacks Debian's Qt source and builds it.
WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev perl dpkg-dev xz-utils
                  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                  wine64 wine fonts-wine)

# What building the Windows Installer package needs besides: wixl, and
# Debian's Python with the GObject bindings of libmsi; osslsigncode signs.
WINDOWS_MSI_PACKAGES=(wixl gir1.2-libmsi-1.0 python3-gi git)
WINDOWS_SIGN_PACKAGES=(osslsigncode)

# What the tests of the Windows program need besides: a virtual display with a
# window manager and the tools that drive it and take its picture, what reads
# a shortcut's strings, and what makes a throwaway certificate to sign with.
WINDOWS_TEST_PACKAGES=(xvfb openbox x11-utils xdotool imagemagick fonts-comic-neue python3-pefile
                       binutils openssl osslsigncode)

# What building ORBEL for the browser needs: Debian's emscripten, Qt's build
# tools from the host, what fetches and unpacks Debian's Qt source and builds
# it, the host's compiler for the tools that run with the host's Qt, and the
# font that the program carries, with its licence.
WEB_PACKAGES=(cmake ninja-build g++ qt6-base-dev perl dpkg-dev xz-utils emscripten python3
              fonts-comic-neue)

# What the browser tests need besides: Debian's Chromium, driven through its
# devtools protocol by Selenium and ChromeDriver, Firefox ESR (driven by
# puppeteer-core, which the build installs with node's npm) and WebKitGTK's
# driver with its MiniBrowser, Python's imaging library to read their
# pictures; for the screen reader, the virtual display, the accessibility bus
# and Orca of the Linux tests; what measures the site's compressed size; and
# the web servers that serve it as docs/deploiement.md tells IT to (Apache,
# nginx with its Brotli module) over HTTPS, with a certificate that openssl
# makes for the test.
WEB_TEST_PACKAGES=(chromium chromium-driver firefox-esr webkit2gtk-driver nodejs python3-selenium python3-pil
                   xvfb dbus at-spi2-core
                   python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng locales openbox
                   xdotool brotli
                   apache2 nginx libnginx-mod-http-brotli-filter openssl)

# The page without Qt for WebAssembly (web/page/): the core built by
# emscripten, the page written and the pictures computed by tools built with
# the host's Qt, Comic Neue cut and packed as WOFF2 by fontTools (with
# Brotli); its check in Chromium, and what measures the site's compressed
# size.
PAGE_PACKAGES=(cmake ninja-build g++ qt6-base-dev emscripten python3 python3-fonttools python3-brotli
               fonts-comic-neue)
PAGE_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil brotli)

# npm, which fetches scorm-again (a SCORM run-time, the learning platform's
# side in the SCORM tests) into the build folder: the one that comes with the
# machine's Node.js where it has one (NodeSource's carries its own, and
# conflicts with Debian's npm), Debian's otherwise.
need_npm() {
    command -v npm >/dev/null 2>&1 || need_packages npm
}
