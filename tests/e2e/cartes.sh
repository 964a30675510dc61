#!/usr/bin/env bash
# The statistics card in the real program: the figures of a prepared week read by their
# captions, the chart's bars, a session counted at once. Set CARTES_CAPTURES to a folder to keep
# the screenshot of the chart.
. "$(dirname "$0")/lib.sh"
outils import convert
accessibilite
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

# The four figures, each shown with its caption: "sessions|travail|pauses|passees".
figures() { a11y figures Sessions Travail Pauses Passees; }
# Waits until the figures read what the file says (they follow the journal at once).
attendre_figures() {
  local voulu lu
  voulu=$(attendus "$1")
  for _ in $(seq 30); do
    lu=$(figures)
    [ "$lu" = "$voulu" ] && return 0
    sleep 0.1
  done
  echec "$1: read '$lu', expected '$voulu'"
}

lancer
w=$(fenetre)
attendre_titre "$w" 'Travail$'
eval "$(xdotool getwindowgeometry --shell "$w")"
touche "$w" comma
presser Suivi
attendre_figures jour
cliquer "Cette semaine"
attendre_figures semaine

# The bars: coloured runs between the chart's title and the export link, left to right.
read -r _ titre_y _ titre_h <<<"$(a11y boite 'Les sept derniers jours')"
read -r _ export_y _ _ <<<"$(a11y boite 'Exporter le journal')"
import -window "$w" "$E2E_DIR/ecran.png"
[ -n "${CARTES_CAPTURES:-}" ] && mkdir -p "$CARTES_CAPTURES" &&
  cp "$E2E_DIR/ecran.png" "$CARTES_CAPTURES/suivi-semaine.png"
bas=$((export_y + 7))
python3 - "$E2E_DIR" 0 "$WIDTH" "$((titre_y + titre_h / 2))" "$bas" <<'PY' || echec "chart"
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
avant=$(a11y figures Sessions)
[ "$avant" = "$(attendus semaine | cut -d'|' -f1)" ] || echec "sessions before: $avant"
touche "$w" space
attendre_titre "$w" 'Pause$' 8
for _ in $(seq 30); do [ "$(a11y figures Sessions)" = $((avant + 1)) ] && break; sleep 0.1; done
[ "$(a11y figures Sessions)" = $((avant + 1)) ] || echec "sessions: $(figures), before $avant"

echo "e2e cartes: ok"
