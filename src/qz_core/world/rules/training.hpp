// Training: the fixed training data read from the classic executable.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// One of the seven training program records: its items (the low bytes of the first and third of
// three u16 at 0x88B818 + 80·a + 8·k) and its pair of words at 0x88B6BC + 8·a.
struct TrainingGroup {
    std::vector<std::array<std::uint8_t, 2>> items;
    std::array<std::uint32_t, 2> pair{};
};

struct TrainingRules {
    std::vector<TrainingGroup> groups;  // 7; item counts at 0x88B6A0
    std::vector<std::uint16_t> list_a;  // 0x8A88D8, low halves of 40 u32
    std::vector<std::uint16_t> list_b;  // 0x8A8978, low halves of 40 u32
    std::vector<std::uint16_t> list_c;  // 0x88B354, low halves of 7 u32
    std::uint32_t single = 0;           // 0x88B370
    std::vector<std::uint16_t> list_d;  // 0x88B420, low halves of 7 u32
    std::vector<std::uint8_t> bytes_a;  // 0x88B2B8, 155
    std::vector<std::uint16_t> six_values;  // 0x88B53C, low halves of 6 u32
    // 0x8AAD90, 918 bytes: the 18 default training programs of 51 bytes, in the program block
    // layout.
    std::vector<std::uint8_t> default_program_bytes;
    std::vector<std::uint8_t> program_choice;  // 0x8AB1F0, 98: 7 rows of 14 thresholds
    std::vector<std::uint8_t> bytes_b;         // 0x89DEC8, 120

    static Result<TrainingRules> load(const ExeImage& exe);
};

}  // namespace qz
