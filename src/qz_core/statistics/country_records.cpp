/*
 * Builds record and ranking lists for a country, or for one league given by country and level,
 * from the statistics block and from blocks kept per slot. Country lists check the country before
 * asking for its active slot, while league lists go through slot_of and return empty when it finds
 * none. Several of them also read the league's own block, because the stored tables have a fixed
 * size and the team count there tells how much of them applies. Sorting, where it happens, is done
 * on the returned copy.
 */
#include "qz_core/statistics/country_records.hpp"

#include <algorithm>
#include <span>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {
namespace {

namespace crd = block_read;

constexpr std::uint64_t kCountryMatchesAt = 55960;
constexpr std::uint64_t kCountryMatchSize = 16;
constexpr std::uint64_t kCountryMatches = 20;
constexpr std::uint64_t kAlltimeRecordsAt = 404;
constexpr std::uint64_t kSlotTeamValuesAt = 76760;
constexpr std::uint64_t kWeightedCountsAt = 28060;
// The cap protects the fixed tables: 24 entries of 4 bytes fill exactly 96 bytes. In
// slot_rows_28160 the next 4 bytes hold other values, which a larger count would read as teams.
constexpr std::size_t kCountryRecordsMaxTeams = 24;

const std::string& country_records_block() {
    static const std::string name = single_block_name(kStatisticsAddress);
    return name;
}

// The league's team count for the lists: the i16 at 48 of its block, 0 when negative or when the
// block is missing or too short, at most 24.
std::size_t country_records_team_count(const World& world, std::uint16_t country, std::uint8_t level) {
    const auto league = ::qz::league_blocks::league_block(world, country, level);
    // The count occupies bytes 48 and 49, hence at least 50 bytes.
    if (!league || league->bytes.size() < 50) return 0;
    return static_cast<std::size_t>(std::clamp<int>(crd::i16(league->bytes, 48), 0, int{kCountryRecordsMaxTeams}));
}

// Turns the four-value arrays of slot_block into SlotEntry rows, keeping their order and number.
std::vector<SlotEntry> country_records_slot_list(const World& world, std::uint16_t country, std::uint8_t level,
                                                 std::uint32_t base) {
    std::vector<SlotEntry> out;
    for (const auto& e : slot_block(world, static_cast<std::int16_t>(country), level, base)) {
        out.push_back({e[0], e[1], e[2], e[3]});
    }
    return out;
}

}  // namespace

std::vector<CountryMatchEntry> country_list_55960(const World& world, std::uint16_t country) {
    std::vector<CountryMatchEntry> out;
    // This check must come before active_slot, which is asked only about countries below
    // kCountryCount.
    if (country >= kCountryCount) return out;
    const std::uint64_t slot = world.countries.active_slot(country);
    const auto r = region(world, country_records_block(), kCountryMatchesAt + 320 * slot, kCountryMatchSize * kCountryMatches);
    if (r.empty()) return out;
    std::size_t n = 0;
    // Byte 2 of an entry is the first byte of the match that read_cup_match receives below, and a
    // value other than zero there marks the entry as used.
    for (std::size_t j = 0; j < kCountryMatches; ++j) n += r[kCountryMatchSize * j + 2] != 0 ? 1 : 0;
    // The list fills from its end: the last n entries are the used ones, unchecked.
    for (std::size_t j = kCountryMatches; j-- > kCountryMatches - n;) {
        // The newest entry comes out first: with n = 2 the loop takes entries 19 and 18.
        const auto e = r.subspan(kCountryMatchSize * j, kCountryMatchSize);
        out.push_back({crd::i16(e, 0), read_cup_match(e.subspan(2))});
    }
    return out;
}

std::array<std::uint8_t, kAlltimeRecordsSize> alltime_records(const World& world) {
    std::array<std::uint8_t, kAlltimeRecordsSize> out{};
    // The copy has no length check, so globals.bytes must hold at least 404 + kAlltimeRecordsSize
    // bytes.
    std::copy_n(world.globals.bytes.begin() + kAlltimeRecordsAt, kAlltimeRecordsSize, out.begin());
    return out;
}

std::vector<CountCell> slot_count_cells(const World& world, std::uint16_t country, std::uint8_t level) {
    constexpr std::uint32_t kCountTableAddress = 0x1a06008;
    constexpr std::size_t kMostCells = 20;
    std::vector<CountCell> cells;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return cells;
    const auto* block = world.block(group_block_name(kCountTableAddress, *slot));
    if (!block) return cells;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t r = 0; r < 16; ++r) {
        for (std::uint64_t c = 0; c < 16; ++c) {
            const std::uint64_t cell = 16 * r + c;
            // Each cell has two parts: a 32-bit count in the first 1024 bytes and a 16-bit value
            // in the table after them. Row 2, column 3 is cell 35, with its parts at 140 and 1094.
            // A cell is dropped unless both parts lie inside the block.
            if (!crd::fits(b, 4 * cell, 4) || !crd::fits(b, 1024 + 2 * cell, 2)) continue;
            const std::uint32_t count = crd::u32(b, 4 * cell);
            if (count == 0) continue;
            cells.push_back({count, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c), crd::u16(b, 1024 + 2 * cell)});
        }
    }
    // One stable order: equal counts keep the walk's order.
    std::stable_sort(cells.begin(), cells.end(), [](const CountCell& x, const CountCell& y) { return x.count > y.count; });
    // The cut must follow the sort, so that the 20 largest counts remain and not the first 20
    // cells walked.
    if (cells.size() > kMostCells) cells.resize(kMostCells);
    return cells;
}

std::vector<SlotEntry> slot_team_values(const World& world, std::uint16_t country, std::uint8_t level) {
    std::vector<SlotEntry> out;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return out;
    const auto r = region(world, country_records_block(), kSlotTeamValuesAt + 96 * std::uint64_t{*slot}, 96);
    if (r.empty()) return out;
    const std::size_t n = country_records_team_count(world, country, level);
    for (std::size_t i = 0; i < n; ++i) {
        // The signed value keeps its bits in the unsigned field, and the comparison below casts
        // back, so negative values sort last.
        out.push_back({country, static_cast<std::uint16_t>(crd::i16(r, 4 * i)), crd::u16(r, 4 * i + 2), 0});
    }
    // The exchange order of the lists' writer: among equal values it, not the stored order, decides.
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            if (static_cast<std::int16_t>(out[i].a) < static_cast<std::int16_t>(out[j].a)) std::swap(out[i], out[j]);
        }
    }
    return out;
}

std::vector<SlotEntry> slot_record_pairs(const World& world, std::uint16_t country, std::uint8_t level) {
    constexpr std::uint32_t kRecordPairsAddress = 0xaec210;
    constexpr std::uint16_t kFreeValue = 0xFF9C;
    std::vector<SlotEntry> out;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return out;
    const auto* block = world.block(group_block_name(kRecordPairsAddress, *slot));
    if (!block) return out;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t e = 0; e < 24; ++e) {
        const std::uint64_t at = 6 * e;
        // The free mark is tested before the country, so a free entry is passed over even if its
        // country is 0, which would otherwise end the list.
        if (crd::fits(b, at, 6) && crd::u16(b, at + 4) == kFreeValue) continue;
        // Only the two country bytes must fit here, so an entry cut off by the block's end is
        // still listed.
        if (!crd::fits(b, at, 2)) break;
        const std::uint16_t entry_country = crd::u16(b, at);
        if (entry_country == 0) break;
        out.push_back({entry_country, crd::u16(b, at + 2), crd::u16(b, at + 4), 0});
    }
    return out;
}

// This function and the four after it differ only in the base address they pass on; each returns
// the entries in the order slot_block gives them.
std::vector<SlotEntry> slot_list_aec9b8(const World& world, std::uint16_t country, std::uint8_t level) {
    return country_records_slot_list(world, country, level, 0xaec9b8);
}
std::vector<SlotEntry> slot_list_af0798(const World& world, std::uint16_t country, std::uint8_t level) {
    return country_records_slot_list(world, country, level, 0xaf0798);
}
std::vector<SlotEntry> slot_list_ae9830(const World& world, std::uint16_t country, std::uint8_t level) {
    return country_records_slot_list(world, country, level, 0xae9830);
}
std::vector<SlotEntry> slot_list_aeab40(const World& world, std::uint16_t country, std::uint8_t level) {
    return country_records_slot_list(world, country, level, 0xaeab40);
}
std::vector<SlotEntry> slot_list_aea1b8(const World& world, std::uint16_t country, std::uint8_t level) {
    return country_records_slot_list(world, country, level, 0xaea1b8);
}

std::vector<SlotEntry> slot_list_af1120(const World& world, std::uint16_t country, std::uint8_t level) {
    const auto league = ::qz::league_blocks::league_block(world, country, level);
    // Without a readable team count nothing is returned, even if the list itself has entries.
    if (!league || league->bytes.size() < 50) return {};
    auto out = country_records_slot_list(world, country, level, 0xaf1120);
    const auto n = static_cast<std::size_t>(std::max<int>(crd::i16(league->bytes, 48), 0));
    // Only shortens: 24 entries in a league of 18 teams become 18, while a shorter list stays as
    // it is. The limit of 24 used by the other lists does not apply to this count.
    if (out.size() > n) out.resize(n);
    return out;
}

WeightedCountTable slot_rows_28160(const World& world, std::uint16_t country, std::uint8_t level) {
    WeightedCountTable t;
    const auto league = ::qz::league_blocks::league_block(world, country, level);
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!league || !slot) return t;
    const auto r = region(world, country_records_block(), kWeightedCountsAt + 100 * std::uint64_t{*slot}, 100);
    if (r.empty()) return t;
    // A league block too short for the count gives no rows, but the extra pair below can still be
    // set.
    const std::size_t n = country_records_team_count(world, country, level);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = r.data() + 4 * i;
        // Counts of 2, 1 and 4 give 5 * 2 + 3 * 1 + 4 = 17. The largest possible sum, 9 * 255 =
        // 2295, fits 16 bits.
        t.rows.push_back({e[0], static_cast<std::uint16_t>(5 * e[1] + 3 * e[2] + e[3]), e[1], e[2], e[3]});
    }
    if (const std::uint16_t value = crd::u16(r, 98); value != 0) t.extra = std::pair{crd::u16(r, 96), value};
    // The divisor takes bytes 70 and 71. If it is absent, zero or negative, t.divisor keeps its
    // default.
    if (league->bytes.size() >= 72) {
        const std::int16_t divisor = crd::i16(league->bytes, 70);
        if (divisor > 0) t.divisor = static_cast<std::uint16_t>(divisor);
    }
    return t;
}

std::vector<NamedValueEntry> slot_block_by_slot(const World& world, std::uint16_t country) {
    constexpr std::uint32_t kNamedBestAddress = 0xb08364;
    constexpr std::uint64_t kEntrySize = 36;
    std::vector<NamedValueEntry> out;
    if (country >= kCountryCount) return out;
    const auto* block = world.block(group_block_name(kNamedBestAddress, world.countries.active_slot(country)));
    if (!block) return out;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t e = 0; e < 40; ++e) {
        const std::uint64_t at = kEntrySize * e;
        if (!crd::fits(b, at, kEntrySize)) continue;
        const auto entry = b.subspan(at, kEntrySize);
        // Entries are not tested for use, so those with an empty name are returned too and a row's
        // index equals its stored position. The fields fill the 36 bytes: a value at 0, the name
        // at 2, then values at 32 and 34.
        out.push_back({crd::text(entry, 2, 30), crd::i16(entry, 0), crd::i16(entry, 32), crd::i16(entry, 34)});
    }
    return out;
}

}  // namespace qz::statistics
