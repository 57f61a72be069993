#!/usr/bin/env bash
# Fails when a source file includes a header of a folder that its own folder must not depend on.
# Folders depend one way, down the layers below; folders of one layer never include each other.
# Qt headers belong to ui/ and app/ alone. Tests, benchmarks and fuzz targets may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A layer=(
    [common]=0
    [model]=1
    [core]=2
    [areas]=3
    [checks]=4
    [map]=5 [simlink]=5 [scasm]=5 [interchange]=5 [editing]=5 [terrain]=5 [tilebound]=5
    [program]=6 [tools]=6
    [ui]=7
    [app]=8
)

failures=0
while IFS= read -r file; do
    folder=${file%%/*}
    [ -n "${layer[$folder]+set}" ] || continue
    line=0
    while IFS= read -r text; do
        line=$((line + 1))
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/ ]]; then
            target=${BASH_REMATCH[1]}
            if [ "$target" != "$folder" ] &&
                { [ -z "${layer[$target]+set}" ] || [ "${layer[$target]}" -ge "${layer[$folder]}" ]; }; then
                echo "$file:$line: $folder/ must not include $target/: $text"
                failures=$((failures + 1))
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<Q ]] &&
            [ "$folder" != ui ] && [ "$folder" != app ]; then
            echo "$file:$line: Qt outside ui/ and app/: $text"
            failures=$((failures + 1))
        fi
    done <"$file"
done < <(git ls-files '*.h' '*.cpp')

if [ "$failures" -ne 0 ]; then
    echo "check-layers: $failures include(s) against the layering (README, For the developer)"
    exit 1
fi
echo "check-layers: every include runs down the layers"
