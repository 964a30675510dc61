#!/usr/bin/env bash
# Takes the two screenshots of the AppStream metadata from the real program under Xvfb:
#   VELTORA=build/veltora bash packaging/captures/prendre.sh
# The metadata gives their sizes: update it when they change.
set -u
ici="$(cd "$(dirname "$0")" && pwd)"
VELTORA="$(realpath "${VELTORA:?the executable}")"
. "$ici/../../tests/e2e/lib.sh"
stub notify-send spd-say paplay
capture() {
  sleep 1
  import -window "$1" "$ici/$2"
  mogrify -strip -define png:exclude-chunk=date,time "$ici/$2"
  identify -format "$2: %wx%h\n" "$ici/$2"
}

echo '{"accueil_vu": true, "overlay": false}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
sleep 6
capture "$w" minuteur.png
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null

echo '{"accueil_vu": true, "overlay": false, "en_secondes": true, "work": 2, "short": 300,
       "demander_etat": false}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
attendre_titre "$w" 'Pause' 10
capture "$w" pause.png
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
