// The tables that discipline and rewards are measured by (the fines and bonuses themselves are in
// matches/discipline_measures.hpp).
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/rules_read.hpp"

namespace qz {

struct DisciplineRules {
    std::vector<std::uint16_t> fine_thresholds;   // 0x8817F0, 15: three rows of five (signed)
    StepScale bonus_scale;                        // 0x887C68, 20 words: the bonus dialog's spin
    StepScale fine_scale;                         // 0x8817A0, 20 words: the fine dialog's spin
    std::vector<std::uint32_t> flag_group_masks;  // 0x8AC7C0, 32: mask i for bit i of the flags
};

}  // namespace qz
