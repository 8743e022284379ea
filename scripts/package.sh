#!/usr/bin/env bash
# Installs what is missing, builds the game the way Debian builds its
# packages and makes its Debian package, BUILD_DIR/vornask_<version>_<arch>.deb.
# Usage: package.sh [BUILD_DIR]   (build-deb beside the sources by default)
#
# The compiler flags are dpkg-buildflags' with all of its hardening, warnings
# are not errors, and the tests are not built. The same sources give the
# same package, bit for bit, in any folder at any time: every time stamp is
# SOURCE_DATE_EPOCH's (the last commit's when it is unset, else the
# changelog's) and the compiler writes the source and build folders as ".".
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$here/build-deb}"
dir=$(cd "${1:-$here/build-deb}" && pwd)
bash "$here/scripts/install-deps.sh"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null ||
                      dpkg-parsechangelog -l "$here/packaging/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
# CMake reads no CPPFLAGS: they go with the C++ flags, as debhelper does it.
buildflags() { (cd "$here" && dpkg-buildflags --get "$1"); }
cxxflags="$(buildflags CXXFLAGS) $(buildflags CPPFLAGS) -ffile-prefix-map=$here=. -ffile-prefix-map=$dir=."
ldflags=$(buildflags LDFLAGS)

bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVORNASK_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"
cd "$dir"
rm -f vornask_*.deb
cpack -G DEB | grep -v '^CPack\(Deb\)\?: - \(Install\|Generating\|Run\)'
