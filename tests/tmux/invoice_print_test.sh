#!/usr/bin/env bash
# The printed invoice on a real terminal: kv on a kvdata demo directory with MIRO_LPT1 set to a
# file, an invoice found by number (I, F, the number) and printed with F5. Checks the printer
# bytes: the invoice number, each item's description and line total, the total, the terms text,
# InvoiceLastLine exactly as the last line, and InvoiceCopies 2 (two headings, two form feeds);
# then with UseLetterhead "NO" and InvoiceStartLine 5, a page that starts with 5 empty lines and no
# header lines.
#
# Usage: invoice_print_test.sh PATH-TO-KV PATH-TO-KVDATA
set -euo pipefail

kv="$(realpath "$1")"
kvdata="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
tmux_open invoice

"$kvdata" demo "$work/data" --customers 30 --invoices 60 >/dev/null
# Settings line N of KV.CNF (CR LF lines) becomes the text given.
set_line() { python3 - "$work/data/KV.CNF" "$1" "$2" <<'PY'
import sys
path, line, text = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = open(path, 'rb').read().split(b'\r\n')
lines[line - 1] = text.encode('latin-1')
open(path, 'wb').write(b'\r\n'.join(lines))
PY
}
set_line 18 2  # InvoiceCopies

printed_and_left() { [ -s "$work/lpt.prn" ] && ! tmx has-session -t "$session" 2>/dev/null; }
# Prints invoice 10030 with F5 and leaves kv; the printer file is $work/lpt.prn.
print_invoice() {
  rm -f "$work/lpt.prn"
  tmx kill-server >/dev/null 2>&1 || true
  tmux_session \
    "cd '$work/data' && exec env TERM=xterm-256color HOME='$work' MIRO_LPT1='$work/lpt.prn' '$kv'"
  wait_for "M A I N   M E N U"
  keys I
  wait_for "I N V O I C E   F I L E"
  keys F
  wait_for "Invoice #:"
  keys 10030 Enter
  wait_for "Invoice #: 10030"
  keys F5
  sleep 1
  # Any key closes the notice; F10 in the invoice file's menu leaves the program (and the session).
  keys Escape
  sleep 0.5
  keys F10
  # The job reaches the file when the program leaves.
  wait_until printed_and_left || true
  [ -s "$work/lpt.prn" ] || fail "nothing was printed"
}

print_invoice
python3 - "$work/lpt.prn" "$work/data/KV.CNF" <<'PY' || fail "the letterhead printout"
import sys
printed = open(sys.argv[1], 'rb').read()
last_line = open(sys.argv[2], 'rb').read().split(b'\r\n')[31]
def need(ok, what):
    if not ok:
        sys.exit('missing: ' + what)
need(printed.count(b'\x0c') == 2, 'two form feeds')
need(printed.count(b'INVOICE\r\n') == 2, 'two headings')
need(printed.count(b'INVOICE #: 10030') == 2, 'the invoice number')
for text in (b'Primer, interior (gal)', b'43.47', b'Shingles, bundle', b'287.40', b'$347.41',
             b'TERMS: PAID - CREDIT CARD'):
    need(printed.count(text) >= 2, text.decode())
need(printed.count(b'\r\n' + last_line + b'\r\n\x0c') == 2, 'InvoiceLastLine as the last line')
PY

set_line 29 "NO "  # UseLetterhead: pre-printed stationery
set_line 30 5      # InvoiceStartLine
print_invoice
python3 - "$work/lpt.prn" <<'PY' || fail "the pre-printed printout"
import sys
printed = open(sys.argv[1], 'rb').read()
pages = printed.split(b'\x0c')
# A printer file ends each job with its mark: the records of its title and documents (Esc "(" "N"
# ...), then Esc "@".
mark = pages[2] if len(pages) == 3 else b''
if len(pages) != 3 or not (mark == b'' or (mark.endswith(b'\x1b@') and mark[:3] in (b'\x1b(N', b'\x1b@'))):
    sys.exit('not two pages: %d form feeds' % (len(pages) - 1))
for page in pages[:2]:
    if not page.startswith(b'\x1bP\x12' + b'\r\n' * 5 + b'Clearwater Pools'):
        sys.exit('a page does not start with 5 empty lines and the address')
if b'INVOICE\r\n' in printed or b"BLUE RIVER" in printed:
    sys.exit('header lines on pre-printed stationery')
PY
echo "PASS"
