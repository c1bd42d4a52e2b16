/*
 * Packs a player's doping state into one byte and answers questions about it with bit masks,
 * without touching the other bits unasked. The price and candidate rules are plain integer
 * arithmetic on their arguments and the player's record.
 */
#include "qz_core/season/doping.hpp"

#include <algorithm>
#include <string_view>

namespace qz::doping {
namespace {
constexpr std::int64_t kDopingByte = 589;
std::uint8_t doping_byte(const Player& p) { return p.get_at<records::U8>(kDopingByte, "doping"); }
void set_doping_byte(Player& p, std::uint8_t v) { p.put_at<records::U8>(kDopingByte, v, "doping"); }
}  // namespace

void toggle_doped(Player& p) { set_doping_byte(p, static_cast<std::uint8_t>(doping_byte(p) ^ 0x40)); }

void set_doping(Player& p, std::uint8_t kind, std::uint32_t draw, std::uint32_t limit) {
    const std::uint8_t old = doping_byte(p);
    const std::uint8_t code = kind <= 1 ? static_cast<std::uint8_t>(kind + 1) : 3;
    const std::uint8_t activity = draw < limit ? 2 : 130;
    // 130 is bit 7 plus activity 2. Kind 1 with draw 3, limit 10 and an old byte of 0x40 gives 2 |
    // 8 | 0x40 = 0x4A.
    set_doping_byte(p, static_cast<std::uint8_t>(activity | (code << 2) | (old & 0x70)));
    if (kind == 1) {
        // The sum wraps at 16 bits before it is clamped: 32000 + 1000 reads as -32536 and is
        // stored as 0.
        const auto raised =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(p.get_at<records::U16>(430, "set_doping") + 1000));
        p.put_at<records::I16>(430, static_cast<std::int16_t>(std::clamp<int>(raised, 0, 10000)), "set_doping");
    }
}

bool has_doping_kind(const Player& p) { return (doping_byte(p) & 3) != 0; }

bool is_doped(const Player& p) { return (doping_byte(p) & 0x40) != 0; }

std::int64_t cost(std::int64_t amount, std::uint32_t level) {
    std::int64_t base = 2;
    if (amount > 1'000'000) {
        // 1,120,000 holds two full steps, so the base is 4, and level 3 makes it 32.
        const std::int64_t twice = 2 * ((amount - 1'000'000) / 50'000);
        base = twice < 40 ? twice : 40;
    }
    return level >= 32 ? 0 : base << level;
}

bool detection_chance(const World& world, std::uint8_t kind, std::uint16_t day, std::int32_t limit) {
    if (kind == 0) return false;
    if (kind != 1) return true;
    return limit > world.luck.value_for(day);
}

std::uint8_t is_candidate(const Player& p, std::uint16_t index, std::uint32_t b, std::uint8_t year) {
    const auto e = p.effective_abilities();
    const std::int64_t s = std::int64_t{e[0]} + e[1] + e[2] - 200;
    // In plain sums, the first three abilities need at least 270 and all seven at least 670.
    if (s < 70 || s + e[3] + e[4] + e[5] + e[6] - 300 < 170) return 0;
    if (index >= 17001 || (p.flags_591() & 0x80) != 0 || p.category() > 6) return 0;
    const std::uint8_t contract_low = p.get_at<records::U8>(316, "is_candidate");
    // The difference is taken in 8 bits and read as signed, so a low byte of 1 against year 255
    // counts as 2.
    if (b > 30 || static_cast<std::int8_t>(static_cast<std::uint8_t>(contract_low - year)) < 2) return 1;
    return (p.get_at<records::U8>(427, "is_candidate") & 1) != 0 ? 1 : 2;
}

}  // namespace qz::doping
