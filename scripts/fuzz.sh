#!/usr/bin/env bash
# Builds the data-file reader fuzz targets with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each of them.
#
#   scripts/fuzz.sh [reader...]        readers: design_file old_design_file furniture ceiling
#                                      ceiling13 wall masking_prices default_spectra
#                                      masking_spectra owner source tl_data default_data
#                                      client_preview, the instrument files ivie dsp30
#                                      workbook, workbook_heap (the workbook reads without
#                                      the address sanitizer, faster, watching the heap) and
#                                      equalization_file (default: all)
#   FUZZ_SECONDS=300  time per reader      FUZZ_JOBS=4  readers run at once
#   FUZZ_BUILD_DIR=build-fuzz
#
# Each reader starts from the seeds in tests/fuzz/seeds/<reader>, the shipped data file it
# reads and its kept regression inputs. A crash, hang, sanitizer report or a write that does
# not read back leaves its input in $FUZZ_BUILD_DIR/artifacts/<reader>/; copy it to
# tests/fuzz/regressions/<reader>/ once fixed, where the core tests replay it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${FUZZ_SECONDS:-300}
jobs=${FUZZ_JOBS:-4}
all="design_file old_design_file furniture ceiling ceiling13 wall masking_prices default_spectra masking_spectra owner source tl_data default_data client_preview ivie dsp30 workbook workbook_heap equalization_file"
readers=${*:-$all}

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCALYX_FUZZ=ON -DCALYX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target calyx_fuzzers

declare -A shipped=([furniture]=FURN30.DAT [ceiling]=CEIL30.DAT [ceiling13]=CEIL31.DAT [wall]=WALL30.DAT
  [masking_prices]=MASK30.DAT [default_spectra]=DEFSPEC.DAT [masking_spectra]=SPECDATA.DAT [owner]=DNAME.DAT
  [default_data]=ZIDE95.DAT)

run_one() {
  local reader=$1
  local corpus="$build/corpus/$reader" artifacts="$build/artifacts/$reader/"
  local inputs=${reader%_heap}  # workbook_heap reads the workbook inputs
  mkdir -p "$corpus" "$artifacts"
  for seeds in "$here/tests/fuzz/seeds/$inputs" "$here/tests/fuzz/regressions/$inputs"; do
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  done
  if [ -n "${shipped[$reader]:-}" ]; then cp -n "$here/data/${shipped[$reader]}" "$corpus"/ || true; fi
  "$build/tests/fuzz/fuzz_$reader" "$corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$artifacts" -print_final_stats=1 >"$build/fuzz_$reader.log" 2>&1
  local rc=$?
  echo "$reader: exit $rc, $(grep -c . <(ls "$artifacts") || true) artifact(s), $(grep -m1 'stat::number_of_executed_units' "$build/fuzz_$reader.log" || true)"
  return $rc
}
export -f run_one
export build seconds here
export shipped_defs="$(declare -p shipped)"

status=0
printf '%s\n' $readers | xargs -P "$jobs" -I{} bash -c 'eval "$shipped_defs"; run_one {}' || status=$?
exit $status
