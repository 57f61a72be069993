#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need; does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config libboost-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xdotool locales
    clang libclang-rt-14-dev strace clang-format
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 fonts-wine
    fonts-liberation librsvg2-bin lintian desktop-file-utils appstream imagemagick man-db dpkg-dev
    nlohmann-json3-dev libminizip-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
