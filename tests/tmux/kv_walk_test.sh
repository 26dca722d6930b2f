#!/usr/bin/env bash
# A new user's first steps on a real terminal, on a kvdata demo directory: a new customer ZZTEST,
# ANN (C, A), an invoice for her of 2 x 10.00 in category 1 (I, N): 21.00 with the tax, its payment
# (I, P) and its erase (I, D). kv is left after each step and kvdata check must find the files
# sound; kvdata list shows what the reports show of the invoice.
#
# Usage: kv_walk_test.sh PATH-TO-KV PATH-TO-KVDATA
set -euo pipefail

kv="$(realpath "$1")"
kvdata="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_open walk
# Keys one at a time, as a user types them.
keys() {
  for key in "$@"; do
    tmx send-keys -t "$session:0" "$key"
    sleep 0.15
  done
}

"$kvdata" demo "$work/data" --customers 50 --invoices 400 >/dev/null
customer=$(($(sed -n 13p "$work/data/KV.CNF" | tr -d '\r') + 1))
invoice=$(($(sed -n 14p "$work/data/KV.CNF" | tr -d '\r') + 1))

# Starts kv; step runs, then kv is left with F1 and F10 and the data check must pass.
start() {
  # One server for each start: a new session on a server still going down would die with it.
  tmx kill-server >/dev/null 2>&1 || true
  step=$((${step:-0} + 1))
  socket="kv-walk-$$-$step"
  tmux_session \
    "cd '$work/data' && env TERM=xterm-256color HOME='$work' '$kv'; echo \"kv ended: \$?\"; sleep 60"
  wait_for "M A I N   M E N U"
}
leave_and_check() {
  keys Space F1 F10
  wait_for "kv ended: 0"
  "$kvdata" check "$work/data" >/dev/null || fail "kvdata check after: $1"
}

start
keys C A ZZTEST Enter ANN F2
wait_for "CUSTOMER #$customer SAVED"
leave_and_check "the new customer"

start
keys I N "$customer" Enter 2 Enter WIDGET Enter 10.00 Enter 1 F2
wait_for "INVOICE #$invoice SAVED"
grep -qF "TOTAL:         21.00" <<<"$(screen)" || fail "the total is not 21.00"
keys Space
wait_for "PRINT THIS INVOICE?"
keys N
leave_and_check "the new invoice"
"$kvdata" list "$work/data" receivables | grep -qE "^ *$invoice .*ZZTEST, ANN .* 21\.00$" ||
  fail "the receivables do not list the invoice"

start
keys I P "$invoice" Enter Enter F2
wait_for "INVOICE #$invoice PAID"
leave_and_check "the payment"
! "$kvdata" list "$work/data" receivables | grep -qE "^ *$invoice " || fail "the paid invoice is still receivable"

start
keys I D "$invoice" Enter Y
wait_for "INVOICE #$invoice ERASED"
leave_and_check "the erase"
"$kvdata" list "$work/data" ledger --customer "$customer" | grep -qF "NUMBER OF ITEMS: 0" ||
  fail "the erased invoice is still in the customer's ledger"
echo "kv walk on tmux: passed"
