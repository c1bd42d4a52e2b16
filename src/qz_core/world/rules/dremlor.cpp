/*
 * Builds the search tables through one Reader, where stop values decide how much of each
 * fixed-size block is kept: 255 ends a byte list, a zero first word ends a pair list.
 */
#include "qz_core/world/rules/dremlor.hpp"

#include <algorithm>

#include "qz_core/world/rules_read.hpp"

namespace qz::dremlor {
namespace {

struct OptionEntry {
    std::uint16_t key;
    std::uint32_t address;
};
constexpr OptionEntry kOptionEntries[] = {{14, 0x885C7C}, {16, 0x885C84}};

constexpr std::uint32_t kPairListAddresses[6] = {0x885FB0, 0x885E10, 0x885EE8,
                                                 0x885D28, 0x885F20, 0x885D80};

// The 255 itself goes too: 3, 7, 255, 9 becomes 3, 7. Without a 255 nothing is erased.
std::vector<std::uint8_t> cut_at_255(std::vector<std::uint8_t> bytes) {
    bytes.erase(std::find(bytes.begin(), bytes.end(), std::uint8_t{255}), bytes.end());
    return bytes;
}

}  // namespace

Result<SearchTables> load_search_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    SearchTables s;
    for (const OptionEntry& e : kOptionEntries) {
        // An entry whose bytes start with 255 stays, with an empty list: its key shows no options.
        s.option_lists.emplace_back(e.key, cut_at_255(r.bytes(e.address, 8)));
    }
    s.default_list = cut_at_255(r.bytes(0x885C8C, 8));
    s.texts = r.low_halves(0x885C5C, 8);
    for (std::size_t l = 0; l < 6; ++l) {
        const std::vector<std::uint32_t> words = r.u32s(kPairListAddresses[l], 64);
        for (std::size_t i = 0; i + 2 <= words.size(); i += 2) {
            // Ends this list only; the next address is still read. Words 5, 9, 0, 4, 7, 1 leave
            // just (5, 9).
            if (words[i] == 0) break;
            s.pair_lists[l].emplace_back(words[i], words[i + 1]);
        }
    }
    return r.finish(std::move(s));
}

}  // namespace qz::dremlor
