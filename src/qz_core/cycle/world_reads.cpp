/*
 * Finds clubs in the flat team list by nation and club number, and reads or writes team and global
 * fields by byte offset. first_team and club_count check the nation, team_index adds the club to
 * the nation's first team, and both forms of team go through it. A failed lookup gives -1, 0,
 * nullopt or nullptr, so callers test the result before they use it.
 */
#include "qz_core/cycle/world_reads.hpp"

#include <algorithm>

namespace qz::world_reads {

std::int16_t first_team(const World& world, std::int64_t nation) {
    if (nation < 0 || nation >= kCountryCount) return -1;
    return world.countries.get(Countries::first_teams, "first_team")[static_cast<std::size_t>(nation)];
}

std::int16_t club_count(const World& world, std::int64_t nation) {
    if (nation < 0 || nation >= kCountryCount) return 0;
    return world.countries.club_count(static_cast<int>(nation));
}

std::optional<std::size_t> team_index(const World& world, std::int64_t nation, std::int64_t club) {
    const std::int16_t first = first_team(world, nation);
    if (first < 0 || club < 0) return std::nullopt;
    // A first team of 36 and club 4 give index 40. Only the end of the whole list is checked here,
    // so the caller keeps the club below club_count.
    const std::int64_t index = first + club;
    if (index >= static_cast<std::int64_t>(world.teams.size())) return std::nullopt;
    return static_cast<std::size_t>(index);
}

const Team* team(const World& world, std::int64_t nation, std::int64_t club) {
    const auto i = team_index(world, nation, club);
    return i ? &world.teams[*i] : nullptr;
}

Team* team(World& world, std::int64_t nation, std::int64_t club) {
    const auto i = team_index(world, nation, club);
    return i ? &world.teams[*i] : nullptr;
}

std::uint8_t team_u8(const Team& team, std::int64_t offset) { return team.get_at<records::U8>(offset, "team_u8"); }
std::uint16_t team_u16(const Team& team, std::int64_t offset) {
    return team.get_at<records::U16>(offset, "team_u16");
}
void set_team_u16(Team& team, std::int64_t offset, std::uint16_t value) {
    team.put_at<records::U16>(offset, value, "set_team_u16");
}

std::vector<std::uint16_t> squad_ids(const Team& team) {
    constexpr std::int64_t kCount = 242;
    constexpr std::int64_t kIds = 466;
    // The cap of 50 ids bounds the read to bytes 466..565 whatever count the record holds.
    const std::size_t n = std::min<std::size_t>(team_u16(team, kCount), 50);
    std::vector<std::uint16_t> ids(n);
    for (std::size_t k = 0; k < n; ++k) ids[k] = team_u16(team, kIds + 2 * static_cast<std::int64_t>(k));
    return ids;
}

// Counts only slots with a positive value: for slots 0, 5, 0, 7 the n of 1 gives slot 3.
std::optional<std::size_t> human_slot(const World& world, std::size_t n) {
    const auto slots = world.globals.human_slots();
    std::size_t seen = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s] <= 0) continue;
        if (seen == n) return s;
        ++seen;
    }
    return std::nullopt;
}

std::vector<std::pair<std::uint8_t, std::uint16_t>> human_clubs(const World& world) {
    const auto& g = world.globals;
    // The count is signed, so a negative one gives an empty list.
    const int count = std::clamp<int>(g.get_at<records::I16>(122, "human_clubs"), 0, 4);
    std::vector<std::pair<std::uint8_t, std::uint16_t>> out;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(g.get_at<records::U8>(90 + 8 * i, "human_clubs"),
                         g.get_at<records::U16>(92 + 8 * i, "human_clubs"));
    }
    return out;
}

std::uint8_t option_byte(const World& world, std::size_t i) { return world.globals.options().at(i); }

}  // namespace qz::world_reads
