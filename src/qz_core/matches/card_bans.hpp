// The card bans: whether a player's yellow-card count or red-card state keeps him out of a match.
// Each country's competitions have a rule slot in the Countries record (byte 351 + key) whose two
// u32 at 1940 + 8 x slot number the league rule and the cup rule; the numbers are read afresh
// for every test. The tests only read.
#pragma once

#include <cstdint>

#include "qz_core/world/world.hpp"

namespace qz::discipline {

// The competition key of the cups that count their yellow cards with the league's.
inline constexpr int kLeagueCountedCup = 16;

struct CardRules {
    std::uint32_t league = 0;
    std::uint32_t cup = 0;
    friend bool operator==(const CardRules&, const CardRules&) = default;
};

// The rule numbers of competition key k; a key outside the country tables has the default rules.
CardRules card_rules(const World& world, int k);

// Whether a yellow-card count c bans under a league rule (the club's league level matters for
// rule 4) or a cup rule. Unknown rule numbers ban at 4, 9, 14 ...
bool league_rule_bans(std::uint32_t rule, int league_level, std::uint8_t c);
bool cup_rule_bans(std::uint32_t rule, std::uint8_t c);

// The league rule of k on a count the caller gives (the match day asks with the card it is
// about to add counted).
bool league_count_bans(const World& world, int k, int league_level, std::uint8_t c);

// The league rule of k on the count at byte 524.
bool yellow_rule(const World& world, int k, int league_level, const Player& player);
// The cup rule of k on the count at 524 for key 16, at 529 for the others.
bool card_ban(const World& world, int k, const Player& player);
// Red-card state (byte 533) 2, or 4 and above and even.
bool red_card_state(const Player& player);
// The availability test for a coming match of kind t: 5..10 the red-card state is 2 or more;
// 2 and 11 the league rule; 3 and 4 the cup rule; other kinds never ban.
bool card_ban_for(const World& world, int k, int league_level, int match_kind, const Player& player);

}  // namespace qz::discipline
