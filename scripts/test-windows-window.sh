#!/usr/bin/env bash
# The Windows window, end to end. Makes the Windows zip (scripts/package-windows.sh, which builds
# Qt for mingw-w64 once), unpacks it into a folder whose name has spaces, and in a fresh Wine
# prefix under Xvfb drives terralevel.exe with xdotool against fsuipc-sim.exe; the Linux
# terralevel runs the same session against the Linux fsuipc-sim. Both must leave byte-equal
# flatten.txt, .sca sources and flatten.bat, and flatten.txt the designed lines. Then, on Windows:
# without a simulator the connection-failed box shows and Exit ends the program, and from a
# read-only folder the program starts and reports that it cannot write.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The session: an area typed with a space in its name, a vertex at each stand-in position, each
# position in a run of its own; the second run builds.
area="Apron West"
elevation=412.5
first=(47.4375 8.5625 412)
second=(47.44140625 8.56640625 430)
expected_area_file=$'\r\n#Apron West\r\n412.5\r\n47.4375 8.5625\r\n47.44140625 8.56640625\r\n'
expected_batch=$'scasm "Apron West.sca" "Apron West.bgl"\r\ncopy flatten.txt "Apron West-flatten.txt"\r\n'
caption="Terralevel - Area16N"
box="Terralevel"

# Controls by their place in the window's client area, in twips: left, top, width, height.
declare -A controls=(
    [txtArea]="1530 240 2475 285" [txtElevation]="1530 600 2475 285"
    [cmdAddArea]="1530 990 1200 325" [cmdCreateBGL]="2790 990 1200 325"
    [cmdAddVertex]="150 9765 3885 325" [cmdExit]="3330 10605 825 325"
)
client_width=284 # 4260 twips
form_height=734  # 11010 twips, below the menu bar
status_height=45 # three status lines of 225 twips, below the form

fail() {
    echo "Windows window: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null && echo "the screen: $work/failure.png" >&2
    exit 1
}

# --- One platform's programs: set by use_linux or use_windows. ---

use_linux() {
    platform=Linux
    sim_command=("$root/build/default/bin/fsuipc-sim")
    terralevel=./terralevel
}

use_windows() {
    platform=Windows
    sim_command=(wine "$unpacked/fsuipc-sim.exe")
    terralevel=./terralevel.exe
}

# Prints "left top width height" of the client area of the shown window with this exact title,
# waiting up to the given seconds; fails when it does not show.
client_area() {
    local title=$1 seconds=$2 id
    if [ "$platform" = Windows ]; then
        # Windows ends its lines with CR LF.
        wine "$probe" "$title" "$seconds" | tr -d '\r'
        return
    fi
    local end=$((SECONDS + ${seconds%.*}))
    while :; do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            xdotool getwindowgeometry --shell "$id" | awk -F= '{ v[$1] = $2 }
                END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
            return
        fi
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

# Waits until no window with this exact title shows.
gone() {
    local title=$1 seconds=$2
    if [ "$platform" = Windows ]; then
        wine "$probe" --gone "$title" "$seconds"
        return
    fi
    local end=$((SECONDS + seconds))
    while xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

# Clicks the centre of a control of the main window.
click() {
    local left top width height x y menu
    read -r left top width height <<<"${controls[$1]}"
    read -r x y _ menu <<<"$window"
    menu=$((menu - form_height - status_height))
    xdotool mousemove $((x + (left + width / 2) / 15)) $((y + menu + (top + height / 2) / 15)) \
        click 1
    sleep 0.5
}

# Types into the text box that has the focus.
type_text() {
    xdotool type --delay 60 "$1"
    sleep 0.3
}

# Presses Enter on the message box, which closes it through its OK button.
close_box() {
    local place x y width height
    place=$(client_area "$box" 30) || fail "$platform: no message box"
    read -r x y width height <<<"$place"
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) key Return
    gone "$box" 10 || fail "$platform: the message box did not close"
}

# Answers the question before the build with Build: the focus is on Cancel, the default.
press_build() {
    local place x y width height
    place=$(client_area "$box" 30) || fail "$platform: no question before the build"
    read -r x y width height <<<"$place"
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) key Tab space
    gone "$box" 10 || fail "$platform: the question before the build did not close"
}

# Starts the stand-in standing at LAT LON GROUND, logging each message to $sim_log; stop_sim
# ends it.
start_sim() {
    sim_log=$work/sim-$platform-$1.log
    "${sim_command[@]}" --verbose --stand "$@" >"$sim_log" 2>&1 &
    sim=$!
    if [ "$platform" = Windows ]; then
        wine "$probe" --class UIPCMAIN 30 || fail "fsuipc-sim.exe did not start"
    else
        sleep 1
    fi
}

stop_sim() {
    kill "$sim"
    wait "$sim" 2>/dev/null || true
}

# Starts Terralevel in the folder and waits for its window.
start_terralevel() {
    local folder=$1
    (cd "$folder" && exec "${wine[@]}" "$terralevel") >>"$work/terralevel.log" 2>&1 &
    program=$!
    window=$(client_area "$caption" 60) || fail "$platform: no window in $folder"
}

# Presses Exit and waits for the program to end.
exit_terralevel() {
    click cmdExit
    local end=$((SECONDS + 30))
    while kill -0 "$program" 2>/dev/null; do
        [ "$SECONDS" -lt "$end" ] || fail "$platform: Exit did not end the program"
        sleep 0.2
    done
    wait "$program" || fail "$platform: the program ended with status $?"
}

# The capture session in the folder, against the stand-in.
session() {
    local folder=$1
    start_sim "${first[@]}"
    start_terralevel "$folder"
    # Connected: no box.
    if client_area "$box" 2 >/dev/null; then
        fail "$platform: a message box where the connection should have been made"
    fi
    click txtArea
    type_text "$area"
    click txtElevation
    type_text "$elevation"
    click cmdAddArea
    click cmdAddVertex
    exit_terralevel
    stop_sim
    # Connected and polled: more messages than the connection and the reads of the commands.
    local messages
    messages=$(grep -c "^fsuipc-sim: message" "$sim_log" || true)
    [ "$messages" -ge 20 ] || fail "$platform: $messages messages reached the stand-in; no polling"

    start_sim "${second[@]}"
    start_terralevel "$folder"
    click cmdAddVertex
    click cmdCreateBGL
    # The check before the build finds two vertices too few; its default is Cancel, so Tab moves
    # to Build and the space bar presses it.
    press_build
    if [ "$platform" = Windows ]; then
        # The batch runs in the program's folder: its last line copies the area file.
        local end=$((SECONDS + 30))
        until [ -f "$folder/$area-flatten.txt" ]; do
            [ "$SECONDS" -lt "$end" ] || fail "flatten.bat did not run in $folder"
            sleep 0.5
        done
        sleep 2
        cmp "$folder/flatten.txt" "$folder/$area-flatten.txt" || fail "the batch copied another file"
    fi
    exit_terralevel
    stop_sim
    echo "$platform: session done in $folder; $messages messages in its first run"
}

# Both platforms' files are the same and the designed ones.
compare() {
    local linux=$1 windows=$2 name
    cmp "$linux/flatten.txt" <(printf '%s' "$expected_area_file") ||
        fail "the Linux flatten.txt is not the designed one: $(od -c "$linux/flatten.txt")"
    cmp "$linux/flatten.bat" <(printf '%s' "$expected_batch") ||
        fail "the Linux flatten.bat is not the designed one: $(od -c "$linux/flatten.bat")"
    [ -s "$linux/$area.sca" ] || fail "no $area.sca on Linux"
    for name in flatten.txt flatten.bat "$area.sca"; do
        cmp "$linux/$name" "$windows/$name" || fail "$name differs between Linux and Windows"
    done
    local listed
    listed=$(cd "$windows" && ls -- *.sca)
    [ "$listed" = "$area.sca" ] || fail "Windows wrote other sources: $listed"
    echo "flatten.txt, $area.sca and flatten.bat: Linux and Windows byte-equal"
}

# Windows: the connection-failed box, then Exit; the client area as designed.
without_simulator() {
    local folder=$1 width
    start_terralevel "$folder"
    read -r _ _ width _ <<<"$window"
    [ "$width" -eq "$client_width" ] || fail "the client area is $width px wide, not $client_width"
    close_box
    exit_terralevel
    echo "Windows: without a simulator the box showed and Exit ended the program;" \
        "client area $width px wide"
}

# Windows: a folder the program cannot write to; New Area reports it and writes nothing.
read_only() {
    local folder=$1
    chmod -R a-w "$folder"
    # The permissions do not bind root: the folder is made immutable, where the file system can.
    if [ "$(id -u)" -eq 0 ] && ! chattr +i "$folder" 2>/dev/null; then
        echo "Windows: SKIPPED the read-only folder: run as root on a file system without" \
            "immutable folders" >&2
        return 0
    fi
    if touch "$folder/probe" 2>/dev/null; then
        fail "$folder is not read-only"
    fi
    (cd "$folder" && exec wine "$terralevel") >>"$work/terralevel.log" 2>&1 &
    program=$!
    # Before the window shows, the load reports that it cannot open the area file.
    close_box
    window=$(client_area "$caption" 60) || fail "no window in $folder"
    close_box
    click txtArea
    type_text "$area"
    click cmdAddArea
    client_area "$box" 30 >/dev/null || fail "New Area in a read-only folder reported nothing"
    import -window root "$work/read-only.png"
    close_box
    [ ! -e "$folder/flatten.txt" ] || fail "flatten.txt appeared in a read-only folder"
    exit_terralevel
    echo "Windows: from a read-only folder New Area was reported and Exit ended the program"
}

# The sessions, in the virtual display.
under_display() {
    export LC_ALL=C
    # The Linux build, its batch passed over.
    use_linux
    wine=()
    export FSUIPC_IPC_DIR=$work/ipc TERRALEVEL_BATCH_LAUNCHER=true
    mkdir -p "$FSUIPC_IPC_DIR"
    linux="$work/linux/Terralevel folder"
    mkdir -p "$linux"
    cp "$root/build/default/bin/terralevel" "$root/build/default/bin/h_move.cur" \
        "$root/app/data/flatten.ini" "$linux/"
    : >"$linux/Tilebound.dat"
    session "$linux"

    # The zip in a fresh Wine prefix: one Wine server for every program of the run. Each case has
    # a fresh copy of the unpacked folder.
    use_windows
    cp -r "$unpacked" "$work/without simulator"
    cp -r "$unpacked" "$work/read-only folder"
    wine=(wine)
    export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    started=$SECONDS
    wine wineboot --init >/dev/null 2>&1
    wineserver -w
    wineserver -p
    echo "Wine prefix made in $((SECONDS - started)) s"
    started=$SECONDS
    session "$unpacked"
    compare "$linux" "$unpacked"
    without_simulator "$work/without simulator"
    read_only "$work/read-only folder"
    echo "Windows window tests: $((SECONDS - started)) s"
}

# Builds, packages and unpacks, then runs the sessions in a virtual display.
main() {
    bash scripts/setup.sh
    zip=$(bash scripts/package-windows.sh | tail -n 1)
    bash tests/windows/qt_cache_test.sh "${TL_QT_MINGW:-$(bash scripts/qt-windows.sh --check)}"
    cmake --build --preset mingw-qt --target window_probe
    cmake --preset default >/dev/null
    cmake --build --preset default --target terralevel fsuipc-sim

    work=$(mktemp -d "${TMPDIR:-/tmp}/terralevel-window.XXXXXX")
    cleanup() {
        WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
        [ ! -d "$work/read-only folder" ] || chattr -i "$work/read-only folder" 2>/dev/null || true
        chmod -R u+w "$work" 2>/dev/null || true
        if [ "${TL_KEEP_WORK:-0}" = 1 ]; then
            echo "Windows window: work kept in $work" >&2
        else
            rm -rf "$work"
        fi
    }
    trap cleanup EXIT
    unpacked="$work/unpacked/Terralevel folder"
    mkdir -p "$work/unpacked"
    (cd "$work/unpacked" && cmake -E tar xf "$zip")
    mv "$work/unpacked/$(basename "$zip" .zip)" "$unpacked"
    probe=$root/build/mingw-qt/tests/window_probe.exe
    export work unpacked probe
    # Wine places the window lower than Qt on Linux: a screen tall enough for all of it.
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/scripts/test-windows-window.sh" --under-display
}

# One command at the top: an expansion error in a function ends the script, not this branch alone.
if [ "${1:-}" = "--under-display" ]; then
    under_display
else
    main
fi
