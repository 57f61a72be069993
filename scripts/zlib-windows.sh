#!/usr/bin/env bash
# Builds zlib and minizip as static libraries for mingw-w64, from the Debian source of the host's
# own zlib, into a folder of the user's cache; once: later runs reuse it. Prints the folder they
# are installed in (include/, lib/) as the last line, for the cache variable TL_ZLIB_MINGW.
# With --check it builds nothing: it prints that folder and ends with 0 when a complete build is
# there, 1 otherwise.
#
# The cache, its marker and the steps are those of scripts/lib/cached-build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${source:Version}' zlib1g-dev)
# The compilers of the cross toolchain, as it names them.
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar
flags=(-O2 -DNDEBUG)
key=$({
    echo "$version"
    printf '%s\n' "$cc" "$ar" "${flags[@]}"
    "$cc" --version | head -n 1
    cat "$toolchain"
} | sha256sum | cut -c1-12)
upstream=${version#*:}
upstream=${upstream%%-*}
upstream=${upstream%.dfsg*}
folder=${XDG_CACHE_HOME:-$HOME/.cache}/terralevel/zlib-$upstream-mingw-$key
install=$folder/install
label="zlib for Windows"
# shellcheck source=scripts/lib/cached-build.sh
. "$root/scripts/lib/cached-build.sh"

# Compiles the sources given, relative to the source folder, into one static library.
library() {
    local name=$1 source objects=() file
    shift
    source=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
    [ -n "$source" ] || { echo "no zlib source folder in $folder/source"; return 1; }
    mkdir -p "$folder/build/$name" "$install/lib"
    for file in "$@"; do
        objects+=("$folder/build/$name/$(basename "$file" .c).o")
        "$cc" "${flags[@]}" -I"$source" -c "$source/$file" -o "${objects[-1]}"
    done
    "$ar" rcs "$install/lib/lib$name.a" "${objects[@]}"
}

zlib() {
    library z adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
        infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
}

minizip() {
    library minizip contrib/minizip/ioapi.c contrib/minizip/unzip.c contrib/minizip/zip.c
}

# The headers as Debian installs them: zlib's beside each other, minizip's in minizip/.
headers() {
    local source
    source=$(find "$folder/source" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
    mkdir -p "$install/include/minizip"
    cp "$source/zlib.h" "$source/zconf.h" "$install/include/"
    cp "$source"/contrib/minizip/{unzip.h,zip.h,ioapi.h,crypt.h} "$install/include/minizip/"
}

begin_build "$@"
step fetch fetch_source zlib "$version"
step zlib zlib
step minizip minizip
step headers headers
# The sources and objects are no longer needed; the logs stay with the build.
rm -rf "$folder/source" "$folder/build"
finish_build
