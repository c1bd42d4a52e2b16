/*
 * Ranks a country's clubs over all seasons from three parallel tables of 16-bit counters in the
 * statistics block. The query confirms that the block covers the country slot in each table,
 * builds one row per club number, orders the rows by exchange sort and cuts the list after the
 * last champion.
 */
#include "qz_core/statistics/ranked_clubs.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>
#include <utility>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

std::vector<ClubCountsRow> country_teams_ranked(const World& world, std::uint16_t country) {
    namespace rd = block_read;
    constexpr std::uint64_t kTableClubs = 108;
    constexpr std::uint64_t kTableBytes = 2 * kTableClubs;
    constexpr std::array<std::uint64_t, 3> kTables = {65960, 67040, 68120};
    constexpr std::size_t kMostListed = 100;
    if (country >= kCountryCount) return {};
    const auto* block = world.block(single_block_name(kStatisticsAddress));
    if (block == nullptr) return {};
    const std::span<const std::uint8_t> bytes(*block);
    const std::uint64_t slot = world.countries.active_slot(country);
    // Each table is tested at its full 216 bytes, so the reads below need no test per club; slot 0
    // needs 68336 bytes.
    for (const std::uint64_t table : kTables) {
        if (!rd::fits(bytes, table + kTableBytes * slot, kTableBytes)) return {};
    }
    const auto n = static_cast<std::size_t>(std::clamp<int>(world.countries.club_count(country), 0, kTableClubs));
    std::vector<ClubCountsRow> clubs(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto value = [&](std::size_t t) { return rd::i16(bytes, kTables[t] + kTableBytes * slot + 2 * k); };
        clubs[k] = {static_cast<std::uint16_t>(k), value(0), value(1), value(2)};
    }
    // The page has always listed clubs of equal counts in the order this sort leaves them.
    const auto key = [](const ClubCountsRow& r) { return std::tuple(r.a, r.b, r.c); };
    // Clubs 0, 1 and 2 with keys 1, 1 and 2 come out as 2, 1, 0; a library sort could order the
    // equal pair differently.
    for (std::size_t j = 1; j < n; ++j) {
        for (std::size_t k = 0; k < j; ++k) {
            if (key(clubs[j]) > key(clubs[k])) std::swap(clubs[j], clubs[k]);
        }
    }
    // The championship count leads the key, so the champions form a prefix and their number is the
    // cut.
    const auto champions = static_cast<std::size_t>(
        std::count_if(clubs.begin(), clubs.end(), [](const ClubCountsRow& r) { return r.a > 0; }));
    clubs.resize(std::min(champions, kMostListed));
    return clubs;
}

}  // namespace qz::statistics
