// The career record of a human manager ("0xa53e38[n]", one per human) and the reads of the
// manager career page over it: the last match (competition, clubs, result, a second score, its
// events and notes), the career figures in two columns, money figures, a rating and a rank.
// Nothing in the game writes the record; it is loaded and saved with the other save blocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kManagerRecordAddress = 0xa53e38;
inline constexpr std::size_t kManagerRecordSize = 1556;

// A copy of the record's bytes; never shorter than kManagerRecordSize.
struct ManagerStats {
    std::vector<std::uint8_t> bytes;
};

struct ManagerEvent {
    std::uint16_t player = 0;  // 0: an empty entry the page skips
    std::uint16_t score = 0;   // score A in the low byte, score B in the high byte
    std::uint8_t ordinal = 0;
    std::uint8_t kind = 0;
    friend bool operator==(const ManagerEvent&, const ManagerEvent&) = default;
};

struct ManagerNote {
    std::uint8_t kind = 0;
    std::uint8_t number = 0;
    std::uint16_t person_p = 0;  // a player, or for kind 5 a human manager 1..4
    std::uint16_t person_q = 0;
    friend bool operator==(const ManagerNote&, const ManagerNote&) = default;
};

struct ClubRefs {
    std::uint16_t country_a = 0, club_a = 0, country_b = 0, club_b = 0;
    friend bool operator==(const ClubRefs&, const ClubRefs&) = default;
};

struct SecondScore {
    bool present = false;
    std::uint8_t first = 0;   // byte 9
    std::uint8_t second = 0;  // byte 8
    friend bool operator==(const SecondScore&, const SecondScore&) = default;
};

// The record of the club's human manager (Team byte 149 = 1..4); none for a computer club, a
// save without the block, a block under 1556 bytes or one whose byte 0 is 0.
std::optional<ManagerStats> manager_stats_of_team(const World& world, const Team& team);

// Reads of the record. Every read lies inside its 1556 bytes; a shorter record is a caller's
// fault and ends the program.
ClubRefs manager_club_refs(const ManagerStats& stats);
SecondScore manager_flag_12(const ManagerStats& stats);
std::pair<std::int16_t, std::int16_t> manager_word_14(const ManagerStats& stats);
std::int32_t manager_word_32(const ManagerStats& stats);
std::pair<std::uint16_t, std::uint16_t> manager_club_ref_40(const ManagerStats& stats);
std::int32_t manager_word_52(const ManagerStats& stats);
std::int32_t manager_money_60(const ManagerStats& stats);
// The four career pairs, first column then second: 312/812, 304/804, 310/810 and the bytes 149/649.
std::array<std::int32_t, 8> manager_career_values(const ManagerStats& stats);
using ValuePair = std::pair<std::int32_t, std::int32_t>;
// For each offset x: the i32 at x and the i32 at x + 500.
std::array<ValuePair, 3> value_pairs(const std::array<std::uint32_t, 3>& offsets, const ManagerStats& stats);
// The money pairs at 328, 324 and 320.
std::array<ValuePair, 3> manager_three_values(const ManagerStats& stats);
std::uint16_t manager_entry_1102(const ManagerStats& stats);
// The first min(count, 30) events (a negative count gives none), empty ones included.
std::vector<ManagerEvent> manager_list_30(const ManagerStats& stats);
// The first min(count, 10) notes (a negative count gives none).
std::vector<ManagerNote> manager_list_10(const ManagerStats& stats);
std::uint16_t manager_rank_text(const ManagerStats& stats);
std::uint16_t manager_rating_index(const ManagerStats& stats);
std::uint16_t manager_word_1548(const ManagerStats& stats);
std::uint16_t manager_player_1552(const ManagerStats& stats);
std::uint8_t manager_text_choice(const ManagerStats& stats);
std::uint8_t manager_percentage(const ManagerStats& stats);

}  // namespace qz::statistics
