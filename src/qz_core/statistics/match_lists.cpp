/*
 * Decodes recorded matches from the statistics block into rows, walking each list backwards so
 * that the newest comes first. The country list derives its length from its used entries, while
 * the other two store a count in front. A region that cannot be had gives an empty result.
 */
#include "qz_core/statistics/match_lists.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

const std::string& match_lists_block() {
    static const std::string name = single_block_name(kStatisticsAddress);
    return name;
}

constexpr std::size_t kRecordedMatchEntries = 20;

}  // namespace

std::vector<CountryMatchRow> country_list_54360(const World& world, std::uint16_t country) {
    std::vector<CountryMatchRow> rows;
    const auto r = region(world, match_lists_block(), 54360 + 320 * std::uint64_t{country_slot(world, country)}, 320);
    if (r.empty()) return rows;
    std::size_t unused = 0;
    for (std::size_t i = 0; i < kRecordedMatchEntries; ++i) unused += r[16 * i + 2] == 0 ? 1 : 0;
    rows.reserve(kRecordedMatchEntries - unused);
    // Runs from entry 19 down to entry `unused`: with 17 unused entries it yields 19, 18 and 17.
    // Testing before the decrement keeps the unsigned index from wrapping.
    for (std::size_t i = kRecordedMatchEntries; i-- > unused;) {
        const std::uint8_t* e = r.data() + 16 * i;
        const std::uint8_t f = e[14];
        rows.push_back({le::u16(e), le::u16(e + 4), le::u16(e + 8), e[2], e[6], (f & 0x20) != 0, e[10], e[11],
                        (f & 0x10) != 0, e[12], e[13], (f & 0x40) != 0, (f & 0x80) != 0});
    }
    return rows;
}

std::vector<ClubMatchRow> last_three_seasons(const World& world, bool second) {
    std::vector<ClubMatchRow> rows;
    // Each list takes 482 bytes, a 2-byte count and 20 entries of 24 bytes, so the one at 77720
    // ends where 78202 begins.
    const auto r = region(world, match_lists_block(), second ? 77720 : 78202, 482);
    if (r.empty()) return rows;
    const auto n = static_cast<std::size_t>(std::clamp<int>(le::i16(r.data()), 0, kRecordedMatchEntries));
    rows.reserve(n);
    for (std::size_t i = n; i-- > 0;) {
        const std::uint8_t* e = r.data() + 2 + 24 * i;
        const std::uint8_t f = e[16];
        // Values are matched to members by position, so this order must follow the declaration of
        // ClubMatchRow.
        rows.push_back({le::u16(e + 18), le::u16(e + 20), le::u16(e), le::u16(e + 2), le::u16(e + 6), le::u16(e + 10),
                        e[4], e[8], (f & 0x20) != 0, e[12], e[13], (f & 0x10) != 0, e[14], e[15], (f & 0x40) != 0,
                        (f & 0x80) != 0, le::u16(e + 22)});
    }
    return rows;
}

}  // namespace qz::statistics
