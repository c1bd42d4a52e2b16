/*
 * Walks the 8-byte building entries of a grounds copy and turns them into totals, a construction
 * list and advice texts. Bytes 0 and 1 of an entry are its kind, byte 5 marks it owned, byte 6 in
 * use, and byte 7 holds its build days left. The walks test different ones of these bytes and
 * cover different ranges, so their figures need not agree with each other. Prices, upkeep and
 * sizes are looked up by kind in the building table. The advice works on raw bytes that may be cut
 * short, and joins them with stored counters and the stadium's record. No function here relies on
 * an earlier call.
 */
#include "qz_core/finances/grounds_report.hpp"

#include <algorithm>

#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"

namespace qz::grounds {
namespace {

constexpr std::int32_t kSmallStadiumArea = 19 * 12;
constexpr std::int32_t kLargeStadiumArea = 27 * 17;

// Adds modulo 2^32, dropping the upper half of b, so an overflow wraps instead of being undefined:
// 2,147,483,647 + 1 gives -2,147,483,648.
std::int32_t add32(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::pair<std::uint64_t, std::uint64_t> Grounds::stored_pair() const {
    return {u64(at::kStoredValue), u64(at::kBoughtBuildingsValue)};
}

// Sums full table prices, not the rounded ones, over entries both owned and in use. Days left are
// not looked at, so a building under construction counts in full; a kind outside the table adds
// nothing.
std::int64_t Grounds::buildings_value() const {
    const auto table = building_table();
    const std::uint8_t* entries = entry_table();
    std::int64_t sum = 0;
    for (std::size_t e = 0; e < kCells; ++e) {
        const std::uint8_t* p = entries + 8 * e;
        if (p[6] != 1 || p[5] != 1) continue;
        const std::uint16_t kind = le::u16(p);
        if (kind < table.size()) sum += table[kind].price;
    }
    return sum;
}

GroundsSummary summary(const Grounds& grounds) {
    GroundsSummary s;
    const auto table = building_table();
    // The stored count is capped at the entry table's size, so a larger value cannot lead the walk
    // past its end; zero or less gives an all-zero report.
    const std::int32_t count = std::min(grounds.building_count(), kCells);
    if (count <= 0) return s;
    const std::uint8_t* entries = grounds.entry_table();
    for (std::int32_t e = count - 1; e >= 0; --e) {
        const std::uint8_t* p = entries + 8 * static_cast<std::size_t>(e);
        if (p[5] != 1) continue;
        const BuildingEntry entry = Grounds::decode_entry(p);
        if (entry.kind >= table.size()) continue;
        const BuildingRow& row = table[entry.kind];
        if (row.facility == 1) {
            s.upkeep = add32(s.upkeep, row.upkeep);
            // Upkeep was added just before this for either outcome, so facilities still being
            // built count towards it too.
            ++(entry.days_left == 0 ? s.finished : s.under_construction);
        }
        // A stadium's area follows byte 2 of its foundation record, found by the kind's distance
        // from the first stadium kind, and not the table's width and height.
        if (entry.kind >= kFirstStadiumSite && entry.kind <= kLastStadiumSite) {
            s.area += grounds.foundation(entry.kind - kFirstStadiumSite)[2] == 0 ? kSmallStadiumArea : kLargeStadiumArea;
        } else {
            s.area += row.width * row.height;
        }
    }
    return s;
}

std::int64_t items_total(const Grounds& grounds) {
    std::int64_t sum = 0;
    const auto items = item_table();
    // The count is widened to 64 bits before the multiplication, so a large count times price does
    // not overflow 32 bits.
    for (std::size_t i = 0; i < kGroundsItems; ++i) sum += std::int64_t{grounds.item_count(i)} * items[i].price;
    return sum;
}

std::vector<ConstructionRow> built_buildings(const Grounds& grounds) {
    std::vector<ConstructionRow> rows;
    const std::uint8_t* entries = grounds.entry_table();
    // The unsigned index is tested before it is lowered, so the walk runs from the last entry to 0
    // and stops there. With the stable sort below, entries 5 and 9 with 3 days each come out as 9,
    // then 5.
    for (std::size_t e = kCells; e-- > 0;) {
        const std::uint8_t* p = entries + 8 * e;
        if (p[6] != 1 || p[7] == 0) continue;
        const std::uint16_t kind = le::u16(p);
        rows.push_back({kind, p[7], rounded_price(kind)});
    }
    std::stable_sort(rows.begin(), rows.end(), orders::building_before);
    return rows;
}

std::vector<std::uint16_t> advice_list(std::span<const std::uint8_t> grounds, const AdviceInput& input) {
    // Owned buildings in use, by kind (only kinds of the table are asked about).
    std::array<std::int32_t, kKindCount> count{};
    // Entries whose kind, owned and in-use bytes lie in the copy; reads past it count as 0.
    const std::size_t readable = grounds.size() < 7 ? 0 : std::min<std::size_t>(kCells, (grounds.size() - 7) / 8 + 1);
    for (std::size_t e = 0; e < readable; ++e) {
        const std::uint8_t* p = grounds.data() + 8 * e;
        if (p[6] != 1 || p[5] != 1) continue;
        const std::uint16_t kind = le::u16(p);
        if (kind < kKindCount) ++count[kind];
    }
    // Counts how many of the listed kinds are present, not how many buildings: three of kind 25
    // alone give 1. The listed kinds index the array unchecked and must stay below kKindCount.
    const auto kinds_present = [&](std::initializer_list<std::uint16_t> kinds) {
        return static_cast<std::int32_t>(std::count_if(kinds.begin(), kinds.end(), [&](std::uint16_t k) { return count[k] > 0; }));
    };
    const Stadium& stadium = input.stadium;
    const std::int32_t cap = stadium::capacity_summary(stadium).total;
    const std::int32_t food = count[17] + count[25] + count[26] + count[35] + count[41];
    const std::int32_t parking = 5'000 * count[93] + 20'000 * count[51];
    const std::int32_t food_kinds = kinds_present({25, 26, 35, 41, 17});
    const std::int32_t fun_kinds = kinds_present({43, 63, 46, 16, 42, 38});
    const std::int32_t monuments = input.league == 0 ? kinds_present({45, 34, 43, 15, 65}) : 0;
    std::int32_t wear_sum = 0;
    bool any_b_places = false;
    bool all_roofed = true;
    for (int s = 0; s < kStands; ++s) {
        wear_sum += stadium.wear(s);
        any_b_places = any_b_places || stadium.places_b(s) != 0;
        all_roofed = all_roofed && stadium.roofed(s);
    }
    const auto counter = [&](std::size_t at) { return block_read::i32(grounds, at); };
    const std::int32_t site_value = static_cast<std::int32_t>(le::u32(input.site.data() + 4));

    // Output follows the order of this table, and several texts can hold at once. Divisions drop
    // the remainder: a capacity of 25,000 asks for 2 food buildings, one below 10,000 for none.
    // The two wear texts exclude each other, since a sum of 44 to 103 gives 5058 and 104 or more
    // gives 5057. With a capacity of 30,000, three buildings of kind 93 give 15,000 parking and
    // silence 5067, while two do not.
    const std::array<std::pair<bool, std::uint16_t>, 16> entries = {{
        {input.site[0] != 0 && site_value != 0, 5035},
        {food_kinds < 2, 5036},
        {fun_kinds < 2, 5054},
        {counter(120188) == 0, 5055},  // fan shops
        {(input.league == 0 && cap < 20'000) || (input.league == 1 && cap < 10'000), 5056},
        {wear_sum > 103, 5057},
        {wear_sum / 4 >= 11 && wear_sum / 4 <= 25, 5058},
        {!any_b_places && input.country != 16 && input.country != 57, 5059},
        {!all_roofed, 5060},
        {food < cap / 10'000, 5061},
        {input.month >= 5 && input.month <= 10 && count[41] == 0, 5062},
        {count[32] > cap / 1'000, 5063},
        {counter(120256) < cap / 20'000, 5064},  // ticket offices
        {counter(120264) < cap / 40'000, 5065},  // information stands
        {input.league == 0 && monuments == 0 && count[64] == 0, 5066},
        {parking < cap / 2, 5067},
    }};
    std::vector<std::uint16_t> out;
    for (const auto& [holds, text] : entries) {
        if (holds) out.push_back(text);
    }
    return out;
}

}  // namespace qz::grounds
