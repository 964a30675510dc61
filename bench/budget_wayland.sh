#!/usr/bin/env bash
# The running state's budget on native Wayland, beside the floor: a headless sway with its overlay
# layer, the floor (bench/plancher) and then Veltora, both with QT_QPA_PLATFORM=wayland, Veltora
# running a work phase with its floating timer on the layer. Prints resident memory (MiB), CPU
# (ms per 60 s), wake-ups a second (context switches of every thread) and threads, as in
# bench/budget.sh, for one launch of each over DUREE seconds (60).
#
#   bash bench/budget_wayland.sh        (as root: the session runs as an unprivileged user)
#
# Uses the build in build-budget/ (or BUDGET_BUILD), made by bench/budget.sh.
set -u
racine=$(cd "$(dirname "$0")/.." && pwd)
build=${BUDGET_BUILD:-$racine/build-budget}
DUREE=${DUREE:-60}
PLANCHER="$build/bench/plancher"
VELTORA=${VELTORA:-$build/veltora}
[ -x "$PLANCHER" ] && [ -x "$VELTORA" ] || { echo "build first: bash bench/budget.sh"; exit 1; }
. "$racine/tests/e2e/lib_sway.sh"

. "$racine/bench/instantane.sh"

mesurer() {
  local avant apres
  avant=$(instantane "$2")
  sleep "$DUREE"
  apres=$(instantane "$2")
  awk -v etat="$1" -v rss="$(awk '/^VmRSS/ {print $2}' "/proc/$2/status")" -v d="$DUREE" '
    NR == FNR {ns[$1] = $2; cs[$1] = $3; next}
    {cpu += $2 - ns[$1]; sw += $3 - cs[$1]; fils++}
    END {printf "%-10s %8.1f MiB %8.0f ms/60s %8.2f wake-ups/s %3d threads\n", etat, rss / 1024,
         cpu / 1e6 * 60 / d, sw / d, fils}' <(echo "$avant") <(echo "$apres")
}

sway_demarrer
sway_client_natif
sway_executable "$VELTORA"
prog="$SWAY_PROG/veltora"
plancher="$SWAY_PROG/plancher"
cp "$PLANCHER" "$plancher" && chmod a+rx "$plancher"
SWAY_ENV=(QT_QPA_PLATFORM=wayland)

sway_lancer P "$plancher"
sleep 3
mesurer plancher "$P"
kill "$P"

# marche: running, its floating timer on the layer; sans_flottant: the same with the timer off.
for etat in marche sans_flottant; do
  flottant=true
  [ "$etat" = sans_flottant ] && flottant=false
  rm -f "$SWAY_DIR"/home/.veltora*
  cat >"$SWAY_DIR/home/.veltora.json" <<JSON
{"work": 25, "short": 5, "overlay": $flottant, "voice": false}
JSON
  chown "$SWAY_UTILISATEUR:" "$SWAY_DIR/home/.veltora.json"
  sway_lancer V "$prog"
  sleep 3
  sway_lancer _ "$prog" --basculer
  sleep 2
  mesurer "$etat" "$V"
  kill "$V"
  while kill -0 "$V" 2>/dev/null; do sleep 0.1; done
done
[ -n "${BUDGET_JOURNAL:-}" ] && cat "$SWAY_DIR/clients.log"
