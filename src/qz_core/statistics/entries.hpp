// Small queries of the statistics that many parts of the game share: whether a club played a
// league match at home or away, the human managers' season lists, and which topics of the
// statistics screen apply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::size_t kManagerSeasonSize = 184;
using ManagerSeason = std::array<std::uint8_t, kManagerSeasonSize>;

// Whether, among the match days played, a played fixture of the league has the club's league
// team index (Team byte 271) as its home side (`home`) or as its away side; false without a team
// or league block, or with a block under 72 bytes.
bool has_played_as(const Team* team, const LeagueBlock* league, bool home);

// The entries of list 0 (or list 1 with `second`) of the club's human manager's season lists;
// empty for a computer club, a missing or short block or a negative count; at most 18, and only
// entries that lie wholly inside the block.
std::vector<ManagerSeason> manager_seasons(const World& world, const Team& team, bool second);

// What the statistics screen knows when it asks which topics apply: the players of the list it
// shows, the club of the human whose turn it is and that human's Manager record (both optional).
struct TopicContext {
    const World& world;
    std::span<const std::uint16_t> players;
    const Team* club = nullptr;
    const Manager* human = nullptr;
};

// Whether the condition of a topic holds (its kind: bits 0..10 of the entry's word at 6).
bool topic_condition(const TopicContext& context, std::uint16_t kind);

// Whether a 12-byte topic entry applies: the value (the club's Team byte 2105, 2 without a club)
// reaches the entry's minimum (i16 at 4), its condition holds, enough further countries are
// simulated (bits 12..14 of the word at 6) and a club is given when bit 15 asks for one.
bool topic_applies(const TopicContext& context, std::int16_t value, std::span<const std::uint8_t, 12> entry);

}  // namespace qz::statistics
