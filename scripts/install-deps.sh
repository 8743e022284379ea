#!/usr/bin/env bash
# Installs every Debian package Vornask needs to build, play and test.
# Only what is missing is installed; safe to run again.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  # the X Shape extension's client library: windows cut in device pixels
  libxcb-shape0-dev
  # the tone: the audio server's client library (PulseAudio, PipeWire's pulse server)
  libpulse-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # end-to-end runs: X server, input, screenshots, window manager
  xvfb xauth xdotool x11-apps x11-utils imagemagick openbox
  # a second window manager for the CPU benchmark, one that gives Qt a
  # user-time window as the big desktops do (openbox does not)
  jwm
  # a private session bus, as a desktop session has
  dbus-daemon
  # the accessibility bus and registry, and a screen reader's view of the game
  at-spi2-core python3-pyatspi
  # audio: a private PulseAudio server with a null sink
  pulseaudio pulseaudio-utils
  # the face the game draws with
  fonts-liberation
  # fc-match, for the tests that measure a title in the window manager's font
  fontconfig
  # metadata validators for the desktop entry and AppStream file
  desktop-file-utils appstream
  # the Debian package: CPack's dependency list, its check, the manual page,
  # and the minimal Debian system its test installs it in
  dpkg-dev file lintian man-db mmdebstrap
  # the script benchmarks (CPU, wake-ups, start-up, the tone under load) and their X probe
  python3 libx11-dev strace
  # Wayland: Qt's platform plugin, the X server check for a compositor, a
  # headless compositor with screenshots and key input, and the client
  # library and scanner for the tests' pointer tool
  qt6-wayland libxcb1-dev sway grim wtype libwayland-dev
  # an X11 compositing manager, for the translucency test on X11
  xcompmgr
  # the player's language: lupdate/lrelease and Qt's CMake LinguistTools
  # package for the game's catalogues, and Qt's own catalogues (qtbase_de.qm,
  # ...) for its standard buttons and the colour chooser
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
)

# Installed and configured, or waiting only for another package's trigger
# (while apt works elsewhere): "install ok installed", "... triggers-pending",
# "... triggers-awaited"; a package on hold counts as well.
installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  [[ $status =~ ^(install|hold)\ ok\ (installed|triggers-pending|triggers-awaited)$ ]]
}
missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt or dpkg to finish instead of failing at once.
lock_wait=(-o DPkg::Lock::Timeout=300)
"${SUDO[@]}" apt-get "${lock_wait[@]}" update -q </dev/null
"${SUDO[@]}" apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}" </dev/null
