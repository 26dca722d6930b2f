#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs all the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DMIRO_WERROR=ON
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
