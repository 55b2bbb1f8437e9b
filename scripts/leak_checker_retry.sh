#!/usr/bin/env bash
# Runs a command, and runs it once more only when its first run failed because the leak checker
# itself failed, not the program it checks. scripts/sanitize.sh runs each desktop-group test
# through it.
#
#   scripts/leak_checker_retry.sh COMMAND [ARGUMENTS...]
#
# On an X server the address sanitizer's leak check at a program's end now and then fails in
# the checker: the thread that stops the program's threads to read their memory takes a signal
# ("Tracer caught signal 11"), and the checker gives up ("LeakSanitizer has encountered a fatal
# error") before it has looked for a leak at all. That run says nothing of the program. Any
# report of the program's own (a leak, a memory or undefined-behaviour error) or a failed test
# in the same output fails the command at once, as does any other failure.
# The command's standard error joins its standard output, which is passed through.
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

checker_failed_alone() {
  grep -q 'LeakSanitizer has encountered a fatal error' "$1" &&
    ! grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|\[  FAILED  \]' "$1"
}

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && checker_failed_alone "$log"; then
  echo "leak_checker_retry: the leak checker itself failed, not the program; running it once more"
  "$@" 2>&1
  status=$?
fi
exit "$status"
