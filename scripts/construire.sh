#!/usr/bin/env bash
# Configures and builds into ./build (or $VELTORA_BUILD).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORA_BUILD:-$racine/build}"
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
