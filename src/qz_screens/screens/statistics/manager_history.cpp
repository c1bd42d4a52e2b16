/*
 * Turns 200 packed match-day values into a flat list of bars, axes, ticks and labels, and shows
 * that list as the chart over the table control. The page function checks its inputs, sets the
 * heading, takes the height from the control's rectangle and passes the club's values to the
 * builder. The builder touches no view, so its result depends on its arguments alone.
 */
#include "qz_screens/screens/statistics/manager_history.hpp"

#include <string>

#include "qz_core/statistics/page_queries.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

constexpr Rgb kHistoryFirst{250, 0, 0};
constexpr Rgb kHistorySecond{0, 0, 255};
constexpr Rgb kHistoryBlack{0, 0, 0};
constexpr std::uint16_t kHistoryHeading = 2415;
// Days per chart: values 0 to 99 belong to the upper chart and 100 to 199 to the lower, so this is
// tied to the array size of 200.
constexpr std::int64_t kHistoryDays = 100;

}  // namespace

std::vector<widget::ChartPrimitive> history_chart_items(const std::array<std::uint16_t, 200>& values,
                                                        std::int32_t height, const Game& game) {
    namespace chart = widget::chart;
    // Coordinates are worked out wide and wrap to 32 bits only for a height no template has.
    const std::int64_t h = height;
    // A height of 420 gives half 200, an upper base line at 220 and a lower one at 400.
    const std::int64_t half = (h - 20) / 2;
    const std::int64_t first_base = half + 20;
    const std::int64_t second_base = h - 20;
    const auto i32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    std::vector<widget::ChartPrimitive> items;
    std::array<std::uint16_t, 4> sums{};
    // One day's bar, low byte red and high byte blue, at 10 pixels a count. 0x0102 on base 220
    // gives red from 200 to 220 and blue from 190 to 200, and returns 3. A zero part adds no
    // rectangle.
    const auto bars = [&](std::int64_t x, std::int64_t base, std::uint16_t value) {
        const std::int64_t a = value & 0xFF;
        const std::int64_t b = value >> 8;
        if (a != 0) items.emplace_back(chart::FilledRect{i32(x), i32(base - 10 * a), 2, i32(10 * a), kHistoryFirst});
        if (b != 0) items.emplace_back(chart::FilledRect{i32(x), i32(base - 10 * (a + b)), 2, i32(10 * b), kHistorySecond});
        return static_cast<std::uint16_t>(a + b);
    };
    for (std::int64_t j = 0; j < kHistoryDays; ++j) {
        const std::int64_t x = 20 + 4 * j;
        const std::uint16_t first = bars(x, first_base, values[static_cast<std::size_t>(j)]);
        const std::uint16_t second = bars(x, second_base, values[static_cast<std::size_t>(kHistoryDays + j)]);
        // The first 45 days and the other 55 are summed apart, red and blue together. A day adds
        // at most 510, so 55 days reach 28050 and fit 16 bits.
        const std::size_t early = j < 45 ? 0 : 1;
        sums[early] = static_cast<std::uint16_t>(sums[early] + first);
        sums[2 + early] = static_cast<std::uint16_t>(sums[2 + early] + second);
    }
    items.emplace_back(chart::Line{20, i32(first_base), 440, i32(first_base), kHistoryBlack});
    items.emplace_back(chart::Line{20, i32(second_base), 440, i32(second_base), kHistoryBlack});
    // Ticks share the bars' scale of 4 pixels a day from 20, so 50 stands at 220.
    for (std::int32_t v = 0; v <= 100; v += 10) {
        const std::int32_t x = 20 + 4 * v;
        items.emplace_back(chart::Line{x, i32(half + 21), x, i32(half + 28), kHistoryBlack});
        items.emplace_back(chart::Line{x, i32(h - 19), x, i32(h - 12), kHistoryBlack});
        const std::string label = v == 0 ? std::string("1") : std::to_string(v);
        items.emplace_back(chart::Label{label, x + 3, i32(first_base + 1), kHistoryBlack});
        items.emplace_back(chart::Label{label, x + 3, i32(second_base + 1), kHistoryBlack});
    }
    items.emplace_back(chart::Label{game.text(3057), 447, i32(first_base + 1), kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3057), 447, i32(second_base + 1), kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3058), 171, i32(half - 99), kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3059), 181, i32(h - 139), kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3060) + std::to_string(sums[0]), 1, 21, kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3061) + std::to_string(sums[1]), 1, 41, kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3062) + std::to_string(sums[2]), 151, 21, kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3063) + std::to_string(sums[3]), 151, 41, kHistoryBlack});
    items.emplace_back(chart::Label{game.text(3064), 351, 21, kHistoryBlack});
    items.emplace_back(chart::FilledRect{342, 21, 5, 12, kHistoryFirst});
    items.emplace_back(chart::Label{game.text(3065), 351, 41, kHistoryBlack});
    items.emplace_back(chart::FilledRect{342, 41, 5, 12, kHistorySecond});
    return items;
}

bool history_chart_page(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Team* club = screen::active_club_record(context);
    const auto index = screen::control_index(d, kTableId);
    // All checks come before the first drawing call, so a false return leaves the view as it was.
    if (club == nullptr || !context.state.world || !index) return false;
    table_fill(view, d, context.game.text(kHistoryHeading), std::array<std::uint32_t, 1>{0});
    const auto& rect = d.controls[*index].rect;
    auto items = history_chart_items(::qz::statistics::manager_history_pairs(*context.state.world, *club),
                                     classic::whole(static_cast<double>(rect.bottom) - rect.top), context.game);
    show_chart(view, d, std::move(items));
    return true;
}

}  // namespace qz::screens::statistics
