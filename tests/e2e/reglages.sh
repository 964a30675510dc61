#!/usr/bin/env bash
# The settings and the right column in the real program: the comma opens the settings, the work
# rail's +1 stores and shows 26 min (and does nothing while a phase runs), the office row's switch
# and the banner's way back, "Deep Work" during a phase, an intention typed into its field, and a
# click on the detail text of "Annonces vocales" that silences the next phase change.
# Set CAPTURES to a folder to keep the screenshots.
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null && command -v tesseract >/dev/null && command -v import >/dev/null &&
  command -v convert >/dev/null || exit 77
stub notify-send spd-say paplay
CONFIG="$HOME/.veltora.json"
JOURNAL="$HOME/.veltora_historique.json"
# The welcome card and the floating timer stay out of the way of the clicks below.
echo '{"accueil_vu": true, "overlay": false}' > "$CONFIG"
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$' 10

# Positions inside the window (680 px wide, light theme).
TRAVAIL_PLUS_UN=(314 192) # settings, Minuteur: the work rail's +1
SWITCH_CARTE=(598 542)    # settings, Minuteur: the left end of the office card's switch
ONGLET_ALERTES=(392 77)
DETAIL_VOIX=(150 175)     # "Annonce la phase à voix haute au changement."
SWITCH_LIGNE=(625 422)    # the office row's switch, free mode
INTENTION=(471 101)
LECTURE=(471 169)
REMISE=(403 177)
DEEP_WORK=(453 278)

clic() { xdotool mousemove --window "$w" "$1" "$2" click 1; }
# The round buttons act on release, once their press has sunk in.
clic_rond() { xdotool mousemove --window "$w" "$1" "$2" mousedown 1; sleep 0.2; xdotool mouseup 1; }
cle() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$CONFIG" "$1" 2>/dev/null; }
hauteur() { xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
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
attendre_hauteur() { attendre '[ "$(hauteur)" '"$1"' '"$2"' ]' 5 || echec "window height $(hauteur), not $1 $2"; }

# The window's words, read three times larger: "x y word" per line, in window pixels.
lire_ecran() {
  sleep 0.4
  import -window "$w" "$E2E_DIR/ecran.png"
  [ -n "${CAPTURES:-}" ] && mkdir -p "$CAPTURES" && cp "$E2E_DIR/ecran.png" "$CAPTURES/$1.png"
  convert "$E2E_DIR/ecran.png" -resize 300% "$E2E_DIR/grand.png"
  tesseract "$E2E_DIR/grand.png" "$E2E_DIR/mots" --psm 11 tsv >/dev/null 2>&1
  python3 - "$E2E_DIR/mots.tsv" > "$E2E_DIR/mots.txt" <<'PY'
import csv, sys
for r in csv.DictReader(open(sys.argv[1]), delimiter="\t", quoting=csv.QUOTE_NONE):
    if r["text"] and r["text"].strip():
        print((int(r["left"]) + int(r["width"]) // 2) // 3,
              (int(r["top"]) + int(r["height"]) // 2) // 3, r["text"].strip())
PY
}
# One line of text read in the last screenshot's rectangle x y width height.
ligne() {
  convert "$E2E_DIR/ecran.png" -crop "$3x$4+$1+$2" +repage -resize 400% "$E2E_DIR/ligne.png"
  tesseract "$E2E_DIR/ligne.png" - --psm 7 2>/dev/null | tr -s ' \n' ' '
}
# The words read inside x0 y0 x1 y1 (the whole window by default), on one line.
mots() {
  awk -v x0="${1:-0}" -v y0="${2:-0}" -v x1="${3:-9999}" -v y1="${4:-9999}" \
    '$1 >= x0 && $1 <= x1 && $2 >= y0 && $2 <= y1 { printf "%s ", $3 }' "$E2E_DIR/mots.txt"
}
# Whether a pattern (grep -E) is read on screen, optionally inside x0 y0 x1 y1.
a_lecran() { mots "${@:2}" | grep -qE "$1"; }
# Window position of the first word that matches (awk, whole word).
position() { awk -v m="^($1)\$" '$3 ~ m { print $1, $2; exit }' "$E2E_DIR/mots.txt"; }
# "r g b" of one pixel of the window.
pixel() {
  import -window "$w" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}

# The free timer's column, read as the office checks below will read it.
lire_ecran accueil
a_lecran '(^| )Classique( |$)' && a_lecran '(^| )R.glage( |$)' || echec "home view reads: $(mots)"

# The comma opens the settings; the work rail's +1 stores, shows and titles 26 minutes.
h_accueil=$(hauteur)
touche "$w" comma
attendre_hauteur -ne "$h_accueil"
sleep 0.5 # painted
switch_eteint=$(pixel "${SWITCH_CARTE[@]}")
clic "${TRAVAIL_PLUS_UN[@]}"
attendre_cle work 1560
attendre_titre "$w" '^26:00 Veltora - Travail$' 5
lire_ecran minuteur
a_lecran '26 ?min' 200 180 330 205 || echec "the work rail reads '$(mots 200 180 330 205)'"

# While a phase runs the rail changes nothing.
touche "$w" space
attendre_titre "$w" '^25:[0-9]{2} Veltora - Travail$' 5
clic "${TRAVAIL_PLUS_UN[@]}"
sleep 0.5
[ "$(cle work)" = 1560 ] || echec "work changed while running: $(cle work)"
touche "$w" r
attendre_titre "$w" '^Veltora$' 5 # a reset titles the window with the name alone
touche "$w" Escape
attendre_hauteur -eq "$h_accueil"

# The office row's switch turns the office day on: banner, no chips nor quick rail, and the
# settings card's switch on too.
clic "${SWITCH_LIGNE[@]}"
attendre_cle bureau true
attendre_hauteur -ne "$h_accueil"
lire_ecran bureau
a_lecran 'active' || echec "no office banner: $(mots)"
a_lecran 'Revenir' || echec "no way back to the free timer: $(mots)"
# (The banner's own text speaks of "rythmes" and "réglage rapide", in lower case.)
a_lecran '(^| )(Classique|Deep|Rythme)( |$)' && echec "the rhythm chips still show: $(mots)"
a_lecran '(^| )R.glage( |$)' && echec "the quick rail still shows: $(mots)"
h_bureau=$(hauteur)
# "Modifier mes horaires" opens the settings with the arrival field in hand; the card's switch
# is on too, and Escape still leaves the settings from that field.
modifier=$(position 'Modif.*') # white on the accent: read loosely
# White on the accent is read poorly: else the pill just left of "Revenir", on its row.
[ -n "$modifier" ] || modifier=$(position 'Revenir' | awk '{ print $1 - 120, $2 }')
[ -n "$modifier" ] || echec "no 'Modifier mes horaires': $(mots)"
# shellcheck disable=SC2086
clic $modifier
attendre_hauteur -ne "$h_bureau"
sleep 0.5 # the switch's slide
switch_allume=$(pixel "${SWITCH_CARTE[@]}")
[ "$switch_allume" != "$switch_eteint" ] ||
  echec "the settings card's switch did not follow ($switch_allume)"
touche "$w" Escape
attendre_hauteur -eq "$h_bureau"
[ "$(cle bureau)" = true ] || echec "the office day went off"
# "Revenir au minuteur libre" turns it off again.
revenir=$(position Revenir)
# shellcheck disable=SC2086
clic $revenir
attendre_cle bureau false
attendre_hauteur -eq "$h_accueil"

# "Deep Work" during a running phase: the phase is journaled as not completed; stopped 50:00.
touche "$w" space
attendre_reste 1555
clic "${DEEP_WORK[@]}"
attendre_titre "$w" '^50:00 Veltora - Travail$' 5
[ "$(cle work)" = 3000 ] && [ "$(cle cycles)" = 3 ] || echec "Deep Work not applied"
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1]["terminee"] is False and j[-1]["duree_reelle"] >= 3, j
PY
lire_ecran deep_work
ligne 50 211 180 24 | grep -qE 'Session 1 ?/ ?3' || echec "not session 1 / 3: $(ligne 50 211 180 24)"

# An intention typed, comma and D included: text only, no shortcut; the reminder shows it under
# the legend and the next work entry carries it.
clic "${INTENTION[@]}"
sleep 0.3
xdotool type --delay 40 "relire le chapitre 3, d"
xdotool key BackSpace BackSpace BackSpace
sleep 0.5
titre "$w" | grep -qE '^50:00 Veltora - Travail$' || echec "typing moved the timer: $(titre "$w")"
[ "$(cle dark)" != true ] || echec "typing changed the theme"
lire_ecran intention
a_lecran 'relire le chapitre 3' 0 370 250 9999 || echec "no reminder under the legend: $(mots)"
clic_rond "${LECTURE[@]}"
attendre_reste 2995
clic_rond "${REMISE[@]}"
attendre_titre "$w" '^Veltora$' 5
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
j = json.load(open(sys.argv[1]))
assert j[-1]["type"] == "work" and j[-1].get("intention") == "relire le chapitre 3", j
PY

# The detail text of "Annonces vocales" turns the voice off; the next phase change is silent.
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2, "accueil_vu": true, "overlay": false}' > "$CONFIG"
lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$' 10
h_accueil=$(hauteur)
touche "$w" comma
attendre_hauteur -ne "$h_accueil"
clic "${ONGLET_ALERTES[@]}"
sleep 0.5
clic "${DETAIL_VOIX[@]}"
attendre_cle voice false
touche "$w" Escape
attendre_hauteur -eq "$h_accueil"
rm -f "$E2E_DIR/appels"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
attendre 'appels | grep -q paplay' 5 || echec "no phase change"
sleep 2 # the announcement would come 0.9 s after the change
appels | grep spd-say | grep -qv -- ' -L' && echec "spoke with the voice off: $(appels)"
echo "e2e reglages: ok"
