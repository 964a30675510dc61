#!/usr/bin/env bash
# What the settings cards do in the real program: "Commencer" starts the programme from today;
# "Écouter" is heard with the voice announcements off and leaves them off; a swatch for "work"
# re-colours the start button at once and is stored; the shortcuts card lists the
# nine keys; the help card's address opens a new message. Set CARTES_CAPTURES to a folder
# to keep the screenshots.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/ocr.sh"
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
# The lines of the last capture, top first, each as its words left to right.
lignes() {
  python3 - "$E2E_DIR/mots.tsv" <<'PY'
import csv, sys
r = [x for x in csv.DictReader(open(sys.argv[1]), delimiter="\t", quoting=csv.QUOTE_NONE)
     if x["text"] and x["text"].strip()]
for x in r:
    x["y"] = int(x["top"]) + int(x["height"]) / 2
lignes = []
for x in sorted(r, key=lambda x: x["y"]):
    if lignes and abs(lignes[-1][-1]["y"] - x["y"]) < 15:
        lignes[-1].append(x)
    else:
        lignes.append([x])
for l in lignes:
    print(" ".join(m["text"] for m in sorted(l, key=lambda m: int(m["left"]))))
PY
}
# Clicks the first word matching $2 below the first word matching $1.
cliquer_sous() {
  local haut p
  haut=$(mot "$1" | cut -d' ' -f2)
  [ -n "$haut" ] || echec "no '$1' on screen"
  p=$(python3 - "$E2E_DIR/mots.tsv" "$2" "$haut" <<'PY'
import csv, re, sys
r = [x for x in csv.DictReader(open(sys.argv[1]), delimiter="\t", quoting=csv.QUOTE_NONE)
     if x["text"] and re.fullmatch(sys.argv[2], x["text"].strip())
     and int(x["top"]) // 3 > int(sys.argv[3])]
r.sort(key=lambda x: (int(x["top"]), int(x["left"])))
if r:
    print((int(r[0]["left"]) + int(r[0]["width"]) // 2) // 3,
          (int(r[0]["top"]) + int(r[0]["height"]) // 2) // 3)
PY
)
  [ -n "$p" ] || echec "no '$2' below '$1'"
  DERNIER_CLIC=$p
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $p click 1
}
# The pill buttons act on release, once their press has sunk in. $1: a word on the pill, or a
# colour for the largest patch of it.
cliquer_pilule() {
  local p
  case "$1" in '#'*) p=$(tache "$1") ;; *) p=$(mot "$1") ;; esac
  [ -n "$p" ] || echec "no '$1' on screen"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $p mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$' 10
attendre_mot 'Travail' 20 accueil
cp "$E2E_DIR/ecran.png" "$E2E_DIR/avant.png"

# "Pauses": the programme starts today and the card shows its first day.
touche "$w" comma
attendre_mot 'Minuteur' 20
cliquer_mot 'Pauses'
attendre_mot 'parcours' 20 pauses
# The action pill wears the short break's colour.
cliquer_pilule '#0a7d5b'
attendre_reglages 'c.get("programme_id") == "'"$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[0]["id"])' "$(dirname "$VELTORA")/contenus/programmes_orniva.json")"'" and c.get("programme_debut") == aujourdhui'
attendre_mot 'Jour' 20 programme
lignes | grep -qE '^Jour 1 sur 7 [-–—] ' || echec "programme card: $(lignes)"

# "Alertes": the test sentence is heard with the announcements off.
cliquer_mot 'Alertes'
attendre_mot '[EÉ]couter' 20 voix
rm -f "$E2E_DIR/appels"
cliquer_pilule '[EÉ]couter'
attendre_appel 'spd-say Pause terminée, on reprend en douceur'

# "Apparence": a swatch for "work" re-colours the window at once and is stored.
cliquer_mot 'Apparence'
attendre_mot 'Code' 20
import -window "$w" "$E2E_DIR/sans-grille.png"
cliquer_sous 'Code' 'Modifier'
# The swatch's centre once the grid shows: the new patch of that colour nearest the row's pill
# (the floating timer's card has swatches of its own).
for _ in $(seq 30); do
  import -window "$w" "$E2E_DIR/nuancier.png"
  # shellcheck disable=SC2086
  p=$(python3 - "$E2E_DIR/sans-grille.png" "$E2E_DIR/nuancier.png" "$VERT" $DERNIER_CLIC <<'PY'
import subprocess, sys
def points(f, c):
    ppm = subprocess.run(["convert", f, "-depth", "8", "ppm:-"], capture_output=True).stdout
    entete = ppm.split(b"\n", 3)
    w, h = map(int, entete[1].split()); d = entete[3]
    return {(i // 3 % w, i // 3 // w) for i in range(0, 3 * w * h, 3) if d[i:i + 3] == c}
c = bytes.fromhex(sys.argv[3][1:])
avant, apres = points(sys.argv[1], c), points(sys.argv[2], c)
nouveaux = apres - avant
if len(nouveaux) > 150:
    taches, vus = [], set()
    for p in nouveaux:
        if p in vus: continue
        pile, t = [p], []
        vus.add(p)
        while pile:
            x, y = pile.pop(); t.append((x, y))
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q in nouveaux and q not in vus:
                    vus.add(q); pile.append(q)
        if len(t) > 150:
            taches.append((sum(x for x, _ in t) // len(t), sum(y for _, y in t) // len(t)))
    mx, my = int(sys.argv[4]), int(sys.argv[5])
    x, y = min(taches, key=lambda t: (t[0] - mx) ** 2 + (t[1] - my) ** 2)
    print(x, y)
PY
)
  [ -n "$p" ] && break
  sleep 0.3
done
[ -n "$p" ] || echec "no swatch grid"
# shellcheck disable=SC2086
xdotool mousemove --window "$w" $p click 1
attendre_reglages 'c.get("couleurs_phases") == {"work": "'"$VERT"'"}'
# The announcements stayed off through the test and this save.
[ "$(cle voice)" = false ] || echec "voice: $(cle voice)"
capture couleur
touche "$w" Escape
sleep 0.5
import -window "$w" "$E2E_DIR/apres.png"
[ -n "${CARTES_CAPTURES:-}" ] && cp "$E2E_DIR/apres.png" "$CARTES_CAPTURES/accueil-vert.png"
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

# "Raccourcis": nine rows, the global shortcut last; the help address opens a new message.
touche "$w" comma
attendre_mot 'Minuteur' 20
cliquer_mot 'Raccourcis'
attendre_mot 'Assistance' 20 raccourcis
lignes > "$E2E_DIR/lignes"
python3 - "$E2E_DIR/lignes" <<'PY' || echec "shortcuts: $(cat "$E2E_DIR/lignes")"
import difflib, re, sys
lu = open(sys.argv[1]).read().splitlines()
voulu = ["Espace Demarrer, ou mettre en pause", "R Remettre le cycle a zero",
         "S Passer a la phase suivante", "M Ramener le minuteur flottant sous la souris",
         "D Basculer entre theme clair et theme sombre",
         "F Afficher ou masquer le minuteur flottant", "Virgule Ouvrir ou fermer les reglages",
         "Echap Revenir a l'accueil",
         "Ctrl + Alt + P Démarrer ou mettre en pause depuis n'importe quelle application"]
# A lone key letter may escape the reading: a row matches with its key or by its description.
def proche(l, v):
    r = lambda a, b: difflib.SequenceMatcher(None, a.lower(), b.lower()).ratio() > 0.8
    return r(l, v) or r(l, v.split(" ", 1)[1])
debut = next(i for i, l in enumerate(lu) if proche(l, voulu[0]))
rangs = lu[debut:debut + len(voulu)]
assert len(rangs) == len(voulu) and all(proche(l, v) for l, v in zip(rangs, voulu)), rangs
assert not any(proche(l, v) for l in lu[debut + len(voulu):] for v in voulu), lu
assert re.match(r"Ctrl \+ Alt \+ ?P ", rangs[-1]), rangs
PY
# The address pill wears the running phase's colour, now the chosen one.
cliquer_pilule "$VERT"
attendre_appel "xdg-open mailto:${VELTORA_COURRIEL_AIDE:-}"
echo "e2e cartes_actions: ok"
