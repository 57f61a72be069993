#!/usr/bin/env bash
# Installs the Debian package with apt and tries the installed copy as a new user would: the
# package's metadata validates, the desktop entry's command opens the window under Xvfb with its
# files in a fresh per-user data folder, and --build, --check (when the program has it), --folder
# and tilebound work from /usr/bin. Needs root (or sudo) for apt; removes the package again when it
# was not installed before. Every step is bounded in time. TL_PACKAGE_SCREENSHOT names a PNG file
# to keep the screen of the first start in.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The package of the current sources (the build is incremental).
rm -f build/default/package/terralevel_*.deb
bash scripts/package-deb.sh >/dev/null
deb=$(ls build/default/package/terralevel_*.deb)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d "${TMPDIR:-/tmp}/terralevel-package.XXXXXX")
installed_before=0
dpkg-query -W -f='${Status}' terralevel 2>/dev/null | grep -q 'install ok installed' &&
    installed_before=1
sim=""
cleanup() {
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    if [ "$installed_before" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq terralevel >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "package test: $*" >&2
    exit 1
}

echo "== lintian"
lintian "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -q '^E:' "$work/lintian.txt"; then
    cat "$work/lintian.txt" >&2
    fail "lintian reports errors"
fi
echo "lintian: no errors, $(grep -c '^W:' "$work/lintian.txt" || true) warnings"

echo "== apt install"
DEBIAN_FRONTEND=noninteractive timeout 300 $sudo apt-get install -y -qq "$root/$deb" >/dev/null
desktop=/usr/share/applications/terralevel.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net $(dpkg -L terralevel | grep '/metainfo/.*\.xml$')
for command in terralevel tilebound fsuipc-sim; do
    [ "$(command -v "$command")" = "/usr/bin/$command" ] || fail "$command is not in /usr/bin"
    timeout 10 "$command" --version | grep -q "^$command [0-9]" || fail "$command --version"
    man -w "$command" >/dev/null || fail "no manual page for $command"
done

# A new user: a home of its own, no XDG_DATA_HOME, no TERRALEVEL_FOLDER.
export HOME=$work/home
unset XDG_DATA_HOME TERRALEVEL_FOLDER
mkdir -p "$HOME"
data=$HOME/.local/share/terralevel
export FSUIPC_IPC_DIR=$work/ipc

echo "== the desktop entry's command under Xvfb"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[fFuU]//')
fsuipc-sim --demo 2>"$work/sim.log" &
sim=$!
sleep 1
cat >"$work/window.sh" <<SCRIPT
$exec_line &
app=\$!
for _ in \$(seq 1 50); do
    xdotool search --name '^Terralevel' >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 2
xdotool search --name '^Terralevel' getwindowname >"$work/title.txt" 2>/dev/null || true
import -window root "${TL_PACKAGE_SCREENSHOT:-$work/installed.png}" 2>/dev/null || true
kill \$app
wait \$app 2>/dev/null || true
SCRIPT
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/window.sh"
grep -q "^Terralevel - Area16N - files in $data\$" "$work/title.txt" ||
    fail "the first start's caption was '$(cat "$work/title.txt")'"
for file in flatten.ini Tilebound.dat h_move.cur flatten.txt; do
    [ -f "$data/$file" ] || fail "the first start made no $data/$file"
done
cmp -s "$data/flatten.ini" /usr/share/terralevel/flatten.ini || fail "flatten.ini is not the default"

echo "== terralevel --build from the installed copy"
printf '\r\n#Apron\r\n432\r\n47.45 8.55\r\n47.45 8.56\r\n47.46 8.56\r\n' >"$data/flatten.txt"
timeout 60 terralevel --build --no-start 2>"$work/build.log" || fail "--build: $(cat "$work/build.log")"
[ -f "$data/Apron.sca" ] && [ -f "$data/flatten.bat" ] || fail "--build wrote no Apron.sca"

if terralevel --help | grep -q -- '--check'; then
    echo "== terralevel --check"
    timeout 60 terralevel --check >"$work/check.log" 2>&1 || fail "--check: $(cat "$work/check.log")"
fi

echo "== tilebound from the installed copy"
mkdir -p "$work/scenery"
# A header: the word 1, then north, south, east and west as little-endian 32-bit integers.
printf '\001\000\356\213\120\000\110\010\120\000\341\172\024\006\100\043\005\006' \
    >"$work/scenery/zurich.bgl"
(cd "$work/scenery" && timeout 10 tilebound zurich.bgl) || fail "tilebound with a relative path"
timeout 10 tilebound "$work/scenery/zurich.bgl" || fail "tilebound with an absolute path"
[ "$(grep -c '^zurich.bgl  ' "$data/Tilebound.dat")" -eq 2 ] || fail "tilebound listed no records"
status=0
timeout 10 tilebound missing.bgl 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "tilebound on a missing file ended with $status"

echo "== --folder"
timeout 10 tilebound --folder "$work/site" "$work/scenery/zurich.bgl" || fail "tilebound --folder"
[ -f "$work/site/flatten.ini" ] && [ -s "$work/site/Tilebound.dat" ] || fail "--folder made nothing"

echo "package test: passed"
