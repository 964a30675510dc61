#!/usr/bin/env bash
# The floating timer: where it shows, F off and on, a drag, a click on the digits, folding the
# window onto it, M and its resting opacity after it, a button reached anywhere in the
# rectangle, and its position kept at the end. Set COMPOSITEUR=1 to run under xcompmgr.
. "$(dirname "$0")/lib.sh"
outils import convert xwininfo xprop
accessibilite
if [ "${COMPOSITEUR:-0}" = 1 ]; then
  outils xcompmgr
  xcompmgr >/dev/null 2>&1 & XCOMP_PID=$!
  trap 'kill $XCOMP_PID 2>/dev/null; nettoyer' EXIT
  sleep 0.5
fi
ICI=$(dirname "$0")
lancer
w=$(fenetre)

flottant() {
  for _ in $(seq 50); do
    o=$(xdotool search --onlyvisible --name '^Veltora-minuteur-flottant$' 2>/dev/null | head -1)
    [ -n "$o" ] && { echo "$o"; return; }
    sleep 0.1
  done
  echec "no floating timer"
}
geometrie() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
pos_fichier() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["overlay_pos"])' "$HOME/.veltora.json"
}
# A spot on the digits, on the screen.
sur_les_chiffres() {
  import -window root "$E2E_DIR/ecran.png" 2>/dev/null
  convert "$E2E_DIR/ecran.png" -depth 8 "ppm:$E2E_DIR/ecran.ppm"
  python3 "$ICI/pixel_encre.py" "$E2E_DIR/ecran.ppm" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT - 34)) \
    $((X + WIDTH / 2)) $((Y + 30)) || echec "no digits drawn"
}

o=$(flottant)
geometrie "$o"
[ "$X" -eq $((1440 - WIDTH - 40)) ] && [ "$Y" -eq 170 ] || echec "placed at $X,$Y (width $WIDTH)"
xwininfo -id "$o" | grep -q 'Override Redirect State: yes' || echec "managed by the window manager"
[ "$(xprop -id "$o" WM_HINTS | grep -c 'Client accepts input or input focus: False')" = 1 ] ||
  echec "the timer would take the keyboard focus"

# F off, F on, same place
touche "$w" f
for _ in $(seq 30); do xdotool search --onlyvisible --name '^Veltora-minuteur-flottant$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Veltora-minuteur-flottant$' >/dev/null 2>&1 && echec "F left it"
touche "$w" f
o=$(flottant)
X0=$X; Y0=$Y
geometrie "$o"
[ "$X" -eq "$X0" ] && [ "$Y" -eq "$Y0" ] || echec "F brought it back at $X,$Y"

# a drag of 100 px saves once, at the release
avant=$(pos_fichier)
read -r px py <<<"$(sur_les_chiffres)"
xdotool mousemove "$px" "$py"; sleep 0.3
xdotool mousedown 1; sleep 0.1
for dx in 10 30 60 100; do xdotool mousemove $((px - dx)) "$py"; sleep 0.1; done
sleep 0.3
[ "$(pos_fichier)" = "$avant" ] || echec "saved during the drag"
xdotool mouseup 1; sleep 0.5
geometrie "$o"
[ "$X" -eq $((X0 - 100)) ] && [ "$Y" -eq "$Y0" ] || echec "dragged to $X,$Y"
[ "$(pos_fichier)" = "+$((X0 - 100))+$Y0" ] || echec "position in the file: $(pos_fichier)"
[ "$(xdotool getwindowfocus)" != "$o" ] || echec "the timer took the focus"

# "Reduire" folds the window onto the timer; the program goes on
read -r rx ry <<<"$(a11y ou Reduire)"
xdotool mousemove --window "$w" "$rx" "$ry"; sleep 0.3; xdotool click 1; sleep 0.6
xwininfo -id "$w" | grep -q IsUnMapped || { xdotool click 1; sleep 0.6; }
xwininfo -id "$w" | grep -q IsUnMapped || echec "Reduire left the window shown"
kill -0 "$APP_PID" || echec "Reduire quit"

# a 2 px press and release on the digits shows the window
geometrie "$o"
read -r px py <<<"$(sur_les_chiffres)"
xdotool mousemove "$px" "$py"; sleep 0.3
xdotool mousedown 1 mousemove $((px + 2)) "$py" mouseup 1; sleep 0.6
xdotool search --onlyvisible --pid "$APP_PID" --name '^[0-9:]+ Veltora' >/dev/null 2>&1 || echec "the click did not show the window"
[ "$(pos_fichier)" = "+$((X0 - 100))+$Y0" ] || echec "a click saved a position"

# M brings the timer under the pointer
xdotool mousemove 200 600; sleep 0.2
touche "$w" m; sleep 0.5
geometrie "$o"
[ "$X" -eq $((1440 - WIDTH - 40)) ] && [ "$Y" -eq 120 ] || echec "M brought it to $X,$Y"
# its sharp flash ends on the screen with nothing else happening: the timer is stopped
opacite() { xprop -id "$o" _NET_WM_WINDOW_OPACITY | awk '{print $3}'; }
sleep 2.2
[ "$(opacite)" = 3092376452 ] || echec "opacity 2.2 s after M: $(opacite)"
# the whole rectangle takes the pointer, not only the digits: the play button, reached without
# passing over a digit, starts the timer
xdotool mousemove $((X + WIDTH - 26)) $((Y + 32)); sleep 0.4
[ "$(opacite)" = 4294967295 ] || echec "not sharp under the pointer: $(opacite)"
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
attendre_titre "$w" '^24:5[0-9] Veltora' 3
xdotool mousemove 200 600; sleep 0.4
[ "$(opacite)" = 3092376452 ] || echec "opacity once the pointer left: $(opacite)"

# quitting keeps where it stands
xdotool windowmove "$o" 300 400; sleep 0.5
kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
[ "$(pos_fichier)" = "+300+400" ] || echec "position at quitting: $(pos_fichier)"
echo "e2e flottant: ok"
