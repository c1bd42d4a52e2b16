/*
 * Reads group records, club values and named entries straight from the stored blocks on each call
 * and caches nothing. For a group, group_record supplies the bytes, the small readers find the
 * team count, places, results and fixtures at fixed offsets in them, and group_table_rows combines
 * those readers into a sorted table. The record spans point into the world's block and must not
 * outlive it. The two country functions check the country, find its slot and return rows of their
 * own.
 */
#include "qz_core/statistics/country_queries.hpp"

#include <algorithm>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::tournament {
namespace {

namespace rd = block_read;

constexpr std::uint32_t kGroupsAddress = 0x1ba07c0;
constexpr std::size_t kResultsAt = 14;
// The parts of a record follow without gaps: the count takes 2 bytes and six teams 12, giving 14;
// 6 x 6 results of 4 bytes end at 158; 10 rounds of 6 bytes end at 218, the record size.
constexpr std::size_t kFixturesAt = 158;

std::size_t group_used_teams(std::span<const std::uint8_t> record) {
    // A stored count above six must not get through, since it sizes the table and bounds the
    // places read from the fixtures.
    return std::min(group_team_count(record), kGroupMaxTeams);
}

}  // namespace

std::optional<std::span<const std::uint8_t>> group_record(const World& world, std::size_t n) {
    const auto* block = world.block(single_block_name(kGroupsAddress));
    if (!block) return std::nullopt;
    const std::uint64_t at = std::uint64_t{kGroupRecordSize} * n;
    // A block that ends exactly where the record starts passes and yields an empty span, whose
    // team count is 0. The span is not cut at 218 bytes, so the readers must keep their indexes
    // inside the record.
    if (block->size() < at) return std::nullopt;
    return std::span<const std::uint8_t>(*block).subspan(static_cast<std::size_t>(at));
}

std::size_t group_team_count(std::span<const std::uint8_t> record) {
    const std::int16_t count = rd::i16(record, 0);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::uint16_t group_team_at(std::span<const std::uint8_t> record, std::size_t place) {
    return rd::u16(record, 2 + 2 * std::uint64_t{place});
}

std::pair<std::uint8_t, std::uint8_t> group_result(std::span<const std::uint8_t> record, std::size_t home,
                                                   std::size_t away) {
    // A row holds six cells of 4 bytes: home 2 against away 5 is at 14 + 48 + 20 = 82. The return
    // match is in another cell, home 5 against away 2.
    const std::uint64_t at = kResultsAt + 24 * std::uint64_t{home} + 4 * std::uint64_t{away};
    return {rd::u8(record, at), rd::u8(record, at + 1)};
}

std::optional<std::pair<std::size_t, std::size_t>> group_pairing(std::span<const std::uint8_t> record,
                                                                 std::size_t round, std::size_t match) {
    // A round past the last would read the next group's bytes.
    if (round >= kGroupRounds || match >= 3) return std::nullopt;
    const std::uint64_t at = kFixturesAt + 6 * std::uint64_t{round} + 2 * std::uint64_t{match};
    const std::size_t home = rd::u8(record, at);
    const std::size_t away = rd::u8(record, at + 1);
    const std::size_t count = group_used_teams(record);
    // This check lets group_table_rows index its rows with both places unchecked.
    if (home >= count || away >= count) return std::nullopt;
    return std::pair{home, away};
}

std::vector<GroupTableRow> group_table_rows(std::span<const std::uint8_t> record) {
    const std::size_t count = group_used_teams(record);
    std::vector<GroupTableRow> rows(count);
    for (std::size_t i = 0; i < count; ++i) rows[i].nation = group_team_at(record, i);
    if (count >= 2) {
        // Runs 2 * count - 2 rounds: four teams give rounds 0 to 5, six teams all ten. Written as
        // a sum, the condition has no unsigned subtraction that could wrap.
        for (std::size_t r = 0; r + 3 <= 2 * count; ++r) {
            for (std::size_t m = 0; m < count / 2; ++m) {
                const auto pairing = group_pairing(record, r, m);
                if (!pairing) continue;
                const auto [e, f] = *pairing;
                const auto [h, a] = group_result(record, e, f);
                if (h == kNotPlayed) continue;
                GroupTableRow& home = rows[e];
                GroupTableRow& away = rows[f];
                ++home.played;
                ++away.played;
                home.goals_for = static_cast<std::int16_t>(home.goals_for + h);
                home.goals_against = static_cast<std::int16_t>(home.goals_against + a);
                away.goals_for = static_cast<std::int16_t>(away.goals_for + a);
                away.goals_against = static_cast<std::int16_t>(away.goals_against + h);
                if (h > a) home.points = static_cast<std::int16_t>(home.points + 3);
                if (a > h) away.points = static_cast<std::int16_t>(away.points + 3);
                if (h == a) {
                    ++home.points;
                    ++away.points;
                }
            }
        }
    }
    const auto difference = [](const GroupTableRow& row) {
        return static_cast<std::int16_t>(row.goals_for - row.goals_against);
    };
    // On equal points, 5:2 and 4:1 have the same difference of 3, so the 5 goals scored decide.
    std::stable_sort(rows.begin(), rows.end(), [&](const GroupTableRow& a, const GroupTableRow& b) {
        if (a.points != b.points) return a.points > b.points;
        if (difference(a) != difference(b)) return difference(a) > difference(b);
        if (a.goals_for != b.goals_for) return a.goals_for > b.goals_for;
        return a.played > b.played;
    });
    return rows;
}

}  // namespace qz::tournament

namespace qz::statistics {

std::vector<CountryTeamValue> country_team_values(const World& world, std::uint16_t country) {
    namespace rd = block_read;
    constexpr std::uint64_t kValuesAt = 47700;
    constexpr std::uint64_t kSlotSize = 432;
    if (country >= kCountryCount) return {};
    const std::uint64_t slot = world.countries.active_slot(country);
    const auto* block = world.block(single_block_name(kStatisticsAddress));
    // The whole 432-byte region of the slot must be present; slot 0 needs a block of at least
    // 48132 bytes.
    if (!block || block->size() < kValuesAt + kSlotSize * (slot + 1)) return {};
    const auto region = std::span<const std::uint8_t>(*block).subspan(kValuesAt + kSlotSize * slot, kSlotSize);
    const std::int16_t clubs = world.countries.club_count(country);
    std::vector<CountryTeamValue> values;
    for (std::int32_t k = 0; k < clubs; ++k) {
        const std::uint64_t at = 4 * static_cast<std::uint64_t>(k);
        const std::uint16_t a = rd::u16(region, at);
        if (a == 0) continue;
        values.push_back({static_cast<std::uint16_t>(k), a, rd::u16(region, at + 2)});
    }
    // A stored 65535 compares as -1 and so comes after 1. The rows were added by rising club
    // number, which the stable sort keeps among equal pairs.
    std::stable_sort(values.begin(), values.end(), [](const CountryTeamValue& x, const CountryTeamValue& y) {
        const auto xa = static_cast<std::int16_t>(x.a), ya = static_cast<std::int16_t>(y.a);
        if (xa != ya) return xa > ya;
        return static_cast<std::int16_t>(x.b) < static_cast<std::int16_t>(y.b);
    });
    return values;
}

std::vector<SlotListEntry> slot_block_of(const World& world, std::uint16_t country) {
    namespace rd = block_read;
    constexpr std::uint32_t kTopListAddress = 0xaf85bc;
    constexpr std::size_t kRecordSize = 40;
    constexpr std::size_t kRecords = 20;
    if (country >= kCountryCount) return {};
    const auto* block = world.block(group_block_name(kTopListAddress, world.countries.active_slot(country)));
    if (!block) return {};
    const std::span<const std::uint8_t> bytes(*block);
    std::vector<SlotListEntry> entries;
    // Stops at the first record that does not fit whole: a block of 100 bytes gives two records at
    // most.
    for (std::size_t i = 0; i < kRecords && (i + 1) * kRecordSize <= bytes.size(); ++i) {
        const auto record = bytes.subspan(i * kRecordSize, kRecordSize);
        if (record[2] == 0) continue;
        entries.push_back({rd::text(record, 2, 30), rd::u16(record, 32), rd::i16(record, 34), rd::u8(record, 36),
                           rd::i16(record, 38)});
    }
    return entries;
}

}  // namespace qz::statistics
