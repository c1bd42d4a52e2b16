// The club values of a country in the statistics block, and the group records of the international tournament of national teams in block "0x1ba07c0":
// teams, results, fixtures and the group table computed from the results. The savegame holds
// them; no step of the simulation writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::tournament {

inline constexpr std::size_t kGroupRecordSize = 218;
inline constexpr std::size_t kGroupMaxTeams = 6;
// The fixture bytes hold rounds 0..9 of three matches each.
inline constexpr std::size_t kGroupRounds = 10;
inline constexpr std::uint8_t kNotPlayed = 255;

// The bytes of group record n, from its start to the end of the block (fields past the end read
// as 0); none when the block is missing or ends before the record.
std::optional<std::span<const std::uint8_t>> group_record(const World& world, std::size_t n);

// The number of teams as stored (negative, or a record too short to hold it, is 0).
std::size_t group_team_count(std::span<const std::uint8_t> record);

// The nation of a place; 0 past the record.
std::uint16_t group_team_at(std::span<const std::uint8_t> record, std::size_t place);

// The result of place `home` at home against place `away`: (home goals, away goals), the first
// kNotPlayed for a match not played.
std::pair<std::uint8_t, std::uint8_t> group_result(std::span<const std::uint8_t> record, std::size_t home,
                                                   std::size_t away);

// Match m (0..2) of round r: (home place, away place), present when the round is one the record
// holds and both places are below the used team count.
std::optional<std::pair<std::size_t, std::size_t>> group_pairing(std::span<const std::uint8_t> record,
                                                                 std::size_t round, std::size_t match);

struct GroupTableRow {
    std::uint16_t nation = 0;
    std::int16_t played = 0;
    std::int16_t points = 0;
    std::int16_t goals_for = 0;
    std::int16_t goals_against = 0;
    friend bool operator==(const GroupTableRow&, const GroupTableRow&) = default;
};

// One row per used place (at most six) with the played results of the group's fixtures: more
// points first, then the larger goal difference, more goals, more matches; ties keep place order.
std::vector<GroupTableRow> group_table_rows(std::span<const std::uint8_t> record);

}  // namespace qz::tournament

namespace qz::statistics {

// One club of a country's value page: its club number and the two values the statistics block
// keeps for it (A, then B: the seasons in the top league).
struct CountryTeamValue {
    std::uint16_t club = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    friend bool operator==(const CountryTeamValue&, const CountryTeamValue&) = default;
};

// The clubs of the country with a value A, A largest first, then B smallest, then by club number
// (A and B compared as signed 16-bit values); empty when the statistics block is too short.
std::vector<CountryTeamValue> country_team_values(const World& world, std::uint16_t country);

// One record of a country's named top list: a name, two values and the club it stands with.
struct SlotListEntry {
    std::string name;
    std::uint16_t value_1 = 0;
    std::int16_t value_2 = 0;
    std::uint8_t club_country = 0;
    std::int16_t club = 0;
    friend bool operator==(const SlotListEntry&, const SlotListEntry&) = default;
};

// The used records (a name that is not empty) of the first 20 of the country's named top list,
// in stored order; empty when its block is missing.
std::vector<SlotListEntry> slot_block_of(const World& world, std::uint16_t country);

}  // namespace qz::statistics
