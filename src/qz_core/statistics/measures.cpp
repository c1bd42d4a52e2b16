/*
 * Turns raw bytes at fixed offsets of the player, team and country records into a distance to two
 * limits, a league's match days and its club count. The two league functions share one gate,
 * `leagues_kept`, which checks the country number before it indexes the country table, and they
 * give fixed values when it fails. Nothing is stored between calls.
 */
#include "qz_core/statistics/measures.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

constexpr std::string_view kMeasures = "statistics measures";

// Whether the country's leagues are kept at all. A country number past the country tables (a
// damaged Team record) counts as one whose leagues are not kept rather than reading another
// table's bytes.
bool leagues_kept(const World& world, int country) {
    return country >= 0 && country < kCountryCount && world.countries.get_at<records::U8>(country, kMeasures) != 0;
}

}  // namespace

std::optional<std::uint16_t> position_gap(std::span<const std::uint8_t> table, const Player& player,
                                          std::int32_t match_days) {
    const std::int32_t s = player.get_at<records::U8>(508, kMeasures);
    if (s > 11) return std::nullopt;
    // Integer division makes steps of four match days: 22 to 25 give row 0, 26 starts row 1, and
    // 46 or more stays in row 6; the clamp also lifts earlier days to row 0. For 30 match days and
    // s = 3, the row is 2 and `at` is 58.
    const std::int32_t row = std::clamp((match_days - 22) / 4, 0, 6);
    const auto at = static_cast<std::uint64_t>(26 * row + 2 * s);
    const std::int32_t first_limit = rd::u8(table, at);
    const std::int32_t second_limit = rd::u8(table, at + 1);
    const std::int32_t e1 = player.get_at<records::U8>(596, kMeasures);
    const std::int32_t e2 = player.get_at<records::U8>(547, kMeasures) + player.get_at<records::U8>(548, kMeasures) +
                            player.get_at<records::U8>(549, kMeasures);
    // Tested before the subtraction, so neither difference can be negative and wrap in the
    // unsigned cast. Limits 5 and 12 against 3 and 11 give 1.
    if (first_limit < e1 || second_limit < e2) return 0;
    return static_cast<std::uint16_t>(std::min(second_limit - e2, first_limit - e1));
}

std::uint16_t league_matchdays_played(const World& world, const Team& club) {
    const int country = club.get_at<records::U8>(269, kMeasures);
    const std::uint8_t level = club.get_at<records::U8>(270, kMeasures);
    if (level > 5 || !leagues_kept(world, country)) return 18;
    if (world.countries.league_levels(country) <= level) return 34;
    const auto block = league_blocks::league_block(world, static_cast<std::uint16_t>(country), level);
    if (!block || block->bytes.size() < 52) return 0;
    // The i16 at 50 ends at byte 52, hence the size test above; a negative count becomes 0.
    return static_cast<std::uint16_t>(std::max<std::int16_t>(rd::i16(block->bytes, 50), 0));
}

std::int32_t league_team_count(const World& world, std::uint16_t country, std::uint8_t level) {
    if (level > 5 || !leagues_kept(world, country)) return 18;
    const auto block = league_blocks::league_block(world, country, level);
    if (!block) return 18;
    if (block->bytes.size() < 50) return 0;
    return std::max<std::int16_t>(rd::i16(block->bytes, 48), 0);
}

}  // namespace qz::statistics
