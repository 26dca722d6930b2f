#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer into
# BUILD_DIR and runs every one of them for SECONDS seconds, side by side, each starting from seeds
# made from a small demo data directory. Any crash, sanitizer report, leak, failed check or hang
# fails the run; the input that caused it is kept in BUILD_DIR/fuzz-findings. Everything else the
# run makes lives in one temporary directory, removed however the run ends.
#   tests/fuzz/run_fuzz.sh BUILD_DIR SECONDS
# A new target: a miro_fuzz_target line in CMakeLists.txt, its name in `targets` and a seeds_NAME
# function below that writes its seed files into the directory it is given.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
seconds="$2"
targets=(index records save_journal replacement_list csv settings screens handoff printed_reports packing_list inventory kvprint capture_jobs)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMIRO_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" --target fuzz_targets kvdata
# The longest input of a target, where it is not 65,536 bytes.
declare -A max_len=([kvprint]=16384)

# In memory where the machine has it: the record writers flush every write to disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work="$(mktemp -d -p /dev/shm)"
else
  work="$(mktemp -d)"
fi
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The targets make their data directories under TMPDIR, so a target that dies leaves nothing behind.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
demo="$work/demo"
"$build/bin/kvdata" demo "$demo" --customers 12 --invoices 60 >/dev/null
small="$work/small"
"$build/bin/kvdata" demo "$small" --customers 3 --invoices 6 --seed 7 >/dev/null
empty="$work/empty"
"$build/bin/kvdata" init "$empty" >/dev/null

# A little-endian 2-byte length, as the targets that take two files read it.
length16() {
  local size
  size=$(stat -c %s "$1")
  printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))"
}

seeds_index() {
  # The shape byte, 16 operation bytes and an index file.
  local ops='\x00\x01\x02\x03\x04\x05\x08\x0d\x12\x1b\x2a\x33\x44\x57\x62\x7f'
  local name
  for name in CUSTNAME INVNAME ACCREC; do
    { printf '\x00'; printf "$ops"; cat "$demo/$name.NDX"; } > "$1/$name"
  done
  for name in CUSTNUMB INVNUMB; do
    { printf '\x01'; printf "$ops"; cat "$demo/$name.NDX"; } > "$1/$name"
  done
  # With an undo journal of one node, the first (shape bits 2 and 3: the target gives it its layout
  # mark, the index's name when the low bit of the length before is set, and its check sum):
  # 132 + 4 + 2 x 1,690 = 3,516 bytes.
  {
    printf '\x0c'; printf "$ops"; printf '\xbc\x0d'
    printf '\x01\x00\x00\x00JNL2\x00\x00\x00\x00'; head -c 80 /dev/zero
    printf '\xa9\x06\x00\x00\x01\x00\x00\x00'
    head -c 16 "$demo/CUSTNAME.NDX"; head -c 16 "$demo/CUSTNAME.NDX"; printf '\x10\x00\x00\x00'
    tail -c +17 "$demo/CUSTNAME.NDX" | head -c 1690; tail -c +17 "$demo/CUSTNAME.NDX" | head -c 1690
    cat "$demo/CUSTNAME.NDX"
  } > "$1/JOURNAL"
}

seeds_records() {
  # The date format byte, the customer file's length and bytes, the invoice file.
  local dir format=0
  for dir in "$small" "$empty" "$demo"; do
    { printf "\\x0$format"; length16 "$dir/CUSTOMER.REC"; cat "$dir/CUSTOMER.REC" "$dir/INVOICE.REC"; } \
      > "$1/$(basename "$dir")"
    format=$((format + 1))
  done
}

# A little-endian 4-byte number.
le32() {
  local n="$1" byte
  for byte in 0 8 16 24; do printf "\\x$(printf %02x $((n >> byte & 255)))"; done
}

seeds_save_journal() {
  # One entry of 2,272 bytes: a new invoice as record 8 of the small directory's seven (a copy of
  # record 2), no customer change, and its number key in INVNUMB.NDX. The target writes the checks.
  local size entry
  size=$(stat -c %s "$small/INVOICE.REC")
  entry="$work/entry"
  {
    printf 'SVJ1'; le32 1; le32 2272; le32 0
    printf 'INVOICE.REC '; le32 $((size / 804 + 1)); le32 "$size"; le32 0
    head -c 804 /dev/zero; tail -c +805 "$small/INVOICE.REC" | head -c 804
    le32 0; head -c 560 /dev/zero
    le32 1; printf 'INVNUMB.NDX \x01\x04\x00\x00'; le32 $((size / 804 + 1))
    printf '\x99\x99\x09\x00'; head -c 32 /dev/zero
  } > "$entry"
  # Cut short, as the save left it, and finished: the record is on file.
  { length16 "$small/CUSTOMER.REC"; cat "$small/CUSTOMER.REC"; length16 "$small/INVOICE.REC"
    cat "$small/INVOICE.REC" "$entry"; } > "$1/cut-short"
  tail -c +805 "$small/INVOICE.REC" | head -c 804 > "$work/record"
  cat "$small/INVOICE.REC" "$work/record" > "$work/INVOICE.REC"
  { length16 "$small/CUSTOMER.REC"; cat "$small/CUSTOMER.REC"; length16 "$work/INVOICE.REC"
    cat "$work/INVOICE.REC" "$entry" "$entry"; } > "$1/written"
  # An entry of the current layout (1,664 bytes): the same record, no keys, no index nodes, marked
  # failed, so that the play undoes it.
  {
    printf 'SVJ2'; le32 3; le32 1664; le32 0; le32 1; le32 0; le32 0; le32 0
    printf 'INVOICE.REC '; le32 $((size / 804 + 1)); le32 "$size"; le32 0
    head -c 804 /dev/zero; tail -c +805 "$small/INVOICE.REC" | head -c 804
  } > "$work/change"
  { length16 "$small/CUSTOMER.REC"; cat "$small/CUSTOMER.REC"; length16 "$work/INVOICE.REC"
    cat "$work/INVOICE.REC" "$work/change"; } > "$1/change-failed"
}

seeds_replacement_list() {
  # Which of the seven new files are there (a bit each), then the list: a whole one of an import,
  # one of a restore of the invoice file, and one cut short.
  { printf '\x7f'; printf 'MIRO-PLUS NEW FILES\r\nCUSTOMER.NEW CUSTOMER.REC\r\nINVOICE.NEW INVOICE.REC\r\n'
    printf 'CUSTNAME.NEW CUSTNAME.NDX\r\nCUSTNUMB.NEW CUSTNUMB.NDX\r\nINVNAME.NEW INVNAME.NDX\r\n'
    printf 'INVNUMB.NEW INVNUMB.NDX\r\nACCREC.NEW ACCREC.NDX\r\nEND 7\r\n'; } > "$1/import"
  { printf '\x72'; printf 'MIRO-PLUS NEW FILES\r\nINVOICE.NEW INVOICE.REC\r\nINVNAME.NEW INVNAME.NDX\r\n'
    printf 'INVNUMB.NEW INVNUMB.NDX\r\nACCREC.NEW ACCREC.NDX\r\nEND 4\r\n'; } > "$1/restore"
  head -c 60 "$1/import" > "$1/cut"
}

seeds_csv() {
  local dir
  for dir in "$small" "$demo"; do
    "$build/bin/kvdata" export "$dir" customers > "$work/customers.csv"
    "$build/bin/kvdata" export "$dir" invoices > "$work/invoices.csv"
    { length16 "$work/customers.csv"; cat "$work/customers.csv" "$work/invoices.csv"; } > "$1/$(basename "$dir")"
  done
  printf '\x00\x00InvNumber,InvCustNumber,InvCustName,InvDate\r\n7,900042,"CASH, SALE",1996-03-15\r\n' > "$1/cash-sale"
}

seeds_settings() {
  cp "$demo/KV.CNF" "$1/current"
  # A version 3.5 file: 61 lines.
  { printf 'MIRO-PLUS 3.5\r\n'; tail -n +2 "$demo/KV.CNF" | head -n 60; } > "$1/older"
  head -n 20 "$demo/KV.CNF" > "$1/short"
}

seeds_screens() {
  cp "$demo/SCREENS.OVL" "$1/SCREENS.OVL"
  head -c 5000 "$demo/SCREENS.OVL" > "$1/cut"
}

seeds_handoff() {
  printf 'CRATEDOC\r\n12\r\nMM/DD/YY\r\n' > "$1/cratedoc"
  printf 'INCOME\r\n24\r\nDD/MM/YY\r\n' > "$1/income"
  printf 'PRINT,X\r\n\r\nYY/MM/DD\r\n' > "$1/print"
  printf 'REBILL\n' > "$1/rebill"
}

seeds_printed_reports() {
  # The report byte, the customer file's length and bytes, the invoice file: each report on the
  # small and the demo data, and one on the empty files.
  local dir report
  for report in 0 1 2 3 4 5 6 7 8 9; do
    for dir in "$small" "$demo"; do
      { printf "\\x0$report"; length16 "$dir/CUSTOMER.REC"; cat "$dir/CUSTOMER.REC" "$dir/INVOICE.REC"; } \
        > "$1/$(basename "$dir")-$report"
    done
  done
  { printf '\x07'; length16 "$empty/CUSTOMER.REC"; cat "$empty/CUSTOMER.REC" "$empty/INVOICE.REC"; } > "$1/empty"
}

seeds_packing_list() {
  # Lines of 48 bytes: the quantity's 4 bytes, 36 of description, the price and total in cents.
  line() { printf "$1"; printf '%-36s' "$2"; printf "$3"; }
  {
    line '\x00\x00\x20\x40' 'BOLTS 3/8 IN' '\x96\x00\x00\x00\x77\x01\x00\x00'
    line '\x00\x00\x00\x00' '' '\x00\x00\x00\x00\x00\x00\x00\x00'
    line '\x80\x96\x18\x4b' 'A LOT OF NUTS' '\x01\x00\x00\x00\x80\x96\x98\x00'
  } > "$1/three"
  head -c 100 "$1/three" > "$1/cut"
}

seeds_inventory() {
  { printf '\x04\x02\x00\x01\x03'; cat "$demo/STOCKBIN.DAT"; } > "$1/demo"
  { printf '\x00'; printf '  \x00PADDED\x00\x00'; head -c 35 /dev/zero; } > "$1/padded"
}

seeds_kvprint() {
  # A seed is the paper byte and a job.
  printf '\x00\x1bP\x12GROSS INCOME DATA\r\n\x0fcondensed\x12 pica\r\n\x1b\x0eDOUBLE\r\n\xc9\xcd\xbb\xb0\xb1\xb2\x0c' \
    > "$1/codes"
  printf '\x01\x1bK\x05\x00abcde\x1b*\x27\x01\x00xyz\x1bC\x00\x0b\x1bD\x08\x10\x00\x1bW\x01A\tB\x08_\rC\x0c\x0c' \
    > "$1/escapes"
  { printf '\x00'; for i in $(seq 70); do printf 'line %d\r\n' "$i"; done; printf '\x0f'; head -c 300 /dev/zero | tr '\0' 'c'; } \
    > "$1/long"
}

seeds_capture_jobs() {
  # The size of the pieces less one, then a capture: jobs with their end marks, marks in a row, an
  # Esc that is no mark, and bytes after the last mark.
  printf '\x00one\f\x1b@two\r\n\x1b@\x1b@\x1bPthree\x1b' > "$1/marks"
  { printf '\x06'; cat "$1/marks"; printf '\x1b@'; head -c 3000 /dev/zero | tr '\0' 'x'; } > "$1/pieces"
}

# fontconfig (kvprint's renderer) keeps its configuration for the life of the process and lets it
# go only when the process ends: that is not a leak of the program's.
printf 'leak:libfontconfig.so\n' > "$work/lsan.supp"

mkdir -p "$build/fuzz-findings"
for target in "${targets[@]}"; do
  mkdir -p "$work/seeds/$target" "$work/corpus/$target"
  "seeds_$target" "$work/seeds/$target"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$work/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/bin/${target}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$target]:-65536}" -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$target-" \
    "$work/corpus/$target" "$work/seeds/$target" > "$work/$target.log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    failed=1
    echo "$target: FAILED" >&2
    tail -n 60 "$work/$target.log" >&2
  fi
done
pids=()
exit "$failed"
