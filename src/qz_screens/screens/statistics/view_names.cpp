/*
 * Builds the short lists of text and the chart series that the statistics pages show. The
 * functions keep no state between calls, so they can be used in any order. Texts are looked up
 * through Game and league names through the blocks of World, while both chart builders pass their
 * bytes through chart_byte_pixels. collect_indices, view_names_2118 and manager_chart_series cut a
 * range that reaches too far, whereas category_names ends the program on a category out of range.
 */
#include "qz_screens/screens/statistics/view_names.hpp"

#include <algorithm>

#include "qz_core/world/league_blocks.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/screens/statistics/topics.hpp"

namespace qz::screens::statistics {

// The byte is promoted to int, so value * 3 cannot overflow. Multiplying first keeps the half: 5
// gives 15 / 2 = 7, where 5 / 2 * 3 would give 6.
std::int32_t chart_byte_pixels(std::uint8_t value) { return value * 3 / 2; }

std::vector<std::string> category_names(const Game& game, std::span<const std::size_t> categories) {
    std::vector<std::string> names;
    names.reserve(categories.size());
    for (const std::size_t c : categories) {
        if (c >= kTopicCategories) qz::fatal("a statistics category");
        names.push_back(game.text(category_text_id(c)));
    }
    return names;
}

std::vector<std::size_t> collect_indices(std::span<const std::vector<std::size_t>> lists, std::size_t first,
                                         std::size_t last) {
    std::vector<std::size_t> out;
    for (std::size_t k = first; k < last && k < lists.size(); ++k) {
        // The position in the whole of `lists` is kept, not the offset from `first`: with sizes 4,
        // 0, 2 and a range of 1 to 3 the result is {2}.
        if (!lists[k].empty()) out.push_back(k);
    }
    return out;
}

std::vector<std::string> view_names_2118(const Game& game, std::int64_t lower, std::int64_t upper) {
    std::vector<std::string> names;
    // Both ends are included, so -2 to 9 yields the ids 2118 to 2124. The signed type lets a
    // negative `upper` end in an empty list.
    for (std::int64_t k = std::max<std::int64_t>(lower, 0); k <= std::min<std::int64_t>(upper, 6); ++k) {
        names.push_back(game.text(static_cast<std::uint16_t>(2118 + k)));
    }
    return names;
}

std::vector<std::string> view_names_3522(const Game& game, std::uint16_t first, std::uint16_t last) {
    std::vector<std::string> names;
    for (std::uint32_t k = first; k < last; ++k) names.push_back(game.text(static_cast<std::uint16_t>(3522 + k)));
    return names;
}

std::vector<std::string> texts_of_ids(const Game& game, std::span<const std::uint16_t> ids) {
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const std::uint16_t id : ids) texts.push_back(game.text(id));
    return texts;
}

std::vector<std::string> fixed_view_names(const Game& game, std::span<const std::uint16_t> ids) {
    return texts_of_ids(game, ids);
}

std::vector<std::string> collect_club_names(const Game& game, const World& world,
                                            std::span<const std::pair<std::uint8_t, std::uint16_t>> clubs,
                                            std::optional<std::pair<std::uint8_t, std::uint16_t>> leave_out) {
    std::vector<std::string> names;
    for (const auto& club : clubs) {
        std::string name = game.club_name(club.first, static_cast<std::int16_t>(club.second), &world);
        // This test comes before the leave_out test, so a nameless club ends the list even when it
        // is the one to leave out. A skipped club leaves no gap: later names move up against
        // `clubs`.
        if (name.empty()) break;
        if (leave_out && *leave_out == club) continue;
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> collect_league_names(const World& world, std::span<const LeagueKey> leagues) {
    std::vector<std::string> names;
    names.reserve(leagues.size());
    for (const LeagueKey& key : leagues) {
        const auto block = league_blocks::league_block(world, key.country, key.level);
        // A missing block still adds an entry, which keeps names[k] paired with leagues[k].
        names.push_back(block ? block->name() : std::string());
    }
    return names;
}

std::vector<ChartSeries> manager_chart_series(const Game& game, std::span<const qz::statistics::ExtraSeven> entries,
                                              std::size_t first, std::size_t last) {
    static constexpr std::array<std::uint16_t, 6> kNames = {2528, 2529, 2530, 2531, 2532, 3294};
    static constexpr std::array<Rgb, 6> kColours = {
        {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}, {128, 128, 128}, {255, 255, 0}}};
    std::vector<ChartSeries> out;
    for (std::size_t k = first; k < last && k < kNames.size(); ++k) {
        ChartSeries series;
        // The sixth series starts one entry later.
        const std::size_t skip = k == 5 && !entries.empty() ? 1 : 0;
        // `skip` is 1 only when an entry exists, so the subtraction cannot wrap. With 10 entries
        // the first five series hold 10 values each and the sixth holds 9, starting at entries[1].
        series.values.reserve(entries.size() - skip);
        for (std::size_t e = skip; e < entries.size(); ++e) series.values.push_back(chart_byte_pixels(entries[e][k]));
        series.name = game.text(kNames[k]);
        series.colour = kColours[k];
        out.push_back(std::move(series));
    }
    return out;
}

std::vector<ChartSeries> manager_chart_series_b(const Game& game,
                                                std::span<const qz::statistics::ExtraTriple> entries,
                                                std::span<const TripleSeries> table) {
    std::vector<ChartSeries> out;
    out.reserve(table.size());
    for (const TripleSeries& row : table) {
        ChartSeries series;
        series.values.reserve(entries.size());
        // A column past 2 reads the last of the three bytes instead of running off the entry.
        const std::size_t column = std::min<std::size_t>(row.column, 2);
        for (const auto& entry : entries) series.values.push_back(chart_byte_pixels(entry.bytes[column]));
        series.name = game.text(row.text);
        series.colour = row.colour;
        out.push_back(std::move(series));
    }
    return out;
}

}  // namespace qz::screens::statistics
