// The lists of a human club's Extra record that the pages of the own club show: a list of
// bytes, a list of 7-byte and a list of 3-byte entries (each counted, at most 50), and the
// 50 places of the person list with six values each.
//
// The record is found through the club's Team byte 149 (1-based; 0 = a computer club). A club
// without a record, or with an index past the world's records, gives empty lists. A count is
// clamped to 0..50, so a damaged record never reads past its list.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The club's Extra record; none for a computer club or an index past the world's records.
const Extra* club_extra_record(const World& world, const Team& club);

// One entry of the 3-byte list: a byte and the u16 after it; `bytes` keeps them as stored.
struct ExtraTriple {
    std::array<std::uint8_t, 3> bytes{};
    std::uint8_t first() const { return bytes[0]; }
    std::uint16_t second() const { return static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8)); }
    friend bool operator==(const ExtraTriple&, const ExtraTriple&) = default;
};

using ExtraSeven = std::array<std::uint8_t, 7>;

std::vector<std::uint8_t> manager_entries_first(const World& world, const Team& club);
std::vector<ExtraSeven> manager_entries_rows(const World& world, const Team& club);
std::vector<ExtraTriple> manager_entries_triples(const World& world, const Team& club);

// One used place of the person list: the two name indexes and the six values.
struct PersonSixValuesRow {
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::array<std::int16_t, 6> values{};
    friend bool operator==(const PersonSixValuesRow&, const PersonSixValuesRow&) = default;
};

// `keyed` counts the places whose key is not 0 (a negative key counts); `rows` holds the places
// with a key above 0, in stored order.
struct PersonSixValuesList {
    std::uint64_t keyed = 0;
    std::vector<PersonSixValuesRow> rows;
};
PersonSixValuesList manager_list_6652(const World& world, const Team& club);

}  // namespace qz::statistics
