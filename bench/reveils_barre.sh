#!/usr/bin/env bash
# Wake-ups per second, CPU and memory of the whole program, timer stopped, with a tray host
# running (trayer): the tray item on, then off. The global key is armed in both.
# Usage: bench/reveils_barre.sh build/veltora [seconds]
set -u
VELTORA=${1:?veltora executable}
DUREE=${2:-30}
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 77; }
command -v trayer >/dev/null || { echo "trayer missing"; exit 77; }

. "$(dirname "$0")/proc.sh"

mesurer() {
  local barre=$1 dossier n pid x t
  dossier=$(mktemp -d /tmp/veltora-reveils-XXXXXX)
  for n in $(seq 190 230); do [ -e "/tmp/.X$n-lock" ] || break; done
  Xvfb ":$n" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 & x=$!
  sleep 1
  DISPLAY=":$n" trayer --edge top --align right --widthtype pixel --width 120 --height 24 \
    --SetDockType true >/dev/null 2>&1 & t=$!
  sleep 1
  mkdir -p "$dossier/home"
  echo "{\"menubar\": $barre, \"overlay\": false, \"accueil_vu\": true}" > "$dossier/home/.veltora.json"
  HOME="$dossier/home" DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dossier" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dossier/aucun" "$VELTORA" >/dev/null 2>&1 & pid=$!
  sleep 5
  echantillonner "$pid"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null
  kill "$t" "$x"; wait "$t" "$x" 2>/dev/null; rm -rf "$dossier"
  awk -v b="$barre" -v c="$ECHANGES" -v t="$TICKS" -v d="$DUREE" -v r="$RSS" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "menubar=%s  wake-ups/s %.2f  CPU %.3f %%  RSS %d kB\n", b, c / d, 100 * t / hz / d, r }'
}

mesurer true
mesurer false
