#include "qz_screens/screens/statistics/statistics.hpp"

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

}  // namespace qz::screens::statistics
