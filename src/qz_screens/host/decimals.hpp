// Shares shown with one decimal, as the duties summary and the player's season page show them.
#pragma once

#include <cstdint>
#include <string>

namespace qz::decimals {

// part x 100 / whole with one decimal, a half tenth rounded away from zero (1 of 8 gives "12.5",
// 49 of 400 gives "12.3"; 12.25 gives "12.3" and -12.25 "-12.3"). A whole of 0 gives "0.0".
std::string percent_one_decimal(std::int64_t part, std::int64_t whole);

// The value with one decimal, as the classic program printed averages: a value ending in .25 or
// .75 (4 x value whole, 2 x value not) first gets 0.05 with its own sign, so that it rounds away
// from the even tenth: 1.25 gives "1.3", 1.75 "1.8", -1.25 "-1.3"; 2.5 stays "2.5".
std::string one_decimal(double value);

// A value in tenths with one decimal: 123 gives "12.3", -5 gives "-0.5".
std::string tenths_text(std::int64_t tenths);

}  // namespace qz::decimals
