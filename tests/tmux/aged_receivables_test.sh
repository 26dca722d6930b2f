#!/usr/bin/env bash
# The aged receivables screen of kv on a real terminal: a demo company made by kvdata, kv started
# in a detached tmux session of 80 x 25, "A" and the date typed, the first page of customers with
# the four age columns, PgDn, F2's other order, F5 printing to a file (MIRO_LPT1), F1 back to the
# menu and F10 out. The printout's totals are those of kvdata list aging on the same directory.
#
# Usage: aged_receivables_test.sh PATH-TO-KV PATH-TO-KVDATA
set -euo pipefail

kv="$(realpath "$1")"
kvdata="$(realpath "$2")"
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

work="$(mktemp -d)"
export TMUX_TMPDIR="$work"
unset TMUX
socket="kv-aged-$$"
tmx() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/home"
"$kvdata" demo "$work/data" --customers 300 --invoices 5000 --today 2026-12-31 >/dev/null

screen() { tmx capture-pane -p -t aged:0; }
row() { screen | sed -n "${1}p"; }
fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  screen || true
  exit 1
}
wait_for() {
  local text="$1"
  for _ in $(seq 100); do
    grep -qF -- "$text" <<<"$(screen)" && return 0
    sleep 0.1
  done
  fail "the screen never showed \"$text\""
}

tmx new-session -d -s aged -x 80 -y 25 \
  "exec env TERM=xterm-256color HOME='$work/home' MIRO_LPT1='$work/aged.prn' PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
tmx send-keys -t aged:0 "cd '$work/data' && clear && '$kv'; echo \"kv ended: \$?\"" Enter
wait_for "M A I N   M E N U"
tmx send-keys -t aged:0 A
wait_for "Age The Unpaid Invoices As Of:"
tmx send-keys -t aged:0 123126 Enter
wait_for "AGED RECEIVABLES AS OF 12/31/26"
[[ "$(row 4)" == *"Sorted By: NAME"*"Page 1 Of "* ]] || fail "row 4 has no order and page"
[[ "$(row 5)" == *"Cust# Name"*"Telephone"*"0-30   31-60   61-90 Over 90     Total"* ]] || fail "no column names"
[[ "$(row 7)" =~ ║\ +[0-9]+\ [A-Za-z] ]] || fail "no customer on the first line"
[[ "$(row 22)" == *"0-30 Days:"*"31-60 Days:"*"61-90 Days:"* ]] || fail "no totals"
[[ "$(row 25)" == *"F2 = Over 90"*"F5 = Print"* ]] || fail "the key line does not show the sort key"
first="$(row 7)"

tmx send-keys -t aged:0 PgDn
wait_for "Page 2 Of "
[ "$(row 7)" != "$first" ] || fail "PgDn showed the same customers"
tmx send-keys -t aged:0 F2
wait_for "Sorted By: LARGEST OVER 90"
wait_for "F2 = By Name"

tmx send-keys -t aged:0 F5
for _ in $(seq 100); do grep -q "TOTALS OF THIS LIST" "$work/aged.prn" 2>/dev/null && break; sleep 0.1; done
grep -q "AGED RECEIVABLES - UNPAID INVOICES BY AGE" "$work/aged.prn" || fail "the printout has no heading"
printed_total="$(grep -a "TOTALS OF THIS LIST" "$work/aged.prn" | awk '{ print $NF }' | tr -d ',\r')"
tmx send-keys -t aged:0 F1
wait_for "M A I N   M E N U"
tmx send-keys -t aged:0 F10
wait_for "kv ended: 0"

listed_total="$("$kvdata" list "$work/data" aging --today 2026-12-31 --csv | tail -1 | awk -F, '{ print $NF }' | tr -d '\r')"
[ -n "$printed_total" ] && [ "$printed_total" = "$listed_total" ] ||
  fail "the printed total $printed_total is not kvdata's $listed_total"
echo "aged receivables on tmux: passed"
