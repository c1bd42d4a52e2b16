#!/usr/bin/env bash
# The demo installation's writer: --help prints its usage, a misplaced or lone option is refused,
# and neither writes a folder named after it.
#   make_installation_test.sh TOOL
set -euo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

fail() { echo "FAIL: $*"; exit 1; }

out=$("$tool" --help) || fail "--help exits with $?"
[[ $out == usage:* ]] || fail "--help prints '$out'"
for args in "--masked" "-x" "--masked --masked" "a b"; do
  # shellcheck disable=SC2086  # the words of each case are meant to be split
  if "$tool" $args 2>/dev/null; then fail "'$args' is accepted"; fi
done
[ -z "$(ls -A)" ] || fail "wrote $(ls -A | tr '\n' ' ')"

"$tool" game >/dev/null || fail "a folder is refused"
[ -d game ] || fail "no folder game"
echo "passed"
