#!/usr/bin/env bash
# Installs the Debian packages the build needs (file: the package's dependencies are computed
# with it), only those missing. Run as root or with sudo.
# --tests adds the tools of the test suite; --windows those of the Windows suite.
set -euo pipefail
paquets=(build-essential cmake pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev
         libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libxcb1-dev
         libxcb-screensaver0-dev libxcb-damage0-dev fonts-lato fonts-roboto file
         libwayland-dev libwayland-bin wayland-protocols)
if [[ "${1:-}" == "--tests" ]]; then
  # the end-to-end checks find controls by their accessible names (AT-SPI: at-spi2-core,
  # python3-pyatspi) and take screenshots for colours (imagemagick); trayer hosts the tray icon
  # in its end-to-end check; python3-xlib holds a key as another program would; the package
  # check validates the package as Debian's tools do; the sanitizer build is the Clang one;
  # the Wayland checks run a headless sway with XWayland, a weston client holding the focus,
  # read sway's tree with jq and take screenshots with grim; openbox is the window manager under
  # which a call window keeps the focus
  paquets+=(xvfb xauth xdotool x11-utils imagemagick python3 dbus-daemon xcompmgr
            clang-format trayer python3-xlib lintian desktop-file-utils appstream dbus-bin
            at-spi2-core python3-pyatspi clang sway xwayland weston grim jq procps qt6-wayland
            openbox)
fi
if [[ "${1:-}" == "--windows" ]]; then
  # the Windows suite: the MinGW-w64 cross compiler, wine to run its tests, GoogleTest's sources
  paquets+=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
fi
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if ((${#manquants[@]})); then
  sudo=""
  if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null; then sudo=sudo; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
