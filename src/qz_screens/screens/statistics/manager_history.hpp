// The history chart page of the statistics dialog: two bar charts of 100 match days each from the
// active human club's match-day history, each day a red count with a blue count stacked on it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The drawing elements of the two charts on a table `height` pixels high, in drawing order:
// the bars day by day, the axes, ticks and labels, captions, titles, the four sums and the legend.
std::vector<widget::ChartPrimitive> history_chart_items(const std::array<std::uint16_t, 200>& values,
                                                        std::int32_t height, const Game& game);

// The page: false without a world, an active club or the table control in the dialog.
bool history_chart_page(ScreenContext& context, View& view);

}  // namespace qz::screens::statistics
