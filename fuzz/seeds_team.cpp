/*
 * Builds three inputs for one target: a detailed team world, a set of very short blocks, and an
 * empty input. An input is a run of chunks, each naming a target block, an offset and the bytes
 * for it. chunk appends to the buffer it is given, and u16s supplies the data where a block holds
 * 16-bit values.
 */
#include <cstdint>
#include <string_view>
#include <vector>

#include "seeds.hpp"

namespace seeds_team {

// One chunk of the fuzz_team input: target, 3-byte offset, 2-byte length, bytes.
void chunk(std::vector<std::uint8_t>& out, std::uint8_t target, std::uint32_t offset,
           const std::vector<std::uint8_t>& bytes) {
    // Offset and length are written low byte first: target 0, offset 1128 and eight bytes start 00
    // 68 04 00 08 00. The offset must fit 24 bits and the length 16, since higher bits are
    // dropped.
    out.push_back(target);
    out.push_back(static_cast<std::uint8_t>(offset));
    out.push_back(static_cast<std::uint8_t>(offset >> 8));
    out.push_back(static_cast<std::uint8_t>(offset >> 16));
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Low byte first, so 16999 (0x4267) becomes 67 42.
std::vector<std::uint8_t> u16s(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

// Targets: 0 Team, 1 Countries, 2 Globals, then the blocks in the target's order.
enum : std::uint8_t { kTeam, kCountries, kGlobals, kLeague, kHistory, kCounters, kDeals, kShares,
                      // The values are written into the inputs as target bytes, so the order
                      // matters: kLeague is 3 and kEvaluation 17.
                      kIllegal, kSeasons, kMarket, kSlotCountry, kListed, kPerson, kEntries,
                      kFirst, kSecond, kEvaluation };

QZ_FUZZ_SEEDS("fuzz_team") {
    // A simulated country 14 (main country, kind 1) whose club 2 is the team, with a played
    // league block in a second cycle, a history entry, a deal and European pairings.
    std::vector<std::uint8_t> s;
    chunk(s, kTeam, 265, {2, 0x80, 0x3F, 0, 14, 0, 3});           // club, licence, country, league, slot
    chunk(s, kTeam, 124, u16s({7, 8, 9}));
    chunk(s, kTeam, 242, u16s({3}));
    chunk(s, kTeam, 466, u16s({1, 2, 16999}));
    // Read as a little-endian signed 64-bit number, this is -2147483648.
    chunk(s, kTeam, 1128, {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF});  // deep in debt
    chunk(s, kTeam, 1584 + 16, {0xE8, 0x03, 1, 1});
    chunk(s, kTeam, 2133, {6});
    // Country 14 indexes one-byte entries here but two-byte entries in the next two chunks, hence
    // 14 and then 28.
    chunk(s, kCountries, 1654 + 14, {1});
    chunk(s, kCountries, 718 + 28, u16s({18}));
    chunk(s, kCountries, 1420 + 28, u16s({3}));
    chunk(s, kGlobals, 20, u16s({1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 11, 1998}));
    chunk(s, kGlobals, 1500, u16s({4, 3}));
    chunk(s, kLeague, 48, u16s({18, 68, 0, 0, 0, 0, 0, 0, 0, 0, 35, 0, 1}));
    chunk(s, kLeague, 1338, {3, 4, 5, 6, 2, 7});
    chunk(s, kLeague, 3658 + 96 * 3, {2, 1, 1, 0});
    // A chunk without bytes still writes its six-byte header, so the input names an offset beyond
    // the league data above, which ends at 3949.
    chunk(s, kLeague, 6792, {});
    // These three chunks fill one entry, number 9 in steps of 2418 bytes. The empty chunk after
    // them lies at 153908, which needs the third offset byte.
    chunk(s, kHistory, 8828 + 2418 * 9 + 2, u16s({3, 0, 0, 0, 0, 0, 0, 0}));
    chunk(s, kHistory, 8828 + 2418 * 9 + 18, {2, 3, 9});
    chunk(s, kHistory, 8828 + 2418 * 9 + 114, {1, 1, 0, 0, 4, 0, 0, 0});
    chunk(s, kHistory, 8828 + 24180 * 6, {});
    chunk(s, kCounters, 67040, u16s({1, 2, 3}));
    chunk(s, kCounters, 69200 + 648 * 5, {});
    chunk(s, kDeals, 0, u16s({2, 0, 0, 0, 1, 0, 14, 2, 0, 16, 0, 1}));
    chunk(s, kDeals, 8 + 80, {});
    chunk(s, kShares, 0, u16s({1, 0}));
    chunk(s, kShares, 20 + 28, u16s({14, 2, 10, 0, 60}));
    chunk(s, kShares, 20 + 264, {});
    chunk(s, kIllegal, 0, u16s({2, 0}));
    chunk(s, kIllegal, 4 + 1176 * 2, {});
    chunk(s, kSeasons, 52, {1, 0, 0, 0});
    chunk(s, kSeasons, 640, {});
    chunk(s, kMarket, 0, {'M', 'a', 'r', 'k', 't'});
    chunk(s, kSlotCountry, 0, {'L', 'a', 'n', 'd'});
    chunk(s, kSlotCountry, 570 + 264 * 2, {'C', 0});
    chunk(s, kPerson, 0, {1, 0, 2, 0, 0, 5, 6, 0, 1});
    chunk(s, kEntries, 8, u16s({2}));
    // The byte groups 14, 0, 2, 0 below are two 16-bit values, country 14 and club 2, the same
    // pair as in the Team chunk at 265.
    chunk(s, kEntries, 18, {14, 0, 2, 0});
    chunk(s, kEntries, 274, {14, 0, 2, 0});
    chunk(s, kEntries, 690 + 4 * 82, {});
    chunk(s, kFirst, 2324, {14, 0, 9, 0, 14, 0, 2, 0});
    chunk(s, kFirst, 2338, {14, 0, 2, 0});
    chunk(s, kFirst, 2722, {14, 0, 2, 0});
    chunk(s, kSecond, 32 + 14 * 100, {14, 0, 2, 0, 16, 0, 4, 0});
    chunk(s, kSecond, 32 + 14 * 153, {});
    chunk(s, kEvaluation, 0, {0x12, 0x0B, 0x12, 3, 0x05, 0, 0x1C, 0x0C, 8, 0, 0x0C, 0x0C, 3});

    std::vector<std::uint8_t> short_blocks;
    // Gives the 15 targets from kLeague to kEvaluation three bytes each, leaving out Team,
    // Countries and Globals. The loop relies on the enum's values being consecutive.
    for (std::uint8_t t = kLeague; t <= kEvaluation; ++t) chunk(short_blocks, t, 0, {0xFF, 0xFF, 0xFF});
    return {s, short_blocks, {}};
}

}  // namespace seeds_team
