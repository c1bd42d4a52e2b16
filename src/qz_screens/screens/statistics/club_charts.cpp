/*
 * Turns the active club's stored numbers into chart pages for the statistics dialog. A page first
 * looks up the club and returns false before touching the view when something it needs is absent;
 * after that it fills the caption through table_fill. The attendance page then writes a bar chart
 * straight into the table control's state, while the curve pages build ChartSeries, let
 * statistics_chart_layout place them and pass the items to show_chart. The byte curves use fixed
 * step counts, whereas the signed curves derive their scale from the values. Nothing is kept
 * between calls, and add_club_chart_pages makes the pages reachable through the page table.
 */
#include "qz_screens/screens/statistics/club_charts.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"

namespace qz::screens::statistics {
namespace {

constexpr std::array<std::uint32_t, 1> kClubChartsHead = {0};

// The club the pages chart; none without a world or a running game.
const Team* club_charts_club(const ScreenContext& context) {
    // The pages dereference the world right after a non-null club, so this test has to stay ahead
    // of the lookup.
    if (!context.state.world || !context.state.game) return nullptr;
    return screen::active_club_record(context);
}

// The table area of the dialog: the table control's rectangle as whole pixels; none without it.
std::optional<std::pair<std::int32_t, std::int32_t>> club_charts_area(const rch::DialogTemplate& d) {
    const std::optional<std::size_t> at = screen::control_index(d, kTableId);
    if (!at) return std::nullopt;
    // The sides are subtracted as doubles, so extreme coordinates cannot overflow an integer
    // subtraction; integer_part brings the result back to 32 bits.
    const auto& rect = d.controls[*at].rect;
    return std::pair{numbers::integer_part<std::int32_t>(static_cast<double>(rect.right) - rect.left),
                     numbers::integer_part<std::int32_t>(static_cast<double>(rect.bottom) - rect.top)};
}

// The table emptied: no chart, no rows.
void club_charts_show_nothing(ScreenContext& context, View& view) {
    // Assigning a fresh Table drops whatever bars, rows or chart items the control held before;
    // width and centre limit are then set as on the bar page.
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        *table = widget::Table{};
        table->width = 456;
        table->centre_limit = -1;
    }
}

// `text` with its first `what` replaced by `with`.
std::string club_charts_replace_first(std::string text, std::string_view what, std::string_view with) {
    return screen::replace_first(std::move(text), what, with);
}

}  // namespace

// Without a match find gives npos, and substr then takes the whole text. A text "in 1000" with
// unit 100 becomes "in 100"; anything behind the number is dropped.
std::string statistics_axis_label(std::string_view text, std::int64_t unit) {
    const std::size_t cut = text.find("1000");
    return fmt::format("{}{}", text.substr(0, cut), unit);
}

// Pairs the club's home fixtures with its list of recent attendances by position, adds the base
// attendance as a last bar and scales them all to the largest figure. The caption carries the
// average and the share of the stadium it fills.
bool statistics_home_attendance_chart_page(std::size_t first_row, ScreenContext& context, View& view) {
    const Team* club = club_charts_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const std::int64_t count = club->recent_count();
    const auto list = club->recent_list();
    const std::int64_t base_attendance = club->stat_888();
    std::int64_t sum = 0;
    // The list is read up to index 22 at most, whatever the stored count says.
    for (std::int64_t k = 0; k < std::min<std::int64_t>(count, 23); ++k) sum += list[static_cast<std::size_t>(k)];
    const std::int64_t average = count == 0 ? 0 : sum / count;
    std::int64_t use = 0;
    if (const StadiumSummary* stadium = lookups::club_stadium(world, club->country(), club->club_number())) {
        // An average of 15000 in a stadium of 40000 gives 37 percent, cut down. The share is
        // capped at 100 and stays 0 without a stadium or with a capacity of 0, which also avoids
        // dividing by zero.
        if (stadium->capacity > 0) use = std::min<std::int64_t>(average * 100 / stadium->capacity, 100);
    }
    // Each call replaces the first "%s" still in the text, so the average must go in before the
    // percentage.
    std::string sentence = club_charts_replace_first(game.text(3373), "%s", std::to_string(average));
    sentence = club_charts_replace_first(std::move(sentence), "%s", fmt::format("{}%", use));
    table_fill(view, context.dialog_template, game.text(2651) + " " + sentence, kClubChartsHead);

    // The scale: K units of 100, 1,000 or 10,000 cover the largest attendance in 370 pixels.
    // Nobody at all (or none above 0): no scale, so no bars and no steps, and the axis still
    // counts in hundreds.
    std::int64_t most = base_attendance;
    for (const std::int32_t n : list) most = std::max<std::int64_t>(most, n);
    // For a largest figure of 12345 the scale has 13 steps of 1000 and about 28.46 pixels per
    // 1000, so that bar becomes 351 pixels long.
    const BarScale scale = bar_scale(most);
    const std::int64_t steps = scale.steps;
    const std::int64_t unit = steps > 0 ? scale.unit : 100;
    const float per_thousand = bar_pixels_per_1000_f32(scale);

    std::vector<widget::TableRow> rows;
    std::vector<std::pair<std::int32_t, Rgb>> bars;
    const auto bar = [&](std::int64_t n) {
        // Multiplied and divided in single precision, to match the float scale; doing it in double
        // could round some bars to a different pixel.
        return chart_pixel(static_cast<double>(static_cast<float>(n) * per_thousand / 1000.0f));
    };
    const BaseData* base = game.base().get();
    std::vector<league_blocks::SeasonFixture> fixtures;
    if (base != nullptr) fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, *club);
    std::size_t j = 0;
    for (const league_blocks::SeasonFixture& fixture : fixtures) {
        if (!fixture.home) continue;
        // The index advances for every home fixture, including those skipped below, because list
        // position n belongs to the n-th home fixture. Counting just the shown ones would attach
        // attendances to the wrong opponents.
        const std::size_t at = j++;
        // The bound is tested first, so the list is never read past index 22. Matches with no
        // attendance above 0 get neither row nor bar.
        if (at > 22 || list[at] <= 0) continue;
        widget::TableRow row;
        row.text = fmt::format("{} ( {} )", game.club_name(club->country(), static_cast<std::int16_t>(fixture.opponent), &world),
                               list[at]);
        rows.push_back(std::move(row));
        if (steps > 0) bars.emplace_back(bar(list[at]), Rgb{0, 0, 0});
    }
    if (base_attendance > 0) {
        widget::TableRow row;
        row.text = club_charts_replace_first(game.text(3066), "%i", std::to_string(base_attendance));
        rows.push_back(std::move(row));
        if (steps > 0) bars.emplace_back(bar(base_attendance), Rgb{0, 0, 0});
    }
    // Up to 23 matches plus the base attendance can be listed. Both lists are cut to the same
    // length so that row k keeps bar k; with 20 or more match rows the base row, added last, drops
    // out.
    if (rows.size() > 20) rows.resize(20);
    if (bars.size() > 20) bars.resize(20);

    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        *table = widget::Table{};
        table->layout = widget::BarChart{};
        table->bar_values = std::move(bars);
        table->axis_caption = statistics_axis_label(game.text(2652), unit);
        table->title = game.text(2653);
        table->tick_count = static_cast<std::int32_t>(steps);
        table->top_margin = 10;
        table->rows = std::move(rows);
        table->first_row = first_row;
        table->width = 456;
        table->centre_limit = -1;
    }
    return true;
}

// The kind picks the caption, the source of the values, the label and the number of y steps; the
// plot height is 300 and the zero line lies at its foot for all kinds. Both lookups come before
// the first change to the view.
bool statistics_club_curve_page(ScreenContext& context, View& view, std::int32_t kind) {
    const auto area = club_charts_area(context.dialog_template);
    if (!area) return false;
    const Team* club = club_charts_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    std::vector<ChartSeries> series;
    std::string second;
    std::int32_t steps = 0;
    std::uint16_t header = 0;
    if (kind == 17) {
        header = 2420;
        ChartSeries one;
        for (const std::uint8_t b : qz::statistics::manager_entries_first(world, *club)) {
            one.values.push_back(chart_byte_pixels(b));
        }
        one.name = game.text(3048);
        one.colour = Rgb{255, 0, 0};
        series.push_back(std::move(one));
        second = game.text(3049);
        steps = 20;
    } else if (kind == 24) {
        header = 3496;
        series = manager_chart_series_b(game, qz::statistics::manager_entries_triples(world, *club));
        second = game.text(3049);
        steps = 20;
    } else {
        header = 3495;
        series = manager_chart_series(game, qz::statistics::manager_entries_rows(world, *club), 0, 6);
        second = game.text(2533);
        steps = 10;
    }
    table_fill(view, context.dialog_template, game.text(header), kClubChartsHead);
    // At the full height of 300, 20 steps put the y ticks 15 pixels apart and 10 steps 30 pixels;
    // the layout reduces this in a low table or when the legend needs room.
    show_chart(view, context.dialog_template,
               statistics_chart_layout(game, {area->first, area->second, 300, 0, steps}, series, game.text(3047), second));
    return true;
}

namespace {

// The money (or plain) curve: the values of the club's list scaled to the chart in at most 26
// steps of a power of ten.
bool club_charts_signed_curve(ScreenContext& context, View& view, bool money) {
    // Shared by the money and the plain page, which differ in their list, texts, colour and plot
    // height. The scale spans from the lowest to the highest value and always includes zero.
    const auto area = club_charts_area(context.dialog_template);
    if (!area) return false;
    const Team* club = club_charts_club(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    const Game& game = context.game;
    table_fill(view, context.dialog_template, game.text(money ? 2398 : 2400), kClubChartsHead);
    std::vector<std::int32_t> values;
    if (const Extra* extra = qz::statistics::manager_extra_record(world, *club)) {
        values = money ? extra->statistics_list_c() : extra->statistics_list_d();
    }
    // Starting both at 0 keeps the zero line inside the range even when the values all have one
    // sign. The 64-bit type holds the full span of 32-bit values.
    std::int64_t lo = 0, hi = 0;
    for (const std::int32_t v : values) {
        lo = std::min<std::int64_t>(lo, v);
        hi = std::max<std::int64_t>(hi, v);
    }
    const std::int64_t range = hi + std::llabs(lo);
    // Reached without an Extra record, with an empty list or with zeros alone. Leaving here
    // guarantees at least one step below, so the remainder and the division have a nonzero
    // divisor; the page still counts as built.
    if (range < 1) {
        club_charts_show_nothing(context, view);
        return true;
    }
    // A range of 2300 stops at unit 100 and gives 23 steps. The quotient ends at 25 or less, and a
    // remainder adds one more step.
    std::int64_t unit = 1;
    while (range / unit > 25) unit *= 10;
    const std::int64_t steps = range / unit + (range % unit != 0 ? 1 : 0);
    const std::int64_t height = money ? 310 : 320;
    const std::int64_t margin = money ? 291 : 301;
    // Taking the remainder off the plot height makes the tick distance a whole number of pixels:
    // 310 with 23 steps leaves 11, so the plot is 299 high and a step 13 pixels.
    const std::int64_t rest = height % steps;
    // The margin is 19 pixels less than the height, which keeps the highest point below the top of
    // the plot.
    const double per_value = static_cast<double>(margin - rest) / static_cast<double>(range);
    const std::int32_t zero = numbers::integer_part<std::int32_t>(0.5 - static_cast<double>(lo) * per_value);
    ChartSeries one;
    for (const std::int32_t v : values) one.values.push_back(chart_pixel(v * per_value));
    one.name = game.text(money ? 2648 : 2650);
    one.colour = money ? Rgb{0, 0, 255} : Rgb{0, 0, 0};
    const std::vector<ChartSeries> series = {std::move(one)};
    const std::string first = money ? game.text(2649) : std::string();
    const std::string second = money ? money_text(game, unit) : std::string();
    show_chart(view, context.dialog_template,
               statistics_chart_layout(game,
                                       {area->first, area->second, static_cast<std::int32_t>(height - rest), zero,
                                        static_cast<std::int32_t>(steps)},
                                       series, first, second));
    return true;
}

}  // namespace

bool statistics_money_curve_page(ScreenContext& context, View& view) { return club_charts_signed_curve(context, view, true); }

bool statistics_plain_curve_page(ScreenContext& context, View& view) { return club_charts_signed_curve(context, view, false); }

void add_club_chart_pages(PageTable& pages) {
    pages[{5, 0}] = [](StatisticsState& state, ScreenContext& context, View& view, std::int32_t) {
        return statistics_home_attendance_chart_page(state.first_row, context, view);
    };
    // The lambda does not capture the kind: the page learns it from the argument it is called
    // with, which therefore has to carry the same number as the key.
    for (const std::uint16_t kind : {16, 17, 24}) {
        pages[{1, kind}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t argument) {
            return statistics_club_curve_page(context, view, argument);
        };
    }
    pages[{6, 1}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t) {
        return statistics_money_curve_page(context, view);
    };
    pages[{6, 5}] = [](StatisticsState&, ScreenContext& context, View& view, std::int32_t) {
        return statistics_plain_curve_page(context, view);
    };
}

}  // namespace qz::screens::statistics
