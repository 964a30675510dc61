# Reading the window back: a screenshot read with tesseract, words found by pattern and clicked.
# Source it after lib.sh, once `w` holds the window id. Set CARTES_CAPTURES to a folder to keep
# the screenshots.
command -v python3 >/dev/null && command -v tesseract >/dev/null && command -v import >/dev/null ||
  exit 77

capture() {
  import -window "$w" "$E2E_DIR/ecran.png"
  [ -n "${CARTES_CAPTURES:-}" ] && mkdir -p "$CARTES_CAPTURES" &&
    cp "$E2E_DIR/ecran.png" "$CARTES_CAPTURES/$1.png"
  # Three times larger for reading small text.
  convert "$E2E_DIR/ecran.png" -resize 300% "$E2E_DIR/grand.png"
  tesseract "$E2E_DIR/grand.png" "$E2E_DIR/mots" --psm 11 tsv >/dev/null 2>&1
}
# Window position of the centre of the first word (top first) matching a pattern, or nothing.
mot() {
  python3 - "$E2E_DIR/mots.tsv" "$1" "${2:-0}" <<'PY'
import csv, re, sys
rangs = [r for r in csv.DictReader(open(sys.argv[1]), delimiter="\t", quoting=csv.QUOTE_NONE)
         if r["text"] and re.fullmatch(sys.argv[2], r["text"].strip())]
rangs.sort(key=lambda r: (int(r["top"]), int(r["left"])))
i = int(sys.argv[3])
if len(rangs) > i:
    r = rangs[i]
    print((int(r["left"]) + int(r["width"]) // 2) // 3, (int(r["top"]) + int(r["height"]) // 2) // 3)
PY
}
cliquer_mot() {
  local p; p=$(mot "$1" "${2:-0}")
  [ -n "$p" ] || echec "no '$1' on screen"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $p click 1
  sleep 0.4
}
# Captures until a word matching the pattern shows, at most $2 tries.
attendre_mot() {
  for _ in $(seq "${2:-10}"); do
    capture "${3:-attente}"
    [ -n "$(mot "$1")" ] && return 0
    sleep 0.3
  done
  echec "'$1' never showed"
}
# Window position of the centre of the largest patch of a colour ("#rrggbb") in the last capture,
# or nothing: the pills whose light text reads poorly.
tache() {
  python3 - "$E2E_DIR/ecran.png" "$1" <<'PY'
import subprocess, sys
ppm = subprocess.run(["convert", sys.argv[1], "-depth", "8", "ppm:-"], capture_output=True).stdout
entete = ppm.split(b"\n", 3)
w, h = map(int, entete[1].split()); d = entete[3]
c = bytes.fromhex(sys.argv[2][1:])
masque = {(i // 3 % w, i // 3 // w) for i in range(0, 3 * w * h, 3)
          if all(abs(d[i + k] - c[k]) <= 6 for k in range(3))}
meilleure, vus = [], set()
for p in masque:
    if p in vus: continue
    pile, t = [p], []
    vus.add(p)
    while pile:
        x, y = pile.pop(); t.append((x, y))
        for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if q in masque and q not in vus:
                vus.add(q); pile.append(q)
    if len(t) > len(meilleure): meilleure = t
if len(meilleure) > 150:
    print(sum(x for x, _ in meilleure) // len(meilleure), sum(y for _, y in meilleure) // len(meilleure))
PY
}
