// The statistics store: the save blocks that keep the running game's statistics, the two
// numberings that index them (the statistics slot of a league, the country slot of a simulated
// country) and the tolerant access every update and query goes through.
//
// Statistics never fail: a block that is missing or too short for a region makes an update write
// nothing and a query give an empty result. Blocks are changed in place and never resized.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The main statistics block: top scorers, player lists, season team lists, all-time tables and
// the per-country lists.
inline constexpr std::uint32_t kStatisticsAddress = 0xb0b6b8;
inline constexpr std::size_t kStatisticsSize = 82340;
// League histories: ten seasons of every statistics slot.
inline constexpr std::uint32_t kHistoryAddress = 0xb1f860;
inline constexpr std::uint32_t kAttendanceAddress = 0x1c1e4c8;
inline constexpr std::uint32_t kFiveYearAddress = 0xaf9660;
inline constexpr std::uint32_t kTwentyYearAddress = 0xafc130;
inline constexpr std::uint32_t kBestSquadAddress = 0xb07ff0;
inline constexpr std::uint32_t kSeasonDayAddress = 0xa75968;
inline constexpr std::uint32_t kAdditionalClubsAddress = 0x19f7fd0;
inline constexpr std::uint32_t kManagerSeasonsAddress = 0x1c26dd8;

inline constexpr int kStatisticsSlots = 10;
inline constexpr int kMainCountrySlots = 6;
inline constexpr int kClubsPerCountry = 108;

// The statistics slot of a league: the main country's levels 0..5 are slots 0..5, the league of
// the i-th further country (any level) is slot 6 + i; none for everything else.
std::optional<std::uint8_t> slot_of(const World& world, std::int16_t country, std::uint8_t level);

// The entries (four u16 each) of the per-slot block base + "[slot]": read up to the first entry
// whose first u16 is 0, at most 24, and only entries that lie wholly inside the block.
std::vector<std::array<std::uint16_t, 4>> slot_block(const World& world, std::int16_t country,
                                                     std::uint8_t level, std::uint32_t base);

// The country slot of a country (0 = the main country, 1..4 the further ones); 0 for a number
// outside the country tables.
std::uint8_t country_slot(const World& world, int country);

// The club's Team record: the country's first team plus the club number; none for a negative
// first team or past the Team records.
const Team* club_team(const World& world, int country, std::int64_t club);
Team* club_team(World& world, int country, std::int64_t club);

// The block's bytes from `offset` for `length` bytes, or an empty span when the block is missing
// or does not hold all of them. Every write of the store goes through these.
std::span<std::uint8_t> region(World& world, const std::string& name, std::uint64_t offset,
                               std::uint64_t length);
std::span<const std::uint8_t> region(const World& world, const std::string& name,
                                     std::uint64_t offset, std::uint64_t length);

// The whole block, empty when it is missing.
std::span<std::uint8_t> whole_block(World& world, const std::string& name);
std::span<const std::uint8_t> whole_block(const World& world, const std::string& name);

}  // namespace qz::statistics
