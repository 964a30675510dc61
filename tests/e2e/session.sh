#!/usr/bin/env bash
# The desktop session's services, against a stand-in session on a private bus: one Notify per
# phase change, one inhibition held while a phase runs and released by a pause, none left once
# the program is killed, time away read from the session's idle clock, and the day's summary
# left on screen by the end of the series right behind it.
command -v dbus-run-session >/dev/null && [ -x "${SESSION_FACTICE:-}" ] ||
  { echo "ECHEC: dbus-run-session or the stand-in session missing" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
# Without the X server's own idle clock the session's is asked.
XVFB_ARGS="-extension MIT-SCREEN-SAVER"
. "$(dirname "$0")/lib.sh"
stub notify-send spd-say paplay
session_factice 190000
compter() { grep -c "^$1" "$BUS"; }

echo '{"en_secondes": true, "work": 22, "short": 60, "cycles": 2}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
attendre_titre "$w" 'Pause$' 26
sleep 0.5
cat "$BUS"
[ "$(compter Notify)" = 1 ] || echec "one Notify expected"
grep -qx 'Notify Veltora|0|file://.*veltora-128.png|Veltora|Fin du temps de travail, place a la pause.' \
  "$BUS" || echec "the Notify: $(grep Notify "$BUS")"
appels | grep -q notify-send && echec "notify-send with a notification service"
[ "$(compter Inhibit)" = 1 ] || echec "one inhibition expected through the phase change"
python3 - "$HOME/.veltora_historique.json" <<'PY' || echec "journal: $(cat "$HOME/.veltora_historique.json")"
import json, sys
travail = [e for e in json.load(open(sys.argv[1])) if e["type"] == "work"]
assert len(travail) == 1 and travail[0].get("absent_s", 0) >= 10, travail
PY

touche "$w" space   # pause: the inhibition goes
sleep 0.5
[ "$(compter UnInhibit)" = 1 ] || echec "the pause kept the inhibition"
touche "$w" space   # again: a new one
sleep 0.5
[ "$(compter Inhibit)" = 2 ] || echec "no inhibition when resumed"
kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
for _ in $(seq 30); do [ "$(compter Libere)" = 1 ] && break; sleep 0.1; done
[ "$(compter Libere)" = 1 ] || echec "an inhibition outlived the program"

# The end of a series: the day's summary stands on its own, the series' end replaces the phase
# notifications before it, not the summary.
: > "$BUS"
echo '{"en_secondes": true, "work": 3, "short": 3, "cycles": 2, "accueil_vu": true}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
for _ in $(seq 150); do grep -aq 'Série terminée' "$BUS" && break; sleep 0.1; done
grep -a Notify "$BUS"
python3 - "$BUS" <<'PY' || echec "replacements: $(grep -a Notify "$BUS")"
import sys
lignes = [l.split(" ", 1)[1].split("|") for l in open(sys.argv[1], errors="replace").read().splitlines()
          if l.startswith("Notify ")]
remplace = {champs[4]: champs[1] for champs in lignes}
assert remplace["Fin de la pause, on repart au travail."] != "0", remplace
assert [c[1] for c in lignes if c[3] == "Ta journée"] == ["0"], remplace
assert remplace["Série terminée, bravo."] == remplace["Fin de la pause, on repart au travail."], remplace
PY
echo "e2e session: ok"
