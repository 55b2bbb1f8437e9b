#!/usr/bin/env bash
# Runs a command, and runs it once more only when its first run failed because the leak checker
# itself failed, not the program it checks. With --ctest, runs ctest and then once more only the
# tests of that run that failed so.
#
#   scripts/leak_checker_retry.sh COMMAND [ARGUMENTS...]
#   scripts/leak_checker_retry.sh --ctest [CTEST ARGUMENTS...]    (in the build folder)
#
# The address sanitizer's leak check at a program's end can fail in the checker: the thread
# that stops the program's threads to read their memory takes a signal ("Tracer caught signal
# 11"), and the checker gives up ("LeakSanitizer has encountered a fatal error") before it has
# looked for a leak at all. scripts/sanitize.sh switches off the one cause of it known here;
# this guards against the others. Such a run says nothing of the program. Any report of the program's own (a leak, a
# memory or undefined-behaviour error) or a failed test in the same output fails the command at
# once, as does any other failure.
# A command's standard error joins its standard output, which is passed through. $CTEST names
# the ctest to run (ctest by default).
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...] | $0 --ctest [CTEST ARGUMENTS...]" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Whether the output in the file shows the checker's failure and nothing of the program's.
checker_failed_alone() {
  grep -q 'LeakSanitizer has encountered a fatal error' "$1" &&
    ! grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|\[  FAILED  \]' "$1"
}

if [ "$1" = --ctest ]; then
  shift
  ctest=${CTEST:-ctest}
  "$ctest" "$@"
  status=$?
  [ "$status" -eq 0 ] && exit 0
  failed=Testing/Temporary/LastTestsFailed.log
  [ -f "$failed" ] || exit "$status"
  # Each failed test's output as ctest logged it: from "N/M Testing: NAME" to "<end of output>".
  again=()
  while IFS= read -r line; do
    name=${line#*:}
    [ -n "$name" ] || continue
    awk -v t="$name" '/^[0-9]+\/[0-9]+ Testing: / { on = ($3 == t) } on { print } /^<end of output>$/ { on = 0 }' \
      Testing/Temporary/LastTest.log >"$log"
    if ! checker_failed_alone "$log"; then
      exit "$status"
    fi
    again+=("$name")
  done <"$failed"
  [ ${#again[@]} -gt 0 ] || exit "$status"
  echo "leak_checker_retry: the leak checker itself failed, not the program, in ${again[*]}; running them once more"
  pattern=$(IFS='|'; echo "^($(echo "${again[*]}" | sed 's/[].[*+?()^$\\]/\\&/g'))\$")
  "$ctest" "$@" -R "$pattern"
  exit $?
fi

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && checker_failed_alone "$log"; then
  echo "leak_checker_retry: the leak checker itself failed, not the program; running it once more"
  "$@" 2>&1
  status=$?
fi
exit "$status"
