// Number conversions that the game's rules share.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace qz::numbers {

// The integer part of `v` (cut toward zero) as a T: NaN gives 0, values beyond T's range its
// smallest or largest value.
template <std::integral T>
T integer_part(double v) {
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v);
    // The bounds as doubles: the upper one rounds up to 2^k for 64-bit types, so compare with >=.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (t <= lo) return std::numeric_limits<T>::min();
    if (t >= hi) return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}

// The form figure of a player's two strength parts (the line-up's part A and the sum of the
// partial values over 100): their average held to 20..80, less 20, a third of it.
inline std::int32_t form_figure(std::int32_t a, std::int32_t b) { return (std::clamp((a + b) / 2, 20, 80) - 20) / 3; }

// The base strength: the form figure and the skill, halved. The skill is widened, as a forged
// one may come from outside.
inline std::int32_t base_strength_index(std::int32_t a, std::int32_t b, std::int64_t skill) {
    return static_cast<std::int32_t>((form_figure(a, b) + skill) / 2);
}

// A sum or product of money fields held to the i32 range the fields store.
inline std::int32_t hold_i32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace qz::numbers
