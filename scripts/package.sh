#!/usr/bin/env bash
# Installs what is missing, builds the game and makes its Debian package,
# BUILD_DIR/vornask_<version>_<arch>.deb. Usage: package.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build}
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$dir"
rm -f vornask_*.deb
cpack -G DEB | grep -v '^CPack\(Deb\)\?: - \(Install\|Generating\)'
