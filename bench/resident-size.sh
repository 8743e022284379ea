#!/usr/bin/env bash
# The game's resident size after start-up on X11 and on Wayland, side by
# side; the goal is Wayland within 1.1 times X11. Each platform is measured
# three times and the middle figure counts.
#
#   bash bench/resident-size.sh [path/to/vornask]
#
# Uses the X server and the compositor of the test command when they run
# (DISPLAY, VORNASK_WAYLAND_DISPLAY), and starts its own otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/vornask}
if [ -z "${VORNASK_WAYLAND_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../scripts/services.sh
  source "$here/scripts/services.sh"
  # shellcheck source=../scripts/wayland-services.sh
  source "$here/scripts/wayland-services.sh"
fi
config=$(mktemp -d /tmp/vornask-resident.XXXXXX)
game=
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  rm -rf "$config"
}
trap 'finish; declare -F vornask_stop_wayland >/dev/null && vornask_stop_wayland; declare -F vornask_stop_services >/dev/null && vornask_stop_services; true' EXIT

# Waits (at most 15 s) until the game's window shows.
shown_x11() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
shown_wayland() { SWAYSOCK=$VORNASK_SWAYSOCK swaymsg -t get_tree 2>/dev/null | grep -q "\"pid\": $1,"; }

# Resident size in kB of one start on the platform ("x11" or "wayland"),
# two seconds after its window showed.
resident() {
  local platform=$1
  if [ "$platform" = x11 ]; then
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$config/cache" "$binary" >/dev/null 2>&1 &
  else
    env -u QT_QPA_PLATFORM -u QT_WAYLAND_CLIENT_BUFFER_INTEGRATION WAYLAND_DISPLAY="$VORNASK_WAYLAND_DISPLAY" \
      XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$config/cache" "$binary" >/dev/null 2>&1 &
  fi
  game=$!
  for _ in $(seq 150); do "shown_$platform" "$game" && break; sleep 0.1; done
  "shown_$platform" "$game" || { echo "no window on $platform" >&2; exit 1; }
  sleep 2
  awk '/^VmRSS:/ { print $2 }' "/proc/$game/status"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
}

middle() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

x11=() wayland=()
for _ in 1 2 3; do
  x11+=("$(resident x11)")
  wayland+=("$(resident wayland)")
done
x=$(middle "${x11[@]}")
w=$(middle "${wayland[@]}")
printf 'resident size after start-up (kB): X11 %s, Wayland %s\n' "${x11[*]}" "${wayland[*]}"
awk -v x="$x" -v w="$w" 'BEGIN {
  ratio = w / x
  printf "X11 %.1f MB   Wayland %.1f MB   Wayland/X11 %.2f (goal: at most 1.10)\n", x / 1024, w / 1024, ratio
  exit ratio > 1.10
}'
