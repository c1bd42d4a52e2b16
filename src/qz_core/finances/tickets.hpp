// Ticket prices, the match-day gate income and the tables of ticket sales.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rules/tickets.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

namespace tickets {

inline constexpr int kCategories = 4;
// Reference price of each ticket category; a price away from it moves buyers to the others.
inline constexpr std::array<std::int32_t, kCategories> kReferencePrices = {15, 20, 40, 150};
// Price of one ticket of category 0..3 (Team i16 fields, stored offsets).
inline constexpr std::array<std::int64_t, kCategories> kPriceAt = {1780, 1790, 1800, 1810};

// How buyers react to a price: 1.0 at the reference, less above it (never under 0.125), more
// below it. The reference must not be 0.
float price_factor(std::int32_t price, std::int32_t reference);

// The price level 0..3 of a league matchday (0 outside 1..46), and its factor on the gate.
int price_level(const Team& team, std::int32_t matchday);
float level_factor(int level);

// The four category prices of the club.
std::array<std::int16_t, kCategories> entry_prices(const Team& team);

// The prices the ticket dialog offers for a category (none for an unknown one), and the slider
// position of a price among the first count - 3 of them.
std::vector<std::int16_t> price_choices(int category);
std::size_t bracket_index(std::span<const std::int16_t> choices, std::size_t count, std::int32_t price);

// The average home gate of the club's recent list: its first min(count, 23) values (the count
// runs on past the values the list holds); none while the list is empty. The sum is exact in a
// double, so the integer part is the integer average.
std::optional<double> recent_gate_average(const Team& team);

// The gross gate revenue of a match before the attendance, or none: no stadium block for the
// club, one under 64 bytes, or no places in it.
std::optional<std::int32_t> gate_revenue(const World& world, const Team& team, std::int32_t attendance);

// The income of one home match and the gross gate revenue it came from; books nothing.
struct MatchIncome {
    std::int64_t income = 0;
    std::int32_t gross = 0;

    friend bool operator==(const MatchIncome&, const MatchIncome&) = default;
};

// The home club's income of a match before the given attendance: league matches pass their match
// day number (which picks the price level), cup matches pass 0. A club without a usable stadium
// earns nothing.
MatchIncome match_income(const World& world, const Team& team, std::int32_t attendance,
                         std::int32_t matchday);

// The income of every league home match of the club from the first matchday index on, added to
// the start amount, with the price levels weighed by the tables' factors; 0 (the start amount
// included) when the club has no gate revenue.
std::int64_t league_gate_sum(const World& world, const TicketTables& tables, const Team& team, std::int64_t start,
                             std::int32_t attendance, std::int32_t first_matchday);

// The season's gate income for the forecast: the expected league gates from the next matchday
// with cup, European and friendly income, the same rounded down to 10,000 at the recent
// attendance, and the whole planned season.
std::array<std::int32_t, 3> season_gate_estimate(const World& world, const Team& team, const TicketTables& tables,
                                                 const CalendarTemplate& calendar);

// The fixtures of one round of a country's cup: the block and the byte offsets of its fixtures
// that lie within it. None without a cup block or a round table entry for the round.
struct CupRound {
    std::span<const std::uint8_t> block;
    std::vector<std::size_t> fixtures;
};
std::optional<CupRound> cup_round(const World& world, std::uint16_t country, std::span<const std::uint8_t> round_table,
                                  std::uint32_t round);

// A cup opponent: country in bits 16..23, club number in bits 0..15.
struct CupFixture {
    bool home = false;
    std::uint32_t opponent = 0;

    friend bool operator==(const CupFixture&, const CupFixture&) = default;
};
// The club's fixture on a cup day of the given calendar row; none on a day of the first row or a
// league matchday of the club's league, on a day that is no cup day, or without a fixture.
std::optional<CupFixture> cup_fixture(const World& world, std::span<const std::uint8_t> round_table, const Team& team,
                                      const CalendarTemplate& calendar, std::size_t row, std::int32_t day);

struct CupTie {
    std::int32_t day = 0;
    std::uint32_t opponent = 0;
    bool home = false;
    bool final = false;

    friend bool operator==(const CupTie&, const CupTie&) = default;
};
// The club's tie in the first cup round from the start day on: one entry, or two for a round
// with two legs (the second 14 days later, home and away swapped). Only clubs of a country of
// kind 1 play it.
std::vector<CupTie> next_cup_tie(const World& world, const Team& team, std::span<const std::uint8_t> round_table,
                                 const CalendarTemplate& calendar, std::int32_t start_day);

}  // namespace tickets
}  // namespace qz
