// Past seasons of the simulated leagues: the league history block "0xb1f860" keeps the last ten
// finished seasons of every league (history rows 0..5 the levels of the main country, 6 + j the
// league of the j-th further country; season 9 the last finished one), and block "0xb0b6b8" a few
// counters per club. These reads answer which league a club played in, how two clubs fared
// against each other, and what a club's past results were.
//
// Reads are tolerant: a missing block, a short entry or a cell outside its entry gives the
// neutral value named, never a fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"

namespace qz::history {

inline constexpr std::uint32_t kLeagueHistoryAddress = 0xb1f860;
inline constexpr std::uint32_t kClubCountersAddress = 0xb0b6b8;

// The first level (below min(the main country's levels, 6)) whose entry of season k lists the
// club.
std::optional<int> history_level_of_club(const World& w, std::uint8_t club, int k);
// 6 + j for the j-th of the further simulated countries.
std::optional<int> extra_country_row(const World& w, std::int16_t country);

// A's wins, draws and losses at home against B, over the kept seasons and the running one.
league_blocks::Record home_record_against(const World& w, const CalendarTemplate& calendar,
                                          const Team& a, const Team& b);

struct Comparison {
    bool found = false;
    std::uint8_t a_goals = 0;
    std::uint8_t b_goals = 0;
    friend bool operator==(const Comparison&, const Comparison&) = default;
};
// A's home match against B `seasons_back` seasons ago (0 = last season); `second` reads the
// second cycle's column.
Comparison compare_clubs(const World& w, const Team& a, const Team& b, int seasons_back,
                         bool second);

// Per kept season and opponent: home played, own goals, opponent's goals, the opponent's club
// number, away played, own goals, opponent's goals.
using ClubStatisticsEntry = std::array<std::uint8_t, 7>;
std::vector<ClubStatisticsEntry> club_statistics(const World& w, const Team& team);

// The club's three counters and the sum of its three further counters in "0xb0b6b8".
std::array<std::int32_t, 4> club_history_counts(const World& w, const Team& team);

// For k = 0..23 the i16 at +2 of the slot's k-th four-byte entry and its k-th i16 at +96.
std::array<std::pair<std::int16_t, std::int16_t>, 24> history_odds_rows(
    std::span<const std::uint8_t> history_block, std::uint64_t slot);

}  // namespace qz::history
