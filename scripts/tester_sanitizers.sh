#!/usr/bin/env bash
# A second build of the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer (Debug),
# running every unit and widget test; any report fails the run. It is the Clang build, with
# warnings as errors, as the ordinary build is for GCC. The end-to-end scripts stay on
# the ordinary build (scripts/tester.sh).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD_ASAN:-$racine/build-asan}"
"$racine/scripts/installer.sh" --tests
# Discovering the tests runs each test program at build time: it needs the same options.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$racine/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cmake -S "$racine" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVELTORA_ASAN=ON -DVELTORA_WERROR=ON -DVELTORA_TESTS=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target veltora_core_tests veltora_ui_tests veltora_galerie
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^e2e_'
