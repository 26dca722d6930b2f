#!/usr/bin/env bash
# The main menu on a real terminal. A detached tmux session of 80 x 25 runs a shell; the shell
# starts kv in an empty data directory; send-keys types as a user would and capture-pane reads the
# screen. Checks: the framed menu with its box-drawing characters and title in place, F1's help box
# and any key closing it, a second program on the same directory refused, and F10 leaving to the
# shell with the terminal as it was before.
#
# Usage: kv_menu_test.sh PATH-TO-KV
set -euo pipefail

kv="$(realpath "$1")"
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

work="$(mktemp -d)"
export TMUX_TMPDIR="$work"  # a private server, whatever else runs tmux on this machine
unset TMUX
socket="kv-menu-$$"
tmx() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/data" "$work/home"

screen() { tmx capture-pane -p -t menu:0; }
row() { screen | sed -n "${1}p"; }
fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  screen || true
  exit 1
}
# Waits up to 10 seconds for the screen to show (or, with "!", no longer show) a text.
wait_for() {
  local want="$1" text="$2"
  for _ in $(seq 100); do
    if grep -qF -- "$text" <<<"$(screen)"; then
      [ "$want" = shows ] && return 0
    else
      [ "$want" = gone ] && return 0
    fi
    sleep 0.1
  done
  fail "the screen never $( [ "$want" = shows ] && echo showed || echo lost ) \"$text\""
}

tmx new-session -d -s menu -x 80 -y 25 \
  "exec env TERM=xterm-256color HOME='$work/home' PS1='shell> ' bash --norc --noprofile -i"
wait_for shows "shell>"
tmx send-keys -t menu:0 "cd '$work/data' && before=\$(stty -g) && clear && '$kv'; echo \"kv ended: \$?\"; \
[ \"\$(stty -g)\" = \"\$before\" ] && echo 'terminal as before'" Enter

# The framed menu, drawn from code page 437 box characters, with nothing scrolled.
wait_for shows "MIRO-PLUS 3.6"
[[ "$(row 2)" == *"MIRO-PLUS 3.6"*"MAIN PROGRAM"* ]] || fail "the title is not on row 2"
[[ "$(row 1)" == *"╔══════════"*"╗"* ]] || fail "row 1 is not the top of a double frame"
[[ "$(row 24)" == *"╚══════════"*"╝"* ]] || fail "row 24 is not the bottom of a double frame"
[[ "$(row 8)" == *"║"*"Customer File"*"║"* ]] || fail "the menu lines are not inside the frame"
[[ "$(screen)" != *"?"* ]] || fail "a character came out as \"?\""
[[ "$(tmx capture-pane -p -e -t menu:0)" == *"44m"* ]] || fail "the menu is not on a blue background"

# A second program on the same directory is refused while the menu runs. (The first one has made
# the data files of the empty directory at its start.)
files_before="$(ls -l --time-style=full-iso "$work/data")"
tmx new-window -d -t menu:1 "cd '$work/data' && '$kv' 2>'$work/second.err'; echo \$? >'$work/second.status'"
for _ in $(seq 100); do [ -s "$work/second.status" ] && break; sleep 0.1; done
[ "$(cat "$work/second.status" 2>/dev/null)" = 1 ] || fail "the second program did not end with status 1"
grep -qF "Another MIRO-PLUS program is running in this directory." "$work/second.err" ||
  fail "the second program did not say why it ended"
[ "$(ls -l --time-style=full-iso "$work/data")" = "$files_before" ] || fail "the second program touched the data directory"

# F1 shows the help box; any key closes it and the menu is whole again.
tmx send-keys -t menu:0 F1
wait_for shows "Hit Any Key To Continue"
tmx send-keys -t menu:0 Space
wait_for gone "Hit Any Key To Continue"
[[ "$(row 8)" == *"Customer File"* ]] || fail "the menu was not restored under the help box"

# F10 leaves to the shell: the program ends and the terminal is given back as it was.
tmx send-keys -t menu:0 F10
wait_for shows "kv ended: 0"
wait_for shows "terminal as before"
wait_for gone "MIRO-PLUS 3.6"
echo "kv menu on tmux: passed"
