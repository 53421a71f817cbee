# Shared by scripts/run and scripts/test: the Debian packages the project
# needs, installed only when missing, and the build folders.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

# Building and testing on Linux.
PACKAGES_BUILD=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev libgl-dev fonts-liberation clang-format)
# Running the window without a display, and looking at it.
# The accessibility bus, its python bindings and a session D-Bus for the
# end-to-end run through AT-SPI.
PACKAGES_DISPLAY=(xvfb xauth imagemagick xdotool dbus-daemon at-spi2-core python3-gi
    gir1.2-atspi-2.0)
# Fuzzing, the Windows build under Wine, and the batch comparison.
PACKAGES_TEST=(clang clang-tidy libclang-rt-14-dev g++-mingw-w64-x86-64 googletest wine wine64 units time bc
    python3)
# The Windows build with the window program (scripts/build-windows): Qt 6 for
# MinGW-w64 built from Debian's qt6-base source (dpkg-source unpacks it; the
# host's Qt of the same version gives moc, rcc and uic), the icon, the zip
# (python3) and the installer (nsis).
PACKAGES_WINDOWS=(cmake ninja-build g++-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools dpkg-dev
    python3 nsis)
# Running the Windows programs under Wine and Xvfb, and reading the clipboard
# they share with X.
PACKAGES_WINE_RUN=(wine wine64 xvfb xauth xdotool xclip)
# Building the Debian package (dpkg-shlibdeps for its dependencies) and checking it: lintian,
# the AppStream and desktop-entry validators, groff and man for the manual pages.
PACKAGES_DEB=(dpkg-dev lintian appstream desktop-file-utils groff-base man-db)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: installing packages needs root; run as root or install sudo" >&2
        return 1
    fi
}

# ensure_packages PACKAGE... : installs whichever are missing, with one
# apt-get update before the first install.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build FOLDER CMAKE_ARGS... : an incremental Ninja build.
configure_and_build() {
    local folder=$1
    shift
    cmake -S "$ROOT" -B "$ROOT/$folder" -G Ninja "$@" >/dev/null
    cmake --build "$ROOT/$folder" -j "$JOBS"
}

# run_under_wine FOLDER COMMAND... : runs COMMAND in FOLDER with a Wine prefix
# of that folder's own, quiet and without the Mono and Gecko installers. The
# prefix is set up first, so that parallel tests do not race to create it.
run_under_wine() {
    local folder=$ROOT/$1 wine=/usr/lib/wine/wine64
    shift
    [ -x "$wine" ] || wine=wine
    (
        cd "$folder"
        export WINEPREFIX=$folder/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        "$wine" wineboot --init >/dev/null 2>&1 || true
        wineserver -w || true
        "$@"
    )
}

# installed_size_kib FOLDER : what a package unpacked in FOLDER takes, as dpkg
# counts Installed-Size: a file's size in KiB rounded up, one for a link or a
# folder; a DEBIAN folder (the control files) does not count.
installed_size_kib() {
    (cd "$1" && find . -mindepth 1 -path ./DEBIAN -prune -o -printf '%y %s\n' |
        awk '$1 == "f" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib + 0 }')
}
