#!/usr/bin/env bash
# The installed program under Xvfb, started from PATH: its resources come from /usr/share (the
# notification's icon says where it found them, the window gets its icon) and nothing it maps
# lies in the source or build tree ($RACINE).
[ -x "${SESSION_FACTICE:-}" ] || { echo "ECHEC: no stand-in session at '${SESSION_FACTICE:-}'" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$RACINE/tests/e2e/lib.sh"
stub notify-send spd-say paplay
session_factice 0

echo '{"en_secondes": true, "work": 3, "short": 60}' > "$HOME/.veltora.json"
lancer
w=$(fenetre) || exit 1
touche "$w" space
attendre_titre "$w" 'Pause$' 10
sleep 0.5
grep -qx 'Notify Veltora|0|file:///usr/share/veltora/icone/veltora-128.png|Veltora|Fin du temps de travail, place a la pause.' \
  "$BUS" || echec "the notification: $(grep Notify "$BUS")"
[ "$(readlink "/proc/$APP_PID/exe")" = /usr/bin/veltora ] || echec "not the installed program"
xprop -id "$w" _NET_WM_ICON | grep -q '=' || echec "no window icon"
grep -q ' /usr/share/veltora/polices/Montserrat' "/proc/$APP_PID/maps" || echec "Montserrat not loaded from /usr/share"
grep -F "$RACINE" "/proc/$APP_PID/maps" && echec "a file of the source or build tree is mapped"
[ -n "${CAPTURE:-}" ] && import -window root "$CAPTURE"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
[ -s "$HOME/.veltora_historique.json" ] || echec "no journal written"
echo "paquet, lancement: ok"
