#!/usr/bin/env bash
# Native Wayland on a compositor with an overlay layer (sway): the floating timer and the glow are
# layer surfaces, not windows. Nothing of the program but its main window enters sway's tree, the
# focus stays with the user's client at a phase change, and the screen shows the timer top right
# (170 from the top, 40 from the right) and the four bands on the edges. A missing tool fails it:
# `scripts/installer.sh --tests` brings them all.
ICI=$(cd "$(dirname "$0")" && pwd)
for c in sway grim jq python3; do command -v "$c" >/dev/null || { echo "ECHEC: $c missing" >&2; exit 1; }; done
. "$ICI/lib_sway.sh"
: "${VELTORA:?VELTORA must name the program}"
: "${POINTEUR_VIRTUEL:?POINTEUR_VIRTUEL must name the pointer device helper}"

sway_executable "$VELTORA"
prog="$SWAY_PROG/veltora"
sway_demarrer
# A headless sway has no pointer: this one, driven by `swaymsg seat - cursor`, stands in.
cp "$POINTEUR_VIRTUEL" "$SWAY_PROG/pointeur" && chmod a+rx "$SWAY_PROG/pointeur"
sway_lancer _ "$SWAY_PROG/pointeur"
sway_client_natif
L=$SWAY_LARGEUR
H=$SWAY_HAUTEUR

# Digits in a colour of their own, fully opaque, to be found on the screen; a four-second phase.
cat >"$SWAY_DIR/home/.veltora.json" <<JSON
{"en_secondes": true, "work": 4, "short": 600, "cycles": 2, "voice": false, "sound": false,
 "overlay": true, "overlay_couleur": "#ff00ff", "overlay_alpha": 100, "glow_duree": 60}
JSON
chown "$SWAY_UTILISATEUR:" "$SWAY_DIR/home/.veltora.json"

SWAY_ENV=(QT_QPA_PLATFORM=wayland)
sway_lancer APP "$prog"
fenetres_app() { sway_fenetres | jq -c --argjson p "$APP" 'select(.pid == $p)'; }
for _ in $(seq 100); do
  [ -n "$(fenetres_app)" ] && break
  sleep 0.1
done
[ "$(fenetres_app | wc -l)" = 1 ] || sway_echec "windows of the program: $(fenetres_app)"
fenetres_app | jq -e '.shell == "xdg_shell"' >/dev/null || sway_echec "not native: $(fenetres_app)"

# The user goes back to their own client; the program must not take it again.
swaymsg_ "[pid=$SWAY_CLIENT_PID] focus" >/dev/null
capture() {
  sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" grim -t ppm "$SWAY_DIR/journal/$1.ppm" &&
    cp "$SWAY_DIR/journal/$1.ppm" "$SWAY_DIR/$1.ppm"
  if [ -n "${CAPTURES:-}" ]; then
    sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" grim "$SWAY_DIR/journal/$1.png" &&
      cp "$SWAY_DIR/journal/$1.png" "$CAPTURES/wayland-$1.png"
  fi
}
sleep 1
capture minuteur
boite=$(python3 "$ICI/teintes.py" "$SWAY_DIR/minuteur.ppm" boite ff00ff) ||
  sway_echec "no floating timer on the screen"
read -r x0 y0 x1 y1 <<<"$boite"
# The digits sit inside the card, whose right edge is 40 from the screen's and top 170 down.
[ "$y0" -ge 170 ] && [ "$y1" -le $((170 + 70)) ] && [ "$x1" -le $((L - 40 - 46)) ] &&
  [ "$x1" -ge $((L - 40 - 46 - 40)) ] && [ "$x0" -ge $((L - 400)) ] ||
  sway_echec "timer's digits at $boite"

# A phase ends: four bands, no new window, the focus where it was.
sway_lancer _ "$prog" --basculer
sleep 7
capture halo
teinte() { python3 "$ICI/teintes.py" "$SWAY_DIR/$1.ppm" pixel "$2" "$3"; }
# Points away from the titles and the countdown, which change with the phase.
for p in "900 20" "360 $((H - 20))" "20 $((H / 2))" "$((L - 20)) $((H / 2))"; do
  # shellcheck disable=SC2086
  [ "$(teinte minuteur $p)" != "$(teinte halo $p)" ] || sway_echec "no band at $p"
done
# Nothing but the bands: a point a little further in keeps its colour.
# shellcheck disable=SC2086
[ "$(teinte minuteur 200 $((H / 2)))" = "$(teinte halo 200 $((H / 2)))" ] ||
  sway_echec "the glow reaches into the screen"
[ "$(fenetres_app | wc -l)" = 1 ] || sway_echec "a band became a window: $(fenetres_app)"
sway_focalisee | jq -e --argjson p "$SWAY_CLIENT_PID" '.pid == $p' >/dev/null ||
  sway_echec "focus taken: $(sway_focalisee)"

# A click on a band removes all four, and goes to no window.
swaymsg_ "seat - cursor set 600 10" >/dev/null
swaymsg_ "seat - cursor press button1" >/dev/null
swaymsg_ "seat - cursor release button1" >/dev/null
sleep 0.5
capture apres
# shellcheck disable=SC2086
# (away from the pointer, which the screenshot shows)
[ "$(teinte apres 900 20)" = "$(teinte minuteur 900 20)" ] ||
  sway_echec "a click left the glow"
sway_focalisee | jq -e --argjson p "$SWAY_CLIENT_PID" '.pid == $p' >/dev/null ||
  sway_echec "the click took the focus: $(sway_focalisee)"

# The pointer over the card shows its buttons; a click on play (right of the digits) pauses.
etat() {
  sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" DBUS_SESSION_BUS_ADDRESS="$SWAY_BUS" "$prog" --etat --json
}
etat | jq -e '.en_pause == false' >/dev/null || sway_echec "not running: $(etat)"
swaymsg_ "seat - cursor set $((L - 40 - 26)) $((170 + 32))" >/dev/null
sleep 0.5
capture survol
python3 "$ICI/teintes.py" "$SWAY_DIR/survol.ppm" boite ff00ff >/dev/null || sway_echec "timer gone"
# the pause button, left of the digits (away from the pointer)
pause_x=$((x0 - 34))
[ "$(teinte survol $pause_x $((170 + 32)))" != "$(teinte apres $pause_x $((170 + 32)))" ] ||
  sway_echec "no buttons under the pointer"
swaymsg_ "seat - cursor press button1" >/dev/null
swaymsg_ "seat - cursor release button1" >/dev/null
for _ in $(seq 30); do
  etat | jq -e '.en_pause == true' >/dev/null && break
  sleep 0.2
done
etat | jq -e '.en_pause == true' >/dev/null || sway_echec "the play button did nothing: $(etat)"
sway_focalisee | jq -e --argjson p "$SWAY_CLIENT_PID" '.pid == $p' >/dev/null ||
  sway_echec "the timer took the focus: $(sway_focalisee)"
[ "$(fenetres_app | wc -l)" = 1 ] || sway_echec "windows of the program: $(fenetres_app)"
echo OK
