#!/usr/bin/env bash
# scripts/check-layout passes on the project's tree, and on small trees of its own (the project's
# docs/layout.md and one source file) it passes or fails as the table says, naming the file, the
# line and the include that breaks the order.
#
#   tests/scripts/check_layout_test.sh [PROJECT]
set -euo pipefail
project=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
check=$project/scripts/check-layout
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! out=$(bash "$check" "$project" 2>&1); then
  fail "the project's own tree breaks docs/layout.md:"
  echo "$out"
fi

# file | what follows #include on its second line | pass or fail
cases=(
  'src/qz_core/world/calendar.hpp|"qz_core/cycle/run_game.hpp"|fail'
  'src/qz_core/world/rules/lineup.hpp|"qz_core/matches/team_average.hpp"|fail'
  'src/qz_core/world/rules/lineup.hpp|"qz_core/world/lineup_strength.hpp"|pass'
  'src/qz_core/world/team.cpp|<qz_core/cycle/shared_state.hpp>|fail'
  'src/qz_core/world/team.cpp|"../cycle/run_game.hpp"|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/../cycle/run_game.hpp"|fail'
  'src/qz_core/world/team.cpp|<qz_core/world/../cycle/run_game.hpp>|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/rules/../../cycle/run_game.hpp"|fail'
  'src/qz_files/qtx.cpp|"qz_files/../qz_core/world/world.hpp"|fail'
  'src/qz_core/world/team.cpp|<./qz_core/cycle/run_game.hpp>|fail'
  'src/qz_core/world/team.cpp|<././qz_core/world/player.hpp>|fail'
  'src/qz_core/world/team.cpp|"./qz_core/world/player.hpp"|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/./rules/lineup.hpp"|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/rules/lineup.hpp/."|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/.team_fields.hpp"|pass'
  'src/qz_core/world/team.cpp|<./fmt/format.h>|pass'
  'src/qz_core/world/team.cpp|"qz_core/log.hpp"|fail'
  'src/qz_core/world/team.cpp|"qz_core/world/rules/lineup.hpp"|pass'
  'src/qz_core/world/team.cpp|<fmt/format.h>|pass'
  'src/qz_core/matches/friendly.cpp|"qz_core/cycle/week_steps.hpp"|fail'
  'src/qz_core/statistics/table.cpp|"qz_core/cycle/calendar.hpp"|fail'
  'src/qz_core/matches/friendly.cpp|"qz_core/players/jobs.hpp"|fail'
  'src/qz_core/statistics/table.cpp|"qz_core/matches/league_day.hpp"|fail'
  'src/qz_core/statistics/table.cpp|"qz_core/finances/tickets.hpp"|fail'
  'src/qz_core/finances/tickets.cpp|"qz_core/statistics/table.hpp"|pass'
  'src/qz_core/finances/tickets.cpp|"qz_core/matches/league_day.hpp"|fail'
  'src/qz_core/matches/league_day.cpp|"qz_core/statistics/store.hpp"|pass'
  'src/qz_core/matches/league_day.cpp|"qz_core/finances/tickets.hpp"|pass'
  'src/qz_core/matches/league_day.cpp|"qz_core/season/settlement.hpp"|fail'
  'src/qz_core/players/deals.hpp|"qz_core/matches/club_overview.hpp"|pass'
  'src/qz_core/players/deals.hpp|"qz_core/season/rollover.hpp"|fail'
  'src/qz_core/season/rollover.cpp|"qz_core/players/deals.hpp"|pass'
  'src/qz_core/season/rollover.cpp|"qz_core/cycle/week_steps.hpp"|fail'
  'src/qz_core/season/rollover.cpp|"qz_core/log.hpp"|pass'
  'src/qz_core/season/rollover.cpp|"qz_screens/host/host.hpp"|fail'
  'src/qz_core/cycle/run_game.cpp|"qz_core/season/turnover.hpp"|pass'
  'src/qz_core/cycle/run_game.cpp|"engine/app.hpp"|fail'
  'src/qz_core/log.cpp|"qz_core/world/world.hpp"|fail'
  'src/qz_core/newfolder/thing.cpp|"qz_core/world/world.hpp"|fail'
  'src/qz_files/qtx.cpp|"qz_core/world/world.hpp"|fail'
  'src/qz_files/qtx.cpp|"qz_files/lz.hpp"|pass'
  'src/qz_screens/host/host.cpp|"qz_core/cycle/run_game.hpp"|pass'
  'src/qz_screens/host/host.cpp|"app/look.hpp"|fail'
  'src/engine/app.cpp|"qz_files/result.hpp"|fail'
  'src/engine/app.cpp|<SDL.h>|pass'
  'src/app/main.cpp|"qz_core/cycle/run_game.hpp"|pass'
  'src/app/main.cpp|"engine/app.hpp"|pass'
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file include expect <<<"$c"
  n=$((n + 1))
  root=$tmp/tree$n
  mkdir -p "$root/docs" "$root/$(dirname "$file")"
  cp "$project/docs/layout.md" "$root/docs/"
  printf '#include <vector>\n#include %s\n\nint x;\n' "$include" >"$root/$file"
  if out=$(bash "$check" "$root" 2>&1); then got=pass; else got=fail; fi
  if [ "$got" != "$expect" ]; then
    fail "$file including $include: expected $expect, got $got: $out"
  elif [ "$expect" = fail ]; then
    want="$file:2: #include $include"
    [[ "$file" != src/qz_core/newfolder/* ]] || want="$file: no row of docs/layout.md covers its folder"
    grep -qF "$want" <<<"$out" || fail "$file including $include: the message is not \"$want\": $out"
  fi
done

[ "$failures" -eq 0 ] || { echo "$failures of $((n + 1)) checks failed"; exit 1; }
echo "check-layout: $((n + 1)) checks passed"
