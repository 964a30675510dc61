#!/usr/bin/env bash
# The settings and the right column in the real program: the comma opens the settings, the work
# rail's +1 stores and shows 26 min (and does nothing while a phase runs), the office row's switch
# and the banner's way back, "Deep Work" during a phase, an intention typed into its field, and a
# click on the detail text of "Annonces vocales" that silences the next phase change. Controls
# are found by their accessible names.
. "$(dirname "$0")/lib.sh"
accessibilite
stub notify-send spd-say paplay
CONFIG="$HOME/.veltora.json"
JOURNAL="$HOME/.veltora_historique.json"
# The welcome card and the floating timer stay out of the way of the clicks below.
echo '{"accueil_vu": true, "overlay": false}' > "$CONFIG"
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$' 10

cle() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$CONFIG" "$1" 2>/dev/null; }
# Waits for a shell condition, at most $2 seconds (the machine may be loaded).
attendre() {
  for _ in $(seq $(( ${2:-5} * 10 ))); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
attendre_cle() { attendre '[ "$(cle '"$1"')" = '"'$2'"' ]' "${3:-5}" || echec "$1: $(cle "$1"), not $2"; }
# Seconds left in the title, "24:56 Veltora - Travail" -> 1496.
secondes() {
  [[ "$(titre "$w")" =~ ^([0-9]{2}):([0-9]{2})\  ]] || { echo -1; return; }
  echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
}
# Until the running phase has shown at most $1 seconds left.
attendre_reste() { attendre '[ "$(secondes)" -ge 0 ] && [ "$(secondes)" -le '"$1"' ]' "${2:-10}" ||
  echec "countdown stuck at $(titre "$w")"; }
# The settings show (the header's button leads home), or the home view does.
reglages_ouverts() { attendre_nom Accueil; }
accueil() { attendre_nom Réglages; }
# The line under the digits ("Session 1 / 3").
sous_les_chiffres() { a11y description '~[0-9]{2}:[0-9]{2}'; }

# The free timer's column, as the office checks below will read it.
attendre_nom Classique
montre "Réglage rapide" || echec "no quick rail: $(noms_montres)"

# The comma opens the settings; the work rail's +1 stores, shows and titles 26 minutes.
touche "$w" comma
reglages_ouverts
presser "Durées > Travail > +1"
attendre_cle work 1560
attendre_titre "$w" '^26:00 Veltora - Travail$' 5
rail=$(a11y description "Durées > Travail")
[ "$rail" = "26 min" ] || echec "the work rail reads '$rail'"

# While a phase runs the rail changes nothing.
touche "$w" space
attendre_titre "$w" '^25:[0-9]{2} Veltora - Travail$' 5
presser "Durées > Travail > +1"
sleep 0.5
[ "$(cle work)" = 1560 ] || echec "work changed while running: $(cle work)"
touche "$w" r
attendre_titre "$w" '^Veltora$' 5 # a reset titles the window with the name alone
touche "$w" Escape
accueil

# The office row's switch turns the office day on: banner, no chips nor quick rail, and the
# settings card's switch on too.
presser "Journée de bureau"
attendre_cle bureau true
attendre_nom "Journée de bureau active"
montre "Revenir au minuteur libre" || echec "no way back to the free timer: $(noms_montres)"
for absent in Classique "Deep Work" Rythme "Réglage rapide"; do
  montre "$absent" && echec "'$absent' still shows: $(noms_montres)"
done
# "Modifier mes horaires" opens the settings with the arrival field in hand; the card's switch
# is on too, and Escape still leaves the settings from that field.
presser "Modifier mes horaires"
reglages_ouverts
[ "$(a11y etat "Journée de bureau (réglages)")" = coche ] ||
  echec "the settings card's switch did not follow"
[ "$(a11y focus)" = "[text] J'arrive a" ] || echec "the keyboard is on $(a11y focus)"
touche "$w" Escape
accueil
[ "$(cle bureau)" = true ] || echec "the office day went off"
# "Revenir au minuteur libre" turns it off again.
presser "Revenir au minuteur libre"
attendre_cle bureau false
attendre_nom Classique

# "Deep Work" during a running phase: the phase is journaled as not completed; stopped 50:00.
touche "$w" space
attendre_reste 1555
presser "Deep Work"
attendre_titre "$w" '^50:00 Veltora - Travail$' 5
[ "$(cle work)" = 3000 ] && [ "$(cle cycles)" = 3 ] || echec "Deep Work not applied"
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1]["terminee"] is False and j[-1]["duree_reelle"] >= 3, j
PY
[ "$(sous_les_chiffres)" = "Session 1 / 3" ] || echec "not session 1 / 3: $(sous_les_chiffres)"

# An intention typed, comma and D included: text only, no shortcut; the reminder shows it under
# the legend and the next work entry carries it.
cliquer "[text] Objectif de cette session"
sleep 0.3
xdotool type --delay 40 "relire le chapitre 3, d"
xdotool key BackSpace BackSpace BackSpace
attendre_nom "relire le chapitre 3"
titre "$w" | grep -qE '^50:00 Veltora - Travail$' || echec "typing moved the timer: $(titre "$w")"
[ "$(cle dark)" != true ] || echec "typing changed the theme"
[ "$(a11y texte "[text] Objectif de cette session")" = "relire le chapitre 3" ] ||
  echec "the field holds '$(a11y texte "[text] Objectif de cette session")'"
# The reminder stands under the ring's legend, in the left column.
read -r rx ry _ _ <<<"$(a11y boite "[label] relire le chapitre 3")"
read -r _ ly _ lh <<<"$(a11y boite "[label] Pause longue")"
((rx < 250 && ry >= ly + lh)) || echec "the reminder stands at $rx,$ry"
presser Demarrer
attendre_reste 2995
presser Reset
attendre_titre "$w" '^Veltora$' 5
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1].get("intention") == "relire le chapitre 3", j
PY

# A click on the detail text of "Annonces vocales" turns the voice off; the next phase change is
# silent.
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2, "accueil_vu": true, "overlay": false}' > "$CONFIG"
lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$' 10
touche "$w" comma
presser Alertes
cliquer "Annonce la phase à voix haute au changement."
attendre_cle voice false
touche "$w" Escape
accueil
rm -f "$E2E_DIR/appels"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
attendre 'appels | grep -q paplay' 5 || echec "no phase change"
sleep 2 # the announcement would come 0.9 s after the change
appels | grep spd-say | grep -qv -- ' -L' && echec "spoke with the voice off: $(appels)"
echo "e2e reglages: ok"
