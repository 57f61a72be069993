#!/usr/bin/env bash
# Builds Qt 6 Core, Gui and Widgets with the windows platform plugin for mingw-w64, from the Debian
# source of the host's own Qt (whose tools a cross build of Qt runs), into a folder of the user's
# cache; once: later runs reuse it. Prints the folder Qt is installed in as the last line.
# With --check it builds nothing: it prints that folder and ends with 0 when a complete build is
# there, 1 otherwise.
#
# The cache, its marker and the steps are those of scripts/lib/cached-build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The host Qt and this source must be the same version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    # No OpenGL at all: with only the feature off, dynamic OpenGL stays on and the windows
    # plugin does not compile.
    -DINPUT_opengl=no
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # Debian's source has no wintab headers, which the windows plugin needs for tablet events.
    -DFEATURE_tabletevent=OFF
)
key=$({
    echo "$version"
    printf '%s\n' "${options[@]}"
    cat "$toolchain"
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/terralevel
folder=$cache/qt-${version%%+*}-mingw-$key
install=$folder/install
label="Qt for Windows"
# shellcheck source=scripts/lib/cached-build.sh
. "$root/scripts/lib/cached-build.sh"

configure() {
    local source
    source=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    [ -n "$source" ] || { echo "no qt6-base source folder in $folder/source"; return 1; }
    cmake -G Ninja -S "$source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$install" "${options[@]}"
}

begin_build "$@"
step fetch fetch_source qt6-base "$version"
step configure configure
step build cmake --build "$folder/build" --parallel "${TL_QT_JOBS:-$(nproc)}"
step install cmake --install "$folder/build"
# The sources and objects are no longer needed; the logs stay with the build.
rm -rf "$folder/source" "$folder/build"
finish_build
