#!/bin/sh
# Runs a compile that only checks its file (-fsyntax-only), then leaves the object file it names,
# empty, so that the build takes the check as done and does not run it again.
"$@" || exit $?
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
[ -z "$out" ] || : > "$out"
