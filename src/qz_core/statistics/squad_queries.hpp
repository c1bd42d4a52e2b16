// The squad and club queries behind the own club's pages of the statistics screen: plain lists
// built from one club's records, read from the world only.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The first min(count, 50) squad ids in name order: names compare by their Windows-1252 bytes
// (a player without a name has the empty name and comes first). The order is the one an
// exchange sort leaves, so players of equal names need not keep their squad order.
std::vector<std::uint16_t> squad_player_rows(const World& world, const Team& club);

// One squad player's counted marks over the club's league matches: sums of the marks and the
// number of marks counted at home and away.
struct MarksRow {
    std::uint16_t player = 0;
    std::uint16_t home_sum = 0;
    std::uint16_t home_count = 0;
    std::uint16_t away_sum = 0;
    std::uint16_t away_count = 0;
    std::uint16_t total = 0;
    friend bool operator==(const MarksRow&, const MarksRow&) = default;
};

// One row per squad place (the first min(count, 50)), in squad order. The club's league matches
// are walked in day order and the n-th match reads the player's n-th mark byte: its mark
// (bits 2..5) counts only when the byte's top two bits are not both clear. An id of 0 or past the
// player slots has no marks; so has every player of a league the calendar does not place.
std::vector<MarksRow> player_rows_of_club(const World& world, const BaseData& base, const Team& club);

// The Extra record of the manager who runs the club: the managers and the Extra records are
// walked together (as far as the shorter list goes) and the first manager of the club's country
// and number gives his. None when no manager runs it.
const Extra* manager_extra_record(const World& world, const Team& club);

// One played league match day of the club: the opponent's club number, both sides' chances (0
// without the club's Extra record) and the result in home : away order.
struct MatchdayRow {
    int match_day = 0;  // from 1
    std::int16_t opponent = 0;
    std::uint8_t own_chances = 0;
    std::uint8_t opponent_chances = 0;
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    bool home = false;
    friend bool operator==(const MatchdayRow&, const MatchdayRow&) = default;
};

// The club's league match days with a result, in day order; a day without a fixture or without
// a result is left out (the numbers then have a gap). Empty without the club's league block;
// days past the 92 of the longest season are not looked at.
std::vector<MatchdayRow> team_round_rows(const World& world, const Team& club);

// One achievement kept in the club's Extra record: a single value (kind 0) or a pair of values
// against an opponent (kind 1).
struct AchievementRow {
    std::uint16_t kind = 0;
    std::uint16_t text = 0;
    std::int32_t value = 0;       // kind 0
    std::uint16_t opponent = 0;   // kind 1: the opponent's club number
    std::uint16_t a = 0;          // kind 1
    std::uint16_t b = 0;          // kind 1
    friend bool operator==(const AchievementRow&, const AchievementRow&) = default;
};

// The achievements worth showing: each single value that reaches its threshold and does not
// repeat a value it would only restate, then the pairs that were played. Empty for a computer
// club.
std::vector<AchievementRow> club_detail_rows(const World& world, const Team& club);

}  // namespace qz::statistics
