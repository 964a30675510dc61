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
