#!/usr/bin/env bash
# scripts/setup's wait for the package manager's lock, against a fake apt that reports the lock
# held by another process for its first calls.
set -euo pipefail
# shellcheck source=../../scripts/setup
source "$(dirname "$0")/../../scripts/setup"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QZ_SETUP_LOCK_POLL=0.1

dpkg_lock="E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)
E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
list_lock="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)
E: Unable to lock directory /var/lib/apt/lists/"
no_package="E: Unable to locate package no-such-package"

# fake_apt FAILS MESSAGE: fails with MESSAGE (exit 100, as apt does) for its first FAILS calls,
# then succeeds.
fake_apt() {
  local calls
  calls=$(( $(cat "$dir/calls") + 1 ))
  echo "$calls" >"$dir/calls"
  if [ "$calls" -le "$1" ]; then
    echo "$2"
    return 100
  fi
  echo "Setting up cmake"
}

failures=0
# expect NAME WANT_RC WANT_CALLS WAIT FAKE_ARGS...
expect() {
  local name=$1 want_rc=$2 want_calls=$3 rc=0
  echo 0 >"$dir/calls"
  QZ_SETUP_LOCK_WAIT=$4 with_package_lock fake_apt "${@:5}" >"$dir/out" 2>&1 || rc=$?
  local calls
  calls=$(cat "$dir/calls")
  if [ "$rc" -ne "$want_rc" ] || [ "$calls" -ne "$want_calls" ]; then
    echo "FAIL $name: exit $rc after $calls calls, wanted exit $want_rc after $want_calls"
    cat "$dir/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "free lock: runs once" 0 1 60 0 ""
expect "dpkg lock held for three calls: waits, then succeeds" 0 4 60 3 "$dpkg_lock"
expect "lists lock of apt-get update held: waits too" 0 3 60 2 "$list_lock"
expect "another failure: fails at once" 100 1 60 5 "$no_package"
expect "lock held past the wait: gives up with apt's failure" 100 1 0 5 "$dpkg_lock"
[ "$failures" -eq 0 ]
