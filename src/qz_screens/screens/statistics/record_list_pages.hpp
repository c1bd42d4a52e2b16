// The record and ratio list pages of the statistics dialog: the named record lists of a country
// (or of all countries), a league's table of one club figure against another, and the stored
// matches of a country's first league (or of all countries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/statistics/record_lists.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// Rows: number, name and club name per entry, in the list's order.
std::vector<widget::TableRow> named_record_rows(const std::vector<qz::statistics::NamedRecord>& records,
                                                const Game& game, const World& world);
// Rows: rank, club name, ratio with "%", count B, count A; the own club's row red.
std::vector<widget::TableRow> league_ratio_rows(const std::vector<qz::statistics::LeagueRatioRow>& rows,
                                                const Game& game, const World& world, std::uint16_t country,
                                                std::optional<ClubKey> own);
// Rows: rank, number, the two club names around "-", the score; on the all-countries list (`all`)
// an entry with flag bit 4 shows its third and fourth score bytes, fourth first.
std::vector<widget::TableRow> match_list_rows(const std::vector<qz::statistics::MatchRecord>& matches,
                                              const Game& game, const World& world, bool all);

// The pages; false without a world, the ratio page also for a view past the leagues. The named
// lists and the per-country matches take the country of the view as the country pages do.
bool named_records_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                        std::int32_t list_kind);
bool league_ratio_page(StatisticsState& state, ScreenContext& context, View& view);
bool match_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view, bool all);

// Routes the pages of this file into the dialog's page table.
void add_record_list_pages(PageTable& pages);

}  // namespace qz::screens::statistics
