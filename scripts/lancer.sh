#!/usr/bin/env bash
# Installs what is missing, builds and launches Veltora.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"
"$racine/scripts/construire.sh" -DVELTORA_TESTS=OFF
exec "${VELTORA_BUILD:-$racine/build}/veltora"
