#!/usr/bin/env bash
# Builds the Debian package from a clean build and leaves the .deb in OUTDIR (default build/).
#   scripts/package.sh [OUTDIR]
# The build is made in a temporary directory of its own (removed at the end), so neither the
# developer's build/ nor anything left in it can slip into the package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
outdir="${1:-$root/build}"
mkdir -p "$outdir"
outdir="$(cd "$outdir" && pwd)"

"$root/scripts/install-deps.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRO_WERROR=ON -DMIRO_TESTS=OFF >/dev/null
cmake --build "$work" --parallel --target installed_files
(cd "$work" && cpack -G DEB >/dev/null)
deb="$(find "$work" -maxdepth 1 -name '*.deb' -print -quit)"
[ -n "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
cp "$deb" "$outdir/"
echo "$outdir/$(basename "$deb")"
