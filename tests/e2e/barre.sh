#!/usr/bin/env bash
# The tray item and Ctrl + Alt + P, with trayer as the tray host: the icon shows the minutes, its
# menu's "Phase suivante" moves to the break, a left click hides and shows the window (under the
# icon); the key pressed in another application starts and pauses the timer, does nothing once
# the switch is off, toggles exactly once when it is back on, and does nothing while the program's
# own window has the keyboard; when another program holds the key, none of its variants is taken. Without a tray host the program
# runs as usual and `menubar` is saved off. CAPTURES=dir keeps zoomed pictures of the icon and menu.
. "$(dirname "$0")/lib.sh"
outils trayer xmessage xwininfo import convert
accessibilite
stub notify-send spd-say paplay
CONFIG="$HOME/.veltora.json"
echo '{"overlay": false, "accueil_vu": true}' > "$CONFIG"
cle() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$CONFIG" "$1"; }

TRAYER_PID=""; XM_PID=""
fin() { [ -n "$XM_PID" ] && kill "$XM_PID" 2>/dev/null; [ -n "$TRAYER_PID" ] && kill "$TRAYER_PID" 2>/dev/null; nettoyer; }
trap fin EXIT
trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
  >/dev/null 2>&1 & TRAYER_PID=$!
for _ in $(seq 50); do xdotool search --name '^panel$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.3

lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$'

# The icon: a small window of ours, taken into the tray's panel.
icone() {
  for _ in $(seq 100); do
    for id in $(xdotool search --pid "$APP_PID" --name '^Veltora$' 2>/dev/null); do
      info=$(xwininfo -id "$id")
      echo "$info" | grep -q IsViewable || continue
      eval "$(echo "$info" | awk '/Absolute upper-left X/ {print "IX=" $4} /Absolute upper-left Y/ {print "IY=" $4}
        /Width:/ {print "IW=" $2} /Height:/ {print "IH=" $2}')"
      [ "$IW" -gt 4 ] && [ "$IW" -le 64 ] && [ "$IX" -gt 1300 ] && { echo "$IX $IY $IW $IH"; return; }
    done
    sleep 0.1
  done
  echec "no tray icon"
}
read -r IX IY IW IH <<<"$(icone)"
CX=$((IX + IW / 2)); CY=$((IY + IH / 2))
import -window root "$E2E_DIR/ecran.png"
couleurs=$(convert "$E2E_DIR/ecran.png" -crop "${IW}x${IH}+$IX+$IY" -format %k info:)
[ "$couleurs" -gt 4 ] || echec "the icon shows nothing ($couleurs colours)"
if [ -n "${CAPTURES:-}" ]; then
  mkdir -p "$CAPTURES"
  convert "$E2E_DIR/ecran.png" -crop "130x30+$((IX - 100))+0" +repage -filter point -resize 600% \
    "$CAPTURES/icone_barre_x6.png"
fi

# The menu: the second entry is "Phase suivante".
xdotool mousemove "$CX" "$CY" click 3; sleep 0.8
if [ -n "${CAPTURES:-}" ]; then
  import -window root "$E2E_DIR/menu.png"
  convert "$E2E_DIR/menu.png" -crop "320x190+$((IX - 260))+0" +repage -filter point -resize 300% \
    "$CAPTURES/menu_barre_x3.png"
fi
xdotool key Down Down Return
attendre_titre "$w" '^05:00 Veltora - Pause$' 3

# A left click hides the window, another shows it again under the icon.
xdotool mousemove "$CX" "$CY" click 1; sleep 0.6
xwininfo -id "$w" | grep -q IsUnMapped || echec "a click left the window shown"
kill -0 "$APP_PID" || echec "hiding quit"
xdotool mousemove "$CX" "$CY" click 1; sleep 0.6
xwininfo -id "$w" | grep -q IsViewable || echec "a second click did not show the window"
eval "$(xdotool getwindowgeometry --shell "$w")"
[ "$X" -eq $((1440 - 680 - 8)) ] && [ "$Y" -eq $((IY + IH + 6)) ] || echec "shown at $X,$Y, icon at $IX,$IY"

# Ctrl + Alt + P from another application.
xmessage -geometry +900+600 autre >/dev/null 2>&1 & XM_PID=$!
for _ in $(seq 50); do m=$(xdotool search --name '^xmessage$' 2>/dev/null | head -1); [ -n "$m" ] && break; sleep 0.1; done
[ -n "$m" ] || echec "no other window"
ailleurs() { xdotool windowfocus --sync "$m"; sleep 0.2; xdotool key ctrl+alt+p; }
sleep 0.5
ailleurs
attendre_titre "$w" '^04:5[0-9] Veltora - Pause$' 3
if [ -n "${CAPTURES:-}" ]; then
  import -window root "$E2E_DIR/pause.png"
  convert "$E2E_DIR/pause.png" -crop "130x30+$((IX - 100))+0" +repage -filter point -resize 600% \
    "$CAPTURES/icone_barre_pause_x6.png"
fi
ailleurs
attendre_titre "$w" '\(en pause\)$' 2

# Off in the settings: the key does nothing. A click on the row's title turns its switch, as on
# every part of a row.
RACCOURCI="[label] Raccourci Ctrl + Alt + P"
attendre_cle() {
  for _ in $(seq 30); do [ "$(cle "$1")" = "$2" ] && return 0; sleep 0.1; done
  echec "$1: $(cle "$1"), not $2"
}
touche "$w" comma
presser Alertes
cliquer "$RACCOURCI"
attendre_cle raccourci_global false
ailleurs; sleep 1.2
titre "$w" | grep -q '(en pause)$' || echec "the key still acts when off: $(titre "$w")"
# Off and on again: one grab, one toggle per press.
cliquer "$RACCOURCI"
attendre_cle raccourci_global true
ailleurs
attendre_titre "$w" '^04:[0-9]{2} Veltora - Pause$' 2
sleep 1.2
titre "$w" | grep -qE '^04:[0-9]{2} Veltora - Pause$' || echec "not running once: $(titre "$w")"
# With the program's own window holding the keyboard, the key does nothing.
xdotool windowfocus --sync "$w"; sleep 0.2; xdotool key ctrl+alt+p; sleep 1.2
titre "$w" | grep -qE '^04:[0-9]{2} Veltora - Pause$' || echec "the key acted in our window: $(titre "$w")"

kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
[ "$(cle menubar)" = true ] || echec "menubar with a tray: $(cle menubar)"

# No tray host: the program runs as usual, and the item is off.
kill "$TRAYER_PID"; wait "$TRAYER_PID" 2>/dev/null; TRAYER_PID=""
sleep 0.3
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$'
touche "$w" space
attendre_titre "$w" '^24:5[0-9] Veltora - Travail$' 3
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
[ "$(cle menubar)" = false ] || echec "menubar without a tray: $(cle menubar)"

# Another program holds Ctrl + Alt + P (without the locks): the program takes no variant, so
# with Num Lock on the key is not ours either.
# The system's Python, where Debian's python3-xlib lives, rather than any other first on PATH.
PY_X=/usr/bin/python3
"$PY_X" -c 'import Xlib' 2>/dev/null || echec "python3-xlib missing"
"$PY_X" - > "$E2E_DIR/detenteur" <<'PY' & DETENTEUR_PID=$!
from Xlib import X, XK, display
d = display.Display()
code = d.keysym_to_keycode(XK.string_to_keysym("p"))
d.screen().root.grab_key(code, X.ControlMask | X.Mod1Mask, True, X.GrabModeAsync, X.GrabModeAsync)
d.sync()
print("pris", flush=True)
while True:
    d.next_event()
PY
trap 'kill "$DETENTEUR_PID" 2>/dev/null; fin' EXIT
for _ in $(seq 50); do grep -q pris "$E2E_DIR/detenteur" && break; sleep 0.1; done
grep -q pris "$E2E_DIR/detenteur" || echec "the other program did not take the key"
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$'
sleep 0.8
xdotool key Num_Lock
ailleurs; sleep 1.2
xdotool key Num_Lock
titre "$w" | grep -q '^25:00 Veltora - Travail$' || echec "took the Num Lock variant: $(titre "$w")"
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
echo "e2e barre: ok"
