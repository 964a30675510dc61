#!/usr/bin/env bash
# In an X11 session the X server answers for the idle time (the session bus is not asked, and a
# keyboard just used means present) and the window in front decides whether a call is on: with a
# window of class "zoom" in front the phase change is not spoken, but still notified.
command -v dbus-run-session >/dev/null && command -v xprop >/dev/null &&
  [ -x "${SESSION_FACTICE:-}" ] ||
  { echo "ECHEC: dbus-run-session, xprop or the stand-in session missing" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
stub notify-send spd-say paplay
session_factice 190000

echo '{"en_secondes": true, "work": 12, "short": 60, "cycles": 2}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
xprop -id "$w" -f WM_CLASS 8s -set WM_CLASS zoom
xprop -root -f _NET_ACTIVE_WINDOW 32x -set _NET_ACTIVE_WINDOW "$w"
touche "$w" space
attendre_titre "$w" 'Pause$' 16
sleep 1.5
cat "$BUS"; appels
grep -q '^Notify ' "$BUS" || echec "no notification"
appels | grep spd-say | grep -vq " -L$" && echec "spoke with a call in front"
grep -q GetSessionIdleTime "$BUS" && echec "the bus was asked for the idle time under X11"
python3 - "$HOME/.veltora_historique.json" <<'PY' || echec "journal: $(cat "$HOME/.veltora_historique.json")"
import json, sys
travail = [e for e in json.load(open(sys.argv[1])) if e["type"] == "work"]
assert len(travail) == 1 and "absent_s" not in travail[0], travail
PY
echo "e2e session_x11: ok"
