/*
 * Updates two statistics blocks in place after a league match. add_scorer finds or creates the
 * player's entry in the slot's list, counts the goal and moves the entry up, which keeps a list
 * ordered by goals in order. attendance adds to a team's running total and match count and derives
 * the percentage anew from both.
 */
#include "qz_core/statistics/match_day.hpp"

#include <algorithm>
#include <limits>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

namespace rd = block_read;

void add_scorer(World& world, std::int16_t country, std::uint8_t level, std::uint16_t player,
                std::uint16_t first_name, std::uint16_t surname, std::uint8_t club) {
    const auto slot = slot_of(world, country, level);
    if (!slot) return;
    const auto list = region(world, single_block_name(kStatisticsAddress), 60 + 1600 * std::uint64_t{*slot},
                             kTopScorers * kTopScorerSize);
    if (list.empty()) return;
    auto entry_at = [&](int i) { return list.subspan(static_cast<std::size_t>(i) * kTopScorerSize, kTopScorerSize); };
    auto id_of = [&](int i) { return le::u16(entry_at(i).data()); };

    // The whole list is searched for the player before a free entry is sought, so a known scorer
    // never gets a second entry. Id 0 marks a free entry.
    int at = -1;
    for (int i = 0; i < kTopScorers && at < 0; ++i) {
        if (id_of(i) == player) at = i;
    }
    if (at < 0) {
        for (int i = 0; i < kTopScorers && at < 0; ++i) {
            if (id_of(i) == 0) at = i;
        }
        if (at < 0) return;
        auto e = entry_at(at);
        le::put_u16(e.data(), player);
        le::put_u16(e.data() + 2, first_name);
        le::put_u16(e.data() + 4, surname);
        e[7] = club;
    }
    auto e = entry_at(at);
    if (e[8] != 255) ++e[8];
    // The strict comparison keeps a player who draws level behind those already there: 5, 4, 4
    // with a goal for the third becomes 5, 5, 4. Whole entries are swapped so that names and club
    // stay with their count.
    while (at > 0 && entry_at(at)[8] > entry_at(at - 1)[8]) {
        std::swap_ranges(entry_at(at).begin(), entry_at(at).end(), entry_at(at - 1).begin());
        --at;
    }
}

void attendance(World& world, std::uint64_t slot, std::uint64_t team, std::int32_t spectators,
                std::int32_t capacity) {
    const auto block = whole_block(world, single_block_name(kAttendanceAddress));
    if (block.data() == nullptr) return;
    if (slot > std::numeric_limits<std::uint32_t>::max() || team > std::numeric_limits<std::uint32_t>::max()) return;
    // A slot's 192 bytes hold three arrays for 24 teams: 4-byte totals at 0, 2-byte counts at 96
    // and 2-byte percentages at 144. `team` must be below 24 to stay within its arrays.
    const std::uint64_t base = 192 * slot;
    const std::uint64_t total_at = base + 4 * team;
    const std::uint64_t count_at = base + 96 + 2 * team;
    const std::uint64_t percent_at = base + 144 + 2 * team;
    const std::span<const std::uint8_t> read(block);

    const std::int32_t total = static_cast<std::int32_t>(rd::u32(read, total_at) + static_cast<std::uint32_t>(spectators));
    const std::uint16_t count = static_cast<std::uint16_t>(rd::u16(read, count_at) + 1);
    // The count is read back as a signed 16-bit number: a damaged save's count can wrap to 0 or
    // below, and the average then stands at 0 rather than dividing by it.
    const std::int64_t signed_count = static_cast<std::int16_t>(count);
    std::int64_t percent = 0;
    if (capacity > 0 && signed_count > 0) {
        // Total use against total room: 30000 spectators over 2 matches in a ground for 20000 give
        // 3000000 / 40000 = 75.
        percent = std::int64_t{total} * 100 / (signed_count * capacity);
        if (percent > std::numeric_limits<std::int32_t>::max() || percent < std::numeric_limits<std::int32_t>::min()) {
            percent = std::numeric_limits<std::int32_t>::max();
        }
    }
    // A value outside the signed 16-bit range, even one below it, is stored as 32767.
    if (percent > std::numeric_limits<std::int16_t>::max() || percent < std::numeric_limits<std::int16_t>::min()) {
        percent = std::numeric_limits<std::int16_t>::max();
    }

    // Each field is checked by itself, so a block that ends early still receives the fields that
    // fit.
    if (rd::fits(read, total_at, 4)) le::put_u32(block.data() + total_at, static_cast<std::uint32_t>(total));
    if (rd::fits(read, count_at, 2)) le::put_u16(block.data() + count_at, count);
    if (rd::fits(read, percent_at, 2)) {
        le::put_u16(block.data() + percent_at, static_cast<std::uint16_t>(static_cast<std::int16_t>(percent)));
    }
}

}  // namespace qz::statistics
