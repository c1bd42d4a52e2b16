// The own club's list pages of the statistics dialog: its home matches with attendance and
// income, the shirt ranking, the squad by value, the person list of its Extra record and its
// season-by-season record. Each page lists the active human's club; without it (a world, a
// running game and the club) it builds nothing and says so with false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The club's home league matches in calendar order: opponent, attendance and income.
bool statistics_home_matches_page(std::size_t first_row, ScreenContext& context, View& view);

// The players of the club's shirt block by their value, at most 20. False without that block.
bool statistics_trikot_ranking_page(std::size_t first_row, ScreenContext& context, View& view);

// The club's squad by player value, the most valuable first.
bool statistics_squad_contract_value_page(std::size_t first_row, ScreenContext& context, View& view);

// The persons of the club's Extra record with their six numbers, in stored order.
bool statistics_extra_players_page(std::size_t first_row, ScreenContext& context, View& view);

// The running season, then the stored past seasons newest first: league, place, points, goals,
// strength and money.
bool statistics_club_seasons_page(std::size_t first_row, ScreenContext& context, View& view);

// The league a club of `country` shows on the season page for its league level: in the main
// country the level counted from 1, held to 4 for country 16 and to 3 elsewhere; 1 outside it.
std::int32_t club_season_league(std::uint8_t country, std::int32_t main_country, std::uint8_t level);

// Routes the pages above into the dialog's page table.
void add_club_list_pages(PageTable& pages);

}  // namespace qz::screens::statistics
