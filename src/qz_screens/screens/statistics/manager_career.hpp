// The manager career page of the statistics dialog: the career record of the human whose turn it
// is, his last match with its events and notes, his career figures in two columns, money figures,
// rating and rank. Every row carries its own column stops.
#pragma once

#include <cstddef>
#include <vector>

#include "qz_core/statistics/manager_record.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The rows of the record, in the page's order.
std::vector<widget::TableRow> manager_career_rows(const qz::statistics::ManagerStats& stats, const Game& game,
                                                  const World& world);

// The page: false without a world. Without a running game, an active club or a usable record it
// shows the heading over an empty table and returns true.
bool manager_career_page(std::size_t first_row, ScreenContext& context, View& view);

}  // namespace qz::screens::statistics
