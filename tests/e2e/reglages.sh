#!/usr/bin/env bash
# The settings and the right column in the real program: the comma opens the settings, the work
# rail's +1 stores and shows 26 min (and does nothing while a phase runs), a click on the detail
# text of "Annonces vocales" silences the next phase change, the office row's switch and the
# banner's way back, "Deep Work" during a phase, and an intention typed into its field.
. "$(dirname "$0")/lib.sh"
stub notify-send spd-say paplay
CONFIG="$HOME/.veltora.json"
JOURNAL="$HOME/.veltora_historique.json"
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$' 5
sleep 0.5

# Window-relative clicks; positions of the default layout (light theme, 680 px wide).
clic() { xdotool mousemove --window "$w" "$1" "$2" click 1; sleep 0.3; }
# The round buttons act on release, once their press has sunk in.
clic_rond() { xdotool mousemove --window "$w" "$1" "$2" mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.3; }
cle() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$CONFIG" "$1"; }
TRAVAIL_PLUS_UN=(314 192)   # settings, Minuteur: the work rail's +1
ONGLET_ALERTES=(391 77)
DETAIL_VOIX=(150 175)       # "Annonce la phase à voix haute au changement."
SWITCH_BUREAU_LIBRE=(625 422)
REVENIR=(528 375)           # the banner's "Revenir au minuteur libre"
DEEP_WORK=(453 278)
INTENTION=(471 101)
LECTURE=(471 169)
REMISE=(403 177)

touche "$w" comma
sleep 0.4
clic "${TRAVAIL_PLUS_UN[@]}"
[ "$(cle work)" = 1560 ] || echec "work after +1: $(cle work)"
attendre_titre "$w" '^26:00 Veltora - Travail$' 3

# While a phase runs the rail changes nothing.
touche "$w" space
sleep 1.2
clic "${TRAVAIL_PLUS_UN[@]}"
[ "$(cle work)" = 1560 ] || echec "work changed while running: $(cle work)"
touche "$w" r
sleep 0.3

touche "$w" Escape
sleep 0.4

# The office row's switch turns the office day on; the banner's way back turns it off.
clic "${SWITCH_BUREAU_LIBRE[@]}"
[ "$(cle bureau)" = true ] || echec "office day not on"
sleep 0.6
import -window root "$E2E_DIR/bureau.png" 2>/dev/null
clic "${REVENIR[@]}"
[ "$(cle bureau)" = false ] || echec "office day still on"
sleep 0.6

# "Deep Work" during a running phase: the phase is journaled as not completed; stopped 50:00.
touche "$w" space
sleep 3.5
clic "${DEEP_WORK[@]}"
attendre_titre "$w" '^50:00 Veltora - Travail$' 3
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1]["terminee"] is False and j[-1]["duree_reelle"] >= 3, j
PY
[ "$(cle work)" = 3000 ] && [ "$(cle cycles)" = 3 ] || echec "Deep Work not applied"

# An intention typed: timer and theme unchanged; the next work entry carries it.
clic "${INTENTION[@]}"
xdotool type --delay 30 "relire le chapitre 3"
sleep 0.5
titre "$w" | grep -qE '^50:00 Veltora - Travail$' || echec "typing moved the timer: $(titre "$w")"
[ "$(cle dark)" = false ] || echec "typing changed the theme"
import -window root "$E2E_DIR/intention.png" 2>/dev/null
clic_rond "${LECTURE[@]}"
sleep 3.5
clic_rond "${REMISE[@]}"
sleep 0.5
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1].get("intention") == "relire le chapitre 3", j
PY
# The detail text of "Annonces vocales" turns the voice off; the next phase change is silent.
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2}' > "$CONFIG"
lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$' 5
sleep 0.5
touche "$w" comma
sleep 0.4
clic "${ONGLET_ALERTES[@]}"
clic "${DETAIL_VOIX[@]}"
[ "$(cle voice)" = false ] || echec "voice: $(cle voice)"
touche "$w" Escape
rm -f "$E2E_DIR/appels"
touche "$w" space
attendre_titre "$w" 'Pause$' 6
sleep 1.5
appels | grep -q paplay || echec "no phase change"
appels | grep -q spd-say && echec "spoke with the voice off"
[ -n "${CAPTURES:-}" ] && cp "$E2E_DIR"/*.png "$CAPTURES"/ 2>/dev/null
echo "e2e reglages: ok"
