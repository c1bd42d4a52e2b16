// The game-wide record (`Globals`, 5520 bytes) and the season's luck values (`Luck`, 60 bytes).
//
// Byte 0 of `Globals` stands for the classic address 0xB5CB88; the accessors that take a classic
// address subtract it. Fields that nothing reads or writes are carried unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/records.hpp"

namespace qz {

inline constexpr std::uint32_t kGlobalsAddress = 0xB5CB88;
inline constexpr int kMaxExtraCountries = 4;

// clang-format off
#define QZ_GLOBALS_FIELDS(R, RW, W, F)                                                 \
    W(set_turn_order, records::U64, 10)                                                \
    R(human_slots, records::I16s<4>, 20)                                               \
    W(set_human_slots, records::U64, 20)                                               \
    R(extra_country_count, records::I16, 38)                                           \
    R(main_country, records::I16, 40)                                                  \
    R(extra_countries, records::I16s<4>, 44)                                           \
    R(seasons_played, records::U16, 64)                                                \
    R(season_year, records::U16, 66)                                                   \
    R(achievements_value, records::U16, 68)                                            \
    R(half_week, records::U16, 74)                                                     \
    RW(season_day, set_season_day, records::U16, 76)                                   \
    /* first day of the running week that the planners show */                         \
    RW(period_start_day, set_period_start_day, records::I16, 78)                       \
    /* days from 1 July of the season year to the season's first day */                \
    F(first_day_offset, records::U16, 80)                                              \
    /* the stored date: day, month, year */                                            \
    R(today, records::U16s<3>, 82)                                                     \
    F(stored_date, records::U16s<3>, 82)                                               \
    R(day_of_year, records::U16, 88)                                                   \
    F(stored_day_of_year, records::U16, 88)                                            \
    R(finance_rate_a, records::U16, 248)                                               \
    R(finance_rate_b, records::U16, 252)                                               \
    R(calculation_rate, records::U16, 254)                                             \
    R(bank_rate, records::I16, 258)                                                    \
    RW(finance_figures, set_finance_figures, records::I32s<5>, 260)                    \
    /* length of the calendar year of the season's start */                            \
    F(year_length, records::U16, 284)                                                  \
    RW(options, set_options, records::U8s<39>, 1460)                                   \
    R(option_mode, records::U8, 1482)                                                  \
    RW(market_setting, set_market_setting, records::U16, 1512)                         \
    R(season_draw, records::U16, 1516)                                                 \
    /* four entries of 8 bytes: u8 number at +0, i16 at +2 */                          \
    F(date_entries, records::U8s<32>, 1522)                                            \
    W(set_option_byte, records::U16, 1556)                                             \
    R(stars_a, records::I16s<11>, 5192)                                                \
    RW(stars_b, set_stars_b, records::I16s<16>, 5214)                                  \
    RW(stars_c, set_stars_c, records::I16s<9>, 5246)
// clang-format on

struct Globals {
    QZ_RECORD(Globals, 5520);
    QZ_RECORD_FIELDS(QZ_GLOBALS_FIELDS);

    // Generic access by classic address.
    records::U8s<32> struct_at(std::uint32_t address) const;
    records::U16s<4> quad_at(std::uint32_t address) const;
    std::uint8_t byte_at(std::uint32_t address) const;
    std::uint16_t word_at(std::uint32_t address) const;
    void set_word_at(std::uint32_t address, std::uint16_t value);

    // Whether one of the four date entries at 1522 has the number at +0 and 200 at +2. The two
    // names serve two callers with the same rule.
    bool tournament_entry_marked(int number) const;
    bool has_date_entry(int number) const;

    // Whether a human manager holds the club: with club number 200 (a national team) one of the
    // four entries at 1522 names the nation; otherwise one of the human managers' clubs (90 + 8 i,
    // i below the count at 122, at most 4) is this country's club of that number.
    bool held_by_human(std::uint8_t country, std::int16_t club) const;

    // The date of day n of the season: 1 July of the season year + the offset at 80 + n; none
    // when that leaves the calendar.
    std::optional<Date> date_after(std::int16_t n) const;

    // The main country, or one of the first min(count, 4) further countries.
    bool is_active_country(int country) const;
    // The main country and the valid further countries, leaving out values of 0 or below and
    // values past the country records.
    std::vector<int> active_countries() const;

    // The season start's calendar fields for the season after the one starting in `ended_year`:
    // the first day's offset from 1 July (80), the stored date (82, 84, 86), its day of the year
    // (88) and the length of the year (284).
    void set_season_calendar(int ended_year);
};

// First day of the season that starts in July of ended_year + 1. Ends the program with "a day
// early in July" when there is no such date.
Date season_first_day(int ended_year);

// clang-format off
#define QZ_LUCK_FIELDS(R, RW, W, F)                                                    \
    RW(values, set_values, records::I16s<30>, 0)
// clang-format on

struct Luck {
    QZ_RECORD(Luck, 60);
    QZ_RECORD_FIELDS(QZ_LUCK_FIELDS);

    static constexpr int kCount = 30;

    // The value at index number mod 30.
    std::int16_t value_for(std::uint16_t number) const;
};

}  // namespace qz
