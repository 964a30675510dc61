#!/usr/bin/env bash
# The X server goes away while a phase runs: the phase is journaled, the lock and signal go.
. "$(dirname "$0")/lib.sh"
echo '{"en_secondes": true, "work": 60}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_titre "$w" '^01:00 Veltora - Travail$'
touche "$w" space
attendre_titre "$w" '^00:59 Veltora - Travail$' 2
sleep 3
[ -e "$HOME/.veltora.lock" ] || echec "no lock while running"
{ kill -9 "$XVFB_PID"; wait "$XVFB_PID"; } 2>/dev/null
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && echec "still running without a display"
wait "$APP_PID"; APP_PID=""
[ -e "$HOME/.veltora.lock" ] && echec "lock left behind"
[ -e "$HOME/.veltora.show" ] && echec "signal left behind"
python3 - "$HOME/.veltora_historique.json" <<'PY' || echec "journal: $(cat "$HOME/.veltora_historique.json" 2>&1)"
import json, sys
h = json.load(open(sys.argv[1], encoding="utf-8"))
assert len(h) == 1, h
e = h[0]
assert e["type"] == "work" and e["terminee"] is False and 3 <= e["duree_reelle"] <= 8, e
PY
echo "e2e ecran_perdu: ok"
