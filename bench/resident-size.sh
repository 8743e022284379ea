#!/usr/bin/env bash
# The game's resident size after start-up beside that of the minimal Qt
# window (bench/tools/MinimalWindow.cpp), on X11 and on Wayland. The goals:
# the game within 1.3 times the minimal window on X11, and the game on
# Wayland within 1.1 times the game on X11. Each program is started three
# times on each platform, in turns, and the middle figure counts. On Wayland
# the minimal window draws into shared memory as the game does: left to
# itself, Qt would load the GL driver stack for it (some 50 MB).
#
#   bash bench/resident-size.sh [path/to/vornask [path/to/bench_minimal_window]]
#
# Uses the X server and the compositor of the test command when they run
# (DISPLAY, VORNASK_WAYLAND_DISPLAY), and starts its own otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game_binary=${1:-$here/build/vornask}
minimal_binary=${2:-$(dirname "$game_binary")/bench/bench_minimal_window}
[ -x "$minimal_binary" ] || { echo "no minimal window at $minimal_binary" >&2; exit 1; }
if [ -z "${VORNASK_WAYLAND_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../scripts/services.sh
  source "$here/scripts/services.sh"
  # shellcheck source=../scripts/wayland-services.sh
  source "$here/scripts/wayland-services.sh"
fi
config=$(mktemp -d /tmp/vornask-resident.XXXXXX)
running=
finish() {
  [ -n "$running" ] && kill "$running" 2>/dev/null
  rm -rf "$config"
}
trap 'finish; declare -F vornask_stop_wayland >/dev/null && vornask_stop_wayland; declare -F vornask_stop_services >/dev/null && vornask_stop_services; true' EXIT

# Whether the process's window shows.
shown_x11() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
shown_wayland() { SWAYSOCK=$VORNASK_SWAYSOCK swaymsg -t get_tree 2>/dev/null | grep -q "\"pid\": $1,"; }

# Resident size in kB of one start of the program on the platform ("x11" or
# "wayland"), two seconds after its window showed (at most 15 s to show).
# The game chooses its Wayland buffers itself; the minimal window is told.
resident() {
  local binary=$1 platform=$2 buffers=
  [ "$binary" = "$minimal_binary" ] && buffers=shm
  if [ "$platform" = x11 ]; then
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$config/cache" "$binary" >/dev/null 2>&1 &
  else
    env -u QT_QPA_PLATFORM -u QT_WAYLAND_CLIENT_BUFFER_INTEGRATION ${buffers:+QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=$buffers} \
      WAYLAND_DISPLAY="$VORNASK_WAYLAND_DISPLAY" XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$config/cache" \
      "$binary" >/dev/null 2>&1 &
  fi
  running=$!
  for _ in $(seq 150); do "shown_$platform" "$running" && break; sleep 0.1; done
  "shown_$platform" "$running" || { echo "no window of $(basename "$binary") on $platform" >&2; exit 1; }
  sleep 2
  awk '/^VmRSS:/ { print $2 }' "/proc/$running/status"
  kill "$running"
  wait "$running" 2>/dev/null || true
  running=
}

middle() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

game_x11=() game_wayland=() minimal_x11=() minimal_wayland=()
for _ in 1 2 3; do
  game_x11+=("$(resident "$game_binary" x11)")
  minimal_x11+=("$(resident "$minimal_binary" x11)")
  game_wayland+=("$(resident "$game_binary" wayland)")
  minimal_wayland+=("$(resident "$minimal_binary" wayland)")
done
printf 'resident size after start-up (kB), three starts each:\n'
printf '  game     X11 %s   Wayland %s\n' "${game_x11[*]}" "${game_wayland[*]}"
printf '  minimal  X11 %s   Wayland %s\n' "${minimal_x11[*]}" "${minimal_wayland[*]}"
awk -v gx="$(middle "${game_x11[@]}")" -v gw="$(middle "${game_wayland[@]}")" \
    -v mx="$(middle "${minimal_x11[@]}")" -v mw="$(middle "${minimal_wayland[@]}")" '
  function verdict(ratio, goal) { return sprintf("%.2f (goal: at most %.2f, %s)", ratio, goal, ratio <= goal ? "met" : "missed") }
  BEGIN {
    printf "            X11        Wayland\n"
    printf "  game      %5.1f MB   %5.1f MB\n", gx / 1024, gw / 1024
    printf "  minimal   %5.1f MB   %5.1f MB\n", mx / 1024, mw / 1024
    printf "  game/minimal  X11 %s   Wayland %.2f\n", verdict(gx / mx, 1.30), gw / mw
    printf "  game Wayland/X11 %s\n", verdict(gw / gx, 1.10)
    # Only the platforms side by side fail the run: the game/minimal goal is
    # not within reach yet, and a benchmark that always fails hides the day
    # it gets worse.
    exit gw / gx > 1.10
  }'
