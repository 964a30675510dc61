#!/usr/bin/env bash
# The journal of a short series, of a phase quit after 4 s, and of one quit within 2 s.
. "$(dirname "$0")/lib.sh"
JOURNAL="$HOME/.veltora_historique.json"

# A fresh journal, the program started and Space pressed once the window shows.
demarrer() {
  rm -f "$JOURNAL"
  # A 3 s break: just at the shortest length the journal keeps. No floating timer: this checks
  # the journal's timing alone.
  echo '{"en_secondes": true, "work": 5, "short": 3, "cycles": 2, "overlay": false}' > "$HOME/.veltora.json"
  lancer
  w=$(fenetre)
  attendre_titre "$w" '^00:05 Veltora - Travail$'
  touche "$w" space
  # "00:04" shows one second after the start
  attendre_titre "$w" '^00:04 Veltora - Travail$' 2
}
quitter() {
  kill -TERM "$APP_PID"; wait "$APP_PID"; APP_PID=""
}
# Waits until the journal holds $1 entries, at most $2 seconds.
attendre_entrees() {
  for _ in $(seq $(($2 * 10))); do
    python3 -c "import json,sys; sys.exit(len(json.load(open(sys.argv[1]))) < $1)" "$JOURNAL" \
      2>/dev/null && return 0
    sleep 0.1
  done
  echec "the journal never held $1 entries"
}
# The file in its one-line form, and its entries: "type:terminee:least:most" seconds each.
verifier() {
  python3 - "$JOURNAL" "$@" <<'PY' || echec "journal: $(cat "$JOURNAL")"
import json, re, sys
chemin, attendus = sys.argv[1], sys.argv[2:]
texte = open(chemin, encoding="utf-8").read()
h = json.loads(texte)
assert texte == json.dumps(h, ensure_ascii=False), "not in the one-line form"
assert len(h) == len(attendus), f"{len(h)} entries, expected {len(attendus)}"
cles = ["date", "debut", "fin", "type", "duree_prevue", "duree_reelle", "terminee", "sautee", "mode"]
for e, a in zip(h, attendus):
    type_, terminee, bas, haut = a.split(":")
    # A break shown as a guided break also names its exercise and the answers given.
    assert list(e)[:len(cles)] == cles, list(e)
    assert set(list(e)[len(cles):]) <= {"pause_id", "etat", "pause_faite", "ressenti"}, list(e)
    assert re.fullmatch(r"\d{4}-\d\d-\d\d", e["date"]), e
    assert all(re.fullmatch(r"\d\d:\d\d:\d\d", e[k]) for k in ("debut", "fin")), e
    assert e["type"] == type_ and e["terminee"] == (terminee == "oui"), e
    assert int(bas) <= e["duree_reelle"] <= int(haut), e
    assert e["duree_prevue"] == {"work": 5, "short": 3}[type_], e
    assert e["sautee"] is False and e["mode"] == "classique", e
PY
}

# work 5 s, short break 3 s, work 5 s, then the end screen
demarrer
attendre_entrees 2 20
verifier work:oui:4:6 short:oui:3:3
attendre_entrees 3 20
attendre_titre "$w" '^Veltora - termine$' 2
verifier work:oui:4:6 short:oui:3:3 work:oui:4:6
quitter
verifier work:oui:4:6 short:oui:3:3 work:oui:4:6

# quit after 4 s of a phase: written, not completed
demarrer
sleep 3
quitter
verifier work:non:3:5

# quit within 2 s: nothing written
demarrer
sleep 0.5
quitter
[ -e "$JOURNAL" ] && echec "written after 1.5 s: $(cat "$JOURNAL")"
echo "e2e journal: ok"
