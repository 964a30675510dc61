#!/usr/bin/env bash
# Control from outside, on the real program under Xvfb with a private session bus: the command
# line (status 3 with nobody running, --basculer, --etat, --passer, --etat --suivre), the session
# bus interface (Basculer, Fin), and the autostart switch found and pressed by its accessible
# name.
command -v dbus-run-session >/dev/null || { echo "ECHEC: dbus-run-session missing" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
outils dbus-send
accessibilite
stub notify-send spd-say paplay
unset XDG_CONFIG_HOME
bus() {
  dbus-send --session --print-reply --reply-timeout=2000 --dest=fr.orniva.Veltora \
    /fr/orniva/Veltora "$@"
}
ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Nobody running: status 3 within 2 s, nothing on standard output, one line on standard error.
debut=$(ms)
sortie=$("$VELTORA" --etat 2>"$E2E_DIR/err")
statut=$?
[ "$statut" = 3 ] || echec "--etat without a copy: status $statut"
[ -z "$sortie" ] || echec "--etat without a copy printed '$sortie'"
[ "$(wc -l <"$E2E_DIR/err")" = 1 ] || echec "standard error: $(cat "$E2E_DIR/err")"
(($(ms) - debut < 2000)) || echec "--etat without a copy took $(($(ms) - debut)) ms"
"$VELTORA" --basculer 2>/dev/null
[ $? = 3 ] || echec "--basculer without a copy"
"$VELTORA" --pas-une-option >/dev/null 2>"$E2E_DIR/err"
[ $? = 2 ] || echec "an unknown option"
grep -q -- '--basculer' "$E2E_DIR/err" || echec "no help for an unknown option"

lancer
w=$(fenetre)
attendre_titre "$w" '^25:00 Veltora - Travail$'

"$VELTORA" --basculer || echec "--basculer: status $?"
attendre_titre "$w" '^24:5[0-9] Veltora - Travail$' 4
etat=$("$VELTORA" --etat)
[[ "$etat" =~ ^24:5[0-9]\ Travail$ ]] || echec "--etat while running: '$etat'"

"$VELTORA" --basculer || echec "second --basculer: status $?"
attendre_titre "$w" 'Travail \(en pause\)$'
etat=$("$VELTORA" --etat)
[[ "$etat" =~ ^24:5[0-9]\ Travail\ \(en\ pause\)$ ]] || echec "--etat while paused: '$etat'"
/usr/bin/python3 - "$("$VELTORA" --etat --json)" <<'PY' || echec "--etat --json while paused"
import json, sys
e = json.loads(sys.argv[1])
assert e["phase"] == "work" and e["en_pause"] is True and e["fin"] == 0, e
assert 1490 <= e["restant_s"] <= 1499 and e["session"] == 1, e
PY

# Over the bus: Basculer resumes, and Fin is the deadline, in the future.
bus fr.orniva.Veltora1.Basculer >/dev/null || echec "Basculer over the bus"
attendre_titre "$w" '^24:[45][0-9] Veltora - Travail$'
fin=$(bus org.freedesktop.DBus.Properties.Get string:fr.orniva.Veltora1 string:Fin |
  sed -n 's/.*int64 \([0-9]*\).*/\1/p')
maintenant=$(ms)
[ -n "$fin" ] && ((fin > maintenant + 1400000 && fin < maintenant + 1500000)) ||
  echec "Fin '$fin' at $maintenant"
en_pause=$(bus org.freedesktop.DBus.Properties.Get string:fr.orniva.Veltora1 string:EnPause)
grep -q 'boolean false' <<<"$en_pause" || echec "EnPause: $en_pause"

# Through the signal file's words alike: skip to the break.
"$VELTORA" --passer || echec "--passer"
attendre_titre "$w" 'Veltora - Pause$'
[[ "$("$VELTORA" --etat)" =~ ^0[45]:[0-9][0-9]\ Pause$ ]] || echec "--etat in the break"

# The autostart switch, in Réglages → Alertes, shows what the system holds.
entree="$HOME/.config/autostart/fr.veltora.Veltora.desktop"
touche "$w" comma
presser Alertes
nom="Lancer Veltora à l'ouverture de session"
[ "$(a11y etat "$nom")" = decoche ] || echec "autostart on before any choice"
presser "$nom"
for _ in $(seq 30); do [ -f "$entree" ] && break; sleep 0.1; done
[ -f "$entree" ] || echec "no autostart entry written"
grep -qx "Exec=$(readlink -f "$VELTORA")" "$entree" || echec "entry: $(cat "$entree")"
[ "$(a11y etat "$nom")" = coche ] || echec "switch off after writing the entry"
# Removed by hand: the switch says so the next time it shows.
rm "$entree"
presser Minuteur
attendre_nom Durées
presser Alertes
[ "$(a11y etat "$nom")" = decoche ] || echec "switch still on after the entry went"
presser "$nom"
for _ in $(seq 30); do [ -f "$entree" ] && break; sleep 0.1; done
[ -f "$entree" ] || echec "entry not written again"
presser "$nom"
for _ in $(seq 30); do [ -f "$entree" ] || break; sleep 0.1; done
[ -f "$entree" ] && echec "entry not removed"

# A status bar's follower prints each second and ends with the program.
"$VELTORA" --etat --suivre >"$E2E_DIR/suivi" 2>&1 &
suivi=$!
sleep 2.5
kill -TERM "$APP_PID"
for _ in $(seq 40); do kill -0 "$suivi" 2>/dev/null || break; sleep 0.1; done
kill -0 "$suivi" 2>/dev/null && echec "--suivre still running after the program quit"
wait "$suivi"
statut=$?
[ "$statut" = 0 ] || echec "--suivre ended with $statut"
(($(grep -c 'Pause$' "$E2E_DIR/suivi") >= 2)) || echec "--suivre printed: $(cat "$E2E_DIR/suivi")"
APP_PID=""
[ -e "$HOME/.veltora.etat" ] && echec "the state file stayed after quitting"
echo "commandes: OK"
