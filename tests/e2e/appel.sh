#!/usr/bin/env bash
# A call in front under a real window manager at the end of work: nothing comes over it and
# nothing is spoken; the break waits, then starts with its alert once the call window closes.
. "$(dirname "$0")/lib.sh"
outils openbox
PY_X=/usr/bin/python3 # Debian's, where python3-xlib lives
"$PY_X" -c 'import Xlib' 2>/dev/null || echec "python3-xlib missing"
stub notify-send spd-say paplay
echo '{"en_secondes": true, "work": 4, "short": 60, "cycles": 2}' > "$HOME/.veltora.json"

openbox >/dev/null 2>&1 &
WM_PID=$!
ZOOM_PID=""
trap 'kill $WM_PID $ZOOM_PID 2>/dev/null; nettoyer' EXIT
for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window || echec "openbox did not start"

# The call: a plain window of class "zoom", as the Zoom client's.
"$PY_X" - 2>"$E2E_DIR/zoom.log" <<'PY' &
from Xlib import X, display
d = display.Display()
s = d.screen()
w = s.root.create_window(200, 150, 640, 400, 0, s.root_depth, X.InputOutput, X.CopyFromParent,
                         background_pixel=s.black_pixel)
w.set_wm_class("zoom", "zoom")
w.set_wm_name("Zoom Meeting")
w.map()
d.flush()
while True:
    d.next_event()
PY
ZOOM_PID=$!
zoom=""
for _ in $(seq 150); do zoom=$(xdotool search --onlyvisible --class zoom 2>/dev/null | head -1); [ -n "$zoom" ] && break; sleep 0.1; done
[ -n "$zoom" ] || echec "no zoom window: $(cat "$E2E_DIR/zoom.log")"

lancer
w=$(fenetre)
touche "$w" space
xdotool windowactivate --sync "$zoom"
[ "$(xdotool getactivewindow)" = "$zoom" ] || echec "zoom not in front"
sleep 6 # the work phase ended two seconds ago
titre "$w" | grep -q 'Travail$' || echec "the break started over the call: $(titre "$w")"
[ "$(xdotool getactivewindow)" = "$zoom" ] || echec "the call lost the focus"
appels | grep -q spd-say && echec "spoke during the call"
appels | grep -q paplay && echec "a sound during the call"
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 0 ] || echec "glow over the call"

# The call ends: the owed break starts within three seconds, and is announced.
kill "$ZOOM_PID"
ZOOM_PID=""
attendre_titre "$w" 'Pause$' 3
sleep 1.5
appels | grep -q ' spd-say Pause$' || echec "no 'Pause' spoken: $(appels)"
[ "$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)" = 4 ] || echec "no glow"
echo "e2e appel: ok"
