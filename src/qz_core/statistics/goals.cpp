/*
 * Turns a league block's played results into a grid of pairings, totals per team or goals per
 * match day, after passing the block through bounded_league. The grid and the totals share
 * for_played_results; goals_per_round has its own loop, since it needs an entry even for a day
 * without goals. rank_order reads no block and works on totals such as team_goal_totals returns.
 */
#include "qz_core/statistics/goals.hpp"

#include <algorithm>
#include <utility>

#include "qz_core/statistics/table.hpp"

namespace qz::statistics {

namespace {

// Calls f(result) for every played result of match days 0..d-1, the counts read as the tables
// read them (a forged count walks no more than a real league).
template <class F>
void for_played_results(const LeagueBlock& block, F&& f) {
    // One vector serves all days, so matchday_results has to replace its contents, or earlier days
    // would be counted again.
    std::vector<LeagueResult> results;
    const int days = std::min(block.matchdays_played(), block.matchday_count());
    for (int d = 0; d < days; ++d) {
        block.matchday_results(d, results);
        for (const LeagueResult& r : results) {
            if (r.played) f(r);
        }
    }
}

// The goals of a result cell: byte 0 the home side's, byte 1 the away side's.
std::uint8_t home_goals(const LeagueResult& r) { return static_cast<std::uint8_t>(r.cell & 0xFF); }
std::uint8_t away_goals(const LeagueResult& r) { return static_cast<std::uint8_t>(r.cell >> 8 & 0xFF); }

// Keeps a negative difference as its 16-bit pattern: -3 becomes 65533, which the signed cast in
// rank_order reads as -3 again.
std::uint16_t wrap(std::int32_t v) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

std::vector<std::vector<GridCell>> fixture_grid(const LeagueBlock& given) {
    if (given.bytes.size() < 50) return {};
    std::vector<std::uint8_t> mended;
    const LeagueBlock block = bounded_league(given, mended);
    const auto n = static_cast<std::size_t>(block.team_count());
    std::vector<std::vector<GridCell>> grid(n, std::vector<GridCell>(n));
    // Under 72 bytes no results are read, but the caller still gets the n by n grid, all blank.
    if (block.bytes.size() <= 71) return grid;
    for_played_results(block, [&](const LeagueResult& r) {
        // When a pairing was played more than once, the later result replaces the earlier one.
        if (r.home < n && r.away < n) grid[r.home][r.away] = GridCell{1, home_goals(r), away_goals(r)};
    });
    return grid;
}

std::vector<GoalTotals> team_goal_totals(const LeagueBlock& given) {
    if (given.bytes.size() < 50) return {};
    std::vector<std::uint8_t> mended;
    const LeagueBlock block = bounded_league(given, mended);
    const auto n = static_cast<std::size_t>(block.team_count());
    std::vector<GoalTotals> totals(n);
    if (block.bytes.size() < 72) return totals;
    const auto add = [](GoalTotals& t, std::int32_t own, std::int32_t other) {
        t[0] = wrap(t[0] + own);
        t[1] = wrap(t[1] + other);
        t[2] = wrap(t[2] + own - other);
        t[3] = wrap(t[3] + own + other);
    };
    for_played_results(block, [&](const LeagueResult& r) {
        const std::int32_t h = home_goals(r);
        const std::int32_t a = away_goals(r);
        // Each side is tested alone, so an index outside the league drops only that side's share
        // of the match.
        if (r.home < n) add(totals[r.home], h, a);
        if (r.away < n) add(totals[r.away], a, h);
    });
    return totals;
}

RankedTeams rank_order(std::span<const GoalTotals> totals, std::size_t teams, std::uint8_t column) {
    RankedTeams out;
    const std::size_t n = std::min(teams, totals.size());
    const std::size_t c = std::min<std::size_t>(column, 3);
    const auto value = [&](std::size_t i) { return static_cast<std::int16_t>(totals[i][c]); };
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
            // A swap can carry a team past its equals: values 5, 5, 7 swap teams 0 and 2 and end
            // as 2, 1, 0, with team 1 ahead of team 0.
            if (value(order[j]) < value(order[k])) std::swap(order[j], order[k]);
        }
    }
    out.rows.reserve(n);
    for (const std::size_t i : order) out.rows.push_back({i, value(i)});
    if (!out.rows.empty()) {
        // Rounds the top value up to a multiple of 25: 51 gives 75, while 50 stays 50. A top of
        // zero or less gives 25 through the max.
        const std::int32_t q = (out.rows.front().value + 24) / 25;
        out.scale = static_cast<std::uint32_t>(std::max(q, 1) * 25);
    }
    return out;
}

std::vector<std::uint32_t> goals_per_round(const LeagueBlock& given) {
    if (given.bytes.size() < 72) return {};
    std::vector<std::uint8_t> mended;
    const LeagueBlock block = bounded_league(given, mended);
    std::vector<std::uint32_t> out;
    std::vector<LeagueResult> results;
    const int played = block.matchdays_played();
    const int days = std::min(played, block.matchday_count());
    for (int d = 0; d < days; ++d) {
        block.matchday_results(d, results);
        std::uint32_t goals = 0;
        for (const LeagueResult& r : results) {
            if (r.played) goals += std::uint32_t{home_goals(r)} + away_goals(r);
        }
        out.push_back(goals);
    }
    // Days past the season's count have no fixtures: each a round of no goals, without
    // looking for results (a damaged count of days played may run to 32767).
    out.resize(static_cast<std::size_t>(played), 0);
    return out;
}

}  // namespace qz::statistics
