#!/usr/bin/env bash
# One copy, always: where no lock file can be made anywhere (home, runtime and temporary folders
# all under a plain file, which stops root too), the name on the session bus is the lock. A
# second launch leaves at once (asking the first to come forward); the first keeps running.
command -v dbus-run-session >/dev/null || { echo "ECHEC: dbus-run-session missing" >&2; exit 1; }
if [ -z "${BUS_PRIVE:-}" ]; then
  BUS_PRIVE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
command -v dbus-send >/dev/null || echec "dbus-send missing"
stub notify-send spd-say paplay

touch "$E2E_DIR/fichier"
export HOME="$E2E_DIR/fichier/maison" XDG_RUNTIME_DIR="$E2E_DIR/fichier/run" TMPDIR="$E2E_DIR/fichier/tmp"

lancer
premier=$APP_PID
w=$(fenetre)
attendre_titre "$w" 'Veltora'
# The first copy holds the name (it asked without waiting: give the bus a moment).
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:fr.orniva.Veltora >/dev/null 2>&1 && break
  sleep 0.1
done

# The second launch ends by itself, quickly.
"$VELTORA" >/dev/null 2>&1 &
second=$!
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && { kill -9 "$second"; echec "a second copy runs beside the first"; }
kill -0 "$premier" 2>/dev/null || echec "the first copy is gone"
echo "une copie : OK"
