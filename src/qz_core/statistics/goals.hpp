// Queries over one league block's played match days for the league pages: the results grid of
// every pairing, each team's goal totals, a ranking of the teams by one total with its chart
// scale, and the goals of each match day. They read no block of the statistics store.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {

struct GridCell {
    std::uint8_t played = 0;  // 1 once a played match filled it
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// n rows of n cells: row the home team's league team index, column the away team's.
std::vector<std::vector<GridCell>> fixture_grid(const LeagueBlock& block);

// Per team: goals for, goals against, goal difference, goals in its matches (16-bit, wrapping).
using GoalTotals = std::array<std::uint16_t, 4>;
std::vector<GoalTotals> team_goal_totals(const LeagueBlock& block);

struct RankedTeam {
    std::uint64_t team = 0;  // league team index
    std::int16_t value = 0;
    friend bool operator==(const RankedTeam&, const RankedTeam&) = default;
};

struct RankedTeams {
    std::vector<RankedTeam> rows;
    std::uint32_t scale = 25;  // a multiple of 25 at or above the first value
    friend bool operator==(const RankedTeams&, const RankedTeams&) = default;
};

// The first `teams` teams ranked by column 0..3 (read signed), largest first. The exchange sort
// of the classic pages: equal values do not keep their index order.
RankedTeams rank_order(std::span<const GoalTotals> totals, std::size_t teams, std::uint8_t column);

// One entry per played match day: the goals scored on it.
std::vector<std::uint32_t> goals_per_round(const LeagueBlock& block);

}  // namespace qz::statistics
