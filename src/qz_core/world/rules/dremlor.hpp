// The player search: the search tables read from the classic executable.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct SearchTables {
    // (key, list): key 14 -> 0x885C7C, key 16 -> 0x885C84; 8 bytes each, cut at the first 255.
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> option_lists;
    std::vector<std::uint8_t> default_list;  // 0x885C8C, 8 bytes cut at the first 255
    std::vector<std::uint16_t> texts;        // 0x885C5C, low halves of 8 u32
    // 64 words each at 0x885FB0, 0x885E10, 0x885EE8, 0x885D28, 0x885F20, 0x885D80: up to 32
    // pairs, ending before the first pair whose first word is 0.
    std::array<std::vector<std::pair<std::uint32_t, std::uint32_t>>, 6> pair_lists;
};

namespace dremlor {

Result<SearchTables> load_search_tables(const ExeImage& exe);

}  // namespace dremlor
}  // namespace qz
