// Small queries of the statistics screen for single cells and pages: the strength sum of a club's
// line-up, the attendance record of a league and the status flags of a club (the form trend and
// the statistics level are members of `Player` and `Team`; a league's slot is `slot_of`).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The place strengths of the filled starting places added in 16 bits (wrapping), read signed and
// divided by 10. A place's kind comes from its point on the pitch; a player without line-up
// values counts with the default values; a place whose squad slot has no entry counts nothing.
std::int16_t lineup_strength_sum(const LineupRules& rules, const ClubOverview& overview);

struct AttendanceEntry {
    std::uint32_t total = 0;    // spectators
    std::uint16_t matches = 0;  // home matches counted
    std::int16_t percent = 0;   // average use of the ground
    friend bool operator==(const AttendanceEntry&, const AttendanceEntry&) = default;
};

// The 24 entries of a statistics slot's attendance record; none without the attendance block.
// A field that does not lie wholly inside the block reads as 0.
std::optional<std::array<AttendanceEntry, 24>> attendance_row(const World& world, std::uint8_t slot);

// The status flags of a club: its Team word at 240, or for a further club of a country with
// named further clubs the byte its country slot's club block keeps; 0 otherwise.
std::uint16_t club_flags(const World& world, std::uint16_t country, std::uint16_t club);

}  // namespace qz::statistics
