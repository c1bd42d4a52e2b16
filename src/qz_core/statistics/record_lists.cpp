/*
 * Answers the queries of the record and ratio pages by decoding fixed-layout bytes from the
 * league, team and statistics blocks into plain rows. The two match queries differ in the block
 * they pick and share one decoder, while the named lists share one layout under three addresses.
 * The ratio table is computed from the league's present teams instead of being stored. Missing
 * blocks and leagues lead to empty results, not errors.
 */
#include "qz_core/statistics/record_lists.hpp"

#include <algorithm>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {
namespace {

namespace rd = block_read;

constexpr std::int16_t kNamedRecordsAtMost = 20;
constexpr std::size_t kNamedRecordEntrySize = 36;
constexpr std::size_t kStoredMatchesAtMost = 20;

// Whether the country is the main simulated country or one of the first n further ones.
bool record_lists_simulated(const World& world, std::int16_t country) {
    if (country == world.globals.main_country()) return true;
    const auto further = world.globals.extra_countries();
    // A stored count outside 0 to 4 is clamped before it becomes an iterator offset; a negative
    // one searches no further country.
    const std::int16_t n = std::clamp<std::int16_t>(world.globals.extra_country_count(), 0, 4);
    return std::find(further.begin(), further.begin() + n, country) != further.begin() + n;
}

std::vector<MatchRecord> record_lists_matches(std::span<const std::uint8_t> b) {
    // Whole entries alone are counted, so 50 bytes give two matches and the last two bytes are
    // ignored. An empty block gives none.
    const std::size_t n = std::min(b.size() / kStoredMatchSize, kStoredMatchesAtMost);
    std::vector<MatchRecord> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t at = kStoredMatchSize * i;
        MatchRecord m;
        m.number = rd::u32(b, at);
        m.first_country = rd::u8(b, at + 8);
        m.first_club = rd::i16(b, at + 10);
        m.second_country = rd::u8(b, at + 12);
        m.second_club = rd::i16(b, at + 14);
        m.s0 = rd::u8(b, at + 16);
        m.s1 = rd::u8(b, at + 17);
        m.s2 = rd::u8(b, at + 18);
        m.s3 = rd::u8(b, at + 19);
        m.flags = rd::u8(b, at + 20);
        out.push_back(m);
    }
    return out;
}

}  // namespace

std::vector<LeagueRatioRow> league_ratio_table(const World& world, std::int16_t country, std::uint8_t level) {
    if (country < 0 || country >= kCountryCount) return {};
    const auto league = league_blocks::league_block(world, static_cast<std::uint16_t>(country), level);
    if (!league) return {};
    // A league holds at most 24 slots; a damaged count past them would only repeat empty rows.
    const int slots = std::min(league->team_count(), kLeagueSlots);
    std::vector<LeagueRatioRow> rows;
    rows.reserve(static_cast<std::size_t>(slots));
    for (int slot = 0; slot < slots; ++slot) {
        LeagueRatioRow row;
        row.club = rd::u16(league->bytes, 82 + 2 * static_cast<std::uint64_t>(slot));
        // A slot without a club or team keeps its row with counts and ratio 0, and still takes
        // part in the sort.
        const Team* team = (row.club & 0x8000u) != 0 ? nullptr : club_team(world, country, row.club);
        if (team != nullptr) {
            row.count_a = team->get_at<records::U8>(202, "league_ratio_table");
            row.count_b = team->get_at<records::U16>(680, "league_ratio_table");
            // A count A of 30 over a count B of 40 gives 75. A count B of 65000 is taken as -536
            // and gives -5, which the row holds as 65531.
            const auto b = static_cast<std::int16_t>(row.count_b);
            // 16-bit signed division, truncated toward zero.
            if (b != 0) row.ratio = static_cast<std::uint16_t>(static_cast<std::int16_t>(row.count_a * 100 / b));
        }
        rows.push_back(row);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // The ratios are compared as signed values; unsigned, the 65531 that stands for -5
            // would rank first.
            if (static_cast<std::int16_t>(rows[j].ratio) > static_cast<std::int16_t>(rows[i].ratio)) {
                std::swap(rows[i], rows[j]);
            }
        }
    }
    return rows;
}

std::vector<NamedRecord> country_blocks_c458(const World& world, std::int32_t list_kind, std::int16_t country) {
    std::uint32_t address = kNamedRecordsAllAddress;
    std::uint64_t list_at = 0;
    // Every kind except 0 and 1, negative ones included, keeps the all-countries address and
    // offset 0, and the country is not checked.
    if (list_kind == 0 || list_kind == 1) {
        if (country < 0 || country >= kCountryCount || !record_lists_simulated(world, country)) return {};
        address = list_kind == 0 ? kNamedRecordsFirstAddress : kNamedRecordsSecondAddress;
        list_at = kNamedRecordListSize * std::uint64_t{world.countries.active_slot(country)};
    }
    const auto b = whole_block(world, single_block_name(address));
    // A list is a 16-bit count and 20 places of 36 bytes, 722 in all. The full size must be
    // present even when few places are used.
    if (!rd::fits(b, list_at, kNamedRecordListSize)) return {};
    const std::int16_t count = std::clamp<std::int16_t>(rd::i16(b, list_at), 0, kNamedRecordsAtMost);
    std::vector<NamedRecord> out;
    out.reserve(static_cast<std::size_t>(count));
    // The index is signed so that the countdown can end at -1; a count of 0 starts there and reads
    // nothing. A count of 3 reads the entries at offsets 74, 38 and 2 of the list.
    for (std::int16_t i = static_cast<std::int16_t>(count - 1); i >= 0; --i) {
        const std::uint64_t at = list_at + 2 + kNamedRecordEntrySize * static_cast<std::uint64_t>(i);
        out.push_back({rd::text(b, at + 2, 30), rd::u8(b, at + 32), rd::i16(b, at + 34), rd::u16(b, at)});
    }
    return out;
}

std::vector<MatchRecord> rows_af723c(const World& world) {
    return record_lists_matches(whole_block(world, single_block_name(kAllMatchesAddress)));
}

std::vector<MatchRecord> slot_block_af5d74(const World& world, std::int16_t country, std::uint8_t level) {
    const auto slot = slot_of(world, country, level);
    if (!slot) return {};
    return record_lists_matches(whole_block(world, group_block_name(kSlotMatchesAddress, *slot)));
}

}  // namespace qz::statistics
