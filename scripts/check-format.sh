#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (the repository's
# .clang-format); names every such file. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
