#!/usr/bin/env bash
# Builds the program and its tests with the address and undefined-behaviour sanitizers into
# build-sanitize/ (or $SANITIZE_BUILD_DIR) and runs the whole suite there: the window tests
# offscreen, then the desktop group on a private X server (scripts/desktop.sh). The first report
# ends the test that made it, so a clean run is one where every test passes.
#
#   scripts/sanitize.sh [ctest arguments...]     e.g. -R 'Office' to run some tests only
#
# Left out here, and only here: the tests that need memory to run out for real under an
# address-space limit, where the sanitizer's allocator ends the program where plain memory
# would fail an allocation.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$here/build-sanitize}

left_out_tests=(
  'DataLoaders.RunningOutOfMemoryIsAFailedLoadThatKeepsWhatTheyHad'
  'MemoryHungryImports.AFileOfLineEndsThatRunsOutOfMemoryFailsLikeAnUnreadableFile'
)
left_out="^($(IFS='|'; echo "${left_out_tests[*]}" | sed 's/\./\\./g'))\$"

bash "$here/scripts/setup.sh"
# GCC 12 warns of an overlap in a one-letter string assignment that cannot overlap (its bug
# 105329), here where the sanitizers' checks change what it inlines.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Wno-restrict"
# As scripts/build.sh: ccache serves objects made in another checkout.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1
# Every test runs some two to five times slower here: each gets ten minutes before ctest ends it.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALYX_BENCH=OFF -DCALYX_TEST_TIMEOUT=600 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null

# Every report ends its program. The leaks left unreported are named, with the reason, in
# sanitize-leaks.supp.
export ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize-leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cmake --build "$build"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
fi
cd "$build"
status=0
ctest -j"$(nproc)" --output-on-failure --timeout 600 -LE desktop -E "$left_out" "$@" || status=$?
# On the X server, the leak check at a test program's end now and then fails in the checker
# itself ("Tracer caught signal 11" as it stops the program's threads; about one run in ten,
# never offscreen), which says nothing of the program. The same code is checked for leaks offscreen above; here the
# address and undefined-behaviour checks stay on.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  bash "$here/scripts/desktop.sh" ctest --output-on-failure --timeout 600 -L desktop "$@" || status=$?
echo "sanitize: left out here: ${left_out_tests[*]}"
exit "$status"
