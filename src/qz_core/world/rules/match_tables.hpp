// Tables of the match code that the statistics read: record groups, a byte table and a short
// word table from the classic executable.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct StatisticsRecord {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;

    friend bool operator==(const StatisticsRecord&, const StatisticsRecord&) = default;
};

struct StatisticsTables {
    // 0x87A818, 7680 bytes: 8 groups of at most 80 records of 12 bytes, each group ending
    // before its first record whose b is 0.
    std::array<std::vector<StatisticsRecord>, 8> groups;
    std::vector<std::uint8_t> bytes;   // 0x876D86, 182
    std::vector<std::uint16_t> words;  // 0x8A3820, 11
};

Result<StatisticsTables> load_rule_tables(const ExeImage& exe);

}  // namespace qz
