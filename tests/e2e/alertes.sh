#!/usr/bin/env bash
# A work phase ending: sound at once, notification, speech about 0.9 s later, the glow, the raise.
. "$(dirname "$0")/lib.sh"
stub notify-send spd-say paplay
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
attendre_titre "$w" 'Pause$' 6
sleep 1.5
appels
python3 - "$E2E_DIR/appels" <<'PY' || echec "calls"
import sys
lignes = [l.split(" ", 2) for l in open(sys.argv[1]).read().splitlines()]
t = {c: float(ts) for ts, c, _ in lignes}
a = {c: reste for _, c, reste in lignes}
assert a["notify-send"] == "Veltora Fin du temps de travail, place a la pause.", a
assert a["spd-say"] == "Pause", a
assert a["paplay"] == "/usr/share/sounds/freedesktop/stereo/complete.oga", a
assert 0.6 < t["spd-say"] - t["paplay"] < 1.6, t
assert t["notify-send"] - t["paplay"] < 0.5, t
PY
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 4 ] || echec "no glow"
geometries=$(for b in $(xdotool search --onlyvisible --name 'Veltora halo'); do
  xdotool getwindowgeometry --shell "$b" | tr '\n' ' ' | sed 's/WINDOW=[0-9]* //; s/SCREEN=[0-9]* //'; echo
done | sort)
attendu=$(printf '%s\n' "X=0 Y=0 WIDTH=1440 HEIGHT=46 " "X=0 Y=854 WIDTH=1440 HEIGHT=46 " \
  "X=0 Y=46 WIDTH=46 HEIGHT=808 " "X=1394 Y=46 WIDTH=46 HEIGHT=808 " | sort)
[ "$geometries" = "$attendu" ] || echec "bands: $geometries"
touche "$w" space   # any action stops the glow
sleep 0.3
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 0 ] || echec "glow stays"

# with the voice off: no speech
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
rm -f "$E2E_DIR/appels"
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2, "voice": false, "glow": false}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
attendre_titre "$w" 'Pause$' 6
sleep 1.5
appels | grep -v "spd-say -L" | grep -q spd-say && echec "spoke with the voice off"
appels | grep -q notify-send || echec "no notification"
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 0 ] || echec "glow with glow off"

# a click on one band removes all four; a short glow goes away by itself
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
echo '{"en_secondes": true, "work": 3, "short": 60, "cycles": 2, "glow_duree": 3}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
attendre_titre "$w" 'Pause$' 6
sleep 0.3
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 4 ] || echec "no glow"
sleep 3.2
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 0 ] || echec "glow outlived glow_duree"
touche "$w" r
touche "$w" space
attendre_titre "$w" 'Pause$' 6
sleep 0.3
xdotool mousemove 700 20 click 1
sleep 0.3
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 0 ] || echec "a click left the glow"
echo "e2e alertes: ok"
