#!/usr/bin/env bash
# The guided break in the real program, driven as a person would and read as a screen reader
# does: the welcome card at the first start only; at the break the window comes forward, the
# header carries the phase and the countdown, the check-in question leads to an eyes exercise
# with its picture, steps and gauge; "Terminer" then "Mieux" brings the timer view back in its
# order; strict mode holds "Passer" back; "Plus tard" puts five minutes of work in between; and
# what was chosen reaches the break's journal entry. Screenshots only for the picture and the
# gauge.
# PAUSE_SOMBRE=1 runs it in the dark theme; PAUSE_CAPTURES=dir keeps the screenshots.
. "$(dirname "$0")/lib.sh"
outils import convert xmessage xwininfo
accessibilite
ICI=$(dirname "$0")
JOURNAL="$HOME/.veltora_historique.json"
SOMBRE=$([ "${PAUSE_SOMBRE:-0}" = 1 ] && echo true || echo false)
REGLAGES='"en_secondes": true, "work": 3, "short": 130, "demander_etat": true, "overlay": false, "dark": '$SOMBRE
quitter() { kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""; }

# A screenshot of the window (kept under $1 when asked).
ecran() {
  import -window "$w" "$E2E_DIR/ecran.png" 2>/dev/null
  if [ -n "${PAUSE_CAPTURES:-}" ] && [ -n "${1:-}" ]; then
    mkdir -p "$PAUSE_CAPTURES" && cp "$E2E_DIR/ecran.png" "$PAUSE_CAPTURES/$1.png"
  fi
}
# The timer view's first line, its field's label (the field has the same name).
VUE_MINUTEUR="[label] Objectif de cette session"
# The line under the timer's digits ("Session 1 / 4", "Apres la session 1").
sous_les_chiffres() { a11y description '~[0-9]{2}:[0-9]{2}'; }
attendre_session() {
  for _ in $(seq 30); do
    [ "$(sous_les_chiffres)" = "$1" ] && return 0
    sleep 0.1
  done
  echec "under the digits: '$(sous_les_chiffres)', not '$1'"
}
# The main window is above the other one in the stacking order (xwininfo lists the top first).
devant() {
  xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ' | python3 -c '
import sys
ids = [int(l, 16) for l in sys.stdin.read().split()]
a, b = int(sys.argv[1]), int(sys.argv[2])
sys.exit(0 if a in ids and b in ids and ids.index(a) < ids.index(b) else 1)' "$w" "$1"
}
derniere_pause() {
  python3 -c 'import json, sys
h = [e for e in json.load(open(sys.argv[1])) if e["type"] != "work"]
print(json.dumps(h[-1]) if h else "{}")' "$JOURNAL" 2>/dev/null
}
# Waits until the last break's entry `e` meets a Python condition (the journal is written
# right after the change, not within it).
attendre_pause() {
  for _ in $(seq 30); do
    derniere_pause | python3 -c 'import json, sys
e = json.load(sys.stdin)
sys.exit(0 if eval(sys.argv[1]) else 1)' "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echec "journal after $2: $(derniere_pause)"
}
# Where some lines of the timer view stand, to compare it before and after a break.
places() {
  for r in "$VUE_MINUTEUR" Rythme "[label] Journée de bureau" "~Pause longue toutes .*"; do
    a11y boite "$r" | cut -d' ' -f1,2
  done
}
# The number of steps of the exercise shown, read on its first step's line.
etapes() { a11y texte '~Étape 1 sur [0-9]+' | sed -nE 's/^Étape 1 sur ([0-9]+)$/\1/p'; }
# The action row's "Passer" (the timer's own is hidden during the break).
PASSER="Terminer > ~Passer.*"

# ---- First start: the welcome card; "Passer" closes it for good. Without strict mode "Passer"
# on the break panel closes it at once.
echo "{$REGLAGES}" > "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_nom "Travaille par cycles"
ecran bienvenue
# The card's "Passer", not the timer's.
presser "Travaille par cycles > Passer"
attendre_sans "Travaille par cycles"
grep -q '"accueil_vu": *true' "$HOME/.veltora.json" || echec "accueil_vu not saved"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
presser "Les yeux"
attendre_nom Terminer
[ "$(a11y texte "$PASSER")" = Passer ] || echec "Passer waits without strict mode: $(a11y texte "$PASSER")"
presser "$PASSER"
attendre_nom "$VUE_MINUTEUR"
# The break goes on behind the timer view; one shorter than 3 s would not be journaled.
attendre_titre "$w" '^02:0[0-6] Veltora - Pause$' 10
touche "$w" s
attendre_titre "$w" 'Travail$' 5
touche "$w" space # held
attendre_titre "$w" '\(en pause\)$' 5
attendre_pause 'e.get("etat") == "yeux" and e.get("pause_faite") is False and "ressenti" not in e' Passer
quitter

# ---- Next start: no card. Strict mode on ("Garder la pause"), the rest as saved.
python3 -c 'import json, sys
c = json.load(open(sys.argv[1])); c["strict"] = True; json.dump(c, open(sys.argv[1], "w"))' \
  "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_nom "$VUE_MINUTEUR"
montre "Travaille par cycles" && echec "the welcome card came back"
avant_pause=$(places)
attendre_session "Session 1 / 4"

# Another window over it: the break brings the main one forward.
xmessage -geometry 900x900+0+0 "devant" >/dev/null 2>&1 &
XMSG_PID=$!
trap 'kill $XMSG_PID 2>/dev/null; nettoyer' EXIT
for _ in $(seq 50); do xdotool search --name "^xmessage$" >/dev/null && break; sleep 0.1; done
sleep 0.3
autre=$(xdotool search --name '^xmessage$' | head -1)
[ -n "$autre" ] && ! devant "$autre" || echec "the other window is not above"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
for _ in $(seq 50); do devant "$autre" && break; sleep 0.1; done
devant "$autre" || echec "the window did not come forward"
# The header: the phase and its countdown, from the break's 2:10.
attendre_nom '~Pause · 02:(0[0-9]|10)' 5
attendre_nom "Qu'est-ce qui fatigue ?"
ecran question
# Each tile's label.
for etat in 'Les yeux' 'La nuque, les épaules' 'Le dos' 'Les mains, les poignets' \
  'La tête est pleine' "Plus d'énergie" 'Le moral' 'Je vais bien'; do
  montre "[list item] $etat" || echec "no tile '$etat': $(noms_montres)"
done

# "Les yeux": the card, with "Passer dans 45 s" and then 44, followed from before the press.
a11y suivre '~Passer dans [0-9]+ s' 3 "Les yeux" >"$E2E_DIR/strict" || echec "no tile 'Les yeux'"
[ "$(head -2 "$E2E_DIR/strict" | tr '\n' '|')" = "Passer dans 45 s|Passer dans 44 s|" ] ||
  echec "strict count: $(tr '\n' '|' <"$E2E_DIR/strict")"
# Passer is refused while it counts.
presser "$PASSER"
sleep 1
montre Terminer || echec "Passer closed the panel during the strict delay: $(noms_montres)"
n=$(etapes)
[ -n "$n" ] || echec "no step line: $(noms_montres)"
ecran etape
# The picture above the title and the gauge beside the step line.
python3 - "$E2E_DIR/ecran.png" "$n" "$(a11y boite '~Étape 1 sur [0-9]+')" <<'PY' || echec "picture or gauge"
import subprocess, sys
img, n = sys.argv[1], int(sys.argv[2])
x0, y0, bw, bh = map(int, sys.argv[3].split())
brut = subprocess.run(["convert", img, "-depth", "8", "ppm:-"], capture_output=True).stdout
champs, i = [], 0
while len(champs) < 4:
    while brut[i:i + 1].isspace():
        i += 1
    j = i
    while not brut[j:j + 1].isspace():
        j += 1
    champs.append(brut[i:j])
    i = j
px = brut[i + 1:]
l = int(champs[1])
def rgb(x, y):
    o = 3 * (y * l + x)
    return px[o:o + 3]
# Bars: runs of 18 px of one colour on a line through the gauge, 22 px apart.
barres = []
for yy in range(y0, y0 + bh):
    runs, x = [], 0
    while x < l - 1:
        c = rgb(x, yy)
        d = x
        while x < l - 1 and rgb(x + 1, yy) == c:
            x += 1
        if 16 <= x - d + 1 <= 20:
            runs.append((d, c))
        x += 1
    suite = [r for r in runs if n == 1 or any(abs(abs(r[0] - o[0]) - 22) <= 1 for o in runs)]
    if len(suite) == n:
        barres = suite
        break
assert barres, "no gauge of %d bars" % n
assert n == 1 or barres[0][1] != barres[1][1], "the first bar is not lit"
# The picture: many colours in the square above the title, which is above the step line.
couleurs = {rgb(x, y) for x in range(l // 2 - 70, l // 2 + 70, 3) for y in range(70, y0 - 70, 3)}
assert len(couleurs) > 12, "no picture (%d colours)" % len(couleurs)
PY

# "Plus tard": the break closed as not finished and not skipped, five minutes of work with the
# same session, then the same kind of break.
presser "Plus tard"
attendre_titre "$w" 'Travail$' 10
chiffres=$(a11y texte '~[0-9]{2}:[0-9]{2}')
[[ "$chiffres" =~ ^(05:00|04:5[0-9])$ ]] || echec "not five minutes of work: $chiffres"
attendre_session "Session 1 / 4"
attendre_pause 'e.get("type") == "short" and e["terminee"] is False and e["sautee"] is False' \
  "Plus tard"
touche "$w" s # the five minutes, shortened
attendre_titre "$w" 'Veltora - Pause$' 10
attendre_nom "Qu'est-ce qui fatigue ?"

# The exercise to its end, then "Terminer" and "Mieux".
presser "Les yeux"
n=$(etapes) # another exercise, maybe
[ -n "$n" ] || echec "no step line: $(noms_montres)"
for k in $(seq 2 "$n"); do
  presser Suivant
  attendre_nom "Étape $k sur $n"
done
montre "C'est fait" || echec "no C'est fait: $(noms_montres)"
a11y noms > "$E2E_DIR/derniere_etape"
ecran citation
# Strict mode: "Passer" once the 45 s are over.
attendre_nom "Terminer > Passer" 60
presser Terminer
attendre_nom "Comment te sens-tu ?"
for r in Mieux Pareil "Moins bien"; do montre "[push button] $r" || echec "no '$r': $(noms_montres)"; done
ecran ressenti
presser Mieux
attendre_nom "$VUE_MINUTEUR"
ecran apres
apres_pause=$(places)
# Same lines at the same places.
[ "$apres_pause" = "$avant_pause" ] ||
  echec "the timer view came back out of order: $(echo $apres_pause) / $(echo $avant_pause)"
attendre_nom "[label] Veltora" 3 # the header's name, without the break's countdown
attendre_session "Apres la session 1"

# The break ends; its entry carries the exercise, the answer and the feedback, and the last
# step showed the exercise's quote.
touche "$w" s
attendre_titre "$w" 'Travail$' 5
touche "$w" space
attendre_titre "$w" '\(en pause\)$' 5
attendre_pause 'e.get("ressenti") == "mieux"' "the exercise"
python3 - "$JOURNAL" "$n" "$E2E_DIR/derniere_etape" "$ICI/../../contenus/pauses_orniva.json" <<'PY' ||
import json, sys
h = json.load(open(sys.argv[1]))
e = [x for x in h if x["type"] == "short"][-1]
assert isinstance(e.get("pause_id"), str) and e["pause_id"], e
assert e.get("etat") == "yeux" and e.get("pause_faite") is True and e.get("ressenti") == "mieux", e
assert e["terminee"] is False and e["sautee"] is True, e  # ended by the skip key
brut = json.load(open(sys.argv[4]))
pauses = brut if isinstance(brut, list) else brut.get("pauses", brut.get("breaks", []))
p = next(x for x in pauses if x.get("id") == e["pause_id"])
assert "yeux" in p.get("zones", []), p
assert len(p["steps"]) == int(sys.argv[2]), (len(p["steps"]), sys.argv[2])
lu = " ".join(open(sys.argv[3]).read().split())
citation = " ".join(p.get("quote", "").split())
assert citation in lu, (citation, lu)
PY
  echec "journal: $(derniere_pause)"
echo "e2e pause_guidee: ok"
