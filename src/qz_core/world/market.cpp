/*
 * Turns a club's league place into an outcome code and counts the places between it and the club's
 * season target. Place, country and level come from the Team record, the league's size and
 * matchday from its league block, and the codes from a table the caller passes in. The two
 * counting functions look up table codes alone, while league_place_outcome gives the top places
 * fixed codes first.
 */
#include "qz_core/world/market.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::market {

namespace rd = block_read;

namespace {

constexpr std::int16_t kDefaultSize = 18;
constexpr std::int32_t kRowPlaces = 24;

struct Place {
    std::int32_t place = 0;
    std::uint8_t country = 0;
    std::uint8_t level = 0;
};

Place place_of(const Team& t) {
    return {t.get_at<records::U8>(274, "place"), t.get_at<records::U8>(269, "country"),
            t.get_at<records::U8>(270, "league_level")};
}

// An index outside the table gives code 0, the same code as first place at level 0.
std::int32_t table_byte(std::span<const std::uint8_t> table, std::int64_t i) {
    return i < 0 || static_cast<std::uint64_t>(i) >= table.size() ? 0 : table[static_cast<std::size_t>(i)];
}

// The outcome codes of one row of the table for the two counts: rows 0..7.
struct Row {
    std::span<const std::uint8_t> table;
    std::int64_t r = 0;
    std::int32_t code(std::int32_t n) const { return table_byte(table, kRowPlaces * r + n); }
};

// Two league sizes share a row: 18 and 19 clubs both use row 4. Sizes below 10 use row 0, and
// sizes above 24 stay on row 7.
Row counting_row(std::span<const std::uint8_t> table, std::int16_t size) {
    return {table, size <= 8 ? 0 : std::min<std::int64_t>((size - 10) / 2, 7)};
}

}  // namespace

std::int16_t league_size(const World& world, std::uint8_t country, std::uint8_t level) {
    if (level > 5) return kDefaultSize;
    const auto block = league_blocks::league_block(world, country, level);
    // The count is an i16 in bytes 48 and 49, hence the minimum of 50 bytes.
    if (!block || block->bytes.size() < 50) return kDefaultSize;
    return rd::i16(block->bytes, 48);
}

std::int16_t league_matchday(const World& world, const Team& team) {
    const Place p = place_of(team);
    if (p.level >= 6) return 0;
    const auto block = league_blocks::league_block(world, p.country, p.level);
    if (!block || block->bytes.size() <= 71) return 0;
    return std::max<std::int16_t>(0, rd::i16(block->bytes, 70));
}

std::int8_t season_target(const Team& team) { return static_cast<std::int8_t>(team.get_at<records::U8>(278, "season_target")); }

std::int32_t league_place_outcome(const World& world, std::span<const std::uint8_t> table, const Team& team) {
    const Place p = place_of(team);
    if (p.place == 0) return static_cast<std::int8_t>(team.get_at<records::U8>(277, "expected_outcome"));
    if (p.level == 0) {
        if (p.place == 1) return 0;
        if (p.place <= 3) return 1;
        // The last place with code 3 depends on where the country stands in the nine ranking
        // entries: 6 for the first three, 5 for the other six, 4 when it is not listed.
        int european = 4;
        for (int k = 0; k < 9; ++k) {
            if (world.globals.get_at<records::U16>(1568 + 36 * k, "ranking_nation") == p.country) {
                european = k < 3 ? 6 : 5;
                break;
            }
        }
        if (p.place <= european) return 3;
    } else if (p.place <= 3) {
        return 2;
    }
    const std::int32_t size = league_size(world, p.country, p.level);
    // Row 0 belongs to 10 clubs, so five rows of 24 are taken off: place 10 of 18 clubs reads 10 +
    // 216 - 120 = 106, which is row 4.
    return table_byte(table, p.place + (size / 2) * kRowPlaces - 120);
}

std::int32_t places_to_target(const World& world, std::span<const std::uint8_t> table, const Team& team) {
    const Place p = place_of(team);
    const std::int16_t size = league_size(world, p.country, p.level);
    if (p.place == 0 || size < p.place) return 0;
    const Row row = counting_row(table, size);
    const std::int32_t target = season_target(team);
    if (row.code(p.place) <= target) return 0;
    if (p.place == 1) return 1;
    for (std::int32_t n = p.place - 1; n >= 1; --n) {
        if (row.code(n) <= target) return p.place - n;
    }
    // No place meets the target, so the result is one more than the climb to first: place 5 gives
    // 5.
    return p.place;
}

std::int32_t places_to_spare(const World& world, std::span<const std::uint8_t> table, const Team& team) {
    const Place p = place_of(team);
    const std::int16_t size = league_size(world, p.country, p.level);
    if (p.place == 0 || size < p.place) return 0;
    const Row row = counting_row(table, size);
    const std::int32_t target = season_target(team);
    if (row.code(p.place) >= target || p.place == size) return 0;
    for (std::int32_t n = p.place + 1; n <= size; ++n) {
        // Place n is the first that is no longer better than the target, so the drop ends one
        // before it: from place 3 with n = 7 the club can spare 3.
        if (row.code(n) >= target) return n - 1 - p.place;
    }
    return size - p.place;
}

}  // namespace qz::market
