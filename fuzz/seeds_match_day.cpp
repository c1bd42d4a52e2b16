#include <array>
#include <cstdint>
#include <vector>

#include "seeds.hpp"

#include "qz_files/le.hpp"
#include "support/stats_store.hpp"

namespace seeds_match_day {

std::vector<std::uint8_t> words(const std::array<std::uint32_t, 6>& w) {
    std::vector<std::uint8_t> out;
    for (const std::uint32_t v : w) qz::le::push_u32(out, v);
    return out;
}

// Days of each competition: a national cup round with its next round on a later day, league
// match days, two-legged first and second legs and a deciding match, the international cup with
// nation 16 made simulated (the Globals' further countries), and a cup block cut inside a fixture.
QZ_FUZZ_SEEDS("fuzz_match_day") {
    constexpr std::uint32_t kCup = 0x40000000;
    constexpr std::uint32_t kTwoLegged = 0x30000000;
    constexpr std::uint32_t kSecond = 0x80000000;
    constexpr std::uint32_t kDeciding = 0x00080000;
    const auto part = qz::fuzz::append_part;
    qz::fuzz::Seeds seeds;
    seeds.push_back(words({kCup | 2, 7, 7, 0, kCup | 3, kTwoLegged | 2}));
    seeds.push_back(words({kTwoLegged | 0, 7, kTwoLegged | kDeciding | 1, 0, kTwoLegged | kSecond | 0, 0}));
    seeds.push_back(words({kTwoLegged | kSecond | 4, 0, kTwoLegged | 4, 0, 0, 0}));

    const qz::World w = qz::testkit::statistics_world_builder(6, 6, 3).world();
    std::vector<std::uint8_t> globals(w.globals.bytes.begin(), w.globals.bytes.begin() + 64);
    qz::le::put_u16(&globals[38], 2);
    qz::le::put_u16(&globals[46], 16);
    std::vector<std::uint8_t> international = words({0, 0, 0, 0x01000000 | kDeciding | 2, 0, 0});
    part(international, 5 + qz::testkit::statistics_world_blocks().size() + 2, globals);
    seeds.push_back(international);

    std::vector<std::uint8_t> cut = words({kCup | 2, 0, 0, 0, kCup | 3, 0});
    std::vector<std::uint8_t> cup(1654);
    cup[4] = 1;
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = 12 + 14 * static_cast<std::size_t>(32 + i);
        cup[at] = 3;
        qz::le::put_u16(&cup[at + 2], static_cast<std::uint16_t>(2 * i));
        cup[at + 4] = 3;
        qz::le::put_u16(&cup[at + 6], static_cast<std::uint16_t>(2 * i + 1));
    }
    cup.resize(12 + 14 * 47 + 9);
    part(cut, 0, cup);
    seeds.push_back(cut);
    return seeds;
}

}  // namespace seeds_match_day
