#!/usr/bin/env bash
# The Debian package from end to end: built in Release, checked by lintian, built again alike,
# installed with apt-get, its menu entry and metadata validated where they land, the program
# started from PATH under Xvfb, then removed without a trace. Needs root (or sudo): it installs
# the package on this machine, and removes it whatever happens.
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELTORA_BUILD:-$racine/build}"
echec() { echo "ECHEC paquet: $*" >&2; exit 1; }

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if sudo -n true 2>/dev/null; then sudo=sudo; else
    echo "paquet: ignoré (il faut root ou sudo pour installer le paquet)"; exit 0
  fi
fi
if dpkg-query -W -f='${Status}' veltora 2>/dev/null | grep -q "install ok installed"; then
  echec "veltora est déjà installé sur cette machine ; retirez-le (apt-get remove veltora)"
fi
travail=$(mktemp -d /tmp/veltora-paquet-XXXXXX)
installe=""
finir() {
  [[ -n "$installe" ]] && $sudo apt-get remove --purge -y -qq veltora >/dev/null 2>&1
  rm -rf "$travail"
}
trap finir EXIT

# Both package steps below take their dates from the commit.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$racine" log -1 --format=%ct 2>/dev/null || echo 0)}"
export SOURCE_DATE_EPOCH
deb=$(bash "$racine/scripts/paquet.sh")
[[ -f "$deb" ]] || echec "no package built"
echo "paquet: $deb"

# lintian: no error; its warnings are printed (the README explains those that stay).
lintian --fail-on error "$deb" || echec "lintian found errors"

# Reproducible: the package step again from the same tree gives the same files, sizes and
# bytes; and nothing inside names the machine's folders or the day of the build (the compiler's
# date macros are refused by the build itself).
liste() { dpkg-deb -c "$1" | awk '{print $1, $2, $3, $6}'; }
cp "$deb" "$travail/premier.deb"
(cd "$(dirname "$deb")" && cpack -G DEB >/dev/null)
diff <(liste "$travail/premier.deb") <(liste "$deb") || echec "two builds differ in their contents"
cmp -s "$travail/premier.deb" "$deb" || echec "two builds differ in their bytes"
dpkg-deb -x "$deb" "$travail/arbre"
gunzip -c "$travail/arbre/usr/share/man/man1/veltora.1.gz" > "$travail/veltora.1"
for chaine in "$racine" "$(dirname "$deb")" "$(date -u +'%b %e %Y')" "$(date -u +%Y-%m-%d)"; do
  if grep -rlaF -- "$chaine" "$travail/arbre/usr/bin" "$travail/veltora.1"; then
    echec "the package holds '$chaine'"
  fi
done

installe=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null 2>&1 \
  || echec "apt-get install $deb"
[[ "$(command -v veltora)" == /usr/bin/veltora ]] || echec "veltora is not on PATH from /usr/bin"
desktop-file-validate /usr/share/applications/fr.veltora.Veltora.desktop || echec "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/fr.veltora.Veltora.metainfo.xml >/dev/null \
  || echec "appstreamcli validate"
mapfile -t fichiers < <(dpkg -L veltora | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)

# The program as a user starts it: from PATH, against a stand-in notification service.
VELTORA=veltora SESSION_FACTICE="$build/tests/session_factice" RACINE="$racine" \
  bash "$racine/tests/paquet/lancement.sh" || echec "the installed program"

$sudo apt-get remove --purge -y -qq veltora >/dev/null 2>&1 || echec "apt-get remove"
installe=""
for f in "${fichiers[@]}"; do [[ ! -e "$f" ]] || echec "$f left after removal"; done
[[ ! -e /usr/share/veltora ]] || echec "/usr/share/veltora left after removal"
echo "paquet: ok (${#fichiers[@]} files installed and removed)"
