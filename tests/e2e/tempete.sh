#!/usr/bin/env bash
# kill -9 at random moments, many times over, while the journal and the settings are written:
# every launch must start, every file must read, no entry may be lost, no temporary file stay.
#   TEMPETE_TOURS=40 VELTORA=build/veltora bash tests/e2e/tempete.sh
. "$(dirname "$0")/lib.sh"
TOURS=${TEMPETE_TOURS:-40}
JOURNAL="$HOME/.veltora_historique.json"
REGLAGES="$HOME/.veltora.json"

# A long journal, so that a write lasts long enough to be cut by a kill.
python3 - "$JOURNAL" <<'PY'
import json, sys
e = {"date": "2025-03-10", "debut": "09:00:00", "fin": "09:25:00", "type": "work",
     "duree_prevue": 1500, "duree_reelle": 1500, "terminee": True, "sautee": False,
     "mode": "classique", "intention": "écrire le rapport"}
open(sys.argv[1], "w", encoding="utf-8").write(
    json.dumps([e] * 30000, ensure_ascii=False))
PY
echo '{"en_secondes": true, "work": 3, "short": 3, "long": 3, "cycles": 100000}' > "$REGLAGES"

# The journal reads, and the previous one is a prefix of it. Prints its length.
controler() {
  python3 - "$JOURNAL" "$E2E_DIR/precedent.json" "$REGLAGES" <<'PY'
import json, os, shutil, sys
chemin, precedent, reglages = sys.argv[1:4]
h = json.load(open(chemin, encoding="utf-8"))
assert isinstance(h, list)
if os.path.exists(precedent):
    p = json.load(open(precedent, encoding="utf-8"))
    assert h[:len(p)] == p, f"entries lost: {len(p)} before, {len(h)} now"
shutil.copyfile(chemin, precedent)
c = json.load(open(reglages, encoding="utf-8"))
assert isinstance(c, dict) and c["work"] == 3, c
print(len(h))
PY
}
temporaires() { find "$HOME" -name '*.tmp-*' | wc -l; }

initial=$(controler) || echec "seed journal"
coupes=0
for tour in $(seq "$TOURS"); do
  lancer
  w=$(fenetre) # fails on a refused launch
  [ "$(cat "$HOME/.veltora.lock")" = "$APP_PID" ] || echec "round $tour: lock not taken"
  [ "$(temporaires)" = 0 ] || echec "round $tour: temporary files left at start"
  touche "$w" space
  # The first phase ends after 3 s and its entry is written then; a theme switch writes the
  # settings. Every other round is killed while a temporary file exists (a write under way),
  # the others at a random moment around the writes.
  if [ $((tour % 2)) = 1 ]; then
    fin=$((SECONDS + 8))
    while [ $SECONDS -lt $fin ] && ! compgen -G "$HOME/.veltora*.tmp-*" >/dev/null; do :; done
  else
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 2.9 + (r % 1200) / 1000 }')"
    [ $((tour % 4)) = 0 ] && xdotool key --window "$w" d
  fi
  compgen -G "$HOME/.veltora*.tmp-*" >/dev/null && coupes=$((coupes + 1))
  kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
  n=$(controler) || echec "round $tour: a file no longer reads"
done

# One last start removes what the kills left, and a normal quit leaves nothing behind.
lancer
w=$(fenetre)
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
final=$(controler) || echec "after the storm"
[ "$(temporaires)" = 0 ] || echec "temporary files left: $(find "$HOME" -name '*.tmp-*')"
[ -e "$HOME/.veltora.lock" ] && echec "lock left behind"
ls -a "$HOME" | grep -q illisible && echec "a file was found unreadable: $(ls -a "$HOME")"
echo "e2e tempete: $TOURS rounds, $((final - initial)) entries written and kept," \
  "$coupes kills during a write, 0 files left"
