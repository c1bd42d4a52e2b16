// The pages of the statistics dialog that show one league, the one the selector points at: the
// latest match day's results, the attendance table, the clubs by crowd figure, the totals per
// match day and the cross tables of the last ten seasons. Each returns false when the world, the
// league at the selection or the data it lists is missing, so that the dialog shows its empty page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

// One row per result, in the given order: "home (p.)", "- away (p.)", the goals, ":" and the away
// goals, "(" and the half-time goals, ":" and the away half-time goals with ")", and the home
// club's latest home attendance; 255 in the four number cells of a match not played yet. The
// position mark is the club's place after the previous match day, empty when the block has none.
// Red text for a match of the managed club.
void matchday_result_rows(std::span<const LeagueResult> results, const LeagueBlock& league, std::uint16_t country,
                          const World& world, const Game& game, std::optional<ClubKey> managed,
                          std::vector<widget::TableRow>& out);

// Category 0 kinds 0..7: the league table of that table kind (full, home, away, ...).
bool league_table_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind);
// Category 0 kind 8: the final table the remaining fixtures would give, from the top.
bool forecast_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 0 kind 9: the results grid of the running season, ten opponents from `first_column`.
bool fixture_grid_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 3 kind 6: the pairings of the latest played match day with their results.
bool matchday_results_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 5 kind 2: the clubs by average home attendance.
bool league_attendance_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 5 kind 13: the clubs by crowd figure, with ground capacity and utilisation.
bool league_crowds_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 5 kind 7: one total per played match day, the best marked.
bool matchday_values_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 4 kinds 10..19: the cross table of the season kind - 9 seasons back.
bool cross_table_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind);

// Category 0 kinds 10, 30, 31, 32: the clubs as bars of one goal figure (10 goals scored, 30
// conceded, 31 the difference, 32 goals in their matches), the largest first.
bool league_bar_chart_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind);
// Category 2 kinds 0..5, 8, 9: one of the league's player lists (the scorers and seven others).
bool league_list_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind);
// Category 3 kind 11: the goals of every played match day, per match, and their average.
bool goals_per_round_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 3 kind 17: the fixtures of two match days a page. Built anew it opens on the page of
// the latest played day; after a scroll (`scrolled`) it shows the page `first_row` names.
bool fixtures_page(StatisticsState& screen, ScreenContext& context, View& view, bool scrolled);

// Registers the pages above in the dialog's page table.
void add_league_pages(PageTable& pages);

}  // namespace qz::screens::statistics
