// The lists of the statistics dialog's record and ratio pages: a league's table of one club
// figure against another, the named record lists kept per country and for all countries, and the
// stored matches kept per statistics slot and for all countries. They only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kNamedRecordsFirstAddress = 0x1c45838;
inline constexpr std::uint32_t kNamedRecordsSecondAddress = 0x1c449f8;
inline constexpr std::uint32_t kNamedRecordsAllAddress = 0x1c44700;
inline constexpr std::uint32_t kSlotMatchesAddress = 0xaf5d74;
inline constexpr std::uint32_t kAllMatchesAddress = 0xaf723c;
inline constexpr std::size_t kNamedRecordListSize = 722;
inline constexpr std::size_t kStoredMatchSize = 24;

struct LeagueRatioRow {
    std::uint16_t club = 0;     // the slot's club number; top bit set = no club
    std::uint16_t ratio = 0;    // count A * 100 / count B (16-bit signed), 0 for a count B of 0
    std::uint16_t count_b = 0;  // Team u16 at 680
    std::uint16_t count_a = 0;  // Team byte 202
    friend bool operator==(const LeagueRatioRow&, const LeagueRatioRow&) = default;
};

struct NamedRecord {
    std::string name;
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::uint16_t number = 0;
    friend bool operator==(const NamedRecord&, const NamedRecord&) = default;
};

struct MatchRecord {
    std::uint32_t number = 0;
    std::uint8_t first_country = 0;
    std::int16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::int16_t second_club = 0;
    std::uint8_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const MatchRecord&, const MatchRecord&) = default;
};

// One row per team slot of the league, the largest ratio first (an exchange sort: equal ratios
// never swap, the order is not stable); none without the league block.
std::vector<LeagueRatioRow> league_ratio_table(const World& world, std::int16_t country, std::uint8_t level);

// The named list of kind 0 ("0x1c45838") or 1 ("0x1c449f8") of a simulated country, or for kind 2
// and above the all-countries list ("0x1c44700", the country ignored); the last stored entry
// first. Empty for a country that is not simulated, a missing block or one that ends inside the list.
std::vector<NamedRecord> country_blocks_c458(const World& world, std::int32_t list_kind, std::int16_t country);

// The stored matches of all countries, at most 20, in stored order.
std::vector<MatchRecord> rows_af723c(const World& world);
// The stored matches of the league's statistics slot; empty without a slot or a block.
std::vector<MatchRecord> slot_block_af5d74(const World& world, std::int16_t country, std::uint8_t level);

}  // namespace qz::statistics
