#!/usr/bin/env bash
# Durability of area edits: edits through the area editor, killed with SIGKILL.
#
#   scripts/edit-durability.sh [EDITS [SEED]]      (EDITS defaults to 1000)
#
# Builds edit-drill and runs kill cycles on one area file until it holds EDITS edits: each cycle
# starts the drill, which reads flatten.txt and goes on editing it (vertices moved, inserted and
# deleted, areas renamed, given elevations and reversed), one report after each edit has returned;
# the drill is killed with SIGKILL the moment a report arrives or at a random moment after the
# first one. A cycle passes when flatten.txt is, byte for byte, the version after the last
# reported edit or the version after the edit that was in flight: never a mix, never cut short.
#
# What this proves: the rewrite (a new file beside the old one, synced, renamed over it, the
# folder synced) never leaves a torn file whatever moment the kill comes, and an edit that
# returned is never lost. As with scripts/durability.sh, surviving a power loss is beyond what a
# kill can show.
#
# Exit status 0 when every cycle passed; otherwise the failure is printed, the file is kept, and
# the status is non-zero.
set -euo pipefail

edits="${1:-1000}"
seed="${2:-}"
if ! [[ "$edits" =~ ^[1-9][0-9]*$ && "$seed" =~ ^[0-9]*$ ]]; then
    echo "usage: scripts/edit-durability.sh [EDITS [SEED]]" >&2
    exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target edit-drill

# On the project's own file system rather than a memory-backed /tmp, so that fsync meets a disk.
work="$(mktemp -d "$root/build/edit-durability-XXXXXX")"
if "$root/build/default/tests/edit-drill" cycles "$edits" "$work" $seed; then
    rm -rf "$work"
else
    echo "files kept in $work" >&2
    exit 1
fi
