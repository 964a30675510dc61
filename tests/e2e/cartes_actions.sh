#!/usr/bin/env bash
# What the settings cards do in the real program: "Commencer" starts the programme from today;
# "Écouter" is heard with the voice announcements off and leaves them off; a swatch for "work"
# re-colours the start button at once and is stored; the shortcuts card lists the
# nine keys; the help card's address opens a new message. Controls are found by their
# accessible names; screenshots only for the colours. Set CARTES_CAPTURES to a folder to keep
# them.
. "$(dirname "$0")/lib.sh"
outils import convert
accessibilite
stub spd-say notify-send paplay xdg-open
CONFIG="$HOME/.veltora.json"
echo '{"voice": false, "glow": false, "overlay": false, "accueil_vu": true, "dark": false}' > "$CONFIG"
VERT="#3f8f1f" # one of the swatches, far from every shipped phase colour

cle() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$CONFIG" "$1"; }
# Waits until a Python condition on the settings `c` holds (at most 10 s).
attendre_reglages() {
  for _ in $(seq 50); do
    python3 - "$CONFIG" "$1" <<'PY' 2>/dev/null && return 0
import datetime, json, sys
c = json.load(open(sys.argv[1]))
aujourdhui = datetime.date.today().isoformat()
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
    sleep 0.2
  done
  echec "settings never matched: $1 ($(cat "$CONFIG"))"
}
# Waits until a stub call matching the pattern is recorded (at most 10 s).
attendre_appel() {
  for _ in $(seq 50); do
    appels | grep -qF "$1" && return 0
    sleep 0.2
  done
  echec "no call '$1' in: $(appels)"
}
# Share of a box "x y w h" of a screenshot within a few steps of a colour ("#rrggbb").
part_couleur() {
  python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
x, y, w, h = map(int, sys.argv[2].split())
ppm = subprocess.run(["convert", sys.argv[1], "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                      "ppm:-"], capture_output=True).stdout
d = ppm.split(b"\n", 3)[3]
c = bytes.fromhex(sys.argv[3][1:])
n = len(d) // 3
print(round(sum(all(abs(d[3 * i + k] - c[k]) <= 12 for k in range(3)) for i in range(n)) / max(n, 1), 2))
PY
}

lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$' 10
attendre_nom Demarrer
import -window "$w" "$E2E_DIR/avant.png"

# "Pauses": the programme starts today and the card shows its first day.
touche "$w" comma
presser Pauses
presser Commencer
attendre_reglages 'c.get("programme_id") == "'"$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[0]["id"])' "$(dirname "$VELTORA")/contenus/programmes_orniva.json")"'" and c.get("programme_debut") == aujourdhui'
attendre_nom '~Jour 1 sur 7 [-–—] .+'

# "Alertes": the test sentence is heard with the announcements off.
presser Alertes
rm -f "$E2E_DIR/appels"
presser Écouter
attendre_appel 'spd-say Pause terminée, on reprend en douceur'

# "Apparence": a swatch for "work" re-colours the window at once and is stored. The grid opens
# by the row (the floating timer's card has swatches of its own).
presser Apparence
presser "Modifier Travail"
presser "Modifier Travail > $VERT"
attendre_reglages 'c.get("couleurs_phases") == {"work": "'"$VERT"'"}'
# The announcements stayed off through the test and this save.
[ "$(cle voice)" = false ] || echec "voice: $(cle voice)"
touche "$w" Escape
attendre_nom Demarrer
sleep 0.3 # painted
import -window "$w" "$E2E_DIR/apres.png"
[ -n "${CARTES_CAPTURES:-}" ] && mkdir -p "$CARTES_CAPTURES" &&
  cp "$E2E_DIR/avant.png" "$E2E_DIR/apres.png" "$CARTES_CAPTURES/"
# The two largest patches of the work colour before (the chosen rhythm's tile and the start
# button; the stopped ring shows only its track) now wear the chosen one.
python3 - "$E2E_DIR/avant.png" "$E2E_DIR/apres.png" "$VERT" <<'PY' || echec "tile and button"
import subprocess, sys
def pixels(f):
    ppm = subprocess.run(["convert", f, "-depth", "8", "ppm:-"], capture_output=True).stdout
    entete = ppm.split(b"\n", 3)
    w, h = map(int, entete[1].split())
    return w, h, entete[3]
w, h, avant = pixels(sys.argv[1])
_, _, apres = pixels(sys.argv[2])
def proche(d, i, c):
    return all(abs(d[i + k] - c[k]) <= 12 for k in range(3))
travail, vert = bytes.fromhex("cc3712"), bytes.fromhex(sys.argv[3][1:])
masque = {(i // 3 % w, i // 3 // w) for i in range(0, 3 * w * h, 3) if proche(avant, i, travail)}
taches, vus = [], set()
for p in masque:
    if p in vus: continue
    pile, t = [p], []
    vus.add(p)
    while pile:
        x, y = pile.pop(); t.append((x, y))
        for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if q in masque and q not in vus:
                vus.add(q); pile.append(q)
    taches.append(t)
taches.sort(key=len, reverse=True)
assert len(taches) >= 2 and len(taches[1]) > 300, [len(t) for t in taches[:4]]
for nom, t in zip(("first", "second"), taches[:2]):
    part = sum(proche(apres, 3 * (y * w + x), vert) for x, y in t) / len(t)
    assert part > 0.8, (nom, len(t), part)
PY

# "Raccourcis": nine rows, each a key and what it does, the global shortcut last; the help
# address opens a new message.
touche "$w" comma
presser Raccourcis
attendre_nom Espace
a11y noms Espace > "$E2E_DIR/lignes"
python3 - "$E2E_DIR/lignes" <<'PY' || echec "shortcuts: $(tr '\n' '|' <"$E2E_DIR/lignes")"
import sys
lu = open(sys.argv[1]).read().splitlines()
voulu = ["Espace", "Demarrer, ou mettre en pause", "R", "Remettre le cycle a zero",
         "S", "Passer a la phase suivante", "M", "Ramener le minuteur flottant sous la souris",
         "D", "Basculer entre theme clair et theme sombre",
         "F", "Afficher ou masquer le minuteur flottant", "Virgule", "Ouvrir ou fermer les reglages",
         "Echap", "Revenir a l'accueil",
         "Ctrl + Alt + P", "Démarrer ou mettre en pause depuis n'importe quelle application"]
assert lu == voulu, lu
PY
# The address pill wears the running phase's colour, now the chosen one.
adresse="~[^ @]+@[^ @]+"
import -window "$w" "$E2E_DIR/raccourcis.png"
part=$(part_couleur "$E2E_DIR/raccourcis.png" "$(a11y boite "$adresse")" "$VERT")
python3 -c 'import sys; sys.exit(float(sys.argv[1]) < 0.5)' "$part" ||
  echec "the address pill is $part of the chosen colour"
presser "$adresse"
attendre_appel "xdg-open mailto:${VELTORA_COURRIEL_AIDE:-}"
echo "e2e cartes_actions: ok"
