#include "qz_screens/host/decimals.hpp"

#include <cmath>

#include <fmt/format.h>

namespace qz::decimals {

std::string tenths_text(std::int64_t tenths) {
    const std::uint64_t magnitude = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    return fmt::format("{}{}.{}", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

std::string one_decimal(double value) {
    const double four = 4 * value;
    const double two = 2 * value;
    if (std::isfinite(value) && four == std::trunc(four) && two != std::trunc(two)) value += value < 0 ? -0.05 : 0.05;
    return fmt::format("{:.1f}", value);
}

std::string percent_one_decimal(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return "0.0";
    // In integers, so that a value exactly on a half tenth (12.25 = 49 / 4) rounds the same way
    // on every machine: tenths = round(part * 1000 / whole), halves away from zero.
    const bool negative = (part < 0) != (whole < 0);
    const auto abs64 = [](std::int64_t v) { return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); };
    const std::uint64_t num = abs64(part) * 1000;
    const std::uint64_t den = abs64(whole);
    const std::uint64_t tenths = (2 * num + den) / (2 * den);
    const auto signed_tenths = static_cast<std::int64_t>(tenths);
    return tenths_text(negative ? -signed_tenths : signed_tenths);
}

}  // namespace qz::decimals
