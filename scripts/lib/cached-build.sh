# shellcheck shell=bash
# The steps shared by the scripts that build a library for Windows into a folder of the user's
# cache, once, and reuse it later. Sourced after setting:
#   label    what the messages call the build ("Qt for Windows")
#   folder   the build's own folder, named by the version and a key of everything it depends on
#   install  where the build installs, inside $folder
# A build is used only when its marker, written last, lists every installed file with its checksum
# and they all still match; anything else is removed and built again. A failed step stops the
# script with the step's name and the end of its log.
marker=$folder/complete
logs=$folder/logs

# Runs one step with its output in a log of its own; stops everything if it fails.
step() {
    local name=$1 log=$logs/$1.log started=$SECONDS
    shift
    echo "$label: $name..." >&2
    if ! "$@" >"$log" 2>&1; then
        echo "$label: the step '$name' failed; its log is $log; it ends:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    echo "$label: $name took $((SECONDS - started)) s" >&2
}

# True when the marker lists the installed files and every one of them is unchanged.
complete() {
    [ -s "$marker" ] && (cd "$install" && sha256sum --check --quiet --strict "$marker") >/dev/null 2>&1
}

# Debian's source entries next to its binary ones, where the machine has none.
add_sources() {
    # shellcheck disable=SC2016  # the field name of apt-get, not of the shell
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
        return
    fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local list=/etc/apt/sources.list.d/debian-sources.sources
    echo "$label: adding Debian's source entries as $list" >&2
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee "$list" >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "${list%.sources}.list" >/dev/null
    fi
    $sudo apt-get update -qq
}

# Debian's source of a package at a version, with its patches applied, into $folder/source.
fetch_source() {
    add_sources
    rm -rf "$folder/source"
    mkdir -p "$folder/source"
    (cd "$folder/source" && apt-get source -qq "$1=$2")
}

# Lists every installed file with its checksum: the marker, written last.
seal() {
    (cd "$install" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$marker.new"
    mv "$marker.new" "$marker"
}

# Holds the build's lock for the rest of the script. With --check, prints the install folder and
# ends the script with 0 when a complete build is there, 1 otherwise; without, prints it and ends
# the script when a complete build is there, else clears the folder for a new build.
begin_build() {
    mkdir -p "$(dirname "$folder")"
    exec 9>"$folder.lock"
    flock 9
    if [ "${1:-}" = --check ]; then
        echo "$install"
        complete
        exit
    fi
    if complete; then
        echo "$install"
        exit 0
    fi
    if [ -e "$folder" ]; then
        echo "$label: $folder is incomplete or changed; building it again" >&2
        rm -rf "$folder"
    fi
    mkdir -p "$logs"
    build_started=$SECONDS
}

# Seals the build and prints the install folder as the last line.
finish_build() {
    step seal seal
    echo "$label: built in $((SECONDS - build_started)) s into $install" >&2
    echo "$install"
}
