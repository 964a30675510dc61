#!/usr/bin/env bash
# End to end: the real program under Xvfb writes its journal as a user would see it.
#   journal_e2e.sh path/to/veltora
# Exit 77 (skipped) when Xvfb, xdotool, python3 or the program is missing.
set -u
prog="${1:-}"
for outil in Xvfb xdotool python3; do
  command -v "$outil" >/dev/null || { echo "skipped: $outil missing"; exit 77; }
done
[[ -x "$prog" ]] || { echo "skipped: no program at '$prog'"; exit 77; }

travail=$(mktemp -d /tmp/veltora-e2e-XXXXXX)
xvfb_pid=""
app_pid=""
finir() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$travail"
}
trap finir EXIT
echec() { echo "FAILED: $*"; exit 1; }

# A display of our own, whatever number is free.
exec 3>"$travail/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$travail/display" ]] && break; sleep 0.1; done
[[ -s "$travail/display" ]] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$travail/display")"
unset QT_QPA_PLATFORM

journal() { echo "$HOME/.veltora_historique.json"; }

# Starts the program in a fresh home, presses Space, and waits until the phase runs.
lancer() {
  export HOME="$travail/home-$1"
  mkdir -p "$HOME"
  printf '%s' '{"en_secondes": true, "work": 5, "short": 3, "cycles": 2}' > "$HOME/.veltora.json"
  "$prog" >/dev/null 2>&1 &
  app_pid=$!
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name '^Veltora$' 2>/dev/null | head -n1)
    [[ -n "$w" ]] && break
    sleep 0.1
  done
  [[ -n "$w" ]] || echec "$1: no window"
  fenetre=$w
  # Space again only while the title still shows the stopped program: a second press would
  # pause what the first one started.
  for _ in $(seq 20); do
    xdotool windowfocus --sync "$w" 2>/dev/null
    xdotool key --clearmodifiers space
    for _ in $(seq 30); do
      [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "Veltora" ]] || break
      sleep 0.1
    done
    if xdotool getwindowname "$w" 2>/dev/null | grep -q 'Veltora - Travail$'; then return 0; fi
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "Veltora" ]] || echec "$1: title $(xdotool getwindowname "$w")"
  done
  echec "$1: Space did not start the series"
}

quitter() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && echec "$1: still running after SIGTERM"
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

# Checks the journal file: one line of JSON in the program's form, and the entries expected
# ("type:terminee:min:max" for each, durations in seconds).
verifier() {
  python3 - "$(journal)" "$@" <<'PY' || exit 1
import json, re, sys
chemin, attendus = sys.argv[1], sys.argv[2:]
texte = open(chemin, encoding="utf-8").read()
h = json.loads(texte)
assert texte == json.dumps(h, ensure_ascii=False), "not in the file's one-line form"
assert len(h) == len(attendus), f"{len(h)} entries, expected {len(attendus)}: {texte}"
cles = ["date", "debut", "fin", "type", "duree_prevue", "duree_reelle", "terminee", "sautee", "mode"]
for e, a in zip(h, attendus):
    type_, terminee, bas, haut = a.split(":")
    assert list(e) == cles, f"keys {list(e)}"
    assert re.fullmatch(r"\d{4}-\d\d-\d\d", e["date"]) and re.fullmatch(r"\d\d:\d\d:\d\d", e["debut"])
    assert e["type"] == type_ and e["terminee"] == (terminee == "oui"), e
    assert int(bas) <= e["duree_reelle"] <= int(haut), e
    assert e["sautee"] is False and e["mode"] == "classique", e
    assert e["duree_prevue"] == {"work": 5, "short": 3}[type_], e
print("ok", texte)
PY
}

# Waits until the journal holds $1 entries, at most $2 seconds.
attendre_entrees() {
  for _ in $(seq $(($2 * 10))); do
    [[ -e "$(journal)" ]] && python3 -c "import json,sys; sys.exit(len(json.load(open(sys.argv[1]))) < $1)" "$(journal)" 2>/dev/null && return 0
    sleep 0.1
  done
}

# A whole series: work 5 s, break 3 s, work 5 s, then the end screen.
lancer serie
attendre_entrees 2 30
verifier "work:oui:5:5" "short:oui:3:3" || echec "serie"
attendre_entrees 3 30
sleep 0.5
xdotool getwindowname "$fenetre" | grep -q '^Veltora - termine$' || echec "serie: no end screen"
verifier "work:oui:5:5" "short:oui:3:3" "work:oui:5:5" || echec "serie, end"
quitter serie
verifier "work:oui:5:5" "short:oui:3:3" "work:oui:5:5" || echec "serie, after quitting"

# Quitting after 4 s of a phase writes it as not completed.
lancer quatre
sleep 4
quitter quatre
verifier "work:non:3:5" || echec "quatre"

# Quitting within 2 s writes nothing.
lancer deux
sleep 1.5
quitter deux
[[ -e "$(journal)" ]] && echec "deux: $(cat "$(journal)")"
echo "all good"
exit 0
