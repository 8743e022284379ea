#!/usr/bin/env bash
# Sourced by the test command: starts a private X server, a window manager
# and a private PulseAudio server with a null sink, all torn down on exit.
# Exports DISPLAY, PULSE_SERVER, XDG_RUNTIME_DIR and a private XDG_CONFIG_HOME
# so no test ever sees the real user's session or store.

VORNASK_SERVICES_DIR=$(mktemp -d /tmp/vornask-services.XXXXXX)
export XDG_RUNTIME_DIR="$VORNASK_SERVICES_DIR/runtime"
export XDG_CONFIG_HOME="$VORNASK_SERVICES_DIR/config"
export HOME="$VORNASK_SERVICES_DIR/home"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

vornask_stop_services() {
  [ -n "${VORNASK_WM_PID:-}" ] && kill "$VORNASK_WM_PID" 2>/dev/null
  [ -n "${VORNASK_XVFB_PID:-}" ] && kill "$VORNASK_XVFB_PID" 2>/dev/null
  [ -n "${VORNASK_DBUS_PID:-}" ] && kill "$VORNASK_DBUS_PID" 2>/dev/null
  pulseaudio --kill 2>/dev/null
  # The server still writes its runtime files while it exits.
  for _ in $(seq 50); do pulseaudio --check 2>/dev/null || break; sleep 0.1; done
  rm -rf "$VORNASK_SERVICES_DIR" 2>/dev/null || true
}
trap vornask_stop_services EXIT

# A session bus, as every desktop session has. Without one, Qt's
# accessibility bridge has libdbus try to launch a bus itself, and that can
# leave the program waiting at start-up for good.
VORNASK_DBUS_PID=
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r VORNASK_DBUS_PID; } < <(
  dbus-daemon --session --fork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=1 --print-pid=1 </dev/null 2>"$VORNASK_SERVICES_DIR/dbus.log")
[ -n "$VORNASK_DBUS_PID" ] || { echo "the session bus did not start"; cat "$VORNASK_SERVICES_DIR/dbus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

# X server on a display number it picks itself, which it writes once it
# takes clients: two runs starting at once never share one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 \
  3>"$VORNASK_SERVICES_DIR/display" >"$VORNASK_SERVICES_DIR/xvfb.log" 2>&1 &
VORNASK_XVFB_PID=$!
for _ in $(seq 100); do [ -s "$VORNASK_SERVICES_DIR/display" ] && break; sleep 0.1; done
[ -s "$VORNASK_SERVICES_DIR/display" ] || { echo "Xvfb did not start"; cat "$VORNASK_SERVICES_DIR/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$VORNASK_SERVICES_DIR/display")"

openbox --sm-disable >"$VORNASK_SERVICES_DIR/openbox.log" 2>&1 &
VORNASK_WM_PID=$!
# A window mapped while openbox is still starting can stay unmanaged and
# unmapped for good, so the tests start once it has taken the screen.
vornask_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 100); do vornask_wm_ready && break; sleep 0.1; done
vornask_wm_ready || { echo "openbox did not start"; cat "$VORNASK_SERVICES_DIR/openbox.log"; exit 1; }

pulseaudio -D --exit-idle-time=-1 --disallow-exit -n --use-pid-file=yes \
  --load="module-null-sink sink_name=test_sink rate=48000 channels=2" \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load=module-always-sink >"$VORNASK_SERVICES_DIR/pulse.log" 2>&1
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start"; cat "$VORNASK_SERVICES_DIR/pulse.log"; exit 1; }
pactl set-default-sink test_sink >/dev/null
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
