#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "seeds.hpp"

#include "support/extra_lists.hpp"
#include "support/stats_store.hpp"

namespace seeds_statistics_pages {

// An input of the pages target: the Extra patch's length and bytes, 40 choices, then parts.
std::vector<std::uint8_t> statistics_pages_input(std::span<const std::uint8_t> extra, std::uint8_t choice,
                                                 std::span<const std::uint8_t> parts) {
    std::vector<std::uint8_t> s = {static_cast<std::uint8_t>(extra.size()), static_cast<std::uint8_t>(extra.size() >> 8)};
    s.insert(s.end(), extra.begin(), extra.end());
    for (std::uint8_t k = 0; k < 40; ++k) s.push_back(static_cast<std::uint8_t>(choice + 7 * k));
    s.insert(s.end(), parts.begin(), parts.end());
    return s;
}

// The Extra record with its four lists filled (counts 10, 12, 7 and five people) up to the end of
// the person list; seeds with no patch, with the filled lists and with counts past the room.
qz::fuzz::Seeds statistics_pages_seeds() {
    qz::Extra extra;
    std::vector<std::uint8_t> bytes(12);
    std::vector<std::array<std::uint8_t, 7>> sevens(12);
    std::vector<std::array<std::uint8_t, 3>> triples(7);
    for (std::size_t i = 0; i < 12; ++i) {
        bytes[i] = static_cast<std::uint8_t>(20 * i);
        sevens[i] = {static_cast<std::uint8_t>(i), 40, 80, 120, 160, 200, 255};
    }
    for (std::size_t i = 0; i < triples.size(); ++i) triples[i] = {static_cast<std::uint8_t>(30 * i), 9, 0};
    qz::testkit::put_extra_byte_list(extra, 10, bytes);
    qz::testkit::put_extra_seven_list(extra, 12, sevens);
    qz::testkit::put_extra_triple_list(extra, 7, triples);
    for (std::size_t p = 0; p < 5; ++p) {
        qz::testkit::put_extra_person(extra, p, static_cast<std::int16_t>(p == 2 ? -1 : p + 1), 1, 2, {1, 2, 3, 4, 5, 6});
    }
    const std::span<const std::uint8_t> filled = std::span<const std::uint8_t>(extra.bytes).first(7720);
    qz::Extra full;
    full.bytes.fill(0x7F);
    const std::span<const std::uint8_t> past = std::span<const std::uint8_t>(full.bytes).first(7720);

    const qz::World w = qz::testkit::statistics_world_builder(6, 6, 3).world();
    const auto names = qz::testkit::statistics_world_blocks();
    std::vector<std::uint8_t> block;
    qz::fuzz::append_part(block, 0, *w.block(names[0]));
    qz::fuzz::Seeds seeds;
    seeds.push_back(statistics_pages_input({}, 0, {}));
    seeds.push_back(statistics_pages_input(filled, 1, {}));
    seeds.push_back(statistics_pages_input(past, 2, block));
    seeds.push_back(statistics_pages_input(filled, 200, block));
    return seeds;
}

QZ_FUZZ_SEEDS("fuzz_statistics_pages") { return statistics_pages_seeds(); }

}  // namespace seeds_statistics_pages
