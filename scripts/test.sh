#!/usr/bin/env bash
# Installs what is missing, builds the game twice (normal, and with
# AddressSanitizer + UndefinedBehaviorSanitizer), starts Xvfb, PulseAudio and
# a headless Wayland compositor
# and runs every test and each benchmark once in both builds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVORNASK_SANITIZE=ON

# shellcheck source=services.sh
source scripts/services.sh
# shellcheck source=wayland-services.sh
source scripts/wayland-services.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for dir in build build-asan; do
  echo "== Tests in $dir"
  ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$(nproc)" || status=1
done
echo "== Debian package of build"
bash scripts/package-test.sh build || status=1
exit $status
