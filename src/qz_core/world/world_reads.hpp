// The few lookups over the world's records that the game cycle needs, read at the records'
// stored offsets: a club's Team record through the countries' first-team table, its squad, the
// n-th human's manager slot and the human managers' clubs kept in the global record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::world_reads {

// Club `club` of nation `nation` (the world's country-team lookup); none also for numbers that
// are no u16.
const Team* team(const World& world, std::int64_t nation, std::int64_t club);
Team* team(World& world, std::int64_t nation, std::int64_t club);

std::int16_t first_team(const World& world, std::int64_t nation);
// The nation's club count (negative read as stored).
std::int16_t club_count(const World& world, std::int64_t nation);

// The squad's player ids, at most min(count, 50).
std::vector<std::uint16_t> squad_ids(const Team& team);

std::uint8_t team_u8(const Team& team, std::int64_t offset);
std::uint16_t team_u16(const Team& team, std::int64_t offset);
void set_team_u16(Team& team, std::int64_t offset, std::uint16_t value);

// The manager slot (0..3) of the n-th human taking part: the n-th positive human-slot value.
std::optional<std::size_t> human_slot(const World& world, std::size_t n);

// The human managers' clubs as (nation, club number), from the global record's entries.
std::vector<std::pair<std::uint8_t, std::uint16_t>> human_clubs(const World& world);

// Byte `i` of the 32-byte options block.
std::uint8_t option_byte(const World& world, std::size_t i);

}  // namespace qz::world_reads
