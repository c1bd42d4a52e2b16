// The record fields the match days read and write, at their stored offsets, in one table: the
// league and cup code name a field here and nowhere else.
#pragma once

#include <cstdint>

#include "qz_core/world/records.hpp"

namespace qz::matches::fields {

using records::Field;
using records::I32;
using records::U8;
using records::U16;
using records::U32;

// Player (820 bytes).
inline constexpr Field<U16> kFirstName{414, "first_name"};
inline constexpr Field<U16> kSurname{416, "surname"};
inline constexpr Field<U8> kStrength{508, "strength"};
inline constexpr Field<U8> kPositionClass{509, "position_class"};
inline constexpr Field<U8> kInjury{520, "injury"};
// Low six bits: league matches still to sit out; the top two bits belong to something else.
inline constexpr Field<U8> kLeagueBan{521, "league_ban"};
inline constexpr Field<U8> kUnavailable{522, "unavailable"};
inline constexpr Field<U8> kLeagueYellow{524, "league_yellow"};
inline constexpr Field<U8> kLeagueRed{525, "league_red"};
inline constexpr Field<U8> kLeagueYellowRed{526, "league_yellow_red"};
inline constexpr Field<U8> kCupYellow{529, "cup_yellow"};
inline constexpr Field<U8> kCupRed{530, "cup_red"};
inline constexpr Field<U8> kCupYellowRed{531, "cup_yellow_red"};
// 1 kept out by yellow cards, 0x40 after a yellow-red card, 0x80 after a red card, 0 free: the
// player misses his club's next national cup match.
inline constexpr Field<U8> kCupMark{532, "cup_mark"};
inline constexpr Field<U8> kRedCardState{533, "red_card_state"};
inline constexpr Field<U8> kLeagueGoals{540, "league_goals"};
inline constexpr Field<U8> kCupGoals{541, "cup_goals"};
inline constexpr Field<U8> kCupGoalsToo{543, "cup_goals_543"};  // raised with 541
inline constexpr Field<U8> kLatestGoals{553, "latest_goals"};
inline constexpr Field<U8> kHomeGoals{562, "home_goals"};
inline constexpr Field<U8> kLeagueMatches{563, "league_matches"};
inline constexpr Field<U8> kSubstituteMatches{564, "substitute_matches"};
inline constexpr Field<U8> kCupMatches{575, "cup_matches"};
inline constexpr Field<U8> kAbsenceBits{587, "absence_bits"};
inline constexpr Field<U8> kLatestMark{595, "latest_mark"};
inline constexpr std::int64_t kMatchdayGoals = 715;  // 46 bytes, goals x 16
inline constexpr std::int64_t kMatchdayMarks = 761;  // 46 bytes
inline constexpr Field<U8> kMatchesInARow{814, "matches_in_a_row"};

inline constexpr std::uint8_t kBanBits = 0x3F;
inline constexpr std::uint8_t kAbsentBit = 0x10;  // of kAbsenceBits

// Team (2416 bytes).
inline constexpr Field<U8> kHumanNumber{149, "human_number"};
inline constexpr Field<U8> kWins{180, "wins"};
inline constexpr Field<U8> kDraws{181, "draws"};
inline constexpr Field<U8> kLosses{182, "losses"};
inline constexpr Field<U8> kGoalsFor{202, "goals_for"};
inline constexpr Field<U8> kGoalsAgainst{203, "goals_against"};
inline constexpr Field<U8> kTablePlace{274, "table_place"};
inline constexpr Field<U8> kHomeMatches{576, "home_matches"};
inline constexpr Field<U8> kAwayMatches{577, "away_matches"};
inline constexpr std::int64_t kHomeSpectators = 580;  // 23 i32
inline constexpr Field<I32> kBaseAttendance{888, "base_attendance"};
inline constexpr Field<I32> kMinimumAttendance{892, "minimum_attendance"};
inline constexpr Field<I32> kLeagueGate{1160, "league_gate"};
inline constexpr Field<I32> kCupGate{1164, "cup_gate"};
inline constexpr std::size_t kRecentMatches = 23;

// Manager (8504 bytes).
inline constexpr Field<I32> kShareMoney{412, "share_money"};
inline constexpr Field<float> kGateShare{416, "gate_share"};
inline constexpr Field<float> kCupGateShare{420, "cup_gate_share"};

// Extra (10528 bytes): 23 i32 each.
inline constexpr std::int64_t kAwaySpectators = 888;
inline constexpr std::int64_t kAwayFans = 980;
inline constexpr std::int64_t kHomeGate = 1072;

// Reads and writes of one field of a record, named by the table above.
template <class R, class K> records::Value<K> get(const R& rec, Field<K> f) { return rec.get(f, f.name); }
template <class R, class K> void set(R& rec, Field<K> f, const records::Value<K>& v) { rec.put(f, v, f.name); }

// A counting byte: one more, stopping at 255.
template <class R> void count_up(R& rec, Field<U8> f, std::uint32_t by = 1) {
    const std::uint32_t v = std::uint32_t{get(rec, f)} + by;
    set(rec, f, static_cast<std::uint8_t>(v > 255 ? 255 : v));
}

}  // namespace qz::matches::fields
