// The pages of the statistics dialog about the active human's own club and its history: its
// goal list, its league fixtures, its best and worst opponents, its player moves, the chronicle,
// the comparison with another human's club, its played matches with their values, its home and
// away values as bar charts, and the run-in of the last match days.
//
// Each page builds nothing and answers false without a world, a running game or (where it needs
// one) the active club; otherwise it sets the header line and the table and answers true.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/own_club.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"

namespace qz::screens::statistics {

bool statistics_club_goals_page(std::size_t first_row, ScreenContext& context, View& view);
bool statistics_club_fixtures_page(std::size_t first_row, ScreenContext& context, View& view);
// `worst`: the five clubs the own club did worst against, else the five it did best against.
bool statistics_opponents_page(std::size_t first_row, ScreenContext& context, View& view, bool worst);
bool statistics_player_moves_page(std::size_t first_row, ScreenContext& context, View& view);
bool statistics_chronicle_page(std::size_t first_row, ScreenContext& context, View& view);
// `entry_index` picks the other human's club (the last one for an index past them).
bool statistics_comparison_page(std::size_t first_row, std::size_t entry_index, ScreenContext& context, View& view);
// The line chart of the club's two season series; false also without the table control.
bool club_curves_page(ScreenContext& context, View& view);
bool club_results_page(ScreenContext& context, View& view, std::size_t first_row);
bool away_values_page(ScreenContext& context, View& view, std::size_t first_row);
bool home_values_page(ScreenContext& context, View& view, std::size_t first_row);
// Answers true without touching the page outside the last six match days.
bool run_in_page(std::size_t first_row, ScreenContext& context, View& view);

// The clubs an opponents section lists, at most five: the best view looks at the first ten
// records for a club that took fewer points than the own club, the worst view at all of them
// from the last for one that took more; never the own club, never a club not met.
std::vector<std::int16_t> select_opponents(std::span<const qz::statistics::OpponentRecord> records, std::int32_t own,
                                           bool worst);

// The two dates cells of a date text: up to and including its first comma, and from the second
// character after it; the whole text and an empty cell without a comma.
std::pair<std::string, std::string> fixture_date_cells(const std::string& text);

// The two series of the curves page: each curve's first value once more (0 for an empty curve),
// then every value b as 300 - 2.5 b cut to a whole number.
std::vector<ChartSeries> club_curve_series(const Game& game, const qz::statistics::SeasonCurves& curves);

// The squad's money value: each player's value cut to whole thousands before they are summed.
std::int64_t squad_money_value(std::span<const std::int64_t> values);

// The other human's club the comparison shows: the pair at min(entry index, count - 1) of the
// human clubs once the active club's pairs are left out; none when no other is left.
std::optional<std::pair<std::uint8_t, std::uint16_t>> comparison_partner(
    std::vector<std::pair<std::uint8_t, std::uint16_t>> humans, std::pair<std::uint8_t, std::uint16_t> own,
    std::size_t entry_index);

// The first place of the run-in's window of six: three above the club (the top without it),
// and never past the table's end.
std::size_t run_in_first_place(std::optional<std::size_t> own_place, std::size_t table_size);

// Routes the pages above into the dialog's page table.
void add_own_club_pages(PageTable& pages);

}  // namespace qz::screens::statistics
