// The betting odds of a season, written once at its start into the season odds block, where the
// betting screens read them: top scorers and coaches of each simulated country inside the season
// start, then every club's line-up strength, the title odds of each top division, two
// national-team competitions, two European competitions and each country's cup.
//
// Odds are whole numbers in tenths (35 = 3.5). Each section of the block keeps a count one below
// the entries written (but for the top scorers); the betting screens read them that way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace season_odds {

inline constexpr std::uint32_t kOddsBlockAddress = 0x1c65e88;
inline constexpr std::uint32_t kTitleBlockAddress = 0xb1f860;
inline constexpr std::uint32_t kEuropeBlockAddress = 0x8e7c88;
inline constexpr std::uint32_t kNationalSquadAddress = 0xa9d660;

// Section offsets of the odds block.
inline constexpr std::size_t kScorerSection = 604;     // at 604 s
inline constexpr std::size_t kCoachBase = 3020;        // + 402 s
inline constexpr std::size_t kCoachSection = 402;
inline constexpr std::size_t kCupBase = 5030;          // + 258 s
inline constexpr std::size_t kCupSection = 258;
inline constexpr std::size_t kEuropeBase = 6320;       // + 242 c
inline constexpr std::size_t kEuropeSection = 242;
inline constexpr std::size_t kNationalBase = 6804;     // + 466 c
inline constexpr std::size_t kNationalSection = 466;
// The title odds of slot s in the league history block.
inline constexpr std::size_t kTitleBase = 8032;        // + 144 s
inline constexpr std::size_t kTitleArea = 144;
inline constexpr int kTitleRows = 24;
// Slots that the layout has room for.
inline constexpr int kOddsSlots = 5;

// Top-scorer and coach odds of all simulated countries; called inside the season start.
void season_start(World& world, GameRng& rng);

// Line-up strengths (Team i16 at 160), title, national, European and cup odds; called once per
// season start, after the season start and the computer clubs' line-ups.
void update(World& world, const BaseData& base, GameRng& rng);

// The title odds of rank k among a top division's values ranked highest first (at least one).
std::uint16_t title_odds(std::span<const std::int32_t> ranked, std::size_t k);

// A national team's odds from its value; draws below 5 where the rule needs one.
std::int32_t national_odds(std::int32_t value, GameRng& rng);

namespace collect {

struct OddsRow {
    std::uint16_t club = 0;
    std::uint16_t odds = 0;
    friend bool operator==(const OddsRow&, const OddsRow&) = default;
};

// The stored title odds of a slot: the 24 rows of its area, as far as the block reaches; empty
// without the block or for a slot past the layout.
std::vector<OddsRow> season_odds_rows(const World& world, int slot);

// The nations whose byte in the flag table is not 0, in ascending order.
std::vector<std::uint16_t> marked_nations(std::span<const std::uint8_t> flags);

}  // namespace collect

}  // namespace season_odds
}  // namespace qz
