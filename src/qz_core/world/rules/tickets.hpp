// The ticket tables of the classic executable: price levels, the cup rounds and the country kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct TicketTables {
    std::vector<std::uint32_t> price_level_words;   // 0x8A7B30, 4 (single-precision bits)
    std::vector<std::uint8_t> cup_rounds;           // 0x8A5E10, 1024: 8 cup sizes x 8 rounds x 16
    std::vector<std::uint16_t> country_kind_flags;  // 0x8A611C, 128
};

namespace tickets {

Result<TicketTables> load_tables(const ExeImage& exe);

}  // namespace tickets
}  // namespace qz
