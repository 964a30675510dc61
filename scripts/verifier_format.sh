#!/usr/bin/env bash
# Fails when a C++ or Objective-C++ file of the repository does not match .clang-format.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"
git ls-files -z '*.cpp' '*.h' '*.mm' | xargs -0 clang-format --dry-run --Werror
echo "Formatting holds"
