#!/usr/bin/env bash
# Builds the Debian package in Release, without the tests, into ./build-paquet (or
# $VELTORA_BUILD_PAQUET), and prints the package's path.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD_PAQUET:-$racine/build-paquet}"
"$racine/scripts/installer.sh" >&2
cd "$racine"
# Debian's hardening flags; the file prefix map keeps the source and build paths out of the binary.
# Any use of the compiler's date or time macros stops the build.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
drapeaux="${CXXFLAGS//-g /} $CPPFLAGS -Werror=date-time"
# The package's dates: those of the commit, so that two builds of one commit are alike.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$racine" log -1 --format=%ct 2>/dev/null || echo 0)
fi
export SOURCE_DATE_EPOCH
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTORA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$drapeaux" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/veltora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/veltora_*.deb
