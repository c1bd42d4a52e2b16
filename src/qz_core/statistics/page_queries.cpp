/*
 * Reads single figures and short fixed tables straight out of stored bytes for the pages. Entry
 * readers end the program on a span that is too short, while the league table and the club history
 * start as zeros and return them when their slot is absent.
 */
#include "qz_core/statistics/page_queries.hpp"

#include <cstddef>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz {

std::int32_t Team::latest_home_attendance() const {
    const std::uint8_t count = recent_count();
    if (count == 0 || count > kRecentResults) return 0;
    // The count also marks the latest entry, at index count - 1; the test above keeps 0 from
    // wrapping and a count beyond the list from reading past it.
    return recent_list()[static_cast<std::size_t>(count) - 1];
}

namespace statistics {

std::string name_until_nul(std::span<const std::uint8_t> entry) {
    // Must precede `first(32)`, which has undefined behaviour on a shorter span.
    if (entry.size() < 32) fatal("a manager-list entry shorter than its name");
    return cp1252_cstring(entry.first(32));
}

float entry_f32_at_52(std::span<const std::uint8_t> entry) {
    if (entry.size() < 56) fatal("a manager-list entry shorter than its figure at 52");
    return le::f32(entry.data() + 52);
}

std::array<LeagueTenEntry, 10> slot_ten_entries(const World& world, std::int16_t country, std::uint8_t level) {
    std::array<LeagueTenEntry, 10> out{};
    const auto slot = slot_of(world, country, level);
    if (!slot) return out;
    const auto b = whole_block(world, group_block_name(kLeagueTenAddress, *slot));
    namespace rd = block_read;
    // Field by field: a block that ends inside an entry still gives the fields before its end.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint64_t at = 14 * i;
        // Entries start every 14 bytes, so a block of 30 bytes fills two entries and the first
        // field of the third.
        if (at >= b.size()) break;
        LeagueTenEntry& e = out[i];
        e.value_0 = rd::i16(b, at);
        e.first_name = rd::u16(b, at + 2);
        e.surname = rd::u16(b, at + 4);
        e.rating = rd::i16(b, at + 6);
        e.country = rd::u8(b, at + 8);
        e.unused = rd::u8(b, at + 9);
        e.club = rd::i16(b, at + 10);
        e.count = rd::i16(b, at + 12);
    }
    return out;
}

std::array<std::uint16_t, 200> manager_history_pairs(const World& world, const Team& team) {
    std::array<std::uint16_t, 200> out{};
    const std::uint8_t slot = team.extra_slot();
    if (slot == 0 || slot > world.extras.size()) return out;
    // Slots count from 1, with 0 for no record, so slot 1 is `extras[0]`.
    const auto& bytes = world.extras[slot - 1u].bytes;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = le::u16(bytes.data() + 2292 + 2 * i);
    return out;
}

}  // namespace statistics
}  // namespace qz
