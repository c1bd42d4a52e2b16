/*
 * Turns a country and level into a statistics slot, and block names into bounds-checked views of
 * the world's save blocks. `slot_block` chains the two: `slot_of` picks the slot, the slot
 * completes the block name, and the entries are copied out. `region` and `whole_block` copy
 * nothing: their spans point into the block itself, so they must not outlive it. No function keeps
 * state of its own, so calls may come in any order.
 */
#include "qz_core/statistics/store.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::statistics {

namespace rd = block_read;

std::optional<std::uint8_t> slot_of(const World& world, std::int16_t country, std::uint8_t level) {
    const Globals& g = world.globals;
    if (country < 0) return std::nullopt;
    // Tested before the further countries, so a country that is also listed there still gets its
    // slot by level.
    if (country == g.main_country()) {
        if (level < kMainCountrySlots) return level;
        return std::nullopt;
    }
    // A damaged count cannot drive the loop past kMaxExtraCountries, and a negative one means no
    // further countries.
    const int further = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    const auto extras = g.extra_countries();
    for (int i = 0; i < further; ++i) {
        // The third further country (i = 2) gets slot 6 + 2 = 8 whatever the level; of duplicate
        // entries the first wins.
        if (extras[static_cast<std::size_t>(i)] == country) return static_cast<std::uint8_t>(kMainCountrySlots + i);
    }
    return std::nullopt;
}

std::vector<std::array<std::uint16_t, 4>> slot_block(const World& world, std::int16_t country,
                                                     std::uint8_t level, std::uint32_t base) {
    std::vector<std::array<std::uint16_t, 4>> out;
    const auto slot = slot_of(world, country, level);
    if (!slot) return out;
    const auto* block = world.block(group_block_name(base, *slot));
    if (block == nullptr) return out;
    const std::span<const std::uint8_t> b(*block);
    for (std::uint64_t i = 0; i < 24; ++i) {
        const std::uint64_t at = 8 * i;
        // A 20-byte block yields the entries at 0 and 8; the one at 16 would need 24 bytes.
        if (!rd::fits(b, at, 8)) break;
        if (rd::u16(b, at) == 0) break;
        out.push_back({rd::u16(b, at), rd::u16(b, at + 2), rd::u16(b, at + 4), rd::u16(b, at + 6)});
    }
    return out;
}

std::uint8_t country_slot(const World& world, int country) {
    if (country < 0 || country >= kCountryCount) return 0;
    return world.countries.active_slot(country);
}

const Team* club_team(const World& world, int country, std::int64_t club) {
    // Checked before the casts narrow to 16 bits: club 0x10005 would otherwise find club 5.
    if (country < 0 || country > 0xFFFF || club < 0 || club > 0xFFFF) return nullptr;
    return lookups::country_team(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
}

Team* club_team(World& world, int country, std::int64_t club) {
    if (country < 0 || country > 0xFFFF || club < 0 || club > 0xFFFF) return nullptr;
    return lookups::country_team_mut(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
}

std::span<std::uint8_t> region(World& world, const std::string& name, std::uint64_t offset,
                               std::uint64_t length) {
    auto* block = world.block(name);
    // All or nothing: a region that is only partly inside is refused, which also keeps `subspan`
    // within its precondition.
    if (block == nullptr || !rd::fits(*block, offset, length)) return {};
    return std::span<std::uint8_t>(*block).subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::span<const std::uint8_t> region(const World& world, const std::string& name, std::uint64_t offset,
                                     std::uint64_t length) {
    const auto* block = world.block(name);
    if (block == nullptr || !rd::fits(*block, offset, length)) return {};
    return std::span<const std::uint8_t>(*block).subspan(static_cast<std::size_t>(offset),
                                                         static_cast<std::size_t>(length));
}

std::span<std::uint8_t> whole_block(World& world, const std::string& name) {
    auto* block = world.block(name);
    // A block that exists but holds no bytes gives the same empty span.
    if (block == nullptr) return {};
    return std::span<std::uint8_t>(*block);
}

std::span<const std::uint8_t> whole_block(const World& world, const std::string& name) {
    const auto* block = world.block(name);
    if (block == nullptr) return {};
    return std::span<const std::uint8_t>(*block);
}

}  // namespace qz::statistics
