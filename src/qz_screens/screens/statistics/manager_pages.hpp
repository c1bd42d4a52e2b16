// The statistics pages about managers and whole leagues: the human manager's season lists, the
// ten entries a league keeps of its best people, and the squad summaries of a league's clubs.
// They, the career page, the history chart and the record lists join the dialog's page table
// through `add_manager_pages`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/statistics/entries.hpp"
#include "qz_core/statistics/manager_stats.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

// The ten rows of a league's entries: the place label (text 1362 + k), the person's name, the
// club's name, the rating in tenths with one decimal and the count; the managed club's rows blue.
std::vector<widget::TableRow> league_ten_rows(const std::array<qz::statistics::LeagueTenEntry, 10>& entries,
                                              const Game& game, const World& world,
                                              std::optional<ClubKey> managed);

// The league-ten page of the current view's league; false without a world or when the current
// view is past the views.
bool league_ten_page(StatisticsState& state, ScreenContext& context, View& view);

// The squad summary rows of one variant (topic kind 11 strength, 12 ages, 15 the listed players,
// any other the foreigners), already in the variant's order: rank, club name and the variant's
// figures; the own club's rows red.
std::vector<widget::TableRow> squad_summary_table_rows(std::vector<qz::statistics::SquadSummaryRow> rows,
                                                       std::int32_t kind, const Game& game, const World& world,
                                                       std::uint16_t country, std::optional<ClubKey> own);

// The squad summary page of the current view's league; false without a world or a running game,
// or when the current view is past the views.
bool squad_summary_page(StatisticsState& state, ScreenContext& context, View& view, std::int32_t kind);

// The manager list rows of topic kind `kind` (0..4, 6), one per entry in the entries' order: the
// name, the count at 40, the position name and the kind's cells.
std::vector<widget::TableRow> manager_list_rows(std::span<const qz::statistics::ManagerSeason> entries,
                                                const Game& game, std::int32_t kind);

// The order of a manager list of topic kind `kind`: an exchange sort, so equal entries may swap
// places, and a NaN figure never moves ahead.
void sort_manager_list(std::vector<qz::statistics::ManagerSeason>& entries, std::int32_t kind);

// The manager list page of the active club's human manager: list 0 for view 0, list 1 for view
// 1. False without an active club and for kind 5 or a kind past 6 (nothing changes then).
bool manager_list_page(std::size_t first_row, std::size_t view_index, ScreenContext& context, View& view,
                       std::int32_t kind);

// Routes the pages of this file into the dialog's page table.
void add_manager_pages(PageTable& pages);

}  // namespace qz::screens::statistics
