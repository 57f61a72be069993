#!/usr/bin/env bash
# Builds the Debian package from the default build: build/default/package/terralevel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
(cd build/default && cpack -G DEB)
ls build/default/package/terralevel_*.deb
