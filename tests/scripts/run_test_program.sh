#!/usr/bin/env bash
# run_test_program.sh PROGRAM [ARGS...]: runs a test program as CTest would, with one exception.
#
# Built with the sanitizers, the program ends with LeakSanitizer's look for leaks, which first
# stops every thread of the process. On a busy machine that stop itself now and then faults
# ("Tracer caught signal 11" and "LeakSanitizer has encountered a fatal error") after every test
# has passed: a fault of the checker, which then has looked at nothing. Such a run is made once
# more, and the second run's result stands. Anything else fails at once as it did: a failed test,
# a leak the checker found, a checker's fault in a run with a failed test or with no test summary.
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: run_test_program.sh PROGRAM [ARGS...]" >&2; exit 2; }

out=$(mktemp "${TMPDIR:-/tmp}/qz-test-run.XXXXXX") || exit 2
trap 'rm -f "$out"' EXIT

"$@" 2>&1 | tee "$out"
rc=${PIPESTATUS[0]}

checker_faulted() {
  grep -q '^Tracer caught signal' "$out" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
    grep -q '^\[  PASSED  \]' "$out" &&
    ! grep -q '^\[  FAILED  \]' "$out" &&
    ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$out"
}

if [ "$rc" -ne 0 ] && checker_faulted; then
  echo "run_test_program.sh: every test passed, but the leak checker faulted while it stopped the" \
    "threads at the exit; the run is made once more"
  "$@"
  rc=$?
fi
exit "$rc"
