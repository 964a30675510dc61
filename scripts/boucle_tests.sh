#!/usr/bin/env bash
# Runs the widget tests N times (30 unless given) in random order, each run in its own process so
# that a crash ends only that run, and names every test that ever failed or crashed, with the
# seed that replays its order. Exit status 1 when any did.
#   bash scripts/boucle_tests.sh [N] [gtest filter]
# VELTORA_BUILD picks the build folder (./build by default), TESTS another test program.
set -uo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD:-$racine/build}"
programme="${TESTS:-$build/tests/veltora_ui_tests}"
tours="${1:-30}"
filtre="${2:-*}"
[[ -x "$programme" ]] || { echo "introuvable : $programme (construire d'abord)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen TZ=Europe/Paris
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/veltora
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/veltora
journal="$(mktemp)"
trap 'rm -f "$journal"' EXIT
declare -A echecs=()
for ((i = 1; i <= tours; i++)); do
  graine=$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))
  "$programme" --gtest_shuffle --gtest_random_seed="$graine" --gtest_filter="$filtre" \
    >"$journal" 2>&1
  statut=$?
  while read -r nom; do
    echecs["$nom"]+=" $graine"
  done < <(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$journal" | sort -u)
  if ((statut > 1)); then
    # Killed by a signal: the test that started last never finished.
    dernier=$(sed -n 's/^\[ RUN      \] //p' "$journal" | tail -1)
    echecs["${dernier:-?} (arrêt $statut)"]+=" $graine"
  fi
  printf '\rtour %d/%d' "$i" "$tours" >&2
done
echo >&2
if ((${#echecs[@]} == 0)); then
  echo "$tours tours, aucun échec"
  exit 0
fi
echo "$tours tours ; en échec (nom : graines) :"
for nom in "${!echecs[@]}"; do
  echo "  $nom :${echecs[$nom]}"
done
exit 1
