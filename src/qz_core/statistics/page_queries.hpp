// Small reads of the manager-list, league-ten and history-chart pages: the two fields of a
// manager-list entry, the ten entries of a league's "0xb0affc[slot]" block and the 200 match-day
// values of a human club's history. `Team::latest_home_attendance` is defined beside them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kLeagueTenAddress = 0xb0affc;

// Bytes 0..31 of a manager-list entry up to the first NUL (all 32 without one), Windows-1252.
// The entries are fixed records, so a shorter one is a fault of the caller and ends the program.
std::string name_until_nul(std::span<const std::uint8_t> entry);
// The f32 at 52 of a manager-list entry; an entry under 56 bytes ends the program.
float entry_f32_at_52(std::span<const std::uint8_t> entry);

struct LeagueTenEntry {
    std::int16_t value_0 = 0;  // shown by no page
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::int16_t rating = 0;  // tenths
    std::uint8_t country = 0;
    std::uint8_t unused = 0;
    std::int16_t club = 0;
    std::int16_t count = 0;
    friend bool operator==(const LeagueTenEntry&, const LeagueTenEntry&) = default;
};

// The ten 14-byte entries of the league's block, each field read only when it lies wholly inside
// the block (0 otherwise); ten zero entries without a slot or a block.
std::array<LeagueTenEntry, 10> slot_ten_entries(const World& world, std::int16_t country, std::uint8_t level);

// The 200 u16 match-day values at 2292..2691 of the club's Extra record (two series of 100); zeros
// for a club without one.
std::array<std::uint16_t, 200> manager_history_pairs(const World& world, const Team& team);

}  // namespace qz::statistics
