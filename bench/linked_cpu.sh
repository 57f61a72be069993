#!/usr/bin/env bash
# Processor time of Terralevel and of fsuipc-sim while Terralevel is connected and polling the demo
# circuit, over ten seconds (target: at most 0.2 s each at the default poll rate). Extra flatten.ini
# lines may be given in LINKED_SETTINGS (for example "poll=0" for the loop without pause). The
# requests a second are counted from fsuipc-sim's log of every message, which costs it a little too.
# Needs a build (cmake --build --preset default), xvfb-run and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/default/bin}
seconds=${LINKED_SECONDS:-10}

work=$(mktemp -d)
cleanup() {
    [ -n "${sim:-}" ] && kill "$sim" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$bin/terralevel" "$bin/h_move.cur" "$work/"
cp app/data/flatten.ini "$work/"
printf '%s\n' ${LINKED_SETTINGS:-} >> "$work/flatten.ini"
: > "$work/Tilebound.dat"
mkdir -m 700 "$work/ipc"

FSUIPC_IPC_DIR="$work/ipc" "$bin/fsuipc-sim" --demo --verbose 2> "$work/sim.log" &
sim=$!
sleep 1

FSUIPC_IPC_DIR="$work/ipc" SECONDS_=$seconds WORK=$work SIM=$sim \
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$WORK/terralevel" &
    pid=$!
    sleep 3
    ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
    messages() { grep -c "^fsuipc-sim: message" "$WORK/sim.log" || true; }
    t0=$(ticks $pid); s0=$(ticks $SIM); m0=$(messages)
    sleep "$SECONDS_"
    t1=$(ticks $pid); s1=$(ticks $SIM); m1=$(messages)
    kill $pid
    wait $pid 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    seconds() { awk -v t=$1 -v hz=$hz "BEGIN { printf \"%.3f\", t / hz }"; }
    echo "connected Terralevel: $(seconds $((t1 - t0))) s of processor time in $SECONDS_ s"
    echo "fsuipc-sim:           $(seconds $((s1 - s0))) s of processor time in $SECONDS_ s"
    echo "requests:             $(( (m1 - m0) / SECONDS_ )) a second"
'
