#!/usr/bin/env bash
# The Windows paths that can run here: the Qt-free core and its tests cross-built with MinGW-w64
# and run under wine, then the Qt-dependent Windows files checked by a syntax-only compile
# against the installed Qt headers (Debian has no Qt for MinGW). Installs what is missing.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD_WINDOWS:-$racine/build-windows}"

"$racine/scripts/installer.sh" --windows
manque() { echo "tester_windows: $1 is missing" >&2; exit 1; }
for outil in cmake x86_64-w64-mingw32-g++-posix wine wineserver; do
  command -v "$outil" >/dev/null || manque "$outil"
done
[[ -f /usr/src/googletest/CMakeLists.txt ]] || manque "/usr/src/googletest (googletest)"
[[ -f /usr/include/nlohmann/json.hpp ]] || manque "/usr/include/nlohmann (nlohmann-json3-dev)"
qglobal="$(dpkg -L qt6-base-dev | grep '/QtCore/qglobal.h$' || true)"
qt="$(dirname "$(dirname "${qglobal%%$'\n'*}")")"
[[ -d "$qt/QtWidgets" ]] || manque "the Qt 6 headers (qt6-base-dev)"

# nlohmann_json is header-only: its folder alone, not the host's /usr/include.
mkdir -p "$build/json"
ln -sfn /usr/include/nlohmann "$build/json/nlohmann"
cmake -S "$racine" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVELTORA_CORE_SEULEMENT=ON -DVELTORA_TESTS=ON -DVELTORA_WERROR=ON \
  -DVELTORA_JSON_INCLUS="$build/json" -DVELTORA_GTEST_SOURCES=/usr/src/googletest "$@" >/dev/null
cmake --build "$build" -j2 --target veltora_core_tests

# The files that need Qt for Windows: compiled for syntax only.
echo "tester_windows: syntax of the Qt-dependent Windows files"
for f in platform/win/arret_win.cpp platform/win/raccourci_win.cpp platform/win/creation_win.cpp \
         platform/win/demarrage_auto_win.cpp platform/shared/transparence_native.cpp \
         platform/shared/veille_fichier_qt.cpp platform/shared/bus_veltora_absent.cpp \
         platform/shared/telecommande.cpp; do
  x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$racine" \
    -I"$build/json" -I"$build/genere" -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" \
    -isystem "$qt/QtWidgets" "$racine/$f"
done

# A private wine prefix, no display, no Mono or Gecko to offer. The system's zone comes from
# the host's TZ: the tests read local time from it.
prefixe="$(mktemp -d /tmp/veltora-wine-XXXXXX)"
export WINEPREFIX="$prefixe" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TZ=Europe/Paris
unset DISPLAY WAYLAND_DISPLAY
finir() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefixe"
}
trap finir EXIT
echo "tester_windows: the core suite under wine"
wine "$build/tests/veltora_core_tests.exe" --gtest_brief=1
