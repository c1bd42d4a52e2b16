// The transfer and share market: the rule tables read from the classic executable.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/rules/tickets.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct MarketRules {
    // 0x878C68, 16 words taken in pairs, ending before the first pair whose second word is 0.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    std::vector<std::uint32_t> grade_limits;  // 0x8768C8, 4 (single-precision bits)
    std::vector<std::uint32_t> grades;        // 0x878C50, 5
};

struct MarketTables {
    std::vector<std::uint8_t> months;   // 0x89E220, 13
    std::vector<std::uint16_t> words;   // 0x89E230, 5
    TicketTables tickets;               // tickets::load_tables
    // 0x890188, 483 words = 69 rows of 7; the first word of each row.
    std::vector<std::uint32_t> column_values;
};

namespace market {

Result<MarketRules> load_rules(const ExeImage& exe);
Result<MarketTables> load_tables(const ExeImage& exe);
// The 384 bytes at 0x8AC91F, as they are (the human clubs' season settlement reads them).
Result<std::vector<std::uint8_t>> load_byte_table(const ExeImage& exe);

// The grade of x: the value paired with the first threshold that is at least x, the value after
// the last threshold when x exceeds them all (NaN among them), 0 when the grade list has no value
// at that place.
std::uint32_t grade_for_value(std::span<const float> thresholds, std::span<const std::uint32_t> values, float x);

}  // namespace market
}  // namespace qz
