// The remaining lists of the country and league pages: a country's match list, the all-time
// record bytes of the running game, the per-league club lists with one or two values, the
// weighted count table of a league and a country's 40 named entries. Every query finds its
// block by name; a missing block, a league without a statistics slot or a block that ends inside
// the region read gives an empty result, and nothing is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// One entry of a country's match list: the season year when it was added, then a match in the
// layout of the cup entries.
struct CountryMatchEntry {
    std::int16_t season = 0;
    CupMatch match;
    friend bool operator==(const CountryMatchEntry&, const CountryMatchEntry&) = default;
};

// The country's match list, newest first: as many entries from the end as the list has used
// ones (the match day adds at the end after moving the others down).
std::vector<CountryMatchEntry> country_list_55960(const World& world, std::uint16_t country);

// The size of the all-time record area, in the running game and in the file across games.
inline constexpr std::size_t kAlltimeRecordsSize = 1056;
// The running game's all-time records: Globals bytes 404..1459.
std::array<std::uint8_t, kAlltimeRecordsSize> alltime_records(const World& world);

// One cell of a league's 16 x 16 count table with the value stored beside it.
struct CountCell {
    std::uint32_t count = 0;
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    std::uint16_t value = 0;
    friend bool operator==(const CountCell&, const CountCell&) = default;
};

// The cells of the league's count table that are counted (not 0, their count and value inside
// the block), largest count first, equal counts row by row, then column by column; at most 20.
std::vector<CountCell> slot_count_cells(const World& world, std::uint16_t country, std::uint8_t level);

// One club of a per-league list.
struct SlotEntry {
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;  // 0 where the list has one value
    friend bool operator==(const SlotEntry&, const SlotEntry&) = default;
};

// The league's clubs with their value in the main statistics block, value A largest first (the
// exchange order decides between equal values).
std::vector<SlotEntry> slot_team_values(const World& world, std::uint16_t country, std::uint8_t level);
// The used entries of the league's 6-byte list, stored order: a free value skips an entry,
// country 0 ends the list.
std::vector<SlotEntry> slot_record_pairs(const World& world, std::uint16_t country, std::uint8_t level);
// The per-slot lists of 8-byte entries, by their block bases.
std::vector<SlotEntry> slot_list_aec9b8(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<SlotEntry> slot_list_af0798(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<SlotEntry> slot_list_ae9830(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<SlotEntry> slot_list_aeab40(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<SlotEntry> slot_list_aea1b8(const World& world, std::uint16_t country, std::uint8_t level);
// As the others, cut to the league's team count.
std::vector<SlotEntry> slot_list_af1120(const World& world, std::uint16_t country, std::uint8_t level);

struct WeightedCountRow {
    std::uint16_t club = 0;
    std::uint16_t score = 0;  // 5a + 3b + c
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    friend bool operator==(const WeightedCountRow&, const WeightedCountRow&) = default;
};

struct WeightedCountTable {
    std::vector<WeightedCountRow> rows;                              // stored order
    std::optional<std::pair<std::uint16_t, std::uint16_t>> extra;   // (club, value), value not 0
    std::uint16_t divisor = 0;                                      // 0 when the league gives none
};

// Three counts per club of the league with their weighted score, the extra entry and the divisor.
WeightedCountTable slot_rows_28160(const World& world, std::uint16_t country, std::uint8_t level);

struct NamedValueEntry {
    std::string name;
    std::int16_t flag = 0;  // 0 = free entry
    std::int16_t value = 0;
    std::int16_t twentieths = 0;
    friend bool operator==(const NamedValueEntry&, const NamedValueEntry&) = default;
};

// The 40 named entries of the country (free ones included) that lie wholly inside its block.
std::vector<NamedValueEntry> slot_block_by_slot(const World& world, std::uint16_t country);

}  // namespace qz::statistics
