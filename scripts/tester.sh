#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (widget tests on the offscreen platform),
# then checks the Debian package.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD:-$racine/build}"
"$racine/scripts/installer.sh" --tests
# GCC, with warnings as errors (the sanitizer build checks the same with Clang).
"$racine/scripts/construire.sh" -DVELTORA_TESTS=ON -DVELTORA_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The Debian package, built apart in Release, installed, started and removed.
unset QT_QPA_PLATFORM
bash "$racine/tests/paquet/paquet.sh"
