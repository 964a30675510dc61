#!/usr/bin/env bash
# The guided break in the real program: the welcome card at the first start only; at the break the
# window comes forward with the check-in question, a tile leads to an exercise with its picture,
# and what was chosen reaches the break's journal entry.
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null && command -v convert >/dev/null && command -v import >/dev/null || exit 77
JOURNAL="$HOME/.veltora_historique.json"
hauteur() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
origine() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
# The colour of one pixel of the window, as #rrggbb.
pixel() {
  read -r ox oy <<< "$(origine "$1")"
  import -window root "$E2E_DIR/ecran.png"
  convert "$E2E_DIR/ecran.png" -crop "1x1+$((ox + $2))+$((oy + $3))" txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr 'A-F' 'a-f'
}
clic() {
  read -r ox oy <<< "$(origine "$1")"
  xdotool mousemove "$((ox + $2))" "$((oy + $3))" click 1
}
quitter() { kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""; }

# First start: the welcome card stands above the timer; "Passer" closes it for good.
echo '{"en_secondes": true, "work": 3, "short": 130, "demander_etat": true}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
sleep 1
avec_carte=$(hauteur "$w")
clic "$w" 529 158
sleep 0.5
sans_carte=$(hauteur "$w")
[ "$sans_carte" -lt "$avec_carte" ] || echec "the welcome card did not close ($avec_carte -> $sans_carte)"
grep -q '"accueil_vu": *true' "$HOME/.veltora.json" || echec "accueil_vu not saved"
quitter
lancer
w=$(fenetre)
sleep 1
[ "$(hauteur "$w")" = "$sans_carte" ] || echec "the welcome card came back"

# The break: the question with its tiles, then an eyes exercise with its picture.
fond=$(pixel "$w" 4 300)
touche "$w" space
attendre_titre "$w" 'Veltora - Pause$' 6
sleep 0.5
[ "$(hauteur "$w")" -gt "$sans_carte" ] || echec "no check-in question"
[ "$(pixel "$w" 28 33)" != "$fond" ] || echec "the header's dot is empty during the break"
[ "$(pixel "$w" 200 150)" != "$fond" ] || echec "no tile under the question"
clic "$w" 102 159
sleep 0.5
[ "$(pixel "$w" 340 180)" != "$(pixel "$w" 100 180)" ] || echec "no picture on the card"
touche "$w" s
attendre_titre "$w" 'Veltora - Travail$' 3
touche "$w" space   # held, so that the next break does not come in 3 s
attendre_titre "$w" 'Travail \(en pause\)$' 2
python3 - "$JOURNAL" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, sys
pauses = [e for e in json.load(open(sys.argv[1])) if e["type"] == "short"]
assert len(pauses) == 1, pauses
e = pauses[0]
assert isinstance(e.get("pause_id"), str) and e["pause_id"], e
assert e.get("etat") == "yeux", e
assert "pause_faite" not in e and "ressenti" not in e, e
PY
# Back to the timer: the window's height of before the break.
sleep 0.3
[ "$(hauteur "$w")" = "$sans_carte" ] || echec "the timer view did not come back ($(hauteur "$w"))"
echo "e2e pause_guidee: ok"
