# Helpers for end-to-end checks: the real program in a private X server, driven with xdotool,
# with a temporary HOME. Source it; it expects VELTORA (the executable) in the environment.
set -u
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

E2E_DIR=$(mktemp -d /tmp/veltora-e2e-XXXXXX)
export HOME="$E2E_DIR/home"
mkdir -p "$HOME" "$E2E_DIR/bin"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$E2E_DIR/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# No desktop session unless the scenario brings its own bus (session.sh): notifications then take
# the command path, and nothing reaches the machine's own buses.
[ -n "${BUS_PRIVE:-}" ] || export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/aucun-bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_DIR/aucun-bus-systeme"

# A display of our own.
for n in $(seq 120 180); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    # shellcheck disable=SC2086
    Xvfb ":$n" -screen 0 1440x900x24 -nolisten tcp ${XVFB_ARGS:-} >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  fi
done
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

APP_PID=""
nettoyer() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  rm -rf "$E2E_DIR"
}
trap nettoyer EXIT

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
# idle time it reports, in milliseconds. It stops with the rest.
session_factice() {
  BUS="$E2E_DIR/bus"
  "$SESSION_FACTICE" "$BUS" "$1" &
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
