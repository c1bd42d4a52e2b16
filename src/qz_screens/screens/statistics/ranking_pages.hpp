// The player rankings of the statistics dialog: eleven pages of the players category that rank
// the active manager's squad by one season figure each, best first, from one table of page
// descriptions. Without a world, a running game or the club the page is not built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qz_core/world/player.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The figure cells a ranking page of that kind shows for a player (after the rank and the
// name), joined by tabs; none for a kind that is no ranking page.
std::optional<std::string> ranking_cells(std::int32_t kind, const Player& player);

// A ranking page: the kind's caption and header, one row per squad player the kind keeps,
// ordered by the kind's key, largest first.
bool ranking_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind);

// Routes the eleven ranking kinds of the players category to `ranking_page`.
void add_ranking_pages(PageTable& pages);

}  // namespace qz::screens::statistics
