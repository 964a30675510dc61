#!/usr/bin/env bash
# Office mode on, arrival two minutes ahead: the stopped program titles its window with the
# countdown to the arrival and "Avant le debut", moving every second.
. "$(dirname "$0")/lib.sh"
# Two minutes ahead must still be today, with room for a departure after it.
maintenant=$(( 10#$(date +%H) * 60 + 10#$(date +%M) ))
[ "$maintenant" -le $((23 * 60 + 50)) ] || exit 77
arrivee=$((maintenant + 2))
depart=$((arrivee + 60 > 23 * 60 + 59 ? 23 * 60 + 59 : arrivee + 60))
hhmm() { printf '%02d:%02d' $(($1 / 60)) $(($1 % 60)); }
printf '{"bureau": true, "bureau_debut": "%s", "bureau_fin": "%s", "bureau_sessions": 1}' \
  "$(hhmm $arrivee)" "$(hhmm $depart)" > "$HOME/.veltora.json"
lancer
w=$(fenetre)
attendre_titre "$w" '^0[12]:[0-9]{2} Veltora - Avant le debut$' 3

secondes() { # "01:58 Veltora - Avant le debut" -> 118
  [[ "$1" =~ ^([0-9]{2}):([0-9]{2})\  ]] || { echo -1; return; }
  echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
}
# Every displayed second, for five seconds.
vus=()
fin=$(( $(date +%s) + 5 ))
while [ "$(date +%s)" -lt "$fin" ]; do
  s=$(secondes "$(titre "$w")")
  [ "${#vus[@]}" -gt 0 ] && [ "${vus[-1]}" = "$s" ] || vus+=("$s")
  sleep 0.1
done
echo "${vus[*]}"
[ "${vus[0]}" -gt 0 ] && [ "${vus[0]}" -le 120 ] || echec "countdown out of range: ${vus[*]}"
# The watch runs once a second on the event loop: a jitter at a second's edge may skip one.
for ((i = 1; i < ${#vus[@]}; i++)); do
  d=$((vus[i - 1] - vus[i]))
  [ "$d" -ge 1 ] && [ "$d" -le 2 ] || echec "countdown did not move by the second: ${vus[*]}"
done
[ "${#vus[@]}" -ge 4 ] || echec "countdown stood still: ${vus[*]}"
titre "$w" | grep -qE ' Veltora - Avant le debut$' || echec "title $(titre "$w")"
echo "e2e bureau: ok"
