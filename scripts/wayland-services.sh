#!/usr/bin/env bash
# Sourced after services.sh by the test command: starts a headless sway
# compositor for the Wayland end-to-end tests, torn down on exit.
# sway refuses to run as root, so it runs as nobody in a runtime directory
# of its own; the tests (as root) reach its socket by absolute path.
# Exports VORNASK_WAYLAND_DISPLAY and VORNASK_SWAYSOCK rather than
# WAYLAND_DISPLAY, so the X11 tests keep running on X11.

VORNASK_WAYLAND_DIR=$(mktemp -d /tmp/vornask-wayland.XXXXXX)
chmod 700 "$VORNASK_WAYLAND_DIR"
cat >"$VORNASK_WAYLAND_DIR/config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
CONFIG
chown -R nobody:nogroup "$VORNASK_WAYLAND_DIR"

vornask_stop_wayland() {
  [ -n "${VORNASK_SWAY_PID:-}" ] && kill "$VORNASK_SWAY_PID" 2>/dev/null
  rm -rf "$VORNASK_WAYLAND_DIR"
}
# Chained after services.sh's own teardown.
trap 'vornask_stop_wayland; vornask_stop_services' EXIT

env -i PATH="$PATH" XDG_RUNTIME_DIR="$VORNASK_WAYLAND_DIR" HOME="$VORNASK_WAYLAND_DIR" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
  sway -c "$VORNASK_WAYLAND_DIR/config" >"$VORNASK_WAYLAND_DIR/sway.log" 2>&1 &
VORNASK_SWAY_PID=$!

# sway names its IPC socket after its pid and picks the first free Wayland
# socket name itself.
vornask_sway_sockets() {
  VORNASK_SWAYSOCK=$(find "$VORNASK_WAYLAND_DIR" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -1)
  VORNASK_WAYLAND_DISPLAY=$(find "$VORNASK_WAYLAND_DIR" -maxdepth 1 -type s -name 'wayland-*' | head -1)
  [ -n "$VORNASK_SWAYSOCK" ] && [ -n "$VORNASK_WAYLAND_DISPLAY" ] &&
    SWAYSOCK=$VORNASK_SWAYSOCK swaymsg -t get_version >/dev/null 2>&1
}
for _ in $(seq 100); do vornask_sway_sockets && break; sleep 0.1; done
vornask_sway_sockets || { echo "sway did not start"; cat "$VORNASK_WAYLAND_DIR/sway.log"; exit 1; }
export VORNASK_WAYLAND_DISPLAY VORNASK_SWAYSOCK
