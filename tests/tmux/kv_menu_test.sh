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
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_open menu
mkdir "$work/data" "$work/home"

tmux_session \
  "exec env TERM=xterm-256color HOME='$work/home' PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
keys "cd '$work/data' && before=\$(stty -g) && clear && '$kv'; echo \"kv ended: \$?\"; \
[ \"\$(stty -g)\" = \"\$before\" ] && echo 'terminal as before'" Enter

# The framed menu, drawn from code page 437 box characters, with nothing scrolled.
wait_for "MIRO-PLUS 3.6"
[[ "$(row 2)" == *"MIRO-PLUS 3.6"*"MAIN PROGRAM"* ]] || fail "the title is not on row 2"
[[ "$(row 1)" == *"╔══════════"*"╗"* ]] || fail "row 1 is not the top of a double frame"
[[ "$(row 24)" == *"╚══════════"*"╝"* ]] || fail "row 24 is not the bottom of a double frame"
[[ "$(row 8)" == *"║"*"Customer File"*"║"* ]] || fail "the menu lines are not inside the frame"
[[ "$(screen)" != *"?"* ]] || fail "a character came out as \"?\""
[[ "$(screen -e)" == *"44m"* ]] || fail "the menu is not on a blue background"

# A second program on the same directory is refused while the menu runs. (The first one has made
# the data files of the empty directory at its start.)
files_before="$(ls -l --time-style=full-iso "$work/data")"
tmx new-window -d -t menu:1 "cd '$work/data' && '$kv' 2>'$work/second.err'; echo \$? >'$work/second.status'"
wait_until test -s "$work/second.status" || true
[ "$(cat "$work/second.status" 2>/dev/null)" = 1 ] || fail "the second program did not end with status 1"
grep -qF "Another MIRO-PLUS program is running in this directory." "$work/second.err" ||
  fail "the second program did not say why it ended"
[ "$(ls -l --time-style=full-iso "$work/data")" = "$files_before" ] || fail "the second program touched the data directory"

# F1 shows the help box; any key closes it and the menu is whole again.
keys F1
wait_for "Hit Any Key To Continue"
keys Space
wait_gone "Hit Any Key To Continue"
[[ "$(row 8)" == *"Customer File"* ]] || fail "the menu was not restored under the help box"

# F10 leaves to the shell: the program ends and the terminal is given back as it was.
keys F10
wait_for "kv ended: 0"
wait_for "terminal as before"
wait_gone "MIRO-PLUS 3.6"
echo "kv menu on tmux: passed"
