#include "qz_core/season.hpp"

#include <cstdint>

namespace qz::season {
namespace {

// The classic program adds the low byte of a draw as a signed char.
std::int32_t low_byte_signed(std::uint32_t draw) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(draw));
}

std::int32_t adjustment(const BasePlayer& p) {
    if ((p.value_14 & 64) != 0 || (p.value_13 & 8) != 0) return -1000;
    if ((p.value_13 & 4) != 0 || (p.value_14 & 2) != 0 || (p.value_14 & 512) != 0) return 1000;
    return 0;
}

}  // namespace

std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager) {
    std::vector<LineupPlayer> out;
    out.reserve(players.size());
    for (const BasePlayer& p : players) {
        const std::uint32_t a = rng.below(1600);
        const std::uint32_t b = rng.below(2100);
        const std::int32_t d = adjustment(p);
        std::int32_t second = 6000 + d + low_byte_signed(b);
        std::int32_t first = 0;
        if (fresh_manager) {
            first = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
            if (second <= 5199) second = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
        } else {
            first = 3500 + d + low_byte_signed(a);
        }
        LineupPlayer entry;
        entry.first_value = first;
        entry.partial_values = {second, 0, 0};
        entry.condition = 100;
        entry.skill = 10;
        out.push_back(entry);
    }
    return out;
}

}  // namespace qz::season
