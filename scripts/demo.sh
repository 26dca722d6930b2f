#!/usr/bin/env bash
# Installs what is missing, builds, makes a demo data directory and starts the suite in it.
# The demo directory is $MIRO_DEMO_DIR, or ~/miro-plus-demo; an existing one is used as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
demo="${MIRO_DEMO_DIR:-$HOME/miro-plus-demo}"
if [ ! -d "$demo" ]; then
  "$root/build/bin/kvdata" demo "$demo"
fi
cd "$demo"
exec "$root/build/bin/kv"
