// Pages of the statistics dialog with the season lists of a simulated country (top scorers,
// champions, best squads) and the ranked club and name lists of a league or a country.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The top scorers of the past seasons (`seasons_view`) or the ten best season tallies of the
// chosen country; the active club's scorers in red. False when no game is loaded.
bool statistics_scorer_history_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                                    bool seasons_view);
// One club per past season of the chosen country with its value and goals. False without a game.
bool statistics_season_clubs_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);
// The best squad of every finished season, oldest first. False without a game.
bool statistics_past_seasons_page(std::size_t first_row, ScreenContext& context, View& view);

// One of the per-league club lists, chosen by the topic kind, for the selector's league; the
// active club in red. False without a game or with the selector past its leagues.
bool statistics_slot_list_page(const StatisticsState& screen, ScreenContext& context, View& view, std::uint16_t kind);
// Three counts per club of the selector's league with their weighted score and the score per
// match day, then the extra entry when there is one. False as the slot list page.
bool statistics_weighted_counts_page(const StatisticsState& screen, ScreenContext& context, View& view);
// The last three and the first three used entries of the chosen country's named list (also
// known as the manager page). False without a game.
bool statistics_named_best_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// Routes these pages into the page table.
void add_season_list_pages(PageTable& pages);

}  // namespace qz::screens::statistics
