// The rule tables of the job offers and the contract talks with an offering club.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/world/rules_read.hpp"

namespace qz {

struct JobRules {
    // Four term tables, each four (base, step, bound) rows indexed by club class 0..3:
    // 0x8ABB10, 0x8ABB28, 0x8ABB40, 0x8ABB58.
    std::array<std::vector<U16Triple>, 4> term_tables;
    std::vector<std::uint16_t> rank_top_league;     // 0x8AC9F8, elements 0..11
    std::vector<std::uint16_t> rank_other_leagues;  // 0x8AC9F8, elements 12..23
    std::vector<std::uint8_t> role_up;              // 0x8AC9E0, 12
    std::vector<std::uint8_t> role_down;            // 0x8AC9EC, 12
};

}  // namespace qz
