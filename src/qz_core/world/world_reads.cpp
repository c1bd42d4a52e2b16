/*
 * Narrows wide signed numbers to the types the records use, after a range check where a nation or
 * club is looked up, and forwards to the countries table, the lookups or the Team and global
 * records, keeping no state of its own.
 */
#include "qz_core/world/world_reads.hpp"

#include <algorithm>

#include "qz_core/world/lookups.hpp"

namespace qz::world_reads {

std::int16_t first_team(const World& world, std::int64_t nation) {
    // -1 marks a nation outside the table, since 0 could be a real index.
    if (nation < 0 || nation >= kCountryCount) return -1;
    return world.countries.first_team(nation);
}

std::int16_t club_count(const World& world, std::int64_t nation) {
    if (nation < 0 || nation >= kCountryCount) return 0;
    return world.countries.club_count(static_cast<int>(nation));
}

const Team* team(const World& world, std::int64_t nation, std::int64_t club) {
    // Checked before the casts, which would wrap: nation 65537 would become 1 and find another
    // country's club.
    if (nation < 0 || nation > 0xFFFF || club < 0 || club > 0xFFFF) return nullptr;
    return lookups::country_team(world, static_cast<std::uint16_t>(nation), static_cast<std::uint16_t>(club));
}

Team* team(World& world, std::int64_t nation, std::int64_t club) {
    if (nation < 0 || nation > 0xFFFF || club < 0 || club > 0xFFFF) return nullptr;
    return lookups::country_team_mut(world, static_cast<std::uint16_t>(nation), static_cast<std::uint16_t>(club));
}

std::uint8_t team_u8(const Team& team, std::int64_t offset) { return team.get_at<records::U8>(offset, "team_u8"); }
std::uint16_t team_u16(const Team& team, std::int64_t offset) {
    return team.get_at<records::U16>(offset, "team_u16");
}
void set_team_u16(Team& team, std::int64_t offset, std::uint16_t value) {
    team.put_at<records::U16>(offset, value, "set_team_u16");
}

std::vector<std::uint16_t> squad_ids(const Team& team) { return team.squad(); }

std::optional<std::size_t> human_slot(const World& world, std::size_t n) { return lookups::human_slot(world, n); }

std::vector<std::pair<std::uint8_t, std::uint16_t>> human_clubs(const World& world) {
    const auto& g = world.globals;
    // The stored count is signed and bounds the reads below: -1 gives an empty list, 9 gives four
    // entries.
    const int count = std::clamp<int>(g.get_at<records::I16>(122, "human_clubs"), 0, 4);
    std::vector<std::pair<std::uint8_t, std::uint16_t>> out;
    for (int i = 0; i < count; ++i) {
        // Entries lie 8 bytes apart; for i = 3 the nation is at 114 and the club at 116..117,
        // still below the count at 122.
        out.emplace_back(g.get_at<records::U8>(90 + 8 * i, "human_clubs"),
                         g.get_at<records::U16>(92 + 8 * i, "human_clubs"));
    }
    return out;
}

std::uint8_t option_byte(const World& world, std::size_t i) { return world.globals.options().at(i); }

}  // namespace qz::world_reads
