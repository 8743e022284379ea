#!/usr/bin/env bash
# scripts/install-deps.sh against package states as dpkg reports them: a
# package whose trigger is still pending (another apt run at work) counts as
# installed, and one that is missing is installed with apt waiting for the
# package manager's lock rather than failing. dpkg-query and apt-get are
# stand-ins on the PATH that report a given state and record their calls,
# so the machine's own packages are never touched.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh
work=$(mktemp -d /tmp/vornask-install-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# run STATUS_OF_EVERY_PACKAGE [STATUS_OF_CMAKE]; an empty status: dpkg knows no such package
run() {
  local status=$1 cmake_status=${2-$1}
  rm -rf "$work/bin" "$work/calls"
  mkdir -p "$work/bin"
  cat >"$work/bin/dpkg-query" <<STANDIN
#!/usr/bin/env bash
package=\${@: -1}
if [ "\$package" = cmake ]; then status="$cmake_status"; else status="$status"; fi
[ -n "\$status" ] || exit 1
printf '%s' "\$status"
STANDIN
  printf '#!/usr/bin/env bash\necho "apt-get $*" >>"%s/calls"\n' "$work" >"$work/bin/apt-get"
  chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"
  PATH="$work/bin:$PATH" bash "$script" >"$work/out" 2>&1 </dev/null
}

expect() {
  if eval "$2"; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAILED: $1"
    cat "$work/out"; echo
    [ -f "$work/calls" ] && cat "$work/calls"
  fi
}

for status in "install ok installed" "install ok triggers-pending" "install ok triggers-awaited" "hold ok installed"; do
  run "$status"
  expect "'$status' counts as installed" '[ ! -e "$work/calls" ]'
done

for status in "deinstall ok config-files" "install ok half-configured" "install ok unpacked" ""; do
  run "install ok installed" "$status"
  expect "cmake in '$status' is installed, after an update" \
    'grep -q "^apt-get .*update" "$work/calls" && grep -q "^apt-get .*install .* cmake$" "$work/calls"'
  expect "cmake in '$status': every apt-get call waits for the lock" \
    '! grep -v "DPkg::Lock::Timeout=[1-9]" "$work/calls" | grep -q .'
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
