#!/usr/bin/env bash
# Builds the index-file fuzz target with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into BUILD_DIR and runs it for SECONDS seconds, starting from the index files of a small demo data
# directory. Any crash, sanitizer report, leak or hang fails the run.
#   tests/fuzz/run_fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
seconds="$2"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMIRO_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" --target index_fuzz kvdata

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus"
"$build/bin/kvdata" demo "$work/demo" --customers 12 --invoices 60 >/dev/null
# A seed is the shape byte, 16 operation bytes and an index file.
ops='\x00\x01\x02\x03\x04\x05\x08\x0d\x12\x1b\x2a\x33\x44\x57\x62\x7f'
for name in CUSTNAME INVNAME ACCREC; do
  { printf '\x00'; printf "$ops"; cat "$work/demo/$name.NDX"; } > "$work/seeds/$name"
done
for name in CUSTNUMB INVNUMB; do
  { printf '\x01'; printf "$ops"; cat "$work/demo/$name.NDX"; } > "$work/seeds/$name"
done
# With an undo journal that puts back the first node (shape bits 2 and 3: the harness gives it its
# check sum): 28 + 4 + 1,690 = 1,722 bytes.
{
  printf '\x0c'; printf "$ops"; printf '\xba\x06'
  printf '\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  head -c 16 "$work/demo/CUSTNAME.NDX"; printf '\x10\x00\x00\x00'
  tail -c +17 "$work/demo/CUSTNAME.NDX" | head -c 1690
  cat "$work/demo/CUSTNAME.NDX"
} > "$work/seeds/JOURNAL"

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/bin/index_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work/corpus" "$work/seeds"
