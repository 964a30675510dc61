#!/usr/bin/env bash
# Start time, memory and quitting time with oversized files, beside the floor
# (bench/plancher.cpp): default settings, 10,000 favourites, and a 60 MB settings file of
# 3 million unknown keys. For each case it prints launch to window (ms), resident memory once
# settled and with the settings open (MB), and SIGTERM to exit (ms) from each view: home with
# a phase running, the settings open, the guided break on screen.
#
#   VELTORA=build/veltora PLANCHER=build-budget/bench/plancher bash bench/mesure_fichiers.sh
#
# PLANCHER is optional; without it the floor line is left out.
set -u
racine=$(cd "$(dirname "$0")/.." && pwd)
VELTORA=$(realpath "${VELTORA:-$racine/build/veltora}")
PLANCHER=${PLANCHER:-}
. "$racine/tests/e2e/lib.sh"
stub notify-send spd-say paplay

ms() { date +%s%3N; }
rss() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$1/status" 2>/dev/null; }

# Launches $1 in a fresh home prepared by $2; sets APP_PID and DEBUT_MS (launch to window).
lancer_dans() {
  export HOME="$E2E_DIR/maison-$RANDOM"
  mkdir -p "$HOME"
  $2
  local t0
  t0=$(ms)
  "$1" >/dev/null 2>&1 &
  APP_PID=$!
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$APP_PID" --name '.' >/dev/null 2>&1 && break
    sleep 0.02
  done
  DEBUT_MS=$(($(ms) - t0))
  sleep 2
}

# SIGTERM, then the time until the process is gone.
terminer() {
  local t0
  t0=$(ms)
  kill -TERM "$APP_PID"
  while kill -0 "$APP_PID" 2>/dev/null; do sleep 0.01; done
  echo $(($(ms) - t0))
  wait "$APP_PID" 2>/dev/null
  APP_PID=""
}

rien() { :; }
favoris() {
  python3 -c '
import json, os
f = [{"work": 60 * (i + 1), "short": 300, "long": 900, "cycles": 4, "nom": "Rythme %d" % i}
     for i in range(10000)]
json.dump({"en_secondes": True, "favoris": f}, open(os.environ["HOME"] + "/.veltora.json", "w"))'
}
cles() {
  python3 -c '
import os
with open(os.environ["HOME"] + "/.veltora.json", "w") as f:
    f.write("{\"en_secondes\": true")
    for i in range(3000000):
        f.write(", \"k%07d\": %d" % (i, i))
    f.write("}")'
}

printf '%-10s %9s %8s %8s %10s %10s %10s\n' cas debut_ms rss_mo regl_mo fin_accueil fin_regl fin_pause
if [ -n "$PLANCHER" ]; then
  lancer_dans "$PLANCHER" rien
  r=$(rss "$APP_PID")
  printf '%-10s %9s %8s %8s %10s %10s %10s\n' plancher "$DEBUT_MS" "$r" - "$(terminer)" - -
fi
for cas in rien favoris cles; do
  # home view, a phase running
  lancer_dans "$VELTORA" $cas
  debut=$DEBUT_MS r=$(rss "$APP_PID")
  w=$(fenetre)
  touche "$w" space
  sleep 1
  f1=$(terminer)
  # the settings open
  lancer_dans "$VELTORA" $cas
  w=$(fenetre)
  touche "$w" space
  touche "$w" comma
  sleep 2
  rr=$(rss "$APP_PID")
  f2=$(terminer)
  # the guided break on screen
  lancer_dans "$VELTORA" $cas
  w=$(fenetre)
  touche "$w" space
  sleep 4
  touche "$w" s
  sleep 2
  f3=$(terminer)
  printf '%-10s %9s %8s %8s %10s %10s %10s\n' "$cas" "$debut" "$r" "$rr" "$f1" "$f2" "$f3"
done
