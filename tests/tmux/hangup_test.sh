#!/usr/bin/env bash
# The reports program hung up at a prompt, on a real terminal. A detached tmux session of 80 x 25
# runs kvreport in a demo data directory with MIRO_LPT1="pdf:DIR": it re-bills one invoice (the
# save journal INVOICE.SVJ and the index journals *.JNL are then on disk), goes to the labels,
# prints the test labels and waits at the test-label question with that print job held. Then the
# program gets SIGHUP, as when its terminal window is closed (the index journals, where the
# index layer keeps them open between updates, must not be left either). Checks: the program ends; no
# INVOICE.SVJ or *.JNL is left (the data files were closed with their checkpoint); kvdata check
# exits 0; the held job reached MIRO_LPT1 whole (the test labels' PDF) and nothing went to
# LPT1.PRN instead.
#
# Usage: hangup_test.sh PATH-TO-KVREPORT PATH-TO-KVDATA
set -euo pipefail

kvreport="$(realpath "$1")"
kvdata="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_open hangup
mkdir "$work/pdf" "$work/home"
"$kvdata" demo "$work/data" >/dev/null

fail_details() {
  echo "---- data directory ----"
  ls -la "$work/data" "$work/pdf"
}

tmux_session -c "$work/data" \
  "exec env HOME='$work/home' TERM=xterm-256color MIRO_LPT1='pdf:$work/pdf' '$kvreport'"
pid="$(tmx display -p -t hangup:0 '#{pane_pid}')"

wait_for "Press The 'Enter' Key:"
keys REBILL Enter
wait_for "INVOICE SELECTION BY DATE"
keys 010126123126  # the demo's invoices of 2026
wait_for "RE-BILL This Customer This Amount AGAIN?"
keys Y
wait_for "RE-BILLED: This New Invoice Has Been Created:"
keys x
wait_for "RE-BILL This Customer This Amount AGAIN?"
keys F1
wait_for "INVOICE SELECTION BY DATE"
keys F1
wait_for "Enter 1st 'LETTER' Of Your Selection:"
keys P
wait_for "P R I N T E D   R E P O R T S"
keys L
wait_for "PRINT CUSTOMER MAILING LABELS"
keys A
wait_for "PRINT TEST LABELS FOR ALIGNMENT?"
keys Y
sleep 1  # the three test labels go to the printer, and the question comes again
wait_for "PRINT TEST LABELS FOR ALIGNMENT?"

[ -e "$work/data/INVOICE.SVJ" ] || fail "the re-billed invoice left no save journal to settle"
sleep 6  # longer than the idle end of a job: the job of the labels run is still held
[ -z "$(ls "$work/pdf")" ] || fail "the labels run's job ended while the program waited for its answer"

kill -HUP "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until ended || fail "kvreport did not end after SIGHUP"

[ -e "$work/data/INVOICE.SVJ" ] && fail "INVOICE.SVJ was left behind"
ls "$work/data"/*.JNL >/dev/null 2>&1 && fail "an index journal was left behind: $(ls "$work/data"/*.JNL)"
[ -e "$work/data/LPT1.PRN" ] && fail "the held job was kept in LPT1.PRN instead of reaching MIRO_LPT1"
if ! check="$("$kvdata" check "$work/data" 2>&1)"; then
  echo "$check"
  fail "kvdata check found problems"
fi
pdfs=("$work"/pdf/*-test-labels.pdf)
[ -f "${pdfs[0]}" ] || fail "the test labels' job did not reach MIRO_LPT1"
head -c 5 "${pdfs[0]}" | grep -q '%PDF-' || fail "the test labels' PDF is not a PDF"
tail -c 8 "${pdfs[0]}" | grep -q '%%EOF' || fail "the test labels' PDF is not whole"
echo "PASS: SIGHUP at a prompt: files closed with their checkpoint, kvdata check clean, the held job printed"
