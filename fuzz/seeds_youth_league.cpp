#include <algorithm>
#include <cstdint>
#include <vector>

#include "seeds.hpp"

namespace seeds_youth_league {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlockSize = 32474;

void put_u16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// One edit of the target's input: target, 3-byte offset, u16 length, bytes.
void edit(Bytes& out, std::uint8_t target, std::size_t at, const Bytes& bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 0xFFFF);
    out.push_back(target);
    out.push_back(static_cast<std::uint8_t>(at));
    out.push_back(static_cast<std::uint8_t>(at >> 8));
    out.push_back(static_cast<std::uint8_t>(at >> 16));
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

// A youth-league block whose nine leagues hold n clubs with a round-robin first matchday on
// every matchday row, results unplayed, and a few candidates.
Bytes league_block(int n, bool repeat) {
    Bytes b(kBlockSize, 0);
    for (int level = 0; level < 3; ++level) {
        for (int c = 0; c < 3; ++c) {
            const std::size_t r = 2 + 10392 * static_cast<std::size_t>(level) + 3464 * static_cast<std::size_t>(c);
            put_u16(b, r + 2, static_cast<std::uint16_t>(n));
            put_u16(b, r + 6, repeat ? 1 : 0);
            for (int i = 0; i < n; ++i) put_u16(b, r + 8 + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(level * 6 + i));
            for (int m = 1; m <= 46; ++m) {
                for (int k = 0; k < n / 2; ++k) {
                    b[r + 32 + 24 * static_cast<std::size_t>(m) + 2 * static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((k + m) % n);
                    b[r + 33 + 24 * static_cast<std::size_t>(m) + 2 * static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((n - 1 - k + m) % n);
                }
            }
            for (std::size_t e = 0; e < 24 * 96; ++e) b[r + 1160 + e] = 255;
        }
    }
    for (int club = 12; club < 18; ++club) {
        for (int c = 0; c < 3; ++c) {
            b[31178 + 12 * static_cast<std::size_t>(club) + static_cast<std::size_t>(c)] = 3;
            b[31178 + 12 * static_cast<std::size_t>(club) + 3 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(club % 3);
            b[31178 + 12 * static_cast<std::size_t>(club) + 6 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(1 + c);
        }
    }
    return b;
}

// Well-formed leagues with the day kinds of a matchday, of a repeated matchday and of a day
// beyond the matchdays; a block cut inside its second record; players of the youth squad born
// into the oldest class.
QZ_FUZZ_SEEDS("fuzz_youth_league") {
    qz::fuzz::Seeds seeds;
    const Bytes kinds_matchday = {1, 1, 1};
    Bytes a;
    edit(a, 0, 0, league_block(6, false));
    edit(a, 5, 0, kinds_matchday);
    seeds.push_back(a);

    Bytes b;
    edit(b, 0, 0, league_block(10, true));
    edit(b, 5, 0, Bytes{19, 19, 19});
    seeds.push_back(b);

    Bytes c;
    edit(c, 0, 0, league_block(24, true));
    edit(c, 5, 0, Bytes{50, 0, 0});
    seeds.push_back(c);

    Bytes d;
    const Bytes block = league_block(8, false);
    edit(d, 0, 0, Bytes(block.begin(), block.begin() + 5000));
    edit(d, 0, 5000, {});  // cut there
    edit(d, 5, 0, kinds_matchday);
    seeds.push_back(d);

    Bytes e;
    edit(e, 0, 0, league_block(6, false));
    for (std::uint8_t p = 0; p < 4; ++p) edit(e, 4, 4 * 330 + p, Bytes{0xBC, 0x07});  // born 1980
    edit(e, 5, 0, kinds_matchday);
    seeds.push_back(e);
    return seeds;
}

}  // namespace seeds_youth_league
