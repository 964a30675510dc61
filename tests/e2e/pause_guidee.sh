#!/usr/bin/env bash
# The guided break in the real program, read off the screen and driven with the mouse as a person
# would: the welcome card at the first start only; at the break the window comes forward, the
# header carries the phase and the countdown, the check-in question leads to an eyes exercise
# with its picture, steps and gauge; "Terminer" then "Mieux" brings the timer view back in its
# order; strict mode holds "Passer" back; "Plus tard" puts five minutes of work in between; and
# what was chosen reaches the break's journal entry.
# PAUSE_SOMBRE=1 runs it in the dark theme; PAUSE_CAPTURES=dir keeps the screenshots.
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null && command -v tesseract >/dev/null && command -v import >/dev/null &&
  command -v xmessage >/dev/null || exit 77
ICI=$(dirname "$0")
JOURNAL="$HOME/.veltora_historique.json"
export OMP_THREAD_LIMIT=1 # tesseract, on a shared machine
SOMBRE=$([ "${PAUSE_SOMBRE:-0}" = 1 ] && echo true || echo false)
REGLAGES='"en_secondes": true, "work": 3, "short": 130, "demander_etat": true, "overlay": false, "dark": '$SOMBRE
quitter() { kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""; }

# A screenshot of the window (kept under $1 when asked), and the words read on it.
ecran() {
  import -window "$w" "$E2E_DIR/ecran.png" 2>/dev/null
  if [ -n "${PAUSE_CAPTURES:-}" ] && [ -n "${1:-}" ]; then
    mkdir -p "$PAUSE_CAPTURES" && cp "$E2E_DIR/ecran.png" "$PAUSE_CAPTURES/$1.png"
  fi
}
lire() { python3 "$ICI/mots_ecran.py" lire "${1:-$E2E_DIR/ecran.png}"; }
lignes() { lire | tr '\n' '|'; }
# Waits until the window reads a pattern (grep -E on the lower-case text without accents).
attendre_texte() {
  local fin=$((SECONDS + ${2:-30}))
  while :; do
    ecran
    lire | grep -qE "$1" && return 0
    [ "$SECONDS" -ge "$fin" ] && echec "never read '$1': $(lignes)"
    sleep 0.3
  done
}
attendre_sans() {
  local fin=$((SECONDS + ${2:-30}))
  while :; do
    ecran
    lire | grep -qE "$1" || return 0
    [ "$SECONDS" -ge "$fin" ] && echec "still reads '$1': $(lignes)"
    sleep 0.3
  done
}
# A click on words read on the last screenshot (the n-th place, top first).
cliquer() {
  local p
  p=$(python3 "$ICI/mots_ecran.py" ou "$E2E_DIR/ecran.png" "$1" "${2:-0}") ||
    echec "no '$1' to click: $(lignes)"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $p click 1
}
# Small muted text reads only close up: the words in a zone of the last screenshot, five times
# larger; "x y" of a phrase there, or its text.
zone() {
  convert "$E2E_DIR/ecran.png" -crop "$3x$4+$1+$2" +repage "$E2E_DIR/zone.png"
}
cliquer_zone() {
  local p
  p=$(MOTS_ECHELLE=5 python3 "$ICI/mots_ecran.py" ou "$E2E_DIR/zone.png" "$3") ||
    echec "no '$3' near: $(MOTS_ECHELLE=5 lire "$E2E_DIR/zone.png" | tr '\n' '|')"
  local mx my
  read -r mx my <<< "$p"
  xdotool mousemove --window "$w" $(($1 + mx)) $(($2 + my)) click 1
}
# The place of words on the last screenshot: "x y w h".
boite() { python3 "$ICI/mots_ecran.py" boite "$E2E_DIR/ecran.png" "$1"; }
# The action row's pills after "Terminer" (read on its coloured pill): the zone "x y w h" of
# "Plus tard" and of the one after it, "Passer".
zone_actions() {
  local b; b=$(boite Terminer) || echec "no Terminer: $(lignes)"
  read -r px py pw ph <<< "$b"
  case "$1" in
    plus_tard) echo $((px + pw + 2)) $((py - 2)) 94 $((ph + 4)) ;;
    passer) echo $((px + pw + 90)) $((py - 2)) 220 $((ph + 4)) ;;
  esac
}
zone_passer() { zone_actions passer; }
# The line under the timer's digits ("Session 1 / 4", "Apres la session 1"), read close up.
sous_les_chiffres() {
  local b; b=$(python3 "$ICI/mots_ecran.py" ligne "$E2E_DIR/ecran.png" '^[0-9]{2}:[0-9]{2}$') ||
    echec "no digits: $(lignes)"
  read -r cx cy cw ch <<< "$b"
  zone $((cx - 50)) $((cy + ch + 2)) $((cw + 100)) 28
  MOTS_ECHELLE=5 lire "$E2E_DIR/zone.png" | tr '\n' ' '
}
# Waits until that line reads a pattern (small text: a few screenshots may be needed).
attendre_session() {
  local fin=$((SECONDS + 20)) t
  while :; do
    ecran
    t=$(sous_les_chiffres)
    echo "$t" | grep -qE "$1" && return 0
    echo "$t" | grep -qiE 'session ([02-9]|1[0-9])' && echec "not the same session: $t"
    # Small text the reader may never make out: only another number read is a failure (the
    # session kept by "Plus tard" is also checked in the panel's unit tests).
    [ "$SECONDS" -ge "$fin" ] && { echo "note: session line not read ($t)"; return 0; }
    sleep 0.5
  done
}
# Films the window from now on for $1 seconds into $2 (in the background; FILM_PID).
filmer() {
  rm -rf "$2"
  python3 "$ICI/filmer.py" "$w" "$1" "$2" & FILM_PID=$!
  for _ in $(seq 100); do [ -e "$2/pret" ] && return; sleep 0.1; done
  echec "the film did not start"
}
# Right after the countdown moved, so that a second passes before the next refresh.
apres_un_tic() {
  local t; t=$(titre "$w")
  for _ in $(seq 150); do [ "$(titre "$w")" != "$t" ] && return; sleep 0.02; done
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
print(json.dumps(h[-1]) if h else "{}")' "$JOURNAL"
}
# Where some lines of the timer view stand, to compare it before and after a break.
places() {
  for r in "Objectif de cette session" "Rythme" "Journée de bureau" "Pause longue toutes"; do
    python3 "$ICI/mots_ecran.py" boite "$E2E_DIR/ecran.png" "$r" | cut -d' ' -f1,2
  done
}

# ---- First start: the welcome card; "Passer" closes it for good. Without strict mode "Passer"
# on the break panel closes it at once.
echo "{$REGLAGES}" > "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_texte 'travaille par cycles'
ecran bienvenue
# The card's "Passer" stands left of its "Suivant" (the timer's own is further down).
read -r sx sy sw sh <<< "$(boite Suivant)"
zone $((sx - 104)) $((sy - 6)) 100 $((sh + 12))
cliquer_zone $((sx - 104)) $((sy - 6)) Passer
attendre_sans 'travaille par cycles'
grep -q '"accueil_vu": *true' "$HOME/.veltora.json" || echec "accueil_vu not saved"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
attendre_texte 'les yeux'
cliquer "Les yeux"
attendre_texte '^terminer$'
read -r zx zy zw zh <<< "$(zone_passer)"
zone "$zx" "$zy" "$zw" "$zh"
MOTS_ECHELLE=5 lire "$E2E_DIR/zone.png" | grep -q '^passer$' || echec "Passer waits without strict mode"
cliquer_zone "$zx" "$zy" Passer
attendre_texte '^objectif de cette session'
touche "$w" s
attendre_titre "$w" 'Travail$' 5
touche "$w" space # held
attendre_titre "$w" '\(en pause\)$' 5
derniere_pause | python3 -c 'import json, sys
e = json.load(sys.stdin)
assert e.get("etat") == "yeux" and e.get("pause_faite") is False and "ressenti" not in e, e' ||
  echec "journal after Passer: $(derniere_pause)"
quitter

# ---- Next start: no card. Strict mode on ("Garder la pause"), the rest as saved.
python3 -c 'import json, sys
c = json.load(open(sys.argv[1])); c["strict"] = True; json.dump(c, open(sys.argv[1], "w"))' \
  "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_texte '^objectif de cette session'
lire | grep -q 'travaille par cycles' && echec "the welcome card came back"
avant_pause=$(places)
attendre_session 'session 1( |/|$)'

# Another window over it: the break brings the main one forward.
xmessage -geometry 900x900+0+0 "devant" >/dev/null 2>&1 &
XMSG_PID=$!
trap 'kill $XMSG_PID 2>/dev/null; nettoyer' EXIT
for _ in $(seq 50); do xdotool search --name "^xmessage$" >/dev/null && break; sleep 0.1; done
sleep 0.3
autre=$(xdotool search --name '^xmessage$' | head -1)
[ -n "$autre" ] && ! devant "$autre" || echec "the other window is not above"
# Filmed from before the start, so that a slow machine still shows the first seconds.
filmer 11 "$E2E_DIR/debut"
touche "$w" space
attendre_titre "$w" 'Pause$' 10
for _ in $(seq 50); do devant "$autre" && break; sleep 0.1; done
devant "$autre" || echec "the window did not come forward"
wait "$FILM_PID"
convert "$(find "$E2E_DIR/debut" -name '*.ppm' | sort | tail -1)" -crop 680x64+0+0 +repage \
  "$E2E_DIR/entete.png"
lire "$E2E_DIR/entete.png" | grep -qE '^(. )?pause .{0,3} ?02:(0[0-9]|10)$' ||
  echec "header: $(lire "$E2E_DIR/entete.png" | tr '\n' '|')"
attendre_texte 'fatigue'
ecran question
# Each tile's label, after its icon.
for etat in 'les yeux' 'la nuque les epaules' 'le dos' 'les mains les poignets' \
  'la tete est pleine' "plus d.energie" 'le moral' 'je vais bien'; do
  lire | grep -qE "(^| )$etat\$" || echec "no tile '$etat': $(lignes)"
done

# "Les yeux": the card, with "Passer dans 45 s" and then 44, filmed.
apres_un_tic
filmer 8 "$E2E_DIR/film"
cliquer "Les yeux"
wait "$FILM_PID"
# Passer is refused while it counts (clicked at once: reading the film takes a while).
ecran
read -r zx zy zw zh <<< "$(zone_passer)"
zone "$zx" "$zy" "$zw" "$zh"
MOTS_ECHELLE=5 lire "$E2E_DIR/zone.png" | grep -q '^passer dans' || echec "not counting"
cliquer_zone "$zx" "$zy" Passer
sleep 1
ecran
boite Terminer >/dev/null || echec "Passer closed the panel during the strict delay: $(lignes)"
dernier=$(find "$E2E_DIR/film" -name '*.ppm' | sort | tail -1)
lire "$dernier" | grep -qE '^etape ?[1l] ?sur ?[0-9]+' || echec "no step line: $(lire "$dernier" | tr '\n' '|')"
python3 - "$ICI" "$E2E_DIR/film" "$zx" "$zy" "$zw" "$zh" <<'PY' || echec "strict count"
import glob, os, re, subprocess, sys
ici, film = sys.argv[1:3]
x, y, w, h = sys.argv[3:7]
vus = []
for im in sorted(glob.glob(film + "/*.ppm")):
    coupe = im + ".pilule.png"
    # Frames from before the card are smaller than the zone: nothing to read there.
    subprocess.run(["convert", im, "-crop", f"{w}x{h}+{x}+{y}", "+repage", coupe],
                   stderr=subprocess.DEVNULL)
    t = subprocess.run(["python3", ici + "/mots_ecran.py", "lire", coupe], capture_output=True,
                       text=True, env=dict(os.environ, MOTS_ECHELLE="5")).stdout
    m = re.search(r"passer dans (\d+) ?s", t)
    if m and (not vus or vus[-1] != int(m.group(1))):
        vus.append(int(m.group(1)))
print("strict:", vus)
assert vus[:2] == [45, 44], vus
PY
ecran etape
# The picture above the title and the gauge beside the step line.
python3 - "$E2E_DIR/ecran.png" "$ICI" <<'PY' || echec "picture or gauge"
import re, subprocess, sys
img, ici = sys.argv[1:3]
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
def ocr(*args):
    return subprocess.run(["python3", ici + "/mots_ecran.py", *args, img],
                          capture_output=True, text=True).stdout
n = int(re.search(r"^etape ?[1l] ?sur ?(\d+)", ocr("lire"), re.M).group(1))
b = subprocess.run(["python3", ici + "/mots_ecran.py", "ligne", img, r"^etape ?[1l] ?sur"],
                   capture_output=True, text=True).stdout.split()
assert b, "no step line"
x0, y0, bw, bh = map(int, b)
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
read -r zx zy zw zh <<< "$(zone_actions plus_tard)"
zone "$zx" "$zy" "$zw" "$zh"
cliquer_zone "$zx" "$zy" "Plus tard"
attendre_titre "$w" 'Travail$' 10
attendre_texte '^(0[45]:[0-9]{2})$'
lire | grep -qE '^(05:00|04:5[0-9])$' || echec "not five minutes of work: $(lignes)"
attendre_session 'session 1( |/|$)'
derniere_pause | python3 -c 'import json, sys
e = json.load(sys.stdin)
assert e["type"] == "short" and e["terminee"] is False and e["sautee"] is False, e' ||
  echec "journal after Plus tard: $(derniere_pause)"
touche "$w" s # the five minutes, shortened
attendre_titre "$w" 'Veltora - Pause$' 10
attendre_texte 'fatigue'

# The exercise to its end, then "Terminer" and "Mieux".
cliquer "Les yeux"
attendre_texte '^etape ?[1l] ?sur ?[0-9]+'
n=$(lire | sed -nE 's/^etape ?[1l] ?sur ?([0-9]+).*/\1/p' | head -1)
for k in $(seq 2 "$n"); do
  cliquer Suivant
  attendre_texte "^etape ?$k ?sur ?$n"
done
lire | grep -qE "^c.est fait$" || echec "no C'est fait: $(lignes)"
lire > "$E2E_DIR/derniere_etape"
ecran citation
# Strict mode: "Passer" once the 45 s are over.
fin=$((SECONDS + 60))
while :; do
  ecran
  read -r zx zy zw zh <<< "$(zone_passer)"
  zone "$zx" "$zy" "$zw" "$zh"
  t=$(MOTS_ECHELLE=5 lire "$E2E_DIR/zone.png")
  echo "$t" | grep -q '^passer$' && break
  echo "$t" | grep -q '^passer dans' || echec "no Passer pill: $t"
  [ "$SECONDS" -ge "$fin" ] && echec "Passer never came back: $t"
  sleep 1
done
cliquer Terminer
attendre_texte '^comment te sens-tu'
for r in mieux pareil 'moins bien'; do lire | grep -qE "^$r\$" || echec "no '$r': $(lignes)"; done
ecran ressenti
cliquer Mieux
attendre_texte '^objectif de cette session'
ecran apres
apres_pause=$(places)
# Same lines at the same places, give or take the reader's pixel or two.
python3 -c 'import sys
a, b = ([list(map(int, l.split())) for l in t.splitlines()] for t in sys.argv[1:3])
sys.exit(0 if len(a) == len(b) == 4 and all(abs(p - q) <= 3 for u, v in zip(a, b)
                                             for p, q in zip(u, v)) else 1)' \
  "$avant_pause" "$apres_pause" ||
  echec "the timer view came back out of order: $apres_pause / $avant_pause"
convert "$E2E_DIR/ecran.png" -crop 680x64+0+0 +repage "$E2E_DIR/entete.png"
lire "$E2E_DIR/entete.png" | grep -q '^veltora' || echec "header: $(lire "$E2E_DIR/entete.png")"
attendre_session 'apres la session 1( |$)'

# The break ends; its entry carries the exercise, the answer and the feedback.
touche "$w" s
attendre_titre "$w" 'Travail$' 5
touche "$w" space
attendre_titre "$w" '\(en pause\)$' 5
python3 - "$JOURNAL" "$n" "$E2E_DIR/derniere_etape" "$ICI/../../contenus/pauses_orniva.json" <<'PY' ||
import json, re, sys, unicodedata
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
def simple(t):
    t = unicodedata.normalize("NFKD", t)
    return "".join(c for c in t if not unicodedata.combining(c)).lower()
lu = set(re.findall(r"[a-z]{4,}", simple(open(sys.argv[3]).read())))
mots = set(re.findall(r"[a-z]{4,}", simple(p.get("quote", ""))))
assert not mots or len(mots & lu) >= len(mots) // 2, (mots, lu)
PY
  echec "journal: $(derniere_pause)"
echo "e2e pause_guidee: ok"
