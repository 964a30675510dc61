#!/usr/bin/env bash
# Ctrl + Alt + P in a Wayland session, on a private bus: with no portal offering global shortcuts
# the shortcuts card says how to bind the command in the desktop's settings and claims nothing;
# with a stand-in portal that grants the shortcut and reports it pressed, the timer starts and
# the card lists the shortcut as working everywhere.
command -v dbus-run-session >/dev/null && [ -x "${SESSION_FACTICE:-}" ] ||
  { echo "ECHEC: dbus-run-session or the stand-in session missing" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
accessibilite
stub notify-send spd-say paplay
# The session the program sees is Wayland's; its windows still go to the X server, as XWayland's.
export WAYLAND_DISPLAY=wayland-e2e
echo '{"overlay": false, "accueil_vu": true}' >"$HOME/.veltora.json"
A_LIER="Sous Wayland, associe Ctrl + Alt + P à la commande veltora --basculer dans les réglages clavier du bureau."
PARTOUT="Démarrer ou mettre en pause depuis n'importe quelle application"

carte_raccourcis() {
  touche "$w" comma
  presser Raccourcis
  attendre_nom "Raccourcis clavier"
}
quitter() { kill -TERM "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""; }

# No portal on the bus.
lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$'
carte_raccourcis
attendre_nom "$A_LIER"
montre "~partout" && echec "the card claims the shortcut works everywhere: $(noms_montres)"
montre "$PARTOUT" && echec "the card lists the global shortcut as active"
quitter

# A portal that grants it and, a second later, reports it pressed.
session_factice 0 portail
lancer
w=$(fenetre)
for _ in $(seq 50); do grep -q '^BindShortcuts ' "$BUS" && break; sleep 0.1; done
grep -q '^CreateSession' "$BUS" && grep -q '^BindShortcuts /org/freedesktop/portal/desktop/session/' "$BUS" ||
  echec "the portal was not asked: $(cat "$BUS")"
attendre_titre "$w" '^24:5[0-9] Veltora - Travail$' 6
carte_raccourcis
attendre_nom "$PARTOUT"
montre "$A_LIER" && echec "the card asks to bind a shortcut the portal granted"
quitter
echo "e2e portail: ok"
