#!/usr/bin/env bash
# Builds the program and its tests with the address and undefined-behaviour sanitizers into
# build-sanitize/ (or $SANITIZE_BUILD_DIR) and runs the whole suite there: the window tests
# offscreen, then the desktop group on a private X server (scripts/desktop.sh). The first report
# ends the test that made it, so a clean run is one where every test passes.
# The build is optimised lightly (-O1) and keeps line tables only (-g1): enough for every report
# to name its files and lines, at two thirds of the compile time of a full optimised build with
# full debug information.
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
# A ctest selection of exactly the named tests.
exactly() { local IFS='|'; echo "^($(echo "$*" | sed 's/\./\\./g'))\$"; }
left_out=$(exactly "${left_out_tests[@]}")
# The tests that throw through Qt's event delivery on purpose. They alone run with the leaks of
# sanitize-thrown-leaks.supp left unreported.
thrown='^EscapedExceptions\.'

bash "$here/scripts/setup.sh"
# GCC 12 warns of an overlap in a one-letter string assignment that cannot overlap (its bug
# 105329), here where the sanitizers' checks change what it inlines.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Wno-restrict"
# As scripts/build.sh: ccache serves objects made in another checkout.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1
# Every test runs some two to five times slower here: each gets ten minutes before ctest ends it.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALYX_BENCH=OFF -DCALYX_TEST_TIMEOUT=600 \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null

# Every report ends its program. The leaks left unreported are named, with the reason, in
# sanitize-leaks.supp, and for the tests that throw through Qt on purpose alone also in
# sanitize-thrown-leaks.supp (the checker takes one file: the two are joined for those tests).
thrown_supp=$(mktemp)
trap 'rm -f "$thrown_supp"' EXIT
cat "$here/scripts/sanitize-leaks.supp" "$here/scripts/sanitize-thrown-leaks.supp" >"$thrown_supp"
# The runtime's tracking of dynamic thread-local blocks (intercept_tls_get_addr) guesses the
# C library's block layout from an address's offset in its page; with this glibc the guess now
# and then takes a block for another kind and hands the leak checker a range that is no memory
# at all, and the checker dies on it at the program's end ("Tracer caught signal 11"). Whether
# it does depends only on where things land, so the same test fails every time for one length
# of the environment and never for another. Off, the checker reads no dynamic thread-local
# block of a loaded library; nothing of the program is kept only there.
export ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
user_lsan=${LSAN_OPTIONS:+:$LSAN_OPTIONS}
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize-leaks.supp:print_suppressions=0$user_lsan"
cmake --build "$build"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
fi
cd "$build"
status=0
# The names of the tests that ctest selects with the given arguments, one a line.
selected() { ctest -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'; }

# The leak check at a program's end now and then fails in the checker itself, which says
# nothing of the program: a test that failed so alone runs once more (scripts/leak_checker_retry.sh).
retrying() { bash "$here/scripts/leak_checker_retry.sh" "$@"; }
retrying --ctest -j"$(nproc)" --output-on-failure --timeout 600 -LE desktop -E "$left_out|$thrown" "$@" || status=$?
mapfile -t thrown_tests < <(selected -LE desktop "$@" | grep -E "$thrown")
if [ ${#thrown_tests[@]} -gt 0 ]; then
  LSAN_OPTIONS="suppressions=$thrown_supp:print_suppressions=0$user_lsan" \
    retrying --ctest -j"$(nproc)" --output-on-failure --timeout 600 -R "$(exactly "${thrown_tests[@]}")" || status=$?
fi
# The desktop group one test at a time, each on a fresh X server.
mapfile -t desktop_tests < <(selected -L desktop "$@")
if [ ${#desktop_tests[@]} -eq 0 ] && [ $# -eq 0 ]; then
  echo "sanitize: no desktop tests found" >&2
  status=1
fi
for test in "${desktop_tests[@]}"; do
  retrying bash "$here/scripts/desktop.sh" \
    ctest --output-on-failure --timeout 600 -R "$(exactly "$test")" || status=$?
done
echo "sanitize: left out here: ${left_out_tests[*]}"
exit "$status"
