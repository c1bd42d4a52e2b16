/*
 * Loads the presale tables and answers lookups in them. The load returns the first read error at
 * once, so a caller gets either a complete set of tables or an error, never a partly filled set.
 * Some factors stay stored as raw 32-bit patterns and become floats only when looked up, while the
 * list lookups share one bounds check with a default.
 */
#include "qz_core/world/rules/presale_tables.hpp"

#include <algorithm>
#include <bit>
#include <span>

namespace qz {
namespace {

// The fallback covers an empty list as well, so lookups on a default-constructed PresaleTables
// stay in bounds.
template <typename T>
T at_or(const std::vector<T>& list, std::size_t i, T fallback) {
    return i < list.size() ? list[i] : fallback;
}

// Copies the bytes out of the view, so the table owns its data.
Result<std::vector<std::uint8_t>> byte_list(const ExeImage& exe, std::uint32_t va, std::size_t n) {
    auto view = exe.bytes(va, n);
    if (!view) return std::move(view).error();
    return std::vector<std::uint8_t>(view->begin(), view->end());
}

}  // namespace

// The addresses, element types and counts are fixed points of the classic executable; the order
// of the reads decides which error a damaged file reports.
Result<PresaleTables> PresaleTables::load(const ExeImage& exe) {
    PresaleTables t;
    auto price = exe.u32s(0x8ACC2C, 4);
    if (!price) return std::move(price).error();
    // The target array has a fixed size, so the count read above must not exceed its 4 entries.
    std::copy(price->begin(), price->end(), t.price_level_factors.begin());
    auto position = exe.u32s(0x8AD370, 6);
    if (!position) return std::move(position).error();
    std::copy(position->begin(), position->end(), t.position_factors.begin());
    auto distance = exe.u32s(0x8AD420, 36);
    if (!distance) return std::move(distance).error();
    auto days = exe.u16s(0x8AD304, 7);
    if (!days) return std::move(days).error();
    t.days_factors = std::move(*days);
    auto attraction = exe.u16s(0x8AD314, 64);
    if (!attraction) return std::move(attraction).error();
    t.attraction_values = std::move(*attraction);
    for (std::size_t r = 0; r < 9; ++r) {
        std::array<std::int32_t, 4> row{};
        // Row r, column k is word 4 * r + k, so row 2, column 1 is word 9. The cast makes
        // distances signed: 0xFFFFFFFF becomes -1.
        for (std::size_t k = 0; k < 4; ++k) row[k] = static_cast<std::int32_t>((*distance)[4 * r + k]);
        t.distance_rows.push_back(row);
    }
    auto standing = byte_list(exe, 0x8AC920, 192);
    if (!standing) return std::move(standing).error();
    t.standing_rows = std::move(*standing);
    auto league = exe.u16s(0x8AD2D4, 48);
    if (!league) return std::move(league).error();
    t.league_values = std::move(*league);
    auto country = exe.u16s(0x89DD50, 16);
    if (!country) return std::move(country).error();
    t.country_values = std::move(*country);
    auto country_flags = byte_list(exe, 0x89DDD8, 128);
    if (!country_flags) return std::move(country_flags).error();
    t.country_flags = std::move(*country_flags);
    auto wide = byte_list(exe, 0x89E0B8, 128);
    if (!wide) return std::move(wide).error();
    t.wide_flags = std::move(*wide);
    auto pairs = byte_list(exe, 0x8ACE90, 256);
    if (!pairs) return std::move(pairs).error();
    t.pair_table = std::move(*pairs);
    return t;
}

// The mask keeps the index inside the four entries by wrapping: level 5 uses entry 1.
float PresaleTables::price_level_factor(std::uint8_t level) const {
    return std::bit_cast<float>(price_level_factors[level & 3]);
}

// Entry 0 is loaded but not reachable here; 0 and anything above 5 give no factor.
std::optional<float> PresaleTables::position_factor(std::uint8_t team_byte_274) const {
    if (team_byte_274 < 1 || team_byte_274 > 5) return std::nullopt;
    return std::bit_cast<float>(position_factors[team_byte_274]);
}

std::uint16_t PresaleTables::days_factor(std::uint32_t days_left) const {
    return at_or<std::uint16_t>(days_factors, days_left, 0);
}

std::uint16_t PresaleTables::attraction_value(std::uint32_t index) const {
    return at_or<std::uint16_t>(attraction_values, index, 0);
}

// Clamping must precede the cast: -1 as size_t would be huge and give 15 instead of entry 0. With
// all 48 values loaded, 47 is the last index and 48 gives 15.
std::uint16_t PresaleTables::league_value(std::int32_t level_plus_country) const {
    return at_or<std::uint16_t>(league_values, static_cast<std::size_t>(std::max(level_plus_country, 0)), 15);
}

std::uint16_t PresaleTables::country_value(std::uint32_t index) const {
    return at_or<std::uint16_t>(country_values, index, 0);
}

}  // namespace qz
