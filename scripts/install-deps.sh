#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test, when any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-dev pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libsqlite3-dev sqlite3 time tmux libcairo2-dev fonts-dejavu-core poppler-utils
          python3-cairo dpkg-dev file man-db libpaper-dev libcups2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
