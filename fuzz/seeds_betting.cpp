#include <cstdint>
#include <vector>

#include "seeds.hpp"

namespace seeds_betting {

void put_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    if (at + 2 > b.size()) return;
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Slot n and the four blocks, as long as given: a betting block with a slip of tips and stakes
// and a results history, the shared block active with lists, the match data with lists.
std::vector<std::uint8_t> seed(std::uint8_t n, std::size_t betting, std::size_t shared, std::size_t match_data,
                               std::size_t records) {
    std::vector<std::uint8_t> bet(betting);
    for (std::size_t m = 0; m < 11; ++m) {
        if (140 + 44 + 30 + m < bet.size()) bet[140 + 44 + 30 + m] = static_cast<std::uint8_t>(m % 3 == 0 ? 0x0B : 0x01);
    }
    put_u16(bet, 140 + 44 + 12, 100);
    put_u16(bet, 140 + 44 + 28, 5);
    put_u16(bet, 360, 30);
    put_u16(bet, 362, 7);
    put_u16(bet, 424, 2'000);
    std::vector<std::uint8_t> sh(shared);
    if (sh.size() > 2) sh[2] = 1;
    put_u16(sh, 1'252 + 604 * n, 3);
    put_u16(sh, 4'272 + 402 * n, 2);
    std::vector<std::uint8_t> md(match_data);
    put_u16(md, 5'030 + 258 * n, 4);
    put_u16(md, 6'320, 2);
    put_u16(md, 6'804, 117);
    put_u16(md, 7'270, 1);
    std::vector<std::uint8_t> rec(records, 3);

    std::vector<std::uint8_t> out{n};
    qz::fuzz::append_part(out, 0, bet);
    qz::fuzz::append_part(out, 1, sh);
    qz::fuzz::append_part(out, 2, md);
    qz::fuzz::append_part(out, 3, rec);
    return out;
}

QZ_FUZZ_SEEDS("fuzz_betting") {
    return {
        seed(0, 444, 6'000, 7'700, 9'000),
        seed(3, 443, 3, 6'806, 8'200),
        seed(1, 362, 2, 7'272, 0),
        seed(2, 500, 1'252 + 604 * 2 + 4, 100, 8'128 + 288 + 48),
    };
}

}  // namespace seeds_betting
