// The own club's charts of the statistics dialog: the attendance of its home matches as bars,
// the byte histories of its Extra record as curves, and its money and plain value histories as
// signed curves. Without the active human's club (a world, a running game and the club) a page
// builds nothing and says so with false; the curve pages also need the table control.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// An axis label: the text up to its first "1000" (all of it without one), then the unit.
std::string statistics_axis_label(std::string_view text, std::int64_t unit);

// Bars of the attendances of the club's home league matches and of its base attendance.
bool statistics_home_attendance_chart_page(std::size_t first_row, ScreenContext& context, View& view);

// Curves of the club's byte histories: kind 17 one, kind 24 three, any other kind six.
bool statistics_club_curve_page(ScreenContext& context, View& view, std::int32_t kind);

// A curve of the club's money history, scaled in steps of a power of ten.
bool statistics_money_curve_page(ScreenContext& context, View& view);

// A curve of the club's plain value history, scaled as the money curve.
bool statistics_plain_curve_page(ScreenContext& context, View& view);

// Routes the pages above into the dialog's page table.
void add_club_chart_pages(PageTable& pages);

}  // namespace qz::screens::statistics
