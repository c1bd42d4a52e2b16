// The own club's squad pages of the statistics dialog. Each page lists the active human's club;
// without a world, a running game or that club it builds nothing and says so with false.
#pragma once

#include <cstddef>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// The squad in name order: name, position, strength (or "?") and traits.
bool squad_names_page(std::size_t first_row, ScreenContext& context, View& view);

// The squad grouped by development outlook: a caption per class that has players, then each
// player's name, age, position, strength, form grade, season average and position gap.
bool squad_outlook_page(std::size_t first_row, ScreenContext& context, View& view);

// The squad's average marks overall, at home and away, the best average first.
bool squad_marks_page(std::size_t first_row, ScreenContext& context, View& view);

// The achievements kept for the club (its Extra record): one sentence each.
bool club_achievements_page(std::size_t first_row, ScreenContext& context, View& view);

// The club's played league match days with both sides' chances and the result, then how many of
// its chances the club and its opponents turned into goals.
bool league_season_page(std::size_t first_row, ScreenContext& context, View& view);

// A line chart of the league places of every human-managed club over the season's match days.
// Needs the world and the table control; the running game is not needed.
bool position_chart_page(ScreenContext& context, View& view);

// Routes the pages above into the dialog's page table.
void add_club_pages(PageTable& pages);

}  // namespace qz::screens::statistics
