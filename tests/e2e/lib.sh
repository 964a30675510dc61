# Helpers for end-to-end checks: the real program in a private X server, driven with xdotool,
# with a temporary HOME. Source it; it expects VELTORA (the executable) in the environment.
# Controls are found by their accessible names (`accessibilite`, then `presser` and the others).
set -u
# A tool missing fails the check: a test that did not run must not pass.
outils() {
  for c in "$@"; do
    command -v "$c" >/dev/null || { echo "ECHEC: $c missing (scripts/installer.sh --tests)" >&2; exit 1; }
  done
}
outils Xvfb xdotool xdpyinfo python3

E2E_DIR=$(mktemp -d /tmp/veltora-e2e-XXXXXX)
export HOME="$E2E_DIR/home"
mkdir -p "$HOME" "$E2E_DIR/bin"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$E2E_DIR/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# No desktop session unless the scenario brings its own bus (session.sh) or reads the window
# through accessibility (`accessibilite`, a bus where nothing else answers): notifications then
# take the command path, and nothing reaches the machine's own buses.
[ -n "${BUS_PRIVE:-}" ] || export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/aucun-bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_DIR/aucun-bus-systeme"

APP_PID=""
ACCES_PIDS=""
XVFB_PID=""
nettoyer() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
  # shellcheck disable=SC2086
  [ -n "$ACCES_PIDS" ] && kill $ACCES_PIDS 2>/dev/null
  # Waited for: a server still shutting down keeps its abstract socket, and the next check
  # would talk to it, then lose it under the program's feet.
  [ -n "$XVFB_PID" ] && { kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; }
  rm -rf "$E2E_DIR"
}
trap nettoyer EXIT

# A display of our own: the next free one if the server could not start on the first (another
# run may have taken it meanwhile). A loaded machine may take a few seconds.
for n in $(seq 120 180); do
  [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] || continue
  # shellcheck disable=SC2086
  Xvfb ":$n" -screen 0 1440x900x24 -nolisten tcp ${XVFB_ARGS:-} >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 150); do
    # the server that answers must be ours, not one of another run that is going away
    xdpyinfo >/dev/null 2>&1 && sleep 0.2 && kill -0 "$XVFB_PID" 2>/dev/null && break 2
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
done
[ -n "$XVFB_PID" ] || { echo "ECHEC: no X server would start" >&2; exit 1; }

echec() { echo "ECHEC: $*" >&2; exit 1; }

# Stubs that record their arguments, one line per call, with the time.
stub() {
  for c in "$@"; do
    printf '#!/bin/sh\necho "$(date +%%s.%%N) %s $*" >> "%s/appels"\n' "$c" "$E2E_DIR" > "$E2E_DIR/bin/$c"
    chmod +x "$E2E_DIR/bin/$c"
  done
  export PATH="$E2E_DIR/bin:$PATH"
}
appels() { cat "$E2E_DIR/appels" 2>/dev/null; }

# The stand-in desktop session on the private bus, its calls written one a line to $BUS; $1 is the
# idle time it reports, in milliseconds; "portail" after it adds the portal's global shortcuts.
# It stops with the rest.
session_factice() {
  BUS="$E2E_DIR/bus"
  "$SESSION_FACTICE" "$BUS" "$@" &
  FACTICE_PID=$!
  trap 'kill "$FACTICE_PID" 2>/dev/null; nettoyer' EXIT
  for _ in $(seq 50); do grep -q Pret "$BUS" 2>/dev/null && break; sleep 0.1; done
  grep -q Pret "$BUS" || echec "the stand-in session did not start"
}

lancer() { "$VELTORA" >/dev/null 2>&1 & APP_PID=$!; }

# The main window's id once it shows.
fenetre() {
  for _ in $(seq 100); do
    w=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name 'Veltora' 2>/dev/null | while read -r id; do
          case "$(xdotool getwindowname "$id")" in *halo*|*flottant*|*poignee*) ;; *) echo "$id";; esac; done | head -1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
  echec "no window"
}
titre() { xdotool getwindowname "$1"; }
touche() { xdotool windowfocus --sync "$1" 2>/dev/null; xdotool key --window "$1" "$2"; }

# Waits until the title matches a pattern (grep -E), at most $3 seconds.
attendre_titre() {
  for _ in $(seq $(( ${3:-5} * 10 ))); do
    titre "$1" | grep -qE "$2" && return 0
    sleep 0.1
  done
  echec "title '$(titre "$1")' never matched '$2'"
}

# ---- Controls by their accessible names (AT-SPI), as a screen reader finds them.
E2E_ICI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The accessibility bus, before `lancer`. Qt finds it only through the session bus (Qt 6.4 stays
# silent with AT_SPI_BUS_ADDRESS alone): without one of the scenario's own (BUS_PRIVE), a private
# one with no service at all, so nothing else of the desktop answers there.
accessibilite() {
  [ -x /usr/libexec/at-spi-bus-launcher ] || echec "at-spi-bus-launcher missing (at-spi2-core)"
  outils dbus-daemon
  # The system's Python, where Debian's python3-pyatspi lives, rather than any other first on PATH.
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || echec "python3-pyatspi missing"
  if [ -z "${BUS_PRIVE:-}" ]; then
    cat >"$E2E_DIR/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$E2E_DIR/bus-session</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$E2E_DIR/bus.conf" --nofork >/dev/null 2>&1 &
    ACCES_PIDS="$!"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus-session"
    for _ in $(seq 50); do [ -S "$E2E_DIR/bus-session" ] && break; sleep 0.1; done
    [ -S "$E2E_DIR/bus-session" ] || echec "no session bus"
  fi
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
  ACCES_PIDS="$ACCES_PIDS $!"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
a11y() { /usr/bin/python3 "$E2E_ICI/accessibles.py" "$APP_PID" "$@"; }
# What shows, one name a line: the context of a failure.
noms_montres() { a11y noms | tr '\n' '|'; }
presser() { a11y presser "$1" || echec "nothing to press named '$1' in: $(noms_montres)"; }
# Waits until a name shows, or until it went: at most $2 seconds (10 by default).
attendre_nom() { a11y attendre "$1" "${2:-10}" || echec "'$1' never showed in: $(noms_montres)"; }
attendre_sans() { a11y absent "$1" "${2:-10}" || echec "'$1' still shows: $(noms_montres)"; }
# Whether a name shows now.
montre() { a11y attendre "$1" 0 2>/dev/null; }
# A click of the mouse in the middle of a control (a text that reacts as a whole row does).
cliquer() {
  local p
  p=$(a11y ou "$1") || echec "nothing to click named '$1' in: $(noms_montres)"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $p click 1
}
