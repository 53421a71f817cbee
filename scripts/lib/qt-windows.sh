#!/usr/bin/env bash
# Qt 6 for Windows, built here with MinGW-w64: Debian packages no Qt for
# MinGW, so this takes Debian's own qt6-base source package (through apt, with
# its signature checked) and builds the shared libraries the window program
# uses into a cache folder, once:
#
#   source scripts/lib/qt-windows.sh; qt_windows_ensure   # sets QT_WINDOWS_PREFIX
#   scripts/lib/qt-windows.sh                             # the same, prints the folder
#
# The folder is keyed by the Qt version and the build options
# (${XDG_CACHE_HOME:-~/.cache}/tallyvane/qt-6.4.2-mingw64-<hash>), and counts
# as built only once its stamp file, written last, is there. Debian's Qt 6 of
# the same version (qt6-base-dev-tools) provides moc, rcc and uic for the build.
#
# Shared libraries, as Qt's licence (LGPL) asks of a program that ships Qt:
# its DLLs lie beside the program, with Qt's licence texts. The MinGW runtime
# (libgcc, libstdc++, winpthread) is linked statically into every DLL (-static
# when linking; Qt's static_runtime feature is for static Qt builds only), as
# into the programs (the top CMakeLists.txt links with -static): no runtime DLL
# ships, and none of another MinGW build on the PATH can be picked up instead.
# FreeType is on for the offscreen platform plugin alone, which the window
# tests run on (the program draws text with DirectWrite and GDI).
#
# Only what the program uses is built, so that a fresh machine builds Qt well
# inside CI's time: no SQL, network, XML, OpenGL or printing, none of the
# widgets the window does not show (graphics view, MDI, calendars and date
# editors, wizards, the font and colour dialogs, ...), no PDF, ODF or Markdown
# writers, and the libraries optimised for size (-Os), which also compiles
# faster than -O2.

QT_WINDOWS_VERSION=6.4.2

# The build's options; any change here gives a new cache folder.
qt_windows_options() {
    local toolchain=$1 prefix=$2 source=$3 build=$4
    # The source and build folders' paths stay out of the DLLs (assertions'
    # file names): qtbase-6.4.2/... and build/... instead.
    local maps="-ffile-prefix-map=$source=qtbase-$QT_WINDOWS_VERSION -ffile-prefix-map=$build=build"
    printf '%s\n' \
        -G Ninja \
        "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_C_FLAGS=$maps" \
        "-DCMAKE_CXX_FLAGS=$maps" \
        -DBUILD_SHARED_LIBS=ON \
        "-DCMAKE_INSTALL_PREFIX=$prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF \
        -DQT_BUILD_TESTS=OFF \
        -DQT_BUILD_BENCHMARKS=OFF \
        "-DCMAKE_SHARED_LINKER_FLAGS=-static -Wl,--no-insert-timestamp" \
        "-DCMAKE_MODULE_LINKER_FLAGS=-static -Wl,--no-insert-timestamp" \
        "-DCMAKE_EXE_LINKER_FLAGS=-static -Wl,--no-insert-timestamp" \
        -DFEATURE_sql=OFF \
        -DFEATURE_network=OFF \
        -DFEATURE_xml=OFF \
        -DFEATURE_dbus=OFF \
        -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF \
        -DINPUT_opengl=no \
        -DFEATURE_opengl=OFF \
        -DFEATURE_opengl_dynamic=OFF \
        -DFEATURE_vulkan=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_jpeg=OFF \
        -DFEATURE_gif=OFF \
        -DFEATURE_ico=OFF \
        -DFEATURE_png=ON \
        -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_png=OFF \
        -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_freetype=ON \
        -DFEATURE_system_freetype=OFF \
        -DFEATURE_sqlmodel=OFF \
        -DFEATURE_optimize_size=ON \
        -DFEATURE_graphicsview=OFF \
        -DFEATURE_mdiarea=OFF \
        -DFEATURE_calendarwidget=OFF \
        -DFEATURE_datetimeedit=OFF \
        -DFEATURE_undocommand=OFF \
        -DFEATURE_undostack=OFF \
        -DFEATURE_undogroup=OFF \
        -DFEATURE_undoview=OFF \
        -DFEATURE_wizard=OFF \
        -DFEATURE_lcdnumber=OFF \
        -DFEATURE_dial=OFF \
        -DFEATURE_fontdialog=OFF \
        -DFEATURE_colordialog=OFF \
        -DFEATURE_columnview=OFF \
        -DFEATURE_splashscreen=OFF \
        -DFEATURE_keysequenceedit=OFF \
        -DFEATURE_syntaxhighlighter=OFF \
        -DFEATURE_fontcombobox=OFF \
        -DFEATURE_errormessage=OFF \
        -DFEATURE_pdf=OFF \
        -DFEATURE_textodfwriter=OFF \
        -DFEATURE_textmarkdownreader=OFF \
        -DFEATURE_textmarkdownwriter=OFF \
        -DFEATURE_movie=OFF \
        -DFEATURE_sharedmemory=OFF \
        -DFEATURE_systemsemaphore=OFF
}

qt_windows_stage() { echo "== Qt $QT_WINDOWS_VERSION for Windows: $*"; }

# qt_windows_fetch FOLDER : the source package's files (.dsc, tarballs) in
# FOLDER, through a private apt setup (its own source list and package lists
# under FOLDER/apt), so the system's apt sources stay as they are. apt checks
# the .dsc against Debian's archive keyring.
qt_windows_fetch() {
    local folder=$1 apt=$1/apt mirror
    mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/archives/partial"
    # The mirror the system uses, else Debian's own.
    mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Debug::NoLocking=1 -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update -qq
    (cd "$folder" && apt-get "${options[@]}" source --download-only -qq "qt6-base")
    local dsc
    dsc=$(ls "$folder"/qt6-base_"$QT_WINDOWS_VERSION"*.dsc 2>/dev/null | head -n 1)
    if [ -z "$dsc" ]; then
        echo "error: apt fetched no qt6-base $QT_WINDOWS_VERSION source package:" "$folder"/*.dsc >&2
        return 1
    fi
}

# qt_windows_licences SOURCE FOLDER : Qt's licence texts (without the
# commercial one) and those of the bundled code the DLLs hold, into FOLDER, to
# ship beside the DLLs.
qt_windows_licences() {
    local source=$1 folder=$2 name file
    rm -rf "$folder"
    mkdir -p "$folder/3rdparty"
    for file in "$source"/LICENSES/*.txt; do
        if [ "$(basename "$file")" != LicenseRef-Qt-Commercial.txt ]; then cp "$file" "$folder/"; fi
    done
    for name in zlib libpng harfbuzz-ng freetype pcre2 double-conversion tinycbor blake2 rfc6234 easing icc; do
        mkdir -p "$folder/3rdparty/$name"
        for file in "$source/src/3rdparty/$name"/{*LICENSE,*LICENCE,COPYING}* "$source/src/3rdparty/$name/docs/FTL.TXT"; do
            if [ -f "$file" ]; then cp "$file" "$folder/3rdparty/$name/"; fi
        done
    done
}

# qt_windows_locate : sets QT_WINDOWS_PREFIX to the cache folder of this Qt
# build; true when Qt is built there.
qt_windows_locate() {
    local compiler hash
    # The compilers the toolchain file names, by version and thread model.
    compiler=$(x86_64-w64-mingw32-g++-posix -v 2>&1 | grep -E '^(gcc version|Thread model)' || echo none)
    # The key: the version, the options (with placeholders for the toolchain
    # file and the folders) and the compiler.
    hash=$( { echo "$QT_WINDOWS_VERSION"; echo "$compiler"; qt_windows_options toolchain prefix source build; } |
        sha256sum | cut -c1-10)
    QT_WINDOWS_PREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/tallyvane/qt-$QT_WINDOWS_VERSION-mingw64-$hash
    [ -f "$QT_WINDOWS_PREFIX/.tallyvane-built" ]
}

# qt_windows_ensure : builds Qt unless the cache holds it; sets
# QT_WINDOWS_PREFIX to the installed folder.
qt_windows_ensure() {
    local root=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
    local jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/tallyvane
    local toolchain=$root/cmake/mingw-w64.cmake hash
    if qt_windows_locate; then
        qt_windows_stage "cached in $QT_WINDOWS_PREFIX"
        return 0
    fi
    hash=${QT_WINDOWS_PREFIX##*-}
    local stamp=$QT_WINDOWS_PREFIX/.tallyvane-built
    local work=$cache/qt-$QT_WINDOWS_VERSION-work
    local source=$work/qtbase-$QT_WINDOWS_VERSION build=$work/build-$hash
    local log=$work/build-$hash.log
    mkdir -p "$work"
    : >"$log"
    echo "   (log: $log)"

    if ! ls "$work"/qt6-base_"$QT_WINDOWS_VERSION"*.dsc >/dev/null 2>&1; then
        qt_windows_stage "fetch (apt-get source qt6-base)"
        qt_windows_fetch "$work" >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
    fi
    if [ ! -f "$source/.tallyvane-unpacked" ]; then
        qt_windows_stage "unpack"
        rm -rf "$source"
        dpkg-source --no-copy -x "$(ls "$work"/qt6-base_"$QT_WINDOWS_VERSION"*.dsc | head -n 1)" \
            "$source" >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
        touch "$source/.tallyvane-unpacked"
    fi

    local started=$SECONDS options
    mapfile -t options < <(qt_windows_options "$toolchain" "$QT_WINDOWS_PREFIX" "$source" "$build")
    qt_windows_stage "configure"
    rm -rf "$build" "$QT_WINDOWS_PREFIX"
    cmake -S "$source" -B "$build" "${options[@]}" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
    qt_windows_stage "build ($jobs jobs)"
    cmake --build "$build" -j "$jobs" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
    qt_windows_stage "install"
    cmake --install "$build" --strip >>"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
    qt_windows_licences "$source" "$QT_WINDOWS_PREFIX/licenses"
    local seconds=$((SECONDS - started))
    echo "Qt $QT_WINDOWS_VERSION for MinGW-w64: configured, built and installed in ${seconds} s" |
        tee "$QT_WINDOWS_PREFIX/.tallyvane-build-time" >>"$log"
    qt_windows_stage "done in $((seconds / 60)) min $((seconds % 60)) s: $QT_WINDOWS_PREFIX"
    rm -rf "$build"
    touch "$stamp"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    qt_windows_ensure
    echo "$QT_WINDOWS_PREFIX"
fi
