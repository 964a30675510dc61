#!/usr/bin/env bash
# The statistics card in the real program: the figures of a prepared week read back from the
# screen, the chart's bars, a session counted at once. Set CARTES_CAPTURES to a folder to keep
# the screenshots.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/ocr.sh"
stub spd-say notify-send paplay
echo '{"en_secondes": true, "work": 3, "short": 60, "voice": false, "glow": false}' \
  > "$HOME/.veltora.json"
# A week of journal: minutes of completed work per day back from today, one skipped break.
python3 - "$HOME/.veltora_historique.json" <<'PY'
import datetime, json, sys
aujourdhui = datetime.date.today()
minutes = {6: 30, 4: 75, 2: 50, 1: 20, 0: 40}
h = []
for recul, m in sorted(minutes.items(), reverse=True):
    d = (aujourdhui - datetime.timedelta(days=recul)).isoformat()
    for part in (m * 60 // 2, m * 60 - m * 60 // 2):
        h.append({"date": d, "debut": "09:00:00", "fin": "09:30:00", "type": "work",
                  "duree_prevue": part, "duree_reelle": part, "terminee": True, "sautee": False,
                  "mode": "classique"})
    h.append({"date": d, "debut": "10:00:00", "fin": "10:05:00", "type": "short",
              "duree_prevue": 300, "duree_reelle": 300, "terminee": recul != 1,
              "sautee": recul == 1, "mode": "classique"})
json.dump(h, open(sys.argv[1], "w"), ensure_ascii=False)
PY

# Figures computed here from the file, independently of the program.
attendus() {
  python3 - "$HOME/.veltora_historique.json" "$1" <<'PY'
import datetime, json, sys
h, periode = json.load(open(sys.argv[1])), sys.argv[2]
t = datetime.date.today()
debut = t if periode == "jour" else t - datetime.timedelta(days=t.weekday())
e = [x for x in h if debut.isoformat() <= x["date"] <= t.isoformat()]
travail = [x for x in e if x["type"] == "work" and x["terminee"]]
s = sum(x["duree_reelle"] for x in travail)
texte = f"{s // 3600}h{s % 3600 // 60:02d}" if s >= 3600 else f"{s // 60} min"
pauses = sum(1 for x in e if x["type"] != "work" and x["terminee"])
sautees = sum(1 for x in e if x["type"] != "work" and x["sautee"])
print(len(travail), texte, pauses, sautees, sep="|")
PY
}

# The four figures, each read above its caption: "sessions|travail|pauses|passees".
figures() {
  python3 - "$E2E_DIR/mots.tsv" <<'PY'
import csv, sys
r = [x for x in csv.DictReader(open(sys.argv[1]), delimiter="\t", quoting=csv.QUOTE_NONE)
     if x["text"] and x["text"].strip()]
for x in r:
    for k in ("left", "top", "width", "height"):
        x[k] = int(x[k])
sess = [x for x in r if x["text"] == "Sessions"]
assert sess, "no Sessions caption"
y = sess[-1]["top"]
out = []
for nom in ("Sessions", "Travail", "Pauses", "Passees"):
    c = min((x for x in r if x["text"] == nom and abs(x["top"] - y) < 20), key=lambda x: x["left"])
    mots = sorted((x for x in r if c["top"] - 45 < x["top"] + x["height"] <= c["top"] + 3
                   and x["left"] < c["left"] + 150 and x["left"] + x["width"] > c["left"] - 10),
                  key=lambda x: x["left"])
    out.append(" ".join(m["text"] for m in mots))
print("|".join(out))
PY
}

lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$'
eval "$(xdotool getwindowgeometry --shell "$w")"
touche "$w" comma
sleep 0.5
capture minuteur
cliquer_mot 'Suivi'
capture suivi-jour
lu=$(figures); voulu=$(attendus jour)
[ "$lu" = "$voulu" ] || echec "today: read '$lu', expected '$voulu'"
cliquer_mot 'semaine'
capture suivi-semaine
lu=$(figures); voulu=$(attendus semaine)
[ "$lu" = "$voulu" ] || echec "this week: read '$lu', expected '$voulu'"

# The bars: coloured runs between the chart's title and the export link, left to right.
python3 - "$E2E_DIR" 0 "$WIDTH" "$(mot 'derniers' | cut -d' ' -f2)" "$(mot 'Exporter' | cut -d' ' -f2)" \
  <<'PY' || echec "chart"
import subprocess, sys, json, datetime
dossier, x0, larg, haut, bas = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
haut, bas = haut + 8, bas - 8
ppm = subprocess.run(["convert", dossier + "/ecran.png", "-depth", "8", "ppm:-"], capture_output=True).stdout
entete = ppm.split(b"\n", 3)
w, h = map(int, entete[1].split()); data = entete[3]
def coul(x, y):
    i = 3 * (y * w + x); r, g, b = data[i], data[i + 1], data[i + 2]
    return max(r, g, b) - min(r, g, b) > 40
hauteurs = []
for x in range(x0, x0 + larg):
    run = best = 0
    for y in range(haut, bas):
        run = run + 1 if coul(x, y) else 0
        best = max(best, run)
    hauteurs.append(best)
barres, cur = [], []
for v in hauteurs + [0]:
    if v > 3: cur.append(v)
    elif cur: barres.append(max(cur)) if len(cur) > 6 else None; cur = []
minutes = [30, 75, 50, 20, 40]  # 6, 4, 2, 1 and 0 days back
grand = max(minutes)
voulu = [max(4, 56 * m / grand) for m in minutes]
assert len(barres) == len(voulu), (barres, voulu)
for lu, v in zip(barres, voulu):
    assert abs(lu - v) <= 2, (barres, voulu)
PY

# A completed work phase counts at once, on the tab shown.
avant=$(attendus semaine | cut -d'|' -f1)
touche "$w" space
attendre_titre "$w" 'Pause$' 8
sleep 0.3
capture suivi-apres
[ "$(figures | cut -d'|' -f1)" = "$((avant + 1))" ] || echec "sessions: $(figures), before $avant"

echo "e2e cartes: ok"
