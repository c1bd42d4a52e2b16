// Player development and season honours: twice a season every squad player of the simulated
// countries may gain or lose strength (at half-week 56 and at the season end), and the honours
// lists of the statistics store take the half-season leaders, the champions and the top scorers.
//
// The development thresholds are read by classic address from a 416-byte image of the classic
// program's data from 0x876D00: the two tables and the bytes around them. Short leagues compute
// negative rows and read the bytes before the tables, so every byte of the image is behaviour.
// The first 104 bytes are the classic executable's own, read at start with the base data; the rest
// are fixed here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/development.hpp"
#include "qz_core/world/world.hpp"

namespace qz::development {

// Goal thresholds: rows of 13 (first, second) byte pairs, one pair per strength 0..12.
inline constexpr std::uint32_t kGoalThresholds = 0x876D86;
inline constexpr std::int64_t kGoalRowSize = 26;
// Appearance thresholds: rows of 12 bytes.
inline constexpr std::uint32_t kAppearanceThresholds = 0x876D00 + 0x140;
inline constexpr std::int64_t kAppearanceRowSize = 12;

// Offsets of the honours lists in the statistics store "0xb0b6b8" (k: the country slot).
inline constexpr std::uint32_t kChampionsList = 51960;         // + 240 k
inline constexpr std::uint32_t kHalfSeasonLeadersList = 53160;  // + 240 k
inline constexpr std::uint32_t kTitleCounters = 65960;         // + 216 k
inline constexpr std::uint32_t kTopScorersList = 57560;        // + 600 k
inline constexpr std::uint32_t kBestSeasonScorers = 49860;     // + 100 k
// One 128-byte entry per team: the title count and the last five title years.
inline constexpr std::uint32_t kTitleYearsAddress = 0xa6d348;

// The executable's bytes at 0x876D00..0x876D67.
using Head = std::span<const std::uint8_t, kHeadSize>;

// The image: the executable's bytes at 0x876D00..0x876D67 followed by the fixed tables.
struct Image {
    std::array<std::uint8_t, kImageSize> bytes{};

    explicit Image(Head head);

    // The byte at a classic address; 0 outside the image.
    std::uint8_t at(std::int64_t address) const {
        const std::int64_t i = address - kImageAddress;
        return i >= 0 && i < static_cast<std::int64_t>(kImageSize) ? bytes[static_cast<std::size_t>(i)] : 0;
    }
};

// On days 1.. of the season below 229,376 whose weekday is 0 or 4: stores the half-week in
// Globals 74 and runs what that half-week holds (development at 56, champions and top scorers at
// 92, half-season leaders from 47 to 56).
void half_week_step(World& world, std::uint64_t day, GameRng& rng, Head head);

// Develops every squad player of every club of the simulated countries. The mid-season run
// leaves out the appearance, goal, missing-appearance and breakthrough rules.
void develop_players(World& world, bool mid_season, GameRng& rng, Head head);

// Records the half-season leader of each simulated country whose calendar kind ends its first
// half on this half-week.
void record_half_season_leaders(World& world, std::uint16_t half_week);

// Writes the leader of the country's top league at the end of the honours list at
// `list_offset` + 240 k; gives the leader's team slot (its club number) after a write.
std::optional<std::uint16_t> record_league_leader(World& world, std::uint16_t country, std::uint32_t list_offset);

// The champions of the simulated countries into their lists, title counters, title years,
// players, clubs and coaches.
void record_champions(World& world);

// The season's top scorers of each simulated country's league into the top scorers list and
// the best season scorers list.
void record_top_scorers(World& world);

}  // namespace qz::development
