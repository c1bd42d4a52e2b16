// The own club's history charts of the statistics dialog: bars of its yearly figure and of its
// yearly balance, bars of a yearly value labelled with the league level, and two lines of its
// attendance and base attendance over the seasons. Each chart gathers the past seasons from the
// club's Extra record and adds the running season from its Team record. Without the active
// human's club a page builds nothing and says so with false.
#pragma once

#include <cstddef>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

bool statistics_club_figure_chart_page(std::size_t first_row, ScreenContext& context, View& view);
// Positive balances in dark red, negative ones in green, a balanced season as its own text.
bool statistics_club_balance_chart_page(std::size_t first_row, ScreenContext& context, View& view);
bool statistics_club_level_chart_page(std::size_t first_row, ScreenContext& context, View& view);
// Needs the table control besides the club.
bool statistics_club_two_line_chart_page(ScreenContext& context, View& view);

// Routes the pages above into the dialog's page table.
void add_club_history_pages(PageTable& pages);

}  // namespace qz::screens::statistics
