// The pieces every competitive match is played with, without a match screen: the result drawn
// from the two clubs' stored strengths, extra time and the penalty shoot-out, the eleven who
// play, the scorers, the cards, the spectators and the stadium's limit.
//
// Every random number goes through `rng::below_or_n`: a bound below 2 gives the bound itself
// without drawing, which the scorer pick relies on (a side whose weights add up to 1 lets its
// last fielded player score). The order of the draws is the game's behaviour.
//
// Nothing here keeps state or fails: a club without a team plays with 340 in every part, has no
// squad and no spectators; a missing stadium block sets no limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz::matches {

// The strength a stored value of all zeros (or a club without a team) plays with, in every part.
inline constexpr std::int32_t kDefaultStrength = 340;

// The stored strength of a team (four i16), 340 in every part when all four are 0 or there is no
// team.
TeamStrength stored_strength(const Team* team);
TeamStrength team_strength(const World& world, std::uint16_t nation, std::uint16_t club);

// One side's goals and its goals at half-time.
struct SideGoals {
    std::uint8_t goals = 0;
    std::uint8_t half_time = 0;
    friend bool operator==(const SideGoals&, const SideGoals&) = default;
};

// The home side gets +50, the away side -50, an extra-time draw 0. Exactly one draw.
inline constexpr std::int32_t kHomeBonus = 50;
SideGoals goals(const TeamStrength& own, const TeamStrength& other, std::int32_t bonus, GameRng& rng);

// The packed league result: byte 0 home goals, 1 away goals, 2 and 3 the half-time goals.
struct MatchScore {
    std::uint32_t word = 0;
    std::uint8_t home() const { return static_cast<std::uint8_t>(word); }
    std::uint8_t away() const { return static_cast<std::uint8_t>(word >> 8); }
    std::uint8_t home_half() const { return static_cast<std::uint8_t>(word >> 16); }
    std::uint8_t away_half() const { return static_cast<std::uint8_t>(word >> 24); }
    static MatchScore of(SideGoals home, SideGoals away);
    friend bool operator==(const MatchScore&, const MatchScore&) = default;
};

// Two draws, the home side's first.
MatchScore draw_score(const TeamStrength& home, const TeamStrength& away, GameRng& rng);

// The goals each side adds in extra time: half of its draw, rounded up (the home side of this
// match draws first).
struct ExtraTime {
    std::uint8_t home = 0;
    std::uint8_t away = 0;
    friend bool operator==(const ExtraTime&, const ExtraTime&) = default;
};
ExtraTime extra_time(const TeamStrength& home, const TeamStrength& away, GameRng& rng);

// Whether the home side of this match goes through on penalties: one draw below the two
// strength sums (each at least 1) added.
bool shootout_home_through(const TeamStrength& home, const TeamStrength& away, GameRng& rng);

// Not injured, not suspended for the league, not otherwise kept out. Id 0 and ids past the
// players are never available.
bool is_available(const World& world, std::uint16_t id);

inline constexpr std::size_t kEleven = 11;

// The players who take the field, in line-up order.
struct Eleven {
    std::array<std::uint16_t, kEleven> ids{};
    std::size_t count = 0;
    std::span<const std::uint16_t> players() const { return {ids.data(), count}; }
};

// The available players of the squad by strength (byte 508), highest first and squad order
// among equals: the best goalkeeper, if any, then the best outfield players, eleven at most.
Eleven order_players(const World& world, std::span<const std::uint16_t> squad);

// Strength x the weight of the position class (goalkeepers 0, class 10 most).
std::uint32_t scorer_weight(const Player& player);
// One scorer among the fielded players (weights in line-up order, at least one).
std::size_t pick_scorer(std::span<const std::uint32_t> weights, GameRng& rng);

enum class CardKind : std::uint8_t { none = 0, yellow = 1, yellow_red = 2, red = 3 };
// One to three draws.
CardKind draw_card(GameRng& rng);

// The spectators of a home match: none, and no draw, for a base attendance below 1; never below
// the minimum attendance, never above a capacity above 0.
std::uint32_t attendance(const Team& home, std::uint32_t capacity, GameRng& rng);

// The u32 at 60 of the club's stadium block, 0 (no limit) when the block is missing or short.
std::uint32_t stadium_capacity(const World& world, std::uint16_t nation, std::uint16_t club);

}  // namespace qz::matches
