#!/usr/bin/env bash
# Start, keys, hand-over to a running instance, and a clean end on SIGTERM.
. "$(dirname "$0")/lib.sh"
echo '{"work": 25, "short": 5}' > "$HOME/.cadenzo_timer.json"
lancer
w=$(fenetre)
# stopped, the window carries the countdown as soon as it shows
attendre_titre "$w" '^25:00 Veltora - Travail$'
touche "$w" space
attendre_titre "$w" '^25:00 Veltora - Travail$' 1
attendre_titre "$w" '^24:59 Veltora - Travail$' 2
touche "$w" space
attendre_titre "$w" '\(en pause\)$' 2

# a second launch hands over and exits 0 at once
debut=$(date +%s.%N)
"$VELTORA" >/dev/null 2>&1 || echec "second launch exit $?"
awk -v d="$debut" -v f="$(date +%s.%N)" 'BEGIN { exit !(f - d < 1.0) }' || echec "second launch slow"
for _ in $(seq 15); do [ -e "$HOME/.veltora.show" ] || break; sleep 0.1; done
[ -e "$HOME/.veltora.show" ] && echec "signal file still there"

kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
[ -e "$HOME/.veltora.lock" ] && echec "lock left behind"
[ -e "$HOME/.veltora.show" ] && echec "signal left behind"
python3 - "$HOME/.veltora.json" <<'PY' || echec "settings file"
import json, sys
t = open(sys.argv[1], encoding="utf-8").read()
assert "\n" not in t
d = json.loads(t)
assert len(d) == 43 and list(d)[0] == "en_secondes" and list(d)[-1] == "programme_debut"
assert d["work"] == 1500 and d["short"] == 300
PY
[ "$(cat "$HOME/.cadenzo_timer.json")" = '{"work": 25, "short": 5}' ] || echec "old file touched"
echo "e2e demarrage: ok"
