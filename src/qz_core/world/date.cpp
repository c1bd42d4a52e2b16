/*
 * Checks calendar dates and converts them to and from a day count, so that adding days is plain
 * integer addition. make_date holds the range rule: civil_from_days builds its result through it,
 * which is how add_days comes to return none for a year outside the calendar. day_of_year0 and
 * days_from_civil take a Date as given and expect it to be valid already.
 */
#include "qz_core/world/date.hpp"

#include <algorithm>

namespace qz {

bool is_leap_year(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1..12, as it indexes the table unchecked; make_date tests it before calling
// this.
static int days_in_month(std::int64_t year, std::int64_t month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) return 29;
    return kDays[month - 1];
}

std::optional<Date> make_date(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month)) {
        return std::nullopt;
    }
    return Date{static_cast<std::int32_t>(year), static_cast<std::uint8_t>(month),
                static_cast<std::uint8_t>(day)};
}

int day_of_year0(const Date& date) {
    int n = 0;
    for (int m = 1; m < date.month; ++m) n += days_in_month(date.year, m);
    return n + date.day - 1;
}

// Howard Hinnant's algorithms on the proleptic Gregorian calendar (eras of 400 years).
std::int64_t days_from_civil(const Date& date) {
    // Years are counted from 1 March, which puts the leap day last. 1 January 1970 gives y 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = date.month;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<Date> civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down: z = -1 gives
    // era -1 and doe 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return make_date(y, m, d);
}

std::optional<Date> add_days(const Date& date, std::int64_t n) {
    // The calendar spans far fewer than 2^40 days, so anything beyond that is out of range
    // before it could overflow.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    if (n > kFar || n < -kFar) return std::nullopt;
    return civil_from_days(days_from_civil(date) + n);
}

std::int32_t age_on(const std::optional<Date>& birth, const Date& on) {
    if (!birth) return 0;
    std::int32_t age = on.year - birth->year;
    // Born on 29 February 2000, a person is still 17 on 28 February 2018 and turns 18 on 1 March.
    if (on.month < birth->month || (on.month == birth->month && on.day < birth->day)) age -= 1;
    return std::max(age, 0);
}

}  // namespace qz
