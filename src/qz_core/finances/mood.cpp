/*
 * Moves mood bytes and packed percentages by a signed step inside fixed limits, and refreshes the
 * stored overall value right after a mood byte changes.
 */
#include "qz_core/finances/mood.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"

namespace qz::mood {

namespace {
constexpr std::string_view kMoodAccessor = "mood";
constexpr int kComponents = 7;
}  // namespace

void adjust_component(Player& player, int component, int delta) {
    if (component < 0 || component >= kComponents) {
        fatal(fmt::format("mood component {} outside 0..6", component));
    }
    const std::int64_t at = Player::components.offset + component;
    const std::int64_t value = player.get_at<records::U8>(at, kMoodAccessor);
    // The sum is formed in 64 bits, so no delta overflows before the clamp: 118 + 5 is stored as
    // 120.
    player.put_at<records::U8>(at, static_cast<std::uint8_t>(std::clamp<std::int64_t>(value + delta, 0, 120)), kMoodAccessor);
    player.set_value_630(player.overall_strength());
}

std::uint32_t shift_triple(std::uint32_t triple, int delta) {
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t b = (triple >> (8 * i)) & 0xFF;
        // Clamping each byte before shifting keeps carries out of its neighbour.
        out |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(b + delta, 0, 100)) << (8 * i);
    }
    return out;
}

}  // namespace qz::mood
