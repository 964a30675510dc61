#!/usr/bin/env bash
# The resource budget: Veltora beside the floor (bench/plancher.cpp, a Qt window whose one-second
# timer rewrites a label and its title), in one private X server, each launch with a fresh home.
# For each state it prints resident memory, CPU (per 60 s), wake-ups a second (context switches of
# every thread, from /proc), threads and launch to first paint (a damage report from the X
# server), as medians over the launches, with Veltora's ratio to the floor. A state the program
# cannot reach prints "n/a".
#
#   bash bench/budget.sh
#
# Builds what it needs in build-budget/ (Release) unless BUDGET_BUILD names another folder.
# DUREE (seconds, 60), LANCEMENTS (3), ETATS (a subset of "arrete marche cachee composite halo
# journal"; "composite" is the running state again with a compositing manager, xcompmgr, as on
# most desktops: the floating timer then needs no window shape),
# VELTORA (an executable built elsewhere, with its contenus/ beside it, to compare two versions).
set -u
racine=$(cd "$(dirname "$0")/.." && pwd)
build=${BUDGET_BUILD:-$racine/build-budget}
DUREE=${DUREE:-60}
LANCEMENTS=${LANCEMENTS:-3}
ETATS=" ${ETATS:-arrete marche cachee composite halo journal} "

bash "$racine/scripts/installer.sh" --tests >/dev/null 2>&1 || true
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A folder already configured keeps its settings (BUDGET_BUILD=build reuses the usual build).
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$racine" -B "$build" -DVELTORA_BENCH=ON >/dev/null || exit 1
else
  cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTORA_BENCH=ON -DVELTORA_TESTS=OFF \
    "${lanceur[@]}" >/dev/null || exit 1
fi
cibles=(plancher)
[ -n "${VELTORA:-}" ] || cibles+=(veltora)
grep -q '^VELTORA_XCB_DAMAGE_FOUND:INTERNAL=1' "$build/CMakeCache.txt" && cibles+=(sonde_x11)
cmake --build "$build" -j"$(nproc)" --target "${cibles[@]}" >/dev/null || exit 1
VELTORA=$(realpath "${VELTORA:-$build/veltora}")
PLANCHER="$build/bench/plancher"
SONDE="$build/bench/sonde_x11"

. "$racine/tests/e2e/lib.sh"
RESULTATS="$E2E_DIR/resultats"
: >"$RESULTATS"

. "$racine/bench/instantane.sh"

# mesurer ETAT LANCEMENT PID [PREMIERE_IMAGE]: one line of results over DUREE seconds. Threads
# that end within the window take their counts with them.
mesurer() {
  local avant="$E2E_DIR/avant" apres="$E2E_DIR/apres"
  instantane "$3" >"$avant"
  sleep "$DUREE"
  instantane "$3" >"$apres"
  local rss
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$3/status" 2>/dev/null)
  if [ -z "$rss" ]; then
    echo "$1 $2 n/a n/a n/a n/a ${4:-}" >>"$RESULTATS"
    return
  fi
  awk -v etat="$1" -v n="$2" -v rss="$rss" -v d="$DUREE" -v image="${4:-}" '
    NR == FNR {ns[$1] = $2; cs[$1] = $3; next}
    {cpu += $2 - ns[$1]; sw += $3 - cs[$1]; fils++}
    END {printf "%s %s %.1f %.0f %.2f %d %s\n", etat, n, rss / 1024, cpu / 1e6 * 60 / d, sw / d, fils, image}' \
    "$avant" "$apres" >>"$RESULTATS"
}

absent() { echo "$1 $2 n/a n/a n/a n/a" >>"$RESULTATS"; }

# demarrer PROGRAMME: starts it in the current HOME; sets APP_PID and IMAGE (ms or n/a).
demarrer() {
  if [ -x "$SONDE" ]; then
    read -r APP_PID IMAGE < <("$SONDE" lancer "$1")
  else
    "$1" >/dev/null 2>&1 &
    APP_PID=$!
    IMAGE=n/a
  fi
  sleep 2
}

arreter() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
  while [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; do sleep 0.1; done
  APP_PID=""
}

nouvelle_maison() {
  export HOME="$E2E_DIR/maison-$1"
  rm -rf "$HOME"
  mkdir -p "$HOME"
}

# Ten years of working days, in the journal's own shape.
journal_long() {
  python3 - "$HOME/.veltora_historique.json" <<'PY'
import json, sys, time
n, fin, e = 100000, time.time() - 8 * 3600, []
for i in range(n):
    debut = fin - (n - 1 - i) // 27 * 86400 + (i % 27) * 1000
    travail = i % 2 == 0
    t0, t1 = time.localtime(debut), time.localtime(debut + (1500 if travail else 300))
    d = {"date": time.strftime("%Y-%m-%d", t0), "debut": time.strftime("%H:%M:%S", t0),
         "fin": time.strftime("%H:%M:%S", t1),
         "type": "work" if travail else ("long" if i % 8 == 7 else "short"),
         "duree_prevue": 1500 if travail else 300,
         "duree_reelle": 1500 - i % 200 if travail else 300,
         "terminee": i % 5 != 0, "sautee": not travail and i % 5 == 0,
         "mode": "classique" if i % 3 else "bureau"}
    if i % 7 == 0: d["absent_s"] = 60 + i % 300
    if travail and i % 4 == 0: d["intention"] = "relire le chapitre %d — été" % (i % 40)
    if not travail:
        d["pause_id"] = "pause-%d" % (i % 30)
        if i % 3 == 0: d["etat"] = "nuque"
        d["pause_faite"] = i % 4 != 1
        if i % 3 != 2: d["ressenti"] = ["mieux", "pareil", "moins_bien"][i % 3]
    e.append(d)
open(sys.argv[1], "w", encoding="utf-8").write(json.dumps(e, ensure_ascii=False))
PY
}

fenetre_principale() {
  xdotool search --onlyvisible --pid "$APP_PID" --name 'Veltora' 2>/dev/null | while read -r id; do
    case "$(xdotool getwindowname "$id")" in *halo* | *flottant* | *flottante*) ;; *) echo "$id" ;; esac
  done | head -1
}

# Presses a key on the main window and waits until its title matches.
touche_titre() {
  local w
  w=$(fenetre_principale)
  [ -n "$w" ] || return 1
  xdotool windowfocus --sync "$w" 2>/dev/null
  xdotool key --window "$w" "$1"
  for _ in $(seq 30); do
    xdotool getwindowname "$w" 2>/dev/null | grep -qE "$2" && return 0
    sleep 0.1
  done
  return 1
}

stub notify-send spd-say paplay
for n in $(seq "$LANCEMENTS"); do
  nouvelle_maison "plancher-$n"
  demarrer "$PLANCHER"
  mesurer plancher "$n" "$APP_PID" "$IMAGE"
  arreter

  if [[ $ETATS == *" arrete "* || $ETATS == *" marche "* || $ETATS == *" cachee "* ]]; then
    nouvelle_maison "veltora-$n"
    echo '{"work": 25, "short": 5}' >"$HOME/.veltora.json"
    demarrer "$VELTORA"
    [[ $ETATS == *" arrete "* ]] && mesurer arrete "$n" "$APP_PID" "$IMAGE"
    if touche_titre space '^24:5[0-9] '; then
      sleep 1
      [[ $ETATS == *" marche "* ]] && mesurer marche "$n" "$APP_PID"
      if [[ $ETATS == *" cachee "* ]]; then
        w=$(fenetre_principale)
        [ -n "$w" ] && [ -x "$SONDE" ] && "$SONDE" fermer "$w"
        sleep 2
        if kill -0 "$APP_PID" 2>/dev/null &&
          xdotool search --onlyvisible --name '^Veltora-minuteur-flottant$' >/dev/null 2>&1; then
          mesurer cachee "$n" "$APP_PID"
        else
          absent cachee "$n"
        fi
      fi
    else
      absent marche "$n"
      absent cachee "$n"
    fi
    arreter
  fi

  if [[ $ETATS == *" composite "* ]]; then
    if command -v xcompmgr >/dev/null; then
      xcompmgr >/dev/null 2>&1 &
      compositeur=$!
      sleep 1
      nouvelle_maison "composite-$n"
      echo '{"work": 25, "short": 5}' >"$HOME/.veltora.json"
      demarrer "$VELTORA"
      if touche_titre space '^24:5[0-9] '; then
        sleep 1
        mesurer composite "$n" "$APP_PID"
      else
        absent composite "$n"
      fi
      arreter
      kill "$compositeur" 2>/dev/null
      wait "$compositeur" 2>/dev/null
    else
      absent composite "$n"
    fi
  fi

  if [[ $ETATS == *" halo "* ]]; then
    nouvelle_maison "halo-$n"
    printf '{"en_secondes": true, "work": 2, "short": 900, "glow_duree": %d}\n' $((DUREE + 30)) \
      >"$HOME/.veltora.json"
    demarrer "$VELTORA"
    touche_titre space '^00:0[01] ' || true
    sleep 3.5
    if xdotool search --onlyvisible --name 'Veltora halo' >/dev/null 2>&1; then
      mesurer halo "$n" "$APP_PID"
    else
      absent halo "$n"
    fi
    arreter
  fi

  if [[ $ETATS == *" journal "* ]]; then
    nouvelle_maison "journal-$n"
    echo '{"work": 25, "short": 5}' >"$HOME/.veltora.json"
    journal_long
    demarrer "$VELTORA"
    mesurer journal "$n" "$APP_PID" "$IMAGE"
    # a phase of a few seconds, skipped: written to the journal, which is saved
    if touche_titre space '^24:5[0-9] ' && sleep 4 && touche_titre s 'Pause'; then
      sleep 1
      mesurer journal_sauve "$n" "$APP_PID"
    else
      absent journal_sauve "$n"
    fi
    arreter
  fi
done

python3 - "$RESULTATS" "$DUREE" "$LANCEMENTS" <<'PY'
import statistics, sys
lignes = [l.split() for l in open(sys.argv[1]) if l.strip()]
noms = [("plancher", "floor (label + title, 1 s)"), ("arrete", "stopped"),
        ("marche", "a phase running"), ("cachee", "running, hidden, floating timer"),
        ("composite", "running, compositing manager"),
        ("halo", "during the glow"), ("journal", "stopped, 100,000 entries"),
        ("journal_sauve", "100,000 entries, after a save")]
colonnes = [("RSS MB", 2, "%.1f"), ("CPU ms/60s", 3, "%.0f"),
            ("wake-ups/s", 4, "%.2f"), ("threads", 5, "%.0f"), ("launch->paint ms", 6, "%.0f")]

def mediane(etat, i):
    v = [float(l[i]) for l in lignes if l[0] == etat and len(l) > i and l[i] != "n/a"]
    return statistics.median(v) if v else None

plancher = {i: mediane("plancher", i) for _, i, _ in colonnes}
print("Veltora beside the floor: medians of %s launches, %s s windows, Xvfb without a compositing"
      " manager" % (sys.argv[3], sys.argv[2]))
print("%-32s" % "state" + "".join("%-18s" % c for c, _, _ in colonnes))
for etat, libelle in noms:
    if not any(l[0] == etat for l in lignes):
        continue
    cases = []
    for _, i, f in colonnes:
        m = mediane(etat, i)
        texte = "n/a" if m is None else f % m
        p = plancher[i]
        if etat != "plancher" and m is not None and p:
            texte += " (%.2fx)" % (m / p)
        elif etat != "plancher" and i == 6 and m is None:
            texte = ""
        cases.append("%-18s" % texte)
    print("%-32s" % libelle + "".join(cases))
PY
