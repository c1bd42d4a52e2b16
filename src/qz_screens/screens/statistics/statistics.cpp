#include "qz_screens/screens/statistics/statistics.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"

namespace qz::screens::statistics {

void patch_dialog_18(rch::DialogMap&) { not_built("statistics::patch_dialog_18"); }

std::vector<widget::TableRow> stadium_rows(std::vector<ClubEntry> entries, const World& world, const Game& game,
                                           std::optional<ClubKey> highlight) {
    std::vector<widget::TableRow> rows;
    rows.reserve(entries.size());
    for (const ClubEntry& entry : entries) {
        const StadiumSummary* stadium = lookups::club_stadium(world, entry.country, entry.club);
        const std::string club = game.club_name(static_cast<std::uint8_t>(entry.country),
                                                static_cast<std::int16_t>(entry.club), &world);
        widget::TableRow row;
        row.text = fmt::format("{}\t{}\t{}\t{}", stadium ? stadium->name : std::string(),
                               stadium ? stadium->second_name : std::string(), entry.value, club);
        const bool highlighted = highlight && highlight->country == entry.country && highlight->club == entry.club;
        row.text_colour = highlighted ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> collect_season_labels(std::int32_t season_year) {
    // Two-digit years of the seasons' first and second calendar years; a negative remainder
    // (years before 0) is brought into 0..99.
    const auto two_digits = [](std::int64_t year) { return static_cast<int>(((year % 100) + 100) % 100); };
    std::vector<std::string> labels;
    labels.reserve(6);
    for (std::int64_t k = 5; k >= 0; --k) {
        const std::int64_t year = static_cast<std::int64_t>(season_year) - k;
        labels.push_back(fmt::format("{:02}/{:02}", two_digits(year), two_digits(year + 1)));
    }
    return labels;
}

std::vector<std::string> collect_country_names(const BaseData& base, std::optional<std::uint16_t> first,
                                               const std::array<std::int16_t, 4>& further, std::int32_t count) {
    std::vector<std::string> names;
    if (first) names.emplace_back(base.nation_name(*first));
    const std::size_t n = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), further.size());
    for (std::size_t i = 0; i < n; ++i) names.emplace_back(base.nation_name(static_cast<std::uint16_t>(further[i])));
    return names;
}

}  // namespace qz::screens::statistics
