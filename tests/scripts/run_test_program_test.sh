#!/usr/bin/env bash
# run_test_program.sh against a fake test program that prints what a run printed and exits as it
# did: only a run whose tests all passed and whose leak checker faulted at the exit is made again.
set -euo pipefail
run=$(dirname "$0")/run_test_program.sh

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

passed='[==========] 35 tests from 33 test suites ran. (18661 ms total)
[  PASSED  ] 35 tests.'
failed='[==========] 35 tests from 33 test suites ran. (18661 ms total)
[  PASSED  ] 34 tests.
[  FAILED  ] Program.LoadingTheSavedGame'
tracer='Tracer caught signal 11: addr=0x10bf8 pc=0x55f6bc70416a sp=0x7fa20c3fed40
==8042==LeakSanitizer has encountered a fatal error.
==8042==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1'
leak='==8042==ERROR: LeakSanitizer: detected memory leaks
Direct leak of 32 byte(s) in 1 object(s) allocated from:'

# The fake program: its Nth call prints the Nth of its outputs and exits with the Nth code.
cat >"$dir/fake" <<'FAKE'
#!/usr/bin/env bash
dir=$(dirname "$0")
n=$(( $(cat "$dir/calls") + 1 ))
echo "$n" >"$dir/calls"
cat "$dir/out_$n"
exit "$(cat "$dir/rc_$n")"
FAKE
chmod +x "$dir/fake"

failures=0
# expect NAME WANT_RC WANT_CALLS OUT1 RC1 [OUT2 RC2]
expect() {
  local name=$1 want_rc=$2 want_calls=$3 rc=0
  shift 3
  echo 0 >"$dir/calls"
  local i=1
  while [ $# -ge 2 ]; do
    printf '%s\n' "$1" >"$dir/out_$i"
    echo "$2" >"$dir/rc_$i"
    i=$((i + 1))
    shift 2
  done
  "$run" "$dir/fake" >"$dir/log" 2>&1 || rc=$?
  local calls
  calls=$(cat "$dir/calls")
  if [ "$rc" -ne "$want_rc" ] || [ "$calls" -ne "$want_calls" ]; then
    echo "FAIL $name: exit $rc after $calls runs, wanted exit $want_rc after $want_calls"
    cat "$dir/log"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "a passing run: once" 0 1 "$passed" 0
expect "the checker faults after every test passed: once more, which passes" 0 2 "$passed
$tracer" 1 "$passed" 0
expect "the checker faults twice: the second run's failure stands" 1 2 "$passed
$tracer" 1 "$passed
$tracer" 1
expect "once more, and a test fails then: that failure stands" 1 2 "$passed
$tracer" 1 "$failed" 1
expect "a failed test and the checker's fault: no second run" 1 1 "$failed
$tracer" 1
expect "a leak found: no second run" 23 1 "$passed
$leak" 23
expect "the checker's fault before any test summary: no second run" 1 1 "$tracer" 1
expect "a failure with a passed summary but no fault of the checker: no second run" 1 1 "$passed" 1

# What the program printed is passed on, the first run's too.
echo 0 >"$dir/calls"
printf '%s\n' "$passed" "$tracer" >"$dir/out_1"; echo 1 >"$dir/rc_1"
printf '%s\n' "second run" >"$dir/out_2"; echo 0 >"$dir/rc_2"
"$run" "$dir/fake" >"$dir/log" 2>&1
if grep -q 'Tracer caught signal 11' "$dir/log" && grep -q 'second run' "$dir/log"; then
  echo "ok   both runs' output is shown"
else
  echo "FAIL both runs' output is shown"; cat "$dir/log"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
