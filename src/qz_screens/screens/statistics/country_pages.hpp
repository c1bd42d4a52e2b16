// Pages of the statistics dialog about the nations: their clubs in European entry and the groups
// of the national teams' tournament.
#pragma once

#include <cstddef>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// For every nation of the further-nations list, in its order, that is not a simulated country:
// its name, an empty row, its three best clubs by the European entry values of its row (the
// first in red), an empty row.
// False when no game is loaded.
bool european_ranking_page(std::size_t first_row, ScreenContext& context, View& view);

// The country of a page's view index: 0 the main country, 1..n the further countries, any other
// index the main country.
std::uint16_t country_pages_chosen_country(const World& world, std::size_t view_index);

// The chosen country's match list, newest first; the matches of the selected club in red. False
// when no game is loaded.
bool country_results_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// The clubs of the chosen country with their two statistics values, best first; the selected
// club's row in red. False when no game is loaded.
bool country_club_values_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// The chosen country's named top list in stored order. False when no game is loaded.
bool country_top_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// The tournament group of the view index (at most 6): the pairings of its latest round, then its
// table; the nations of human managers in red. False when no game is loaded or the group record
// does not exist.
bool tournament_groups_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// The most frequent cells of the selector's league's count table, largest count first. False
// without a game or with the selector past its leagues. It has no route.
bool results_frequency_page(const StatisticsState& screen, ScreenContext& context, View& view);

// Routes the country and league pages into the page table.
void add_country_pages(PageTable& pages);

}  // namespace qz::screens::statistics
