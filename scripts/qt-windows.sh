#!/usr/bin/env bash
# Builds Qt 6 Core, Gui and Widgets with the windows platform plugin for mingw-w64, from the Debian
# source of the host's own Qt (whose tools a cross build of Qt runs), into a folder of the user's
# cache; once: later runs reuse it. Prints the folder Qt is installed in as the last line.
# With --check it builds nothing: it prints that folder and ends with 0 when a complete build is
# there, 1 otherwise.
#
# A build is used only when its marker, written last, lists every installed file with its checksum
# and they all still match; anything else is removed and built again. A failed step stops the
# script with the step's name and the end of its log.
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
marker=$folder/complete
logs=$folder/logs

# Runs one step with its output in a log of its own; stops everything if it fails.
step() {
    local name=$1 log=$logs/$1.log started=$SECONDS
    shift
    echo "Qt for Windows: $name..." >&2
    if ! "$@" >"$log" 2>&1; then
        echo "Qt for Windows: the step '$name' failed; its log is $log; it ends:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    echo "Qt for Windows: $name took $((SECONDS - started)) s" >&2
}

# True when the marker lists the installed files and every one of them is unchanged.
complete() {
    [ -s "$marker" ] && (cd "$install" && sha256sum --check --quiet --strict "$marker") >/dev/null 2>&1
}

# Debian's source entries next to its binary ones, where the machine has none.
add_sources() {
    # shellcheck disable=SC2016  # the field name of apt-get, not of the shell
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
        return
    fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local list=/etc/apt/sources.list.d/debian-sources.sources
    echo "Qt for Windows: adding Debian's source entries as $list" >&2
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee "$list" >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "${list%.sources}.list" >/dev/null
    fi
    $sudo apt-get update -qq
}

# The source, with Debian's patches applied.
fetch() {
    add_sources
    rm -rf "$folder/source"
    mkdir -p "$folder/source"
    (cd "$folder/source" && apt-get source -qq "qt6-base=$version")
}

configure() {
    local source
    source=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    [ -n "$source" ] || { echo "no qt6-base source folder in $folder/source"; return 1; }
    cmake -G Ninja -S "$source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$install" "${options[@]}"
}

# Lists every installed file with its checksum: the marker, written last.
seal() {
    (cd "$install" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$marker.new"
    mv "$marker.new" "$marker"
}

mkdir -p "$cache"
exec 9>"$folder.lock"
flock 9
if [ "${1:-}" = --check ]; then
    echo "$install"
    complete
    exit
fi
if complete; then
    echo "$install"
    exit 0
fi
if [ -e "$folder" ]; then
    echo "Qt for Windows: $folder is incomplete or changed; building it again" >&2
    rm -rf "$folder"
fi
mkdir -p "$logs"
started=$SECONDS
step fetch fetch
step configure configure
step build cmake --build "$folder/build" --parallel "${TL_QT_JOBS:-$(nproc)}"
step install cmake --install "$folder/build"
# The sources and objects are no longer needed; the logs stay with the build.
rm -rf "$folder/source" "$folder/build"
step seal seal
echo "Qt for Windows: built in $((SECONDS - started)) s into $install" >&2
echo "$install"
