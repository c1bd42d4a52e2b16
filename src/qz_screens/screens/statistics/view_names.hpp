// The short lists the statistics dialog builds before a page: the names of its categories, the
// names of a topic's views (one per selector position), the series of the byte charts of the
// own club, and the small collectors the pages share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"

namespace qz::screens::statistics {

// One line of a chart: its values (already in pixels), legend text and colour.
struct ChartSeries {
    std::vector<std::int32_t> values;
    std::string name;
    Rgb colour{};
    friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

// The combo texts of the categories (0..7); a category past 7 cannot occur and ends the program.
std::vector<std::string> category_names(const Game& game, std::span<const std::size_t> categories);

// The positions first..last-1 whose list has an element, ascending.
std::vector<std::size_t> collect_indices(std::span<const std::vector<std::size_t>> lists, std::size_t first,
                                         std::size_t last);

// The stage texts 2118 + k for k from max(lower, 0) to min(upper, 6); none for an empty range.
std::vector<std::string> view_names_2118(const Game& game, std::int64_t lower, std::int64_t upper);
// Texts 3522 + k for k in first..last-1.
std::vector<std::string> view_names_3522(const Game& game, std::uint16_t first, std::uint16_t last);
// The texts of the ids, in order.
std::vector<std::string> texts_of_ids(const Game& game, std::span<const std::uint16_t> ids);
// The fixed view names of a selector (two or four ids): the texts of the ids.
std::vector<std::string> fixed_view_names(const Game& game, std::span<const std::uint16_t> ids);

// The names of the listed clubs in order, leaving out `leave_out`; the list ends at the first club
// without a name.
std::vector<std::string> collect_club_names(const Game& game, const World& world,
                                            std::span<const std::pair<std::uint8_t, std::uint16_t>> clubs,
                                            std::optional<std::pair<std::uint8_t, std::uint16_t>> leave_out);
// The names of the leagues of the view entries; an empty name where the save has no such block.
std::vector<std::string> collect_league_names(const World& world, std::span<const LeagueKey> leagues);

// The present entries in order, up to (not including) the first that `is_end` marks.
template <class T, class End>
std::vector<T> collect_columns_a(std::span<const std::optional<T>> entries, End is_end) {
    std::vector<T> out;
    for (const std::optional<T>& entry : entries) {
        if (!entry) continue;
        if (is_end(*entry)) break;
        out.push_back(*entry);
    }
    return out;
}

// A byte of the chart lists in pixels: 1.5 per unit, truncated (255 gives 382).
std::int32_t chart_byte_pixels(std::uint8_t value);

// The six series of the 7-byte list, k in first..last-1 (k at most 5): byte k of every entry
// times 1.5, the sixth leaving out the first entry; names 2528..2532, 3294.
std::vector<ChartSeries> manager_chart_series(const Game& game, std::span<const qz::statistics::ExtraSeven> entries,
                                              std::size_t first, std::size_t last);

// One series of the 3-byte list: the byte it reads, its colour and its legend text.
struct TripleSeries {
    std::size_t column = 0;
    Rgb colour{};
    std::uint16_t text = 0;
};
inline constexpr std::array<TripleSeries, 3> kTripleSeries = {
    {{2, {255, 0, 0}, 2534}, {1, {0, 0, 255}, 2535}, {0, {0, 255, 0}, 2536}}};
std::vector<ChartSeries> manager_chart_series_b(const Game& game,
                                                std::span<const qz::statistics::ExtraTriple> entries,
                                                std::span<const TripleSeries> table = kTripleSeries);

}  // namespace qz::screens::statistics
