#!/usr/bin/env bash
# Runs inside the minimal Debian system that scripts/package-test.sh makes:
# installs the package with apt, plays the installed game from the PATH under
# an X server of its own, checks its manual page and desktop files, removes
# it and checks that none of its files stay behind.
# Usage: package-test-chroot.sh PACKAGE.deb VERSION
set -euo pipefail
deb=$1
version=$2
app_id=example.kelvadyne.Vornask
work=$(mktemp -d /tmp/vornask-package.XXXXXX)

# apt's output is shown only when it fails.
apt_get() {
  if ! DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@" </dev/null >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    return 1
  fi
}
installed() { dpkg-query -W -f='${Status}' vornask 2>/dev/null | grep -q 'install ok installed'; }
fail() { echo "package test: $*" >&2; exit 1; }
step() { echo "== package: $*"; }

xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

step "install $(basename "$deb") with apt, without its recommendations"
apt_get install "$deb" || fail "apt-get install $deb failed"
installed || fail "vornask is not installed"
dpkg-query -L vornask >"$work/files"
# Before anything else is installed: every library the program and its tone
# module link comes with the package's dependencies.
module=/usr/lib/games/vornask/vornask-tone.so
for elf in /usr/games/vornask "$module"; do
  if ldd "$elf" | grep 'not found'; then fail "$elf needs libraries the package does not depend on"; fi
done

step "install the test's tools"
apt_get install xvfb xdotool x11-utils imagemagick man-db desktop-file-utils appstream ||
  fail "the test's tools do not install"

step "play the installed game"
# Debian's users have the games folder on their PATH; root's does not.
export PATH="$PATH:/usr/games"
[ "$(command -v vornask)" = /usr/games/vornask ] || fail "vornask on the PATH is '$(command -v vornask)'"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

store="$work/config"
mkdir -p "$store"
# Starts the installed game on the store and waits for its window: game_pid, wid.
start_game() {
  XDG_CONFIG_HOME="$store" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb \
    PULSE_SERVER=unix:/nonexistent/vornask-no-audio vornask >"$work/game.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1) || true
  [ -n "$wid" ] || fail "no window of the installed game ($1): $(cat "$work/game.log")"
}
# Waits for the game to end and fails unless it ended cleanly; $1 says how it was ended.
expect_clean_end() {
  local rc=0
  wait "$game_pid" || rc=$?
  game_pid=
  [ "$rc" -eq 0 ] || fail "$1 ended the game with $rc: $(cat "$work/game.log")"
}
start_game "first start"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
[ "${WIDTH}x${HEIGHT}" = 792x573 ] || fail "window is ${WIDTH}x${HEIGHT}"

# The title screen, read off the screen in play-field coordinates (the field
# starts at client row 34): the white frame's left and right sides, black
# outside it, and the yellow "by Kelvadyne" line, which needs the fonts.
field_shot() { import -window root -crop "792x539+$X+$((Y + 34))" +repage "$work/field.png"; }
pixel() { convert "$work/field.png" -format "%[hex:u.p{$1,$2}]" info:; }
has_colour() {
  local histogram
  histogram=$(convert "$work/field.png" -crop "$3x$4+$1+$2" +repage -format %c histogram:info:-)
  grep -qi "#$5" <<<"$histogram"
}
title_shown() {
  field_shot &&
    [ "$(pixel 100 250)" = FFFFFF ] && [ "$(pixel 700 250)" = FFFFFF ] &&
    [ "$(pixel 50 250)" = 000000 ] && has_colour 300 230 250 40 FFFF00
}
for _ in $(seq 50); do title_shown && break; sleep 0.2; done
if ! title_shown; then
  cp "$work/field.png" /root/title.png
  fail "no title screen (the field as shown: title.png beside the test's system)"
fi

# The window's class is the desktop entry's StartupWMClass.
class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
[ "$class" = "$wm_class" ] || fail "window class '$class', desktop entry's '$wm_class'"

# The window may be gone before the key's release reaches it.
xdotool key --window "$wid" Escape 2>/dev/null || true
xdotool keyup Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "Esc on the title did not end the game"
expect_clean_end "Esc on the title"
ini="$store/Kelvadyne/Vornask.ini"
[ -f "$ini" ] || fail "the store $ini was not written"
for section in GUI Level HiscoreEasy; do
  grep -q "^\[$section\]" "$ini" || fail "the store has no [$section]"
done

# A game started with sound on (the default) loads the tone module from the
# package; the title alone did not. SIGTERM ends the game as a session's end does.
grep -qx "$module" "$work/files" || fail "the package holds no $module"
start_game "started again"
grep -q "$module" "/proc/$game_pid/maps" && fail "the title loaded $module"
xdotool key --window "$wid" space
xdotool keyup space
for _ in $(seq 50); do grep -q "$module" "/proc/$game_pid/maps" && break; sleep 0.1; done
grep -q "$module" "/proc/$game_pid/maps" || fail "the game did not load $module: $(cat "$work/game.log")"
grep -q "plays no sound" "$work/game.log" && fail "the game found no tone module: $(cat "$work/game.log")"
kill -TERM "$game_pid"
expect_clean_end "SIGTERM"

step "manual page and desktop files"
[ "$(man -w vornask)" = /usr/share/man/man6/vornask.6.gz ] || fail "man -w vornask: '$(man -w vornask)'"
page=$(MANWIDTH=80 man 6 vornask 2>&1)
grep -q '^KEYS' <<<"$page" || fail "man vornask shows no keys: $page"
grep -q "Vornask $version" <<<"$page" || fail "man vornask is not that of version $version: $page"
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
# In the menu's games, starting the installed command, with its icon; the
# metadata names the same entry and command, and this version.
grep -qx 'Name=Vornask' "$desktop" && grep -q '^Categories=Game;' "$desktop" ||
  fail "Vornask is not among the games"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ "$(command -v "$exec_command")" = /usr/games/vornask ] || fail "Exec=$exec_command is not the game"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon $icon"
for tag in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
           "<binary>$exec_command</binary>" "<release version=\"$version\" "; do
  grep -qF "$tag" "$metainfo" || fail "$metainfo has no $tag"
done

step "remove"
apt_get remove vornask || fail "apt-get remove vornask failed"
installed && fail "vornask is still installed"
left=0
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder may stay while another package or other files use it.
    if [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
      echo "left behind: $path/" >&2
      left=1
    fi
  elif [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$work/files"
[ "$left" -eq 0 ] || fail "files of the package stayed after apt-get remove"
