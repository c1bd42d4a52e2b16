/*
 * Converts tactics settings between a twelve-byte form, the fields of TacticsSettings and the
 * game's records. Edits come in through set_option, which changes one packed option, or
 * set_from_view, which maps screen values through the rules' tables. Storing is split:
 * store_into_team writes everything but the amount, which store_word puts into the Extra record,
 * so a full save needs both.
 */
#include "qz_core/matches/tactics_settings.hpp"

#include <algorithm>

#include "qz_core/world/extra.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/fatal.hpp"

namespace qz {
namespace {

constexpr std::string_view kTacticsAccessor = "tactics";

struct OptionField {
    unsigned shift;
    std::int32_t maximum;
};
// Three neighbouring 3-bit fields; each maximum is below 8, so a clamped value cannot spill into
// the next.
constexpr OptionField kOptions[3] = {{0, 6}, {3, 6}, {6, 4}};

std::uint16_t le16(const std::array<std::uint8_t, 12>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

// Values are taken as they are, without range checks; the offsets must mirror to_bytes for a round
// trip to hold.
TacticsSettings TacticsSettings::from_bytes(const std::array<std::uint8_t, 12>& b) {
    TacticsSettings s;
    s.amount = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    s.choice_word = le16(b, 4);
    s.option_word = le16(b, 6);
    s.choice_a = b[8];
    s.option_code = b[9];
    s.choice_c = b[10];
    s.level = b[11];
    return s;
}

std::array<std::uint8_t, 12> TacticsSettings::to_bytes() const {
    return {static_cast<std::uint8_t>(amount),      static_cast<std::uint8_t>(amount >> 8),
            static_cast<std::uint8_t>(amount >> 16), static_cast<std::uint8_t>(amount >> 24),
            static_cast<std::uint8_t>(choice_word), static_cast<std::uint8_t>(choice_word >> 8),
            static_cast<std::uint8_t>(option_word), static_cast<std::uint8_t>(option_word >> 8),
            choice_a,                              option_code,
            choice_c,                              level};
}

void TacticsSettings::set_option(std::size_t index, std::int32_t value) {
    if (index >= 3) fatal("tactics option index past the three options");
    const OptionField f = kOptions[index];
    const auto v = static_cast<std::uint16_t>(std::clamp(value, 0, f.maximum));
    const auto mask = static_cast<std::uint16_t>(7u << f.shift);
    // Clears only this option's bits: setting option 1 to 9 in 0x01FF clamps to 6 and gives
    // 0x01F7.
    option_word = static_cast<std::uint16_t>((option_word & ~mask) | v << f.shift);
}

// A code past the table gives 0.
std::uint16_t TacticsSettings::option_text_id(const TacticsRules& rules) const {
    return option_code < rules.code_to_position.size() ? rules.code_to_position[option_code] : 0;
}

std::uint16_t TacticsSettings::set_from_view(const TacticsRules& rules, const std::array<std::uint64_t, 5>& view) {
    choice_a = static_cast<std::uint8_t>(view[0]);
    choice_c = static_cast<std::uint8_t>(view[1]);
    // A position outside the table leaves the previous option_code in place.
    if (view[2] < rules.position_to_code.size()) {
        option_code = static_cast<std::uint8_t>(rules.position_to_code[view[2]]);
    }
    // Bits 0 and 1 take view[3], bit 2 tells whether view[4] is nonzero, and the higher bits
    // survive: 0xF8 with 2 and 1 becomes 0xFE.
    choice_word = static_cast<std::uint16_t>((choice_word & ~7u) | (view[3] & 3u) | (view[4] != 0 ? 4u : 0u));
    return choice_word;
}

std::uint8_t TacticsSettings::store_into_team(Team& team) const {
    team.put_at<records::U8>(172, choice_a, kTacticsAccessor);
    team.put_at<records::U8>(173, option_code, kTacticsAccessor);
    team.put_at<records::U8>(174, choice_c, kTacticsAccessor);
    team.put_at<records::U16>(176, choice_word, kTacticsAccessor);
    team.put_at<records::U16>(178, option_word, kTacticsAccessor);
    // The level sits apart from the other fields, ahead of them in the record.
    team.put_at<records::U8>(166, level, kTacticsAccessor);
    return level;
}

void TacticsSettings::store_word(Extra& extra, std::uint64_t player_ids) const {
    // The amount is written before the next call, which therefore runs on a record that already
    // holds it.
    extra.put_at<records::U32>(884, amount, kTacticsAccessor);
    extra.read_u16s_874(player_ids);
}

}  // namespace qz
