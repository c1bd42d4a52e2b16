// Gregorian calendar dates as the records store them (day, month, year) with checked arithmetic.
#pragma once

#include <cstdint>
#include <optional>

namespace qz {

struct Date {
    std::int32_t year = 0;
    std::uint8_t month = 1;  // 1..12
    std::uint8_t day = 1;    // 1..31

    friend bool operator==(const Date&, const Date&) = default;
};

// The years a date may have; arithmetic that leaves them gives none.
inline constexpr std::int32_t kFirstYear = -262143;
inline constexpr std::int32_t kLastYear = 262142;

bool is_leap_year(std::int64_t year);

// The date of the three values, or none when they form no calendar date.
std::optional<Date> make_date(std::int64_t year, std::int64_t month, std::int64_t day);

// Day of the year counted from 0 for 1 January.
int day_of_year0(const Date& date);

// Days since 1 January 1970 (negative before), and back.
std::int64_t days_from_civil(const Date& date);
std::optional<Date> civil_from_days(std::int64_t days);

// The date n days later (earlier for negative n), or none outside the calendar's years.
std::optional<Date> add_days(const Date& date, std::int64_t n);

// Whole years from `birth` to `on` (0 without a birth date, never negative): a birthday counts
// from its own day on.
std::int32_t age_on(const std::optional<Date>& birth, const Date& on);

}  // namespace qz
