#!/usr/bin/env bash
# Wake-ups per second, CPU and memory of the whole program, timer stopped, with the floating timer
# shown and with it off. Usage: bench/reveils_flottant.sh build/veltora [seconds]
set -u
VELTORA=${1:?veltora executable}
DUREE=${2:-30}
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 77; }

. "$(dirname "$0")/proc.sh"

mesurer() {
  local flottant=$1 dossier n pid x
  dossier=$(mktemp -d /tmp/veltora-reveils-XXXXXX)
  for n in $(seq 190 230); do [ -e "/tmp/.X$n-lock" ] || break; done
  Xvfb ":$n" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 & x=$!
  sleep 1
  mkdir -p "$dossier/home"
  echo "{\"overlay\": $flottant}" > "$dossier/home/.veltora.json"
  HOME="$dossier/home" DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dossier" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dossier/aucun" "$VELTORA" >/dev/null 2>&1 & pid=$!
  sleep 5
  echantillonner "$pid"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null
  kill "$x"; rm -rf "$dossier"
  awk -v f="$flottant" -v c="$ECHANGES" -v t="$TICKS" -v d="$DUREE" -v r="$RSS" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "overlay=%s  wake-ups/s %.2f  CPU %.3f %%  RSS %d kB\n", f, c / d, 100 * t / hz / d, r }'
}

mesurer false
mesurer true
