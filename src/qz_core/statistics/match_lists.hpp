// Recorded matches of the statistics store: the last twenty cup matches of a simulated country
// (appended by the match day) and the two lists of matches between clubs of any countries, each
// entry with its season and a nation. Both give the newest entry first and write nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct CountryMatchRow {
    std::uint16_t season = 0;
    std::uint16_t first_club = 0;
    std::uint16_t second_club = 0;
    std::uint8_t first_country = 0;
    std::uint8_t second_country = 0;
    bool result = false;  // flag bit 5; the goals are kept either way
    std::uint8_t first_goals = 0;
    std::uint8_t second_goals = 0;
    bool second_pair = false;  // flag bit 4
    std::uint8_t second_pair_first = 0;
    std::uint8_t second_pair_second = 0;
    bool mark_1 = false;  // flag bit 6
    bool mark_2 = false;  // flag bit 7
    friend bool operator==(const CountryMatchRow&, const CountryMatchRow&) = default;
};

struct ClubMatchRow {
    std::uint16_t value_18 = 0;  // carried, not shown
    std::uint16_t value_20 = 0;
    std::uint16_t season = 0;
    std::uint16_t nation = 0;  // index into the base data's nation names
    std::uint16_t first_club = 0;
    std::uint16_t second_club = 0;
    std::uint8_t first_country = 0;
    std::uint8_t second_country = 0;
    bool result = false;
    std::uint8_t first_goals = 0;
    std::uint8_t second_goals = 0;
    bool second_pair = false;
    std::uint8_t second_pair_first = 0;
    std::uint8_t second_pair_second = 0;
    bool mark_1 = false;
    bool mark_2 = false;
    std::uint16_t value_22 = 0;
    friend bool operator==(const ClubMatchRow&, const ClubMatchRow&) = default;
};

// The country's 20 entries at 54360: as many of the newest as the list has used entries (byte 2
// not 0), newest first. The list fills from its end, so the count decides, not the entries.
std::vector<CountryMatchRow> country_list_54360(const World& world, std::uint16_t country);

// The list at 77720 (`second`) or at 78202: its first count entries (negative 0, at most 20),
// newest first.
std::vector<ClubMatchRow> last_three_seasons(const World& world, bool second);

}  // namespace qz::statistics
