#!/usr/bin/env bash
# Takes the README's picture of the window (docs/window.png) as a user sees it: the real xcb
# platform under Xvfb with this machine's fonts, the window connected to fsuipc-sim flying its demo
# circuit, two areas loaded, the position and cells of a point of the map shown and the Areas menu
# open. SCALE (default 1) is the screen's scale
# factor, for a look at a high-density screen: SCALE=2 bash scripts/window-screenshot.sh x.png
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-$root/docs/window.png}
case $out in /*) ;; *) out=$PWD/$out ;; esac
cmake --build --preset default --target terralevel tilebound fsuipc-sim >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/terralevel-screenshot.XXXXXX")
sim=""
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
export FSUIPC_IPC_DIR=$work/ipc
mkdir -p "$work/data"
cp app/data/flatten.ini "$work/data/"
printf '\r\n#Apron west\r\n432\r\n47.452 8.548\r\n47.452 8.556\r\n47.458 8.556\r\n47.458 8.548\r\n' \
    >"$work/data/flatten.txt"
printf '\r\n#Taxiway\r\n430\r\n47.462 8.540\r\n47.466 8.546\r\n47.464 8.550\r\n' \
    >>"$work/data/flatten.txt"
: >"$work/data/Tilebound.dat"
# A scenery file around the site, listed by tilebound: the map names it under the mouse.
python3 -c 'import struct, sys
lat = lambda d: round(d / 90 * 10001750)
lon = lambda d: round(d / 360 * 2**32)
sys.stdout.buffer.write(struct.pack("<Hiiii", 1, lat(47.52), lat(47.40), lon(8.60), lon(8.45)))' \
    >"$work/data/zurich_0.bgl"
build/default/bin/tilebound --folder "$work/data" zurich_0.bgl
build/default/bin/fsuipc-sim --demo 2>/dev/null &
sim=$!
sleep 1

cat >"$work/shoot.sh" <<SCRIPT
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=${SCALE:-1} "$root/build/default/bin/terralevel" \
    --folder "$work/data" &
app=\$!
for _ in \$(seq 1 50); do
    window=\$(xdotool search --name '^Terralevel' 2>/dev/null | head -n 1) && [ -n "\$window" ] && break
    sleep 0.2
done
sleep 3
# The mouse over the map fills the position and cell labels.
eval "\$(xdotool getwindowgeometry --shell "\$window")"
xdotool mousemove \$((X + WIDTH / 3)) \$((Y + HEIGHT * 2 / 5))
sleep 1
# The Areas menu open over the window, its last entry under the mouse: the picture is the window
# with the menu, on the screen's white background where the menu reaches past the window's edge.
menuX=\$((X + ${AREAS_MENU_X:-200} * ${SCALE:-1}))
menuY=\$((Y + 10 * ${SCALE:-1}))
xdotool mousemove "\$menuX" "\$menuY" click 1
sleep 1
import -window root -crop "\$((WIDTH + 160 * ${SCALE:-1}))x\$((HEIGHT))+\$X+\$Y" +repage "$out"
kill \$app
wait \$app 2>/dev/null || true
SCRIPT
timeout 60 xvfb-run -a -s "-screen 0 1280x1600x24 -wr" bash "$work/shoot.sh"
echo "window-screenshot: $out"
