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
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_open aged
mkdir "$work/home"
"$kvdata" demo "$work/data" --customers 300 --invoices 5000 --today 2026-12-31 >/dev/null

tmux_session \
  "exec env TERM=xterm-256color HOME='$work/home' MIRO_LPT1='$work/aged.prn' PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
keys "cd '$work/data' && clear && '$kv'; echo \"kv ended: \$?\"" Enter
wait_for "M A I N   M E N U"
keys A
wait_for "Age The Unpaid Invoices As Of:"
keys 123126 Enter
wait_for "AGED RECEIVABLES AS OF 12/31/26"
[[ "$(row 4)" == *"Sorted By: NAME"*"Page 1 Of "* ]] || fail "row 4 has no order and page"
[[ "$(row 5)" == *"Cust# Name"*"Telephone"*"0-30   31-60   61-90 Over 90     Total"* ]] || fail "no column names"
[[ "$(row 7)" =~ ║\ +[0-9]+\ [A-Za-z] ]] || fail "no customer on the first line"
[[ "$(row 22)" == *"0-30 Days:"*"31-60 Days:"*"61-90 Days:"* ]] || fail "no totals"
[[ "$(row 25)" == *"F2 = Over 90"*"F5 = Print"* ]] || fail "the key line does not show the sort key"
first="$(row 7)"

keys PgDn
wait_for "Page 2 Of "
[ "$(row 7)" != "$first" ] || fail "PgDn showed the same customers"
keys F2
wait_for "Sorted By: LARGEST OVER 90"
wait_for "F2 = By Name"

keys F5
wait_until grep -q "TOTALS OF THIS LIST" "$work/aged.prn" 2>/dev/null || true
grep -q "AGED RECEIVABLES - UNPAID INVOICES BY AGE" "$work/aged.prn" || fail "the printout has no heading"
printed_total="$(grep -a "TOTALS OF THIS LIST" "$work/aged.prn" | awk '{ print $NF }' | tr -d ',\r')"
keys F1
wait_for "M A I N   M E N U"
keys F10
wait_for "kv ended: 0"

listed_total="$("$kvdata" list "$work/data" aging --today 2026-12-31 --csv | tail -1 | awk -F, '{ print $NF }' | tr -d '\r')"
[ -n "$printed_total" ] && [ "$printed_total" = "$listed_total" ] ||
  fail "the printed total $printed_total is not kvdata's $listed_total"
echo "aged receivables on tmux: passed"
