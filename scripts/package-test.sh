#!/usr/bin/env bash
# Builds the Debian package the README's way twice, from two copies of the
# sources in different folders, and checks that the two are the same bit
# for bit; checks its Installed-Size, hardening and sections and runs lintian
# on it. Then makes a minimal Debian system from this machine's apt sources
# (mmdebstrap) and runs scripts/package-test-chroot.sh in it: install with
# apt, play from the PATH under an X server there, manual page and desktop
# files, remove. This machine's own packages are not changed; the system's
# mounts live in mount namespaces of their own and the system is deleted
# at the end. Needs root (or sudo). Usage: package-test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
fail() { echo "package test: $*" >&2; exit 1; }
step() { echo "== package: $*"; }

work=$(mktemp -d /tmp/vornask-package.XXXXXX)
builds=()
cleanup() {
  # A build still running is stopped with its compilers (its own session).
  for pid in "${builds[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait
  # The system's mounts were in a mount namespace that ended with its test;
  # here its folders are plain ones.
  "${SUDO[@]}" rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct)}

step "build twice, from copies of the sources in two folders"
# The files git knows and those it does not ignore, as a fresh checkout has
# them; the second copy's time stamps an hour older.
copy_sources() {
  mkdir -p "$1"
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
     tar --null --ignore-failed-read -T - -cf -) | tar -xmf - -C "$1"
}
one=$work/one/vornask
two=$work/second-copy/of-the-sources
copy_sources "$one"
copy_sources "$two"
find "$two" -exec touch -h -d "@$(($(date +%s) - 3600))" {} +
setsid bash "$one/scripts/package.sh" >"$work/one.log" 2>&1 & builds+=($!)
setsid bash "$two/scripts/package.sh" >"$work/two.log" 2>&1 & builds+=($!)
wait "${builds[0]}" || { cat "$work/one.log" >&2; fail "the first build failed"; }
wait "${builds[1]}" || { cat "$work/two.log" >&2; fail "the second build failed"; }
builds=()
debs=("$one"/build-deb/vornask_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
name=$(basename "$deb")
if ! cmp -s "$deb" "$two/build-deb/$name"; then
  dpkg-deb -R "$deb" "$work/one.tree"
  dpkg-deb -R "$two/build-deb/$name" "$work/two.tree"
  diff -rq "$work/one.tree" "$work/two.tree" >&2 || true
  fail "the two builds' packages differ"
fi
echo "$name: $(stat -c %s "$deb") bytes, the same from both folders"

step "size, hardening and sections"
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
# dpkg-gencontrol's rule, in KiB: each file and link its size rounded up,
# each directory (the root too) one.
size=$(find "$tree" -printf '%y %s\n' |
       awk '{ if ($1 == "f" || $1 == "l") kib += int(($2 + 1023) / 1024); else kib += 1 } END { print kib }')
field=$(dpkg-deb -f "$deb" Installed-Size)
[ "$field" = "$size" ] || fail "Installed-Size is $field, its files take $size"
echo "Installed-Size: $field"
for elf in "$tree/usr/games/vornask" "$tree/usr/lib/games/vornask/vornask-tone.so"; do
  nm -D "$elf" | grep >/dev/null ' U __stack_chk_fail' || fail "no stack protector in $elf"
  readelf -lW "$elf" | grep >/dev/null GNU_RELRO || fail "no read-only relocations in $elf"
  readelf -dW "$elf" | grep >/dev/null 'FLAGS.*NOW' || fail "$elf binds lazily"
  if readelf -SW "$elf" | grep -E ' \.(comment|note|symtab|debug_info) '; then
    fail "$elf is not stripped as dh_strip strips"
  fi
done

step "lintian $name"
lintian_rc=0
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
grep -v '^running with root privileges\|^N: ' "$work/lintian.log" || true
[ "$lintian_rc" -eq 0 ] || fail "lintian reports errors or warnings"

step "a minimal Debian system"
. /etc/os-release
sources=()
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] && sources+=("$list")
done
root=$work/system
# mmdebstrap's own mounts, too, stay in a mount namespace of their own,
# even when it is stopped half-way.
"${SUDO[@]}" unshare --mount --propagation private -- \
  mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists \
  "$VERSION_CODENAME" "$root" "${sources[@]}" </dev/null || fail "mmdebstrap failed"
"${SUDO[@]}" cp "$deb" "$here/scripts/package-test-chroot.sh" "$root/root/"
version=$(dpkg-deb -f "$deb" Version)
"${SUDO[@]}" unshare --mount --propagation private -- sh -c '
  mount -t proc proc "$1/proc" && mount -t sysfs sysfs "$1/sys" && mount -t tmpfs tmpfs "$1/tmp" &&
  mount -t tmpfs tmpfs "$1/dev/shm" &&
  exec chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    bash /root/package-test-chroot.sh "/root/$2" "$3"' sh "$root" "$name" "$version" </dev/null ||
  { [ -f "$root/root/title.png" ] && cp "$root/root/title.png" /tmp/vornask-package-title.png &&
      echo "saved /tmp/vornask-package-title.png" >&2
    fail "the package failed in the minimal system"; }
echo "== package: passed"
