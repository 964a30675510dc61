# Per thread of process $1: id, nanoseconds on a CPU, context switches. Sourced by the budget
# scripts.
instantane() {
  for t in /proc/"$1"/task/*; do
    awk -v tid="${t##*/}" 'FILENAME ~ /schedstat$/ {ns = $1; next}
      /ctxt_switches/ {cs += $2} END {if (ns != "") print tid, ns, cs + 0}' \
      "$t/schedstat" "$t/status" 2>/dev/null
  done
}
