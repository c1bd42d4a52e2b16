/*
 * Decodes fixed-layout records of the statistics blocks and the globals into plain rows for
 * display, without changing the world. The per-league readers first turn country and level into a
 * slot, then read either that slot's own block or its part of the shared statistics block; a
 * missing slot or block gives an empty result. Lists that need a ranking are sorted after
 * decoding. The all-time table is the one result that joins two sources, the stored seasons and
 * the running league table, and its rows can then be put in order by points or by points per game.
 */
#include "qz_core/statistics/slot_records.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

namespace slot_records_rd = block_read;

constexpr std::uint32_t kCounterListAddress = 0xaed340;
constexpr std::uint32_t kFirstNamedListAddress = 0xaee380;
constexpr std::uint32_t kSecondNamedListAddress = 0xaeeee8;
constexpr std::uint32_t kFirstTitleListAddress = 0xb06bb4;
constexpr std::uint32_t kSecondTitleListAddress = 0xb06a90;
constexpr std::uint32_t kFirstValueTableAddress = 0xb06cd8;
constexpr std::uint32_t kSecondValueTableAddress = 0xb07558;
constexpr std::uint32_t kAlltimeElevenAddress = 0xa2e0d8;
constexpr std::uint32_t kClubRankingAddress = 0xb080d8;
// The eleven-place records take 44 bytes per slot and end where the all-time tables begin: ten
// slots fill 31060 to 31500.
constexpr std::uint64_t kSeasonTeamAt = 31060;
constexpr std::uint64_t kAlltimeAt = 31500;
// 108 clubs of 24 bytes each, which is three tables (full, home, away) of four 16-bit values per
// club.
constexpr std::uint64_t kAlltimeSlotSize = 2592;
constexpr int kCoefficientRowsAt = 1568;
constexpr int kCoefficientRowCount = 37;
constexpr std::size_t kValueTableClubs = 108;

// Null stands for both a league without a slot and a slot without a block, so callers need a
// single test.
const std::vector<std::uint8_t>* slot_records_block(const World& world, std::uint32_t base, std::int16_t country,
                                                    std::uint8_t level) {
    const auto slot = slot_of(world, country, level);
    if (!slot) return nullptr;
    return world.block(group_block_name(base, *slot));
}

}  // namespace

std::array<SeasonPlace, 11> slot_season_records(const World& world, std::int16_t country, std::uint8_t level) {
    std::array<SeasonPlace, 11> places{};
    const auto slot = slot_of(world, country, level);
    if (!slot) return places;
    const auto r = region(world, single_block_name(kStatisticsAddress), kSeasonTeamAt + 44 * std::uint64_t{*slot}, 44);
    if (r.empty()) return places;
    // The record is split by field, not by place: eleven 16-bit players in bytes 0 to 21, then
    // eleven club bytes from 22. Place 3 takes its player from byte 6 and its club from byte 25.
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = {le::u16(r.data() + 2 * i), r[22 + i]};
    return places;
}

std::int16_t counter_total(const CounterRow& row, bool second_group) {
    std::uint16_t total = 0;
    // Rows read from the block hold byte counters, so six of them reach at most 1530 and the
    // 16-bit sum cannot wrap for them.
    for (std::size_t i = 0; i < 6; ++i) total = static_cast<std::uint16_t>(total + row.counters[(second_group ? 6 : 0) + i]);
    return static_cast<std::int16_t>(total);
}

std::vector<CounterRow> slot_list_aed340(const World& world, std::int16_t country, std::uint8_t level,
                                         bool second_group) {
    std::vector<CounterRow> rows;
    const auto* block = slot_records_block(world, kCounterListAddress, country, level);
    if (block == nullptr) return rows;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t i = 0; i < 24; ++i) {
        const std::uint64_t at = 16 * i;
        // A cut entry would read past the block: the list ends before it.
        if (!slot_records_rd::fits(b, at, 16) || le::u16(b.data() + at) == 0) break;
        CounterRow row;
        // An entry is the country, the club and twelve counter bytes from offset 4, widened here
        // to 16 bits.
        for (std::size_t c = 0; c < 12; ++c) row.counters[c] = b[at + 4 + c];
        row.country = le::u16(b.data() + at);
        row.club = le::u16(b.data() + at + 2);
        rows.push_back(row);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // Only a strictly larger total swaps, yet equal rows can still change places: totals
            // 5, 5, 7 end as the third, second, first row. A stable sort would give a different
            // order.
            if (counter_total(rows[j], second_group) > counter_total(rows[i], second_group)) std::swap(rows[i], rows[j]);
        }
    }
    return rows;
}

std::vector<NamedEntry> slot_lists_ee380(const World& world, std::int16_t country, std::uint8_t level,
                                         bool second_list) {
    std::vector<NamedEntry> entries;
    const auto* block = slot_records_block(world, second_list ? kSecondNamedListAddress : kFirstNamedListAddress,
                                           country, level);
    if (block == nullptr) return entries;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t i = 0; i < 20; ++i) {
        const std::uint64_t at = 12 * i;
        // The first two bytes serve only as the end mark. Only they must fit in the block, so a
        // last entry cut further on is still returned.
        if (!slot_records_rd::fits(b, at, 2) || slot_records_rd::u16(b, at) == 0) break;
        // The stored order is name, value, country, club, which differs from the order of the
        // struct's members.
        entries.push_back({slot_records_rd::u16(b, at + 4), slot_records_rd::u16(b, at + 10),
                           slot_records_rd::u16(b, at + 6), slot_records_rd::u8(b, at + 8)});
    }
    return entries;
}

std::vector<CoefficientRow> country_coefficients(const World& world) {
    std::vector<CoefficientRow> rows;
    rows.reserve(kCoefficientRowCount);
    const Globals& g = world.globals;
    // Offsets inside the 36-byte row. The float positions are not contiguous: offset 8 is passed
    // over, so a plain walk from 4 would shift every value after the first.
    static constexpr std::array<int, 7> fields = {4, 12, 16, 20, 24, 28, 32};
    for (int i = 0; i < kCoefficientRowCount; ++i) {
        const int at = kCoefficientRowsAt + 36 * i;
        CoefficientRow row;
        row.nation = le::u16(g.bytes.data() + at);
        for (std::size_t v = 0; v < fields.size(); ++v) row.values[v] = le::f32(g.bytes.data() + at + fields[v]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<TitleHolder> title_holders(const World& world, bool second_list) {
    std::vector<TitleHolder> holders;
    const auto r =
        region(world, single_block_name(second_list ? kSecondTitleListAddress : kFirstTitleListAddress), 0, 240);
    if (r.empty()) return holders;
    for (std::size_t i = 0; i < 20; ++i) {
        const std::uint8_t* e = r.data() + 12 * i;
        // An empty entry is skipped and does not end the list, so entries behind a gap are still
        // found.
        if (le::u16(e) == 0) continue;
        holders.push_back({le::u16(e + 2), le::u16(e + 4), e[6], le::u16(e + 8), le::u16(e + 10)});
    }
    return holders;
}

std::array<AllTimePlace, 11> country_records(const World& world, std::uint16_t country) {
    std::array<AllTimePlace, 11> places{};
    // The country's slot, not its number, selects the 44-byte record. Its layout is eleven 16-bit
    // players, eleven club bytes from 22 and eleven number bytes from 33, which fill it exactly.
    const auto r = region(world, single_block_name(kAlltimeElevenAddress), 44 * std::uint64_t{country_slot(world, country)}, 44);
    if (r.empty()) return places;
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = {le::u16(r.data() + 2 * i), r[22 + i], r[33 + i]};
    return places;
}

std::vector<ClubRankRow> rows_b080d8(const World& world) {
    std::vector<ClubRankRow> rows;
    const auto b = whole_block(world, single_block_name(kClubRankingAddress));
    // The division drops an incomplete entry at the end: a block of 50 bytes gives two rows.
    const std::size_t n = b.size() / 20;
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = b.data() + 20 * i;
        // The last two values are taken in the order 16, 12, so an index into the values does not
        // follow the stored offsets.
        rows.push_back({{le::f32(e + 4), le::f32(e + 8), le::f32(e + 16), le::f32(e + 12)}, le::u16(e + 2), e[0]});
    }
    return rows;
}

std::vector<ClubValues> team_ranking_order(const World& world, bool second_table) {
    std::vector<ClubValues> out;
    const auto* block = world.block(single_block_name(second_table ? kSecondValueTableAddress : kFirstValueTableAddress));
    if (block == nullptr) return out;
    const std::span<const std::uint8_t> b(*block);
    const std::uint64_t w = second_table ? 5 : 4;
    // Each club has w 16-bit values in a row, so club 3 starts at byte 24 in the first table and
    // at byte 30 in the second.
    auto first_value = [&](std::size_t club) { return slot_records_rd::i16(b, 2 * w * club); };
    std::array<std::size_t, kValueTableClubs> order{};
    for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            // Club numbers are sorted in place of the records, because the club number is also
            // needed afterwards to find the remaining values.
            if (first_value(order[i]) < first_value(order[j])) std::swap(order[i], order[j]);
        }
    }
    for (const std::size_t club : order) {
        // Only zero is left out. A negative first value is kept and ranks behind the positive
        // ones.
        if (first_value(club) == 0) continue;
        ClubValues row{club, {}};
        for (std::uint64_t v = 0; v < w; ++v) row.values.push_back(slot_records_rd::i16(b, 2 * (w * club + v)));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<AlltimeRow> alltime_rows(std::span<const std::uint8_t> region, std::uint16_t first, std::uint16_t end,
                                     std::uint8_t kind) {
    std::vector<AlltimeRow> rows;
    for (std::uint32_t club = first; club < end; ++club) {
        // The three kinds lie side by side in the club's 24 bytes: club 5 with kind 2 starts at
        // 120 + 16 = 136.
        const std::uint64_t at = 24 * std::uint64_t{club} + 8 * std::uint64_t{kind};
        rows.push_back({slot_records_rd::i16(region, at), slot_records_rd::i16(region, at + 2),
                        slot_records_rd::i16(region, at + 4), slot_records_rd::i16(region, at + 6),
                        static_cast<std::uint16_t>(club)});
    }
    return rows;
}

std::vector<AlltimeRow> alltime_table(const World& world, std::uint16_t country, std::uint8_t kind) {
    if (!world.globals.is_active_country(country) || country >= kCountryCount) return {};
    const std::uint64_t k = country_slot(world, country);
    // The size asked for ends exactly at this country's region, so a block too short for it gives
    // no table. For slot 2 it is 34092 + 5184 = 39276 bytes, and the region starts at 36684.
    const auto whole = region(world, single_block_name(kStatisticsAddress), 0, 34092 + kAlltimeSlotSize * k);
    if (whole.empty()) return {};
    // A country has at most 108 clubs, each with its record in the slot's region; a larger
    // stored count (a damaged save) would read the next slot's clubs and make the per-game
    // exchange walk tens of thousands of rows.
    const auto clubs = static_cast<std::uint16_t>(std::clamp<int>(world.countries.club_count(country), 0, kClubsPerCountry));
    // Starting at club 0 makes the row index equal to the club number, which the lookup below
    // relies on.
    auto rows = alltime_rows(whole.subspan(kAlltimeAt + kAlltimeSlotSize * k), 0, clubs, kind);
    if (const auto league = league_blocks::league_block(world, country, 0)) {
        for (const LeagueTableRow& t : league_table(world, *league, kind, true)) {
            const auto club = static_cast<std::int16_t>(t.team);
            // A table row whose club is negative or has no row here is passed over, since indexing
            // with it would leave the vector.
            if (club < 0 || static_cast<std::size_t>(club) >= rows.size()) continue;
            AlltimeRow& row = rows[static_cast<std::size_t>(club)];
            row.played += t.played;
            row.points += t.points;
            row.goals_for += t.goals_for;
            row.goals_against += t.goals_against;
        }
    }
    return rows;
}

// The club number takes no part, so two different clubs can compare as equivalent; the result is
// therefore a weak ordering. With equal points, 20:10 comes before 18:8: both differences are 10,
// and 20 goals beat 18.
std::weak_ordering compare_alltime_rows(const AlltimeRow& a, const AlltimeRow& b) {
    // Larger first: a's key greater means a comes before b (less).
    if (a.points != b.points) return b.points <=> a.points;
    // The difference is formed in 64 bits, because two 32-bit values of opposite sign could
    // overflow.
    const std::int64_t da = std::int64_t{a.goals_for} - a.goals_against;
    const std::int64_t db = std::int64_t{b.goals_for} - b.goals_against;
    if (da != db) return db <=> da;
    if (a.goals_for != b.goals_for) return b.goals_for <=> a.goals_for;
    return b.played <=> a.played;
}

void sort_alltime_rows(std::span<AlltimeRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const AlltimeRow& a, const AlltimeRow& b) {
        return compare_alltime_rows(a, b) == std::weak_ordering::less;
    });
}

// This rule is not a valid comparator for the standard sorts. Goals decide only between rows with
// the same matches and points, so 10 points from 5 matches ties with 20 from 10 whatever the
// goals, while two rows of 10 from 5 can still be ordered. Ties are thus not transitive, and the
// result depends on the order in which the pairs are visited.
void sort_alltime_rows_per_game(std::span<AlltimeRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const AlltimeRow& a = rows[i];
            const AlltimeRow& b = rows[j];
            bool swap = false;
            // A row without matches never moves up, and testing this first also keeps zero out of
            // the lower row's division.
            if (b.played > 0) {
                if (a.played == 0) {
                    swap = true;
                } else if (a.played > 0 && (a.played != b.played || a.points != b.points)) {
                    // A comparison with a NaN is false: unordered ratios never swap.
                    swap = static_cast<float>(b.points) / static_cast<float>(b.played) >
                           static_cast<float>(a.points) / static_cast<float>(a.played);
                } else if (a.played == b.played && a.points == b.points) {
                    const std::int64_t da = std::int64_t{a.goals_for} - a.goals_against;
                    const std::int64_t db = std::int64_t{b.goals_for} - b.goals_against;
                    // Reached only with equal matches and points, where the ratios are equal too:
                    // the goal difference decides, then the goals scored.
                    swap = db > da || (db == da && b.goals_for > a.goals_for);
                }
            }
            if (swap) std::swap(rows[i], rows[j]);
        }
    }
}

}  // namespace qz::statistics
