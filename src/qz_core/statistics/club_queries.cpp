/*
 * Answers single questions of the statistics screen by reading the world without changing it. The
 * three queries are independent of each other and can be called in any order. Missing blocks or
 * clubs lead to an empty result or 0, not to an error.
 */
#include "qz_core/statistics/club_queries.hpp"

#include <algorithm>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lineup_strength.hpp"

namespace qz::statistics {

namespace rd = block_read;

std::int16_t lineup_strength_sum(const LineupRules& rules, const ClubOverview& overview) {
    std::uint16_t sum = 0;
    for (const auto& [slot, point] : overview.lineup.starting_places()) {
        if (!slot || *slot >= overview.squad.size()) continue;
        const std::uint8_t kind = lineup::zone_value_at(rules, point.x, point.y);
        const LineupPlayer& values = lineup::values_at(overview.squad_values, *slot);
        const std::int32_t v = lineup::place_strength(rules, overview.squad[*slot], values, kind);
        sum = static_cast<std::uint16_t>(sum + static_cast<std::uint32_t>(v));
    }
    // The cast comes before the division, so a sum of 40,000 reads as -25,536 and returns -2553.
    return static_cast<std::int16_t>(static_cast<std::int16_t>(sum) / 10);
}

std::optional<std::array<AttendanceEntry, 24>> attendance_row(const World& world, std::uint8_t slot) {
    static const std::string name = single_block_name(kAttendanceAddress);
    const auto* block = world.block(name);
    if (block == nullptr) return std::nullopt;
    const std::span<const std::uint8_t> b(*block);
    // A record is 192 bytes: 24 u32 totals, then 24 u16 counts from 96 and 24 i16 percents from
    // 144. For slot 2 and entry 3, the count lies at 384 + 96 + 6 = 486.
    const std::uint64_t base = 192 * std::uint64_t{slot};
    std::array<AttendanceEntry, 24> out{};
    for (std::uint64_t j = 0; j < out.size(); ++j) {
        out[j].total = rd::u32(b, base + 4 * j);
        out[j].matches = rd::u16(b, base + 96 + 2 * j);
        out[j].percent = rd::i16(b, base + 144 + 2 * j);
    }
    return out;
}

std::uint16_t club_flags(const World& world, std::uint16_t country, std::uint16_t club) {
    if ((club & 0x8000) != 0) return 0;
    if (const Team* t = club_team(world, country, club)) return t->get_at<records::U16>(240, "club_flags");
    if (country >= kCountryCount) return 0;
    const int n = world.countries.club_count(country);
    if (club < n || world.countries.kind(country) != 1) return 0;
    // Further clubs are numbered on from the country's own, so club n is entry 0.
    const std::uint64_t i = club - static_cast<std::uint64_t>(std::max(n, 0));
    const auto flags = region(world, group_block_name(kAdditionalClubsAddress, country_slot(world, country)),
                              592 + 264 * i, 1);
    return flags.empty() ? std::uint16_t{0} : flags[0];
}

}  // namespace qz::statistics
