#!/usr/bin/env bash
# CPU used by the program while the screen glow breathes: a 2 s work phase ends, the glow shows
# for 40 s, and the program's user+system time is read from /proc over 20 s of it.
# Usage: VELTORA=build/veltora bash bench/mesure_halo.sh
set -u
VELTORA=$(realpath "${VELTORA:-build/veltora}")
. "$(dirname "$0")/../tests/e2e/lib.sh"
stub notify-send spd-say paplay
echo '{"en_secondes": true, "work": 2, "short": 120, "cycles": 2, "glow_duree": 40}' > "$HOME/.veltora.json"
lancer
w=$(fenetre)
touche "$w" space
sleep 3.5
bandes=$(xdotool search --onlyvisible --name 'Veltora halo' | wc -l)
hz=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' "/proc/$APP_PID/stat")
sleep 20
t1=$(awk '{print $14 + $15}' "/proc/$APP_PID/stat")
rss=$(awk '/VmRSS/ {print $2}' "/proc/$APP_PID/status")
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v n="$bandes" -v rss="$rss" 'BEGIN {
  printf "bands shown: %d\nCPU while breathing: %.2f %% of one core (%.2f s over 20 s)\nresident memory: %.1f MiB\n",
         n, (b - a) / hz / 20 * 100, (b - a) / hz, rss / 1024 }'
