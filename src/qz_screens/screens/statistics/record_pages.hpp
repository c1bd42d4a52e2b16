// The record and country lists of the statistics dialog: the remarkable matches and the biggest
// transfers kept for the whole game, and for one simulated country at a time its past seasons,
// two player lists, its clubs ranked over all seasons and a list of players with a mark. Each
// page lists what the statistics store holds (an empty list gives the header and no rows) and
// returns false only without a world.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

// Season, first club, "-", second club, the goals of each with ":" between, the marker (text
// 1890, 1889 or a blank); red when either club is the managed one.
void final_rows(const Game& game, const World& world, std::span<const qz::statistics::FinalRow> entries,
                std::optional<ClubKey> managed, std::vector<widget::TableRow>& out);

// Category 4 kind 20: the remarkable matches of list `selection` (0..3), newest first.
bool match_records_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 4 kind 39: the biggest transfers in stored order.
bool top_transfers_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 4 kind 37: the chosen country's half-season leaders, newest first, and how often the
// leader became champion.
bool season_list_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 4 kinds 24 (with clubs) and 27 (without): a player list of the chosen country.
bool country_player_list_page(StatisticsState& screen, ScreenContext& context, View& view, bool with_clubs);
// Category 4 kind 38: the chosen country's clubs by championships.
bool country_clubs_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 4 kind 28: the chosen country's players with a number and a mark.
bool country_player_marks_page(StatisticsState& screen, ScreenContext& context, View& view);

// Registers the pages above in the dialog's page table.
void add_record_pages(PageTable& pages);

}  // namespace qz::screens::statistics
