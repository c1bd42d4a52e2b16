#include <cstdint>
#include <vector>

#include "seeds.hpp"

#include "qz_core/world/globals.hpp"
#include "qz_core/world/player.hpp"

// Record bytes: all zero at the largest record's size, a rising pattern, and a player with a
// birth date and a full career list.
QZ_FUZZ_SEEDS("fuzz_world") {
    std::vector<std::uint8_t> zeros(qz::Globals::kSize, 0);
    std::vector<std::uint8_t> rising(qz::Globals::kSize);
    for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    qz::Player p;
    p.set_byte_at(328 + 32, 29);
    p.set_byte_at(329 + 32, 2);
    p.set_word_at(330 + 32, 1980);
    std::vector<std::uint8_t> player(p.bytes.begin(), p.bytes.end());
    return {zeros, rising, player, std::vector<std::uint8_t>(820, 0xFF), {4, 1, 2, 3}};
}
