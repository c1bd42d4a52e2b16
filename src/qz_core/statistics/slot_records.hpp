// Records the statistics store keeps per league slot and per country that only the statistics
// pages read: the league's season team, its club counters and named lists, the ranking of the
// European countries, the title holders, a country's all-time eleven, a club ranking and the
// main country's two club value tables; and the all-time table of a country's top league.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct SeasonPlace {
    std::uint16_t player = 0;  // 0 = empty place
    std::uint8_t club = 0;
    friend bool operator==(const SeasonPlace&, const SeasonPlace&) = default;
};

// The eleven places of the league's season team; all empty without a slot or a whole record.
std::array<SeasonPlace, 11> slot_season_records(const World& world, std::int16_t country, std::uint8_t level);

struct CounterRow {
    std::array<std::uint16_t, 12> counters{};  // the first group of six, then the second
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    friend bool operator==(const CounterRow&, const CounterRow&) = default;
};

// The chosen group's total, summed in 16 bits and taken as i16.
std::int16_t counter_total(const CounterRow& row, bool second_group);

// The clubs of the slot's counter block up to the first entry of country 0 (at most 24; an
// entry the block's end cuts is not read), largest total of the chosen group first by the
// classic exchange sort (equal totals need not keep their stored order).
std::vector<CounterRow> slot_list_aed340(const World& world, std::int16_t country, std::uint8_t level,
                                         bool second_group);

struct NamedEntry {
    std::uint16_t name = 0;  // index into the save's names list
    std::uint16_t club = 0;
    std::uint16_t value = 0;
    std::uint8_t country = 0;
    friend bool operator==(const NamedEntry&, const NamedEntry&) = default;
};

// One of the slot's two named lists in stored order, up to its end mark (at most 20); fields the
// block's end cuts read as 0.
std::vector<NamedEntry> slot_lists_ee380(const World& world, std::int16_t country, std::uint8_t level,
                                         bool second_list);

struct CoefficientRow {
    std::uint16_t nation = 0;
    std::array<float, 7> values{};  // total, the five seasons oldest first, the running season
};

// The 37 coefficient rows of the European countries, in stored order.
std::vector<CoefficientRow> country_coefficients(const World& world);

struct TitleHolder {
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::uint8_t country = 0;
    std::uint16_t club = 0;
    std::uint16_t titles = 0;
    friend bool operator==(const TitleHolder&, const TitleHolder&) = default;
};

// The present entries of one of the two title-holder lists, in stored order; empty for a list
// that is missing or shorter than its 20 entries.
std::vector<TitleHolder> title_holders(const World& world, bool second_list);

struct AllTimePlace {
    std::uint16_t player = 0;
    std::uint8_t club = 0;
    std::uint8_t number = 0;
    friend bool operator==(const AllTimePlace&, const AllTimePlace&) = default;
};

// The country's all-time eleven; all zeros without a whole record.
std::array<AllTimePlace, 11> country_records(const World& world, std::uint16_t country);

struct ClubRankRow {
    std::array<float, 4> values{};  // the stored values at 4, 8, 16 and 12
    std::uint16_t club = 0;
    std::uint8_t country = 0;
};

// Every whole 20-byte entry of the club ranking block, in stored order.
std::vector<ClubRankRow> rows_b080d8(const World& world);

struct ClubValues {
    std::uint64_t club = 0;
    std::vector<std::int16_t> values;  // four, or five for the second table
    friend bool operator==(const ClubValues&, const ClubValues&) = default;
};

// The main country's clubs with a first value not 0, ranked by it by the classic exchange sort.
std::vector<ClubValues> team_ranking_order(const World& world, bool second_table);

struct AlltimeRow {
    std::int32_t played = 0;
    std::int32_t points = 0;
    std::int32_t goals_for = 0;
    std::int32_t goals_against = 0;
    std::uint16_t club = 0;
    friend bool operator==(const AlltimeRow&, const AlltimeRow&) = default;
};

// The stored rows of the clubs [first, end) of a country's all-time region for the kind (0 full,
// 1 home, 2 away); a club whose record the region does not hold reads as zeros.
std::vector<AlltimeRow> alltime_rows(std::span<const std::uint8_t> region, std::uint16_t first, std::uint16_t end,
                                     std::uint8_t kind);

// One row per club of a simulated country (at most 108): the stored seasons plus the running season's table
// of its top league. Empty for a country that is not simulated or without the whole record.
std::vector<AlltimeRow> alltime_table(const World& world, std::uint16_t country, std::uint8_t kind);

// a before b: more points, then the larger goal difference, more goals, more matches.
std::weak_ordering compare_alltime_rows(const AlltimeRow& a, const AlltimeRow& b);
// Stable under `compare_alltime_rows`: equal rows keep their club order.
void sort_alltime_rows(std::span<AlltimeRow> rows);
// The points-per-game order: the classic exchange over all pairs (a club without a match never
// moves up; unordered ratios never swap).
void sort_alltime_rows_per_game(std::span<AlltimeRow> rows);

}  // namespace qz::statistics
