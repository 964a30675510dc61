#!/usr/bin/env bash
# A Wayland session as most Linux desktops now start one: a headless sway with XWayland, a native
# client holding the keyboard, and the program started as a desktop starts it. The floating timer
# shows at its place (40 from the right, 170 from the top), above the windows and outside the
# tiles; at a phase change the glow lays its bands on the edges, the focus stays with the other
# client and no window joins the tiles. CAPTURES=dir keeps the screenshots.
. "$(dirname "$0")/lib_sway.sh"
[ -x "${VELTORA:-}" ] || sway_echec "VELTORA is not the program"
for c in xdotool xwininfo; do
  command -v "$c" >/dev/null || sway_echec "$c missing (scripts/installer.sh --tests)"
done
sway_executable "$VELTORA"

echec() { echo "ECHEC ($PLATEFORME_RUN): $*" >&2; exit 1; }

# The tiled and floating windows, without their focus: what a phase change must leave alone.
tuiles() { sway_fenetres | jq -c '{pid, app_id, flottant}' | sort; }

fenetre_app() {
  for _ in $(seq 150); do
    f=$(sway_fenetres | jq -c --argjson p "$APP_PID" 'select(.pid == $p)' | head -1)
    [ -n "$f" ] && { echo "$f"; return; }
    sleep 0.1
  done
  echec "no main window in sway's tree: $(sway_fenetres)"
}

# The floating timer of an X11 run: an override-redirect window, which sway draws above every
# window and never tiles nor focuses. Sets X Y WIDTH HEIGHT.
flottant_x11() {
  local o=""
  for _ in $(seq 100); do
    o=$(sway_x xdotool search --onlyvisible --name '^Veltora-minuteur-flottant$' 2>/dev/null | head -1)
    [ -n "$o" ] && break
    sleep 0.1
  done
  [ -n "$o" ] || echec "no floating timer"
  sway_x xwininfo -id "$o" | grep -q 'Override Redirect State: yes' ||
    echec "the floating timer is a managed window"
  eval "$(sway_x xdotool getwindowgeometry --shell "$o")"
}

bandes_x11() {
  sway_x xdotool search --onlyvisible --name '^Veltora halo$' 2>/dev/null | while read -r b; do
    sway_x xwininfo -id "$b" | grep -q 'Override Redirect State: yes' && echo "$b"
  done | wc -l
}

# One run: $1 is the toolkit platform forced on the program, or "" for the program's own choice
# (what a desktop does: WAYLAND_DISPLAY and DISPLAY both set, no QT_QPA_PLATFORM).
verifier_session() {
  PLATEFORME_RUN=${1:-defaut}
  sway_demarrer
  sway_client_natif
  # A few-second work phase, so that the phase change comes soon; the welcome seen.
  echo '{"en_secondes": true, "work": 6, "short": 60, "cycles": 2, "accueil_vu": true}' \
    >"$SWAY_DIR/home/.veltora.json"
  chown -R "$SWAY_UTILISATEUR:" "$SWAY_DIR/home"
  SWAY_ENV=(QT_QPA_PLATFORM="$1")
  [ -n "$1" ] || SWAY_ENV=()
  sway_lancer APP_PID "$SWAY_PROG/veltora"
  SWAY_ENV=()
  principale=$(fenetre_app)

  case "$1" in
  "" | xcb)
    [ "$(jq -r .shell <<<"$principale")" = xwayland ] ||
      echec "the main window is not on XWayland: $principale"
    flottant_x11
    ;;
  *) echec "no check written for the platform '$1'" ;;
  esac
  [ "$X" -eq $((SWAY_LARGEUR - WIDTH - 40)) ] && [ "$Y" -eq 170 ] ||
    echec "floating timer at $X,$Y (width $WIDTH), screen $SWAY_LARGEUR wide"

  # The main window opened with the focus, as any new window does: give it back to the client.
  swaymsg_ "[pid=$SWAY_CLIENT_PID] focus" >/dev/null
  sleep 0.5
  [ "$(sway_focalisee | jq .pid)" = "$SWAY_CLIENT_PID" ] || echec "focus not back on the client"
  avant=$(tuiles)

  sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" DISPLAY="$SWAY_DISPLAY" DBUS_SESSION_BUS_ADDRESS="$SWAY_BUS" \
    "$SWAY_PROG/veltora" --basculer || echec "--basculer: status $?"
  # The work phase ends after 6 s: the break's name in the main window's title.
  for _ in $(seq 120); do
    sway_fenetres | jq -e --argjson p "$APP_PID" 'select(.pid == $p) | .name | test("Pause$")' \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  sway_fenetres | jq -e --argjson p "$APP_PID" 'select(.pid == $p) | .name | test("Pause$")' \
    >/dev/null || echec "no phase change: $(sway_fenetres)"
  sleep 1
  [ "$(bandes_x11)" -eq 4 ] || echec "$(bandes_x11) glow bands instead of 4"
  focalisee=$(sway_focalisee)
  [ "$(jq .pid <<<"$focalisee")" = "$SWAY_CLIENT_PID" ] ||
    echec "the focus went to $focalisee at the phase change"
  [ "$(tuiles)" = "$avant" ] || echec "windows changed at the phase change: $(tuiles)"
  if [ -n "${CAPTURES:-}" ]; then
    mkdir -p "$CAPTURES"
    sway_capture "$CAPTURES/wayland-$PLATEFORME_RUN.png" || echec "no screenshot"
  fi
  sway_arreter
}

verifier_session ""
echo "e2e wayland: ok"
