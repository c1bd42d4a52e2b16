// The tables of the tactics dialog; a club's tactics choices are in matches/tactics_settings.hpp.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/rules_read.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct TacticsRules {
    StepScale amount_scale;                        // 0x88ABB0, 20 words
    std::vector<std::uint16_t> code_to_position;   // 0x88AC2C, 7
    std::vector<std::uint16_t> position_to_code;   // 0x88AC3C, 5 (low byte is the code)
    std::vector<std::uint16_t> texts_3737;         // 0x88AC08, 7 text ids
    std::vector<std::uint16_t> texts_3738;         // 0x88AC20, 5 text ids
    std::vector<std::uint16_t> texts_3739;         // 0x88AC48, 5 text ids
    std::vector<std::uint16_t> texts_3756;         // 0x88AC18, 4 text ids

    static Result<TacticsRules> load(const ExeImage& exe);
};

}  // namespace qz
