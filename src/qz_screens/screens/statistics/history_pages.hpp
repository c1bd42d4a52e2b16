// Pages of the statistics dialog about a league's past and the records the store keeps: the
// final tables of the last ten seasons, the league's season team, club counters and named lists,
// the ranking of the European countries, the title holders, a country's all-time eleven, a club
// ranking, the main country's club value tables, the recorded match lists, the all-time tables,
// the season records, the stadium list and the own squad by value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The final table of the chosen league's season `offset` seasons back (0 = the season that ended
// last): positions coloured by the season's markers, the active club in red. False without a
// world, a chosen league or a kept season.
bool league_history_page(StatisticsState& screen, ScreenContext& context, View& view, std::uint16_t offset);

// The chosen league's season team on the pitch. False without a world or a chosen league.
bool season_team_page(StatisticsState& screen, ScreenContext& context, View& view);

// The chosen league's clubs with one group of six counters and its total, largest first.
bool club_counters_page(StatisticsState& screen, ScreenContext& context, View& view, bool second_group);

// One of the chosen league's named lists, centred over the played match days.
bool slot_names_page(StatisticsState& screen, ScreenContext& context, View& view, bool second_list);

// The coefficient rows of the European countries under the six season labels.
bool country_ranking_page(std::size_t first_row, ScreenContext& context, View& view);

// The chosen country's all-time eleven with each place's number.
bool alltime_eleven_page(std::size_t view_index, ScreenContext& context, View& view);

// Up to 25 clubs of the club ranking with four values; the active club in red.
bool club_ranking_page(std::size_t first_row, ScreenContext& context, View& view);

// The main country's clubs ranked by one of the two value tables.
bool club_values_page(std::size_t first_row, ScreenContext& context, View& view, bool second_table);

// The chosen country's recorded matches, newest first.
bool country_matches_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// One of the two club match lists, newest first, the winner named first.
bool club_matches_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list);

// The chosen country's all-time table of the kind (0 full, 1 home, 2 away), by points or, for
// the full table, by points per game; clubs without a match left out.
bool alltime_table_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                        std::uint8_t kind, bool per_game);

// One of the two title-holder lists.
bool title_holders_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list);

// One of the two season record lists, the entry stored last first.
bool season_records_page(std::size_t first_row, ScreenContext& context, View& view, bool second_list);

// The chosen country's stadiums (the last page past the countries); the active club in red.
bool stadium_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// The own club's squad by player value, largest first, equal values in squad order. False
// without a running game or an own club.
bool squad_value_page(std::size_t first_row, ScreenContext& context, View& view);

// The chosen country's named list of five values.
bool country_named_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view);

// Routes these pages into the page table.
void add_history_pages(PageTable& pages);

}  // namespace qz::screens::statistics
