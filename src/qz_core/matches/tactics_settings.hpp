// The tactics settings of a club as the tactics dialog edits them, and how they are written back
// into the club's Team and Extra records.
#pragma once

#include <array>
#include <cstdint>

#include "qz_core/world/rules/tactics.hpp"

namespace qz {

struct Team;
struct Extra;

// The tactics values of a club other than its four chosen players (which the club overview keeps
// as designations). The overview holds them as 12 bytes, little-endian: the amount, the choice
// word, the option word, then choice A, the option code, choice C and the level.
struct TacticsSettings {
    std::uint32_t amount = 0;       // money on the tactics scale; Extra u32 at 884
    std::uint16_t choice_word = 0;  // Team u16 at 176: bits 0-1 a choice 0..3, bit 2 yes/no
    std::uint16_t option_word = 0;  // Team u16 at 178: three 3-bit options
    std::uint8_t choice_a = 0;      // Team byte 172
    std::uint8_t option_code = 0;   // Team byte 173: index into the option text ids
    std::uint8_t choice_c = 0;      // Team byte 174
    std::uint8_t level = 0;         // Team byte 166, shown divided by 10

    static TacticsSettings from_bytes(const std::array<std::uint8_t, 12>& bytes);
    std::array<std::uint8_t, 12> to_bytes() const;

    // Stores the value, held to 0..maximum (6, 6 and 4), in the three bits of option 0, 1 or 2,
    // keeping the other bits. An index above 2 is a fault of the caller and ends the program.
    void set_option(std::size_t index, std::int32_t value);
    // The option text id of the option code; 0 past the table.
    std::uint16_t option_text_id(const TacticsRules& rules) const;
    // Takes the five values of the tactics dialog's choice buttons (in the order 3737, 3738, 3739,
    // 3756, 3757) and gives the new choice word.
    std::uint16_t set_from_view(const TacticsRules& rules, const std::array<std::uint64_t, 5>& view);
    // Writes the Team fields (choice A, option code, choice C, choice word, option word, level,
    // in this order) and gives the level.
    std::uint8_t store_into_team(Team& team) const;
    // Writes the amount at Extra 884 and the four chosen players' ids (lowest 16 bits first) at
    // 874, 876, 878 and 880.
    void store_word(Extra& extra, std::uint64_t player_ids) const;

    friend bool operator==(const TacticsSettings&, const TacticsSettings&) = default;
};

}  // namespace qz
