#!/usr/bin/env bash
# The Windows download: builds terralevel.exe, tilebound.exe and fsuipc-sim.exe against the Qt of
# scripts/qt-windows.sh (built once into the user's cache) and lays out build/mingw-qt/package/
# with the folder a Windows user unpacks and its zip. Prints the zip's path as the last line.
#
# Qt is used as DLLs, as is the compiler's C++ runtime, which the programs and Qt then share: one
# heap and one exception runtime for the whole process, and Qt's libraries can be replaced on
# their own, as its licence asks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
# A Qt for Windows of one's own may be named in TL_QT_MINGW.
TL_QT_MINGW=${TL_QT_MINGW:-$(bash scripts/qt-windows.sh | tail -n 1)}
export TL_QT_MINGW
cmake --preset mingw-qt -DTL_ZLIB_MINGW="$(bash scripts/zlib-windows.sh | tail -n 1)" >/dev/null
cmake --build --preset mingw-qt --target terralevel tilebound fsuipc-sim

build=$root/build/mingw-qt
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=Terralevel-$version-windows-x64
folder=$build/package/$name
rm -rf "$build/package"
mkdir -p "$folder"

# The programs without their debugging information, and the files they keep beside themselves:
# the default settings, an empty coverage list, the drag pointer.
for program in terralevel tilebound fsuipc-sim; do
    x86_64-w64-mingw32-strip --strip-debug -o "$folder/$program.exe" "$build/bin/$program.exe"
done
cp ui/resources/h_move.cur app/data/flatten.ini "$folder/"
: >"$folder/Tilebound.dat"
sed 's/$/\r/' scripts/windows/README.txt >"$folder/README.txt"

# Qt as windeployqt lays it out for a Widgets program: its libraries beside the programs, the
# platform plugin, the Windows style, and the picture formats (the pointer and the icon are ICO).
cp "$TL_QT_MINGW"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/qico imageformats/qgif \
    imageformats/qjpeg; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp "$TL_QT_MINGW/plugins/$plugin.dll" "$folder/$plugin.dll"
done
compiler=x86_64-w64-mingw32-g++-posix
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$($compiler -print-file-name="$runtime")" "$folder/"
done

# Every DLL that a shipped file imports is either shipped or part of Windows: a library of Qt or
# of the compiler that is left out is an error.
missing=()
while IFS= read -r dll; do
    if [ -z "$(find "$folder" -maxdepth 1 -iname "$dll")" ] &&
        { [ -n "$(find "$TL_QT_MINGW/bin" -maxdepth 1 -iname "$dll")" ] ||
            [ "$($compiler -print-file-name="$dll")" != "$dll" ]; }; then
        missing+=("$dll")
    fi
done < <(find "$folder" -iname '*.exe' -o -iname '*.dll' | while IFS= read -r file; do
    x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p'
done | sort -fu)
if [ ${#missing[@]} -gt 0 ]; then
    echo "package-windows: needed but not shipped: ${missing[*]}" >&2
    exit 1
fi

(cd "$build/package" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "package-windows: $(find "$folder" -type f | wc -l) files, $(du -k "$build/package/$name.zip" | cut -f1) KiB zipped" >&2
echo "$build/package/$name.zip"
