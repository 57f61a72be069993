#!/usr/bin/env bash
# The Qt cache of scripts/qt-windows.sh, without building Qt: a copy of a complete build is used;
# one with a file missing or changed, or without its marker, is not; a failed step stops the
# script with the step's name and its log; a folder left by a failed build is removed before the
# next build. Takes the folder of a complete build (the script's last line) as its argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
built=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/terralevel-qt-cache.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "Qt cache: $*" >&2
    failures=$((failures + 1))
}

check() {
    XDG_CACHE_HOME=$work/cache bash "$root/scripts/qt-windows.sh" --check 2>/dev/null
}

# A cache holding a copy of the complete build with its marker, where the script looks for it.
fresh_cache() {
    rm -rf "$work/cache"
    copy=$(check) || true
    mkdir -p "$copy"
    cp -a "$built/." "$copy/"
    cp "$built/../complete" "$copy/../complete"
}

fresh_cache
check >/dev/null || fail "a complete copy is not used"

# Each kind of damage is found. The file names are those of every build of Qt for Windows.
damage=(
    "rm '$copy/bin/Qt6Widgets.dll'"
    "printf x >>'$copy/plugins/platforms/qwindows.dll'"
    "echo '#error' >'$copy/include/QtCore/qglobal.h'"
    "rm '$copy/../complete'"
    ": >'$copy/../complete'"
)
for step in "${damage[@]}"; do
    fresh_cache
    eval "$step"
    if check >/dev/null; then
        fail "used after: $step"
    fi
done

# A failing step: an apt-get that has Debian's source entries but cannot fetch.
mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
if [ "$1" = indextargets ]; then echo Sources; exit 0; fi
echo "E: no source for $*" >&2
exit 100
EOF
chmod +x "$work/bin/apt-get"
rm -rf "$work/cache"
mkdir -p "$work/cache"
run_failing() {
    local status=0
    PATH=$work/bin:$PATH XDG_CACHE_HOME=$work/cache bash "$root/scripts/qt-windows.sh" \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 0 ] || fail "a failed fetch ended with 0"
    grep -q "the step 'fetch' failed; its log is .*/logs/fetch.log" "$work/err" ||
        fail "the failed step is not named: $(cat "$work/err")"
    grep -q "E: no source for source" "$work/err" || fail "the step's log is not shown"
    [ ! -s "$work/out" ] || fail "a failed build printed a Qt folder: $(cat "$work/out")"
}
run_failing
left=$(find "$work/cache/terralevel" -mindepth 1 -maxdepth 1 -type d)
if [ -z "$left" ] || [ -e "$left/complete" ]; then
    fail "a failed build left no folder, or a marker"
fi
# The next run removes what the failed one left before it builds.
touch "$left/stale"
run_failing
grep -q "incomplete or changed; building it again" "$work/err" ||
    fail "an incomplete folder is not reported"
[ ! -e "$left/stale" ] || fail "an incomplete folder is reused"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Qt cache: a complete copy is used; ${#damage[@]} kinds of damage and a failed step are not"
