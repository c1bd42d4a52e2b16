// The cup blocks as the statistics screen reads them: the European cup with groups ("0x8e91e0"),
// the European cup played in rounds ("0x8e8940"), the single match of "0x8e7c88", and the national
// knockout cups ("0x1ba5390[k]" per country slot and "0x1ba7488"). Every cup block keeps its
// matches as 14-byte entries; an entry is read only when it lies wholly inside its block, and a
// missing block gives an empty result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kGroupCupAddress = 0x8e91e0;
inline constexpr std::uint32_t kRoundCupAddress = 0x8e8940;
inline constexpr std::uint32_t kSingleMatchAddress = 0x8e7c88;
inline constexpr std::uint32_t kNationalCupAddress = 0x1ba5390;
inline constexpr std::uint32_t kCupDrawAddress = 0x1ba7488;
inline constexpr std::size_t kCupMatchSize = 14;

struct Leg {
    std::uint8_t first = 0;   // goals of the first (home) club
    std::uint8_t second = 0;  // goals of the second club
    friend bool operator==(const Leg&, const Leg&) = default;
};

struct CupMatch {
    std::uint16_t first_club = 0;
    std::uint16_t second_club = 0;
    std::uint8_t first_country = 0;
    std::uint8_t second_country = 0;
    std::optional<Leg> first_leg;   // flag bit 5
    std::optional<Leg> second_leg;  // flag bit 4
    bool mark_1890 = false;         // flag bit 6
    bool mark_1889 = false;         // flag bit 7

    friend bool operator==(const CupMatch&, const CupMatch&) = default;
};

// One 14-byte match entry (a shorter span reads its missing bytes as 0).
CupMatch read_cup_match(std::span<const std::uint8_t> entry);

struct GroupTableRow {
    std::uint16_t club = 0;
    std::int16_t played = 0;
    std::int16_t points = 0;
    std::int16_t goals_for = 0;
    std::int16_t goals_against = 0;
    std::uint8_t country = 0;

    friend bool operator==(const GroupTableRow&, const GroupTableRow&) = default;
};

struct CupGroup {
    std::vector<CupMatch> matches;  // rounds 0..5, two a round
    std::array<GroupTableRow, 4> table{};
    std::uint8_t group = 0;  // within its stage, 0..7

    friend bool operator==(const CupGroup&, const CupGroup&) = default;
};

// The cup with groups: kind 0 the qualifying round, 4 the quarter-finals, 5 the semi-finals, 6 the
// final; other kinds give nothing.
std::vector<CupMatch> cup_rounds(const World& world, std::uint8_t kind);
// Kind 1: groups 0..3 of the eight-group stage, 2: its groups 4..7, 3: the four groups of the
// second stage; other kinds give nothing.
std::vector<CupGroup> cup_groups(const World& world, std::uint8_t kind);
// The ordered tables of every group of a stage (8 or 4 groups) from `count` match entries starting
// at `first`. Counters are 16-bit and wrap.
std::vector<std::array<GroupTableRow, 4>> group_tables(std::span<const std::uint8_t> block, std::uint8_t stage,
                                                       std::uint16_t first, std::uint16_t count, bool bonus_rule);
// The cup in rounds: the matches of round 0..7.
std::vector<CupMatch> tournament_round_matches(const World& world, std::uint8_t round);
// The single match at 1786 of "0x8e7c88".
std::optional<CupMatch> europe_match(const World& world);
// The number of stages of the cup with groups the screen offers (1..7), and of rounds of the cup
// in rounds (1..8).
std::uint8_t stage_count(const World& world);
std::uint8_t stage_of_year(const World& world);

struct CupRounds {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    friend bool operator==(const CupRounds&, const CupRounds&) = default;
};

// The first and last round of the national cup of country slot k, and of the drawn cup.
CupRounds national_cup_round_info(const World& world, std::uint8_t slot);
CupRounds cup_round_info(const World& world);
// The matches of one round (0..6) of those cups.
std::vector<CupMatch> cup_round_fixtures(const World& world, std::uint8_t slot, std::uint16_t round);
std::vector<CupMatch> cup_draw_fixtures(const World& world, std::uint16_t round);

}  // namespace qz::statistics
