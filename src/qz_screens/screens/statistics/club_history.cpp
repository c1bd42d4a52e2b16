/*
 * Builds the season-by-season charts of the active club: three bar pages and one with two curves.
 * Each collects the past seasons from an Extra record, appends the running season from the club
 * itself, finds the largest value and scales the rest to it. The bar pages gather label and length
 * together in ClubHistoryBars, and club_history_show_bars writes them into the table control. The
 * curve page converts its sums to pixels and goes through statistics_chart_layout and show_chart
 * instead. Without an Extra record the charts still work from the club's current figures.
 */
#include "qz_screens/screens/statistics/club_history.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/statistics/measures.hpp"
#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/club_charts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

constexpr std::array<std::uint32_t, 1> kClubHistoryHead = {0};

// A non-null club also means that the world is set, which the pages rely on when they dereference
// it next.
const Team* club_history_club(const ScreenContext& context) {
    if (!context.state.world || !context.state.game) return nullptr;
    return screen::active_club_record(context);
}

// One season of a chart: its year (or league level) and its value.
struct ClubHistoryEntry {
    std::int64_t year = 0;
    std::int64_t value = 0;
};

// The bars and label rows of a bar chart in the table.
struct ClubHistoryBars {
    std::vector<widget::TableRow> rows;
    std::vector<std::pair<std::int32_t, Rgb>> bars;
    // Adds a row and its bar in one step, so that both lists keep the same order and length.
    void add(std::string text, std::int32_t length, Rgb colour) {
        widget::TableRow row;
        row.text = std::move(text);
        rows.push_back(std::move(row));
        bars.emplace_back(length, colour);
    }
};

// Takes the chart by value and moves its lists into a freshly reset table, so no setting of an
// earlier page survives. Without a table control nothing is shown, yet the calling page still
// reports success.
void club_history_show_bars(std::size_t first_row, ScreenContext& context, View& view, ClubHistoryBars chart,
                            std::string caption, std::int64_t steps, std::int32_t top_margin) {
    // Rows and bars are cut separately because a chart may come with rows but no bars. The first
    // 20 stay, so the order in which a page adds them decides what is lost.
    if (chart.rows.size() > 20) chart.rows.resize(20);
    if (chart.bars.size() > 20) chart.bars.resize(20);
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        *table = widget::Table{};
        table->layout = widget::BarChart{};
        table->bar_values = std::move(chart.bars);
        table->axis_caption = std::move(caption);
        table->tick_count = numbers::hold_i32(steps);
        table->top_margin = top_margin;
        table->rows = std::move(chart.rows);
        table->first_row = first_row;
        table->width = 456;
        table->centre_limit = -1;
    }
}

// The yearly scale of the money bars: a unit of a power of ten giving at most 20 steps over the
// largest value `most` (at least 1), and the chart length that the steps divide evenly.
struct ClubHistoryScale {
    std::int64_t steps = 0;
    double length = 0.0;
};
// For 4500 the unit grows to 1000, which gives 5 steps and a length of 380, or 76 pixels a step.
// The argument must be at least 1: with 0 there would be no steps and the remainder would divide
// by zero.
ClubHistoryScale club_history_scale(std::int64_t most) {
    std::int64_t unit = 1;
    while (most / unit > 20) unit *= 10;
    // The quotient is 20 or less and a remainder adds one step, so 205 with unit 10 gives 21 steps
    // and a length of 378.
    const std::int64_t steps = most / unit + (most % unit != 0 ? 1 : 0);
    return {steps, static_cast<double>(384 - 384 % steps)};
}

// The running season's year, signed as the labels show it.
std::int64_t club_history_year(const World& world) { return static_cast<std::int16_t>(world.globals.season_year()); }

}  // namespace

// Charts the figures of past seasons together with the running one, which is summed from three
// fields of the club record. The largest value gets the full chart length and the others a
// proportional part.
bool statistics_club_figure_chart_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_history_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    table_fill(view, context.dialog_template, context.game.text(2401), kClubHistoryHead);
    std::vector<ClubHistoryEntry> entries;
    if (const Extra* extra = qz::statistics::club_extra_record(world, *club)) {
        for (const SeasonFigure& f : extra->statistics_list_b()) entries.push_back({static_cast<std::int16_t>(f.season_year), f.value});
    }
    std::int64_t running = 0;
    // Three unsigned 32-bit fields are added in 64 bits, so the sum cannot wrap.
    for (const std::int64_t at : {1356, 1360, 1364}) running += club->get_at<records::U32>(at, "club_figure_chart");
    entries.push_back({club_history_year(world), running});
    // Starting at 1 keeps the scale and the division below valid when every season is 0 or less.
    std::int64_t most = 1;
    for (const ClubHistoryEntry& e : entries) most = std::max(most, e.value);
    const ClubHistoryScale scale = club_history_scale(most);
    ClubHistoryBars chart;
    // Walks backwards, so the running season, appended last, comes out on top. The limit counts
    // rows already added, which means that skipped zero seasons do not use up a place.
    for (auto it = entries.rbegin(); it != entries.rend() && chart.rows.size() < 20; ++it) {
        if (it->value == 0) continue;
        chart.add(fmt::format("{} ({})", it->year, money_text(context.game, it->value)),
                  chart_pixel(scale.length / static_cast<double>(most) * static_cast<double>(it->value)),
                  Rgb{0, 0, 0});
    }
    club_history_show_bars(first_row, context, view, std::move(chart), context.game.text(2645), scale.steps, 5);
    return true;
}

// Bars show the size of a season's balance regardless of its sign; the sign appears in the colour
// and in the amount of the label. Unlike the figure chart, a season of 0 keeps its row.
bool statistics_club_balance_chart_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_history_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    table_fill(view, context.dialog_template, context.game.text(2402), kClubHistoryHead);
    std::vector<ClubHistoryEntry> entries;
    if (const Extra* extra = qz::statistics::club_extra_record(world, *club)) {
        for (const SeasonFigure& f : extra->statistics_list_a()) entries.push_back({static_cast<std::int16_t>(f.season_year), f.value});
    }
    entries.push_back({club_history_year(world), ::qz::finances::current_figure(*club)});
    std::int64_t most = 0;
    for (const ClubHistoryEntry& e : entries) most = std::max<std::int64_t>(most, std::llabs(e.value));
    // The lower bound gives the scale at least one step even if all balances are 0. The upper
    // bound limits the value the scale is built on, not the balances themselves.
    most = std::clamp<std::int64_t>(most, 1, 2147483647);
    const ClubHistoryScale scale = club_history_scale(most);
    ClubHistoryBars chart;
    for (auto it = entries.rbegin(); it != entries.rend() && chart.rows.size() < 20; ++it) {
        const std::int64_t v = it->value;
        // A balance of 0 gets a fixed text without year or amount, beside a bar of no length.
        std::string label = v == 0 ? context.game.text(2647) : fmt::format("{} ( {} )", it->year, money_text(context.game, v));
        // Above 0 the bar is dark red, below 0 green.
        const Rgb colour = v > 0 ? Rgb{150, 0, 0} : v < 0 ? Rgb{0, 255, 0} : Rgb{0, 0, 0};
        chart.add(std::move(label),
                  chart_pixel(scale.length / static_cast<double>(most) * static_cast<double>(std::llabs(v))),
                  colour);
    }
    club_history_show_bars(first_row, context, view, std::move(chart), context.game.text(2645), scale.steps, 5);
    return true;
}

// Compares a figure per season, labelled with the league level instead of a year, and ends with a
// separate value of the club. It runs in list order, not backwards, and uses bar_scale with its
// 370 pixels rather than the yearly scale.
bool statistics_club_level_chart_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_history_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    table_fill(view, context.dialog_template, context.game.text(2663), kClubHistoryHead);
    // Here the year of an entry is its league level.
    std::vector<ClubHistoryEntry> entries;
    if (const Extra* extra = qz::statistics::manager_extra_record(world, *club)) {
        for (const TeamSeasonRecord& r : extra->team_records()) entries.push_back({r.value_13, r.figure_b});
    }
    // Levels above 2 are counted as 2, so with the 1 added for the label the running season shows
    // level 3 at most.
    entries.push_back({std::min<std::int64_t>(club->league(), 2), club->stat_1776()});
    const std::int64_t extra_value = club->stat_892();
    // The search starts from the extra value rather than 0, so the result can stay negative, and
    // bar_scale then returns no steps.
    std::int64_t most = extra_value;
    for (const ClubHistoryEntry& e : entries) most = std::max(most, e.value);
    // A largest value of 0 or less (-999 .. -1 too) leaves no scale: no steps and no bars.
    const BarScale scale = bar_scale(most);
    ClubHistoryBars chart;
    const std::string level_text = context.game.text(3067);
    for (const ClubHistoryEntry& e : entries) {
        // The text has two "%d" places filled in turn: first the level counted from 1, then the
        // figure.
        std::string label = screen::replace_first(level_text, "%d", std::to_string(e.year + 1));
        label = screen::replace_first(std::move(label), "%d", std::to_string(e.value));
        chart.add(std::move(label), bar_length(e.value, scale), Rgb{0, 0, 0});
    }
    // A largest value of 2500 gives 3 steps of 1000 and about 123.33 pixels per 1000, so its bar
    // is 308 pixels long.
    chart.add(fmt::format("{} ({})", context.game.text(2664), extra_value), bar_length(extra_value, scale), Rgb{0, 0, 0});
    // Without a scale bar_length has returned 0 for each entry; removing those bars leaves the
    // labels alone in the table.
    if (scale.steps == 0) chart.bars.clear();
    club_history_show_bars(first_row, context, view, std::move(chart), context.game.text(2665), scale.steps, 0);
    return true;
}

// Draws two lines over the seasons: the attendance total, and a per-match figure multiplied by the
// number of teams in the league. Both share one scale, so they can be compared directly.
bool statistics_club_two_line_chart_page(ScreenContext& context, View& view) {
    const Team* club = club_history_club(context);
    if (club == nullptr) return false;
    const rch::DialogTemplate& d = context.dialog_template;
    const std::optional<std::size_t> at = screen::control_index(d, kTableId);
    // Tested before table_fill, so a dialog without the table control is left unchanged.
    if (!at) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    table_fill(view, d, game.text(2660), kClubHistoryHead);
    struct Season {
        std::int64_t a, b, teams;
    };
    std::vector<Season> seasons;
    // The team count is looked up in the present world for the level of the season in question,
    // also for past seasons.
    const auto teams = [&](std::int64_t level) {
        return std::int64_t{qz::statistics::league_team_count(world, club->country(), static_cast<std::uint8_t>(level))};
    };
    if (const Extra* extra = qz::statistics::manager_extra_record(world, *club)) {
        for (const TeamSeasonRecord& r : extra->team_records()) seasons.push_back({r.result_sum, r.figure_a, teams(r.value_13)});
    }
    // The running season joins in only once it has recent entries; before that it would pull both
    // lines to a point without data.
    if (club->recent_count() != 0) {
        const auto list = club->recent_list();
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < std::min<std::size_t>(club->recent_count(), 23); ++k) sum += list[k];
        seasons.push_back({sum, club->stat_888(), teams(club->league())});
    }
    // With no season at all the table is emptied and the page counts as built. Going on would call
    // front() on empty lists further down.
    if (seasons.empty()) {
        if (auto* table = screen::control_state<widget::Table>(d, view, kTableId)) {
            *table = widget::Table{};
            table->width = 456;
            table->centre_limit = -1;
        }
        return true;
    }
    std::int64_t most = 0;
    // Takes both lines into account, so neither rises above the plot.
    for (const Season& s : seasons) most = std::max({most, s.a, s.b * s.teams});
    std::int64_t unit = 1000;
    double t = static_cast<double>(most) / 1000.0;
    while (t > 30.0) {
        t /= 10.0;
        unit *= 10;
    }
    // Rounds to the nearest step and then adds one if that fell short, which amounts to rounding
    // up. A largest value of 420000 ends at t = 4.2 with unit 100000: rounding gives 4, the next
    // line makes it 5.
    std::int32_t steps = numbers::integer_part<std::int32_t>(t + 0.5);
    if (t > steps) ++steps;
    // No steps: the values have no scale (they stand beyond the chart) and no y ticks are drawn.
    const double per_value = 310.0 / (static_cast<double>(unit) * steps);
    ChartSeries attendances{{}, game.text(2661), {255, 255, 255}};
    ChartSeries capacity{{}, game.text(2662), {255, 0, 0}};
    // With 5 steps of 100000 a value is worth 0.00062 pixels, so a total of 420000 lands at 260 of
    // the 310 pixels.
    for (const Season& s : seasons) {
        attendances.values.push_back(chart_pixel(static_cast<double>(s.a) * per_value));
        capacity.values.push_back(chart_pixel(static_cast<double>(s.b * s.teams) * per_value));
    }
    // The first value is doubled in both series because the layout draws no line for fewer than
    // two values; a single season thus appears as a level line. Both must be extended alike to
    // keep their seasons at the same x position.
    attendances.values.insert(attendances.values.begin(), attendances.values.front());
    capacity.values.insert(capacity.values.begin(), capacity.values.front());
    const auto& rect = d.controls[*at].rect;
    const ChartFrame frame{numbers::integer_part<std::int32_t>(static_cast<double>(rect.right) - rect.left),
                           numbers::integer_part<std::int32_t>(static_cast<double>(rect.bottom) - rect.top), 310, 0, steps};
    const std::vector<ChartSeries> series = {std::move(attendances), std::move(capacity)};
    auto items = statistics_chart_layout(game, frame, series, "", statistics_axis_label(game.text(2652), unit));
    show_chart(view, d, std::move(items));
    return true;
}

void add_club_history_pages(PageTable& pages) {
    // The bar pages pass on the dialog's first visible row, since their labels are table rows; the
    // curve page further down has no rows to scroll and ignores the state.
    pages[{6, 6}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_figure_chart_page(state.first_row, context, view);
    };
    pages[{6, 4}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_balance_chart_page(state.first_row, context, view);
    };
    pages[{5, 6}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_level_chart_page(state.first_row, context, view);
    };
    pages[{5, 4}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t) {
        return statistics_club_two_line_chart_page(context, view);
    };
}

}  // namespace qz::screens::statistics
