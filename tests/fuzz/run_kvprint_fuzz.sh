#!/usr/bin/env bash
# Builds kvprint's renderer fuzz target with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into BUILD_DIR and runs it for SECONDS seconds, starting from print
# jobs of every kind of code the programs send. Any crash, sanitizer report, leak or hang fails.
#   tests/fuzz/run_kvprint_fuzz.sh BUILD_DIR SECONDS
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
cmake --build "$build" --target kvprint_fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus"
# A seed is the paper byte and a job.
printf '\x00\x1bP\x12GROSS INCOME DATA\r\n\x0fcondensed\x12 pica\r\n\x1b\x0eDOUBLE\r\n\xc9\xcd\xbb\xb0\xb1\xb2\x0c' \
  > "$work/seeds/codes"
printf '\x01\x1bK\x05\x00abcde\x1b*\x27\x01\x00xyz\x1bC\x00\x0b\x1bD\x08\x10\x00\x1bW\x01A\tB\x08_\rC\x0c\x0c' \
  > "$work/seeds/escapes"
{ printf '\x00'; for i in $(seq 70); do printf 'line %d\r\n' "$i"; done; printf '\x0f'; head -c 300 /dev/zero | tr '\0' 'c'; } \
  > "$work/seeds/long"

# fontconfig keeps its configuration for the life of the process and lets it go only when the
# process ends: that is not a leak of the renderer's.
printf 'leak:libfontconfig.so\n' > "$work/lsan.supp"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$work/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/bin/kvprint_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work/corpus" "$work/seeds"
