#!/usr/bin/env bash
# Installs what is missing, builds the game twice (normal, and with
# AddressSanitizer + UndefinedBehaviorSanitizer), warnings as errors, starts
# Xvfb, PulseAudio and a headless Wayland compositor, runs every test and each
# benchmark once in both builds (printing the benchmarks' figures) and tests
# the Debian package.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNASK_WERROR=ON
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVORNASK_SANITIZE=ON -DVORNASK_WERROR=ON

# shellcheck source=services.sh
source scripts/services.sh
# shellcheck source=wayland-services.sh
source scripts/wayland-services.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each test's output in ctest's log of its last run, under the test's name.
print_outputs() {
  awk '/^"[^"]*" start time:/ { name = $1 }
       /^Output:$/ { getline; shown = 1; print "-- " name; next }
       /^<end of output>$/ { shown = 0 }
       shown' "$1/Testing/Temporary/LastTest.log"
}

status=0
for dir in build build-asan; do
  echo "== Tests in $dir"
  ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$(nproc)" -LE bench || status=1
  # The benchmarks (the normal build has them) one after another, with their figures.
  if [ -n "$(ctest --test-dir "$dir" -N -L bench | grep 'Test *#')" ]; then
    echo "== Benchmarks in $dir"
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -L bench || status=1
    print_outputs "$dir"
  fi
done
echo "== Debian package"
bash scripts/package-test.sh || status=1
exit $status
