#!/usr/bin/env bash
# The suite as a user installs it, twice:
#  1. The Debian package, made by scripts/package.sh (or the one given), installed with dpkg -i:
#     kvdata demo and check from the PATH, the main program kv reaching the reports program's main
#     menu in tmux (on a demo directory, and on one without screen images of its own, which reads
#     the installed SCREENS.OVL), man -w finding the pages, and dpkg -r leaving none of the
#     package's files behind.
#  2. cmake --install --prefix into a temporary tree, from a copy of the source and a build of it,
#     both deleted before the installed programs run from PREFIX/bin.
# Runs as root (dpkg). The machine is left as it was found: the package is removed on every way
# out, and a machine that already has the package, or any of its files, is refused untouched.
#
# Usage: package_test.sh [PACKAGE.deb]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ "$(id -u)" -ne 0 ]; then
  echo "package_test.sh installs a package: run it as root"
  exit 1
fi
for tool in dpkg dpkg-deb tmux man cmake; do
  command -v "$tool" >/dev/null || { echo "package_test.sh needs $tool (scripts/install-deps.sh)"; exit 1; }
done

work="$(mktemp -d)"
export TMUX_TMPDIR="$work"  # a private tmux server, whatever else runs tmux on this machine
unset TMUX
socket="package-test-$$"
tmx() { tmux -u -L "$socket" -f /dev/null "$@"; }
installed_by_us=""
# dpkg runs maintainer tools from the sbin directories: the removal uses root's PATH as it came.
root_path="$PATH"
remove_package() { PATH="$root_path" dpkg -r miro-plus >"$work/remove.out" 2>&1; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  if [ -n "$installed_by_us" ] && ! remove_package; then
    echo "package_test.sh: could not remove the package miro-plus again:" >&2
    cat "$work/remove.out" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $1"
  if tmx has-session -t suite 2>/dev/null; then
    echo "---- screen ----"
    tmx capture-pane -p -t suite:0 || true
  fi
  exit 1
}

# ---- The package ---------------------------------------------------------------------------------
if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  step "building the package"
  deb="$(bash "$root/scripts/package.sh" "$work/package" | tail -n 1)"
fi
[ -f "$deb" ] || fail "no package at $deb"
[ "$(dpkg-deb -f "$deb" Package)" = miro-plus ] || fail "the package is not named miro-plus"
# A copyright file and a changelog where Debian keeps them, and lintian (where it is installed)
# finds no error; its warnings are shown.
contents="$(dpkg-deb -c "$deb")"
for doc in /usr/share/doc/miro-plus/copyright /usr/share/doc/miro-plus/changelog.gz; do
  grep -qF ".$doc" <<<"$contents" || fail "the package has no $doc"
done
if command -v lintian >/dev/null; then
  step "lintian"
  lintian_out="$(lintian "$deb" 2>&1 || true)"
  [ -n "$lintian_out" ] && echo "$lintian_out"
  if grep -q '^E: ' <<<"$lintian_out"; then fail "lintian found errors in the package"; fi
fi

# One package test at a time on a machine: another one's package must be neither taken for one
# that was here before nor removed by this test's clean-up. The lock is on dpkg's own directory,
# which is always there, so nothing is left behind (dpkg itself takes other locks).
exec 9</var/lib/dpkg
flock -w 900 9 || fail "another package test has held the machine for 15 minutes"
if dpkg-query -W -f='${Status}\n' miro-plus 2>/dev/null | grep -q "installed"; then
  fail "miro-plus is installed on this machine already: the test would replace it, so it stops here"
fi
# The package's files, as dpkg-deb lists them ("./usr/bin/kv" -> "/usr/bin/kv").
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/*$')
for f in "${files[@]}"; do
  if [ ! -d "$f" ] && [ -e "$f" ]; then fail "$f is on this machine already: the test would overwrite it"; fi
done
new_dirs=()
for f in "${files[@]}"; do
  if [[ "$f" == */miro-plus || "$f" == */miro-plus/* ]] && [ ! -e "$f" ]; then new_dirs+=("$f"); fi
done

step "dpkg -i $(basename "$deb")"
# Minimal images exclude manual pages and documents from every package (path-exclude in
# /etc/dpkg/dpkg.cfg.d/). A user who installs this package wants its pages, and this test looks
# for them where man looks: so these two trees are included again for this package, on the command
# line, without changing the machine's settings.
installed_by_us=yes
dpkg --path-include='/usr/share/man/*' --path-include='/usr/share/doc/miro-plus/*' -i "$deb" >"$work/install.out" 2>&1 ||
  fail "dpkg -i failed: $(cat "$work/install.out")"
for f in "${files[@]}"; do [ -e "$f" ] || fail "$f was not installed"; done

# The installed programs from the PATH, with nothing of the source or build tree on it.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
[ "$(command -v kvdata)" = /usr/bin/kvdata ] || fail "kvdata is not /usr/bin/kvdata on the PATH"
export HOME="$work/home"
mkdir -p "$HOME"

step "kvdata demo and check"
data="$work/x"
kvdata demo "$data" >"$work/demo.out" || fail "kvdata demo failed: $(cat "$work/demo.out")"
kvdata check "$data" >"$work/check.out" || fail "kvdata check failed: $(cat "$work/check.out")"

step "man -w"
for page in kvdata kvprint "7 miro-plus" kvreport; do
  # shellcheck disable=SC2086
  where="$(man -w $page 2>&1)" || fail "man -w $page: $where"
  [[ "$where" == /usr/share/man/* ]] || fail "man -w $page found $where, not the installed page"
done
MANWIDTH=80 man kvreport 2>/dev/null | grep -qF "MIRO-PLUS 3.6" || fail "man kvreport does not lead to the overview"

# ---- The suite on a terminal -----------------------------------------------------------------------
screen() { tmx capture-pane -p -t suite:0; }
# Waits up to 15 seconds for the screen to show a text.
wait_for() {
  for _ in $(seq 150); do
    grep -qF -- "$1" <<<"$(screen)" && return 0
    sleep 0.1
  done
  fail "the screen never showed \"$1\""
}
# Starts kv (the command given) in a data directory, goes through its sales summaries to the reports
# program's main menu, hands back to kv's customer file and leaves it.
reach_reports_menu() {
  local kv="$1" directory="$2"
  tmx new-session -d -s suite -x 80 -y 25 \
    "exec env TERM=xterm-256color HOME='$HOME' PATH='$PATH' PS1='shell> ' bash --norc --noprofile -i"
  wait_for "shell>"
  tmx send-keys -t suite:0 "cd '$directory' && clear && $kv; echo \"kv ended: \$?\"" Enter
  wait_for "MAIN PROGRAM"
  tmx send-keys -t suite:0 S
  wait_for "INCOME"
  tmx send-keys -t suite:0 F1
  wait_for "M A I N   M E N U"
  grep -qF "REPORTS PROGRAM" <<<"$(screen)" || fail "the main menu is not the reports program's"
  tmx send-keys -t suite:0 C
  wait_for "C U S T O M E R   F I L E"
  tmx send-keys -t suite:0 F10
  wait_for "kv ended: 0"
  tmx kill-server
}

step "kv in tmux: the reports program's main menu on the demo directory"
reach_reports_menu kv "$data"
step "kv in tmux: the same on a directory without SCREENS.OVL, with the installed one"
rm "$data/SCREENS.OVL"
reach_reports_menu kv "$data"
[ ! -e "$data/SCREENS.OVL" ] || fail "the installed SCREENS.OVL was copied into the data directory"

step "dpkg -r"
remove_package || fail "dpkg -r failed: $(cat "$work/remove.out")"
installed_by_us=""
for f in "${files[@]}"; do
  if [ ! -d "$f" ] && [ -e "$f" ]; then fail "$f is left after dpkg -r"; fi
done
for d in "${new_dirs[@]}"; do [ ! -e "$d" ] || fail "$d is left after dpkg -r"; done
if dpkg-query -W -f='${Status}\n' miro-plus 2>/dev/null | grep -q "installed"; then
  fail "dpkg still lists miro-plus: $(dpkg-query -W -f='${Status}' miro-plus)"
fi

# ---- cmake --install into a prefix -----------------------------------------------------------------
step "cmake --install --prefix from copies of the source and build trees that are then deleted"
source="$work/source"
build="$work/build"
prefix="$work/prefix"
mkdir "$source"
tar -C "$root" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$source" -xf -
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRO_TESTS=OFF >/dev/null
cmake --build "$build" --parallel --target installed_files >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
rm -rf "$build" "$source"
if grep -rlIF -e "$build" -e "$source" "$prefix" >/dev/null; then
  fail "an installed text file names the source or build tree: $(grep -rlIF -e "$build" -e "$source" "$prefix" | head -3)"
fi
data2="$work/y"
"$prefix/bin/kvdata" demo "$data2" >/dev/null || fail "PREFIX/bin/kvdata demo failed"
"$prefix/bin/kvdata" check "$data2" >/dev/null || fail "PREFIX/bin/kvdata check failed"
where="$(MANPATH="$prefix/share/man" man -w kvdata)" || fail "man -w kvdata in the prefix"
[ "$where" = "$prefix/share/man/man1/kvdata.1.gz" ] || fail "man -w kvdata found $where"
rm "$data2/SCREENS.OVL"
step "PREFIX/bin/kv in tmux, with PREFIX/share/miro-plus/SCREENS.OVL"
reach_reports_menu "'$prefix/bin/kv'" "$data2"

echo "package test: passed"
