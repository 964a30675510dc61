# Readers of /proc shared by the measurement scripts; source it.
# Context switches of every thread of process $1: each one is a wake-up.
commutations() {
  local total=0 n
  for f in /proc/"$1"/task/*/status; do
    n=$(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s + 0 }' "$f" 2>/dev/null)
    total=$((total + ${n:-0}))
  done
  echo "$total"
}
# CPU ticks (user + system) of process $1.
cpu() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
# Samples process $1 over DUREE seconds: sets ECHANGES (context switches), TICKS (CPU ticks) and
# RSS (kB at the end).
echantillonner() {
  local c0 t0
  c0=$(commutations "$1"); t0=$(cpu "$1")
  sleep "$DUREE"
  ECHANGES=$(($(commutations "$1") - c0)); TICKS=$(($(cpu "$1") - t0))
  RSS=$(awk '/^VmRSS/ { print $2 }' /proc/"$1"/status)
}
