#include <bit>
#include <cstdint>
#include <vector>

#include "seeds.hpp"

namespace seeds_shares {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putf(Bytes& b, std::size_t at, float v) { put32(b, at, std::bit_cast<std::uint32_t>(v)); }

// One chunk: target, 24-bit offset, 16-bit length, bytes.
void chunk(Bytes& out, std::uint8_t target, std::uint32_t at, const Bytes& bytes) {
    out.push_back(target);
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<std::uint8_t>(at >> (8 * i)));
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A market of `count` entries (clubs of country 5, a company and a club of a country without
// clubs), holdings of holder 1 in two of them, the holder numbers, country 5 as a kind-1 main
// country with its first team at 0, Team 1 in its second division, and `extra` bytes of room.
Bytes seed(std::uint32_t count, std::size_t extra, std::uint8_t last) {
    Bytes market(20 + 264 * count + extra);
    put32(market, 0, count);
    putf(market, 8, 100.0f);
    for (std::uint32_t e = 0; e < count; ++e) {
        const std::size_t at = 20 + 264 * e;
        market[at] = static_cast<std::uint8_t>('A' + e);
        put16(market, at + 28, e == 1 ? 0x8001 : e == 2 ? 6 : 5);
        put16(market, at + 30, static_cast<std::uint16_t>(e));
        put32(market, at + 32, 10'000);
        put16(market, at + 36, static_cast<std::uint16_t>(e * 13 % 52));
        put32(market, at + 40, 1'500);
        putf(market, at + 56 + 4 * (e * 13 % 52), 20.0f + static_cast<float>(e));
        putf(market, at + 56 + 4 * ((e * 13 + 1) % 52), 18.0f);
    }
    Bytes holdings(852);
    holdings[0] = holdings[49] = 1;
    put32(holdings, 52, 0);
    putf(holdings, 56, 19.0f);
    put32(holdings, 60, 6'000);
    put32(holdings, 52 + 16 * 49, 2);
    put32(holdings, 60 + 16 * 49, 300);
    Bytes globals(10);
    put16(globals, 0, 1);  // slot 0: holder 1
    put16(globals, 2, 2);
    Bytes countries(2);
    Bytes kind{1};
    Bytes team(10);
    team[0] = 1;                    // 265: club 1
    team[4] = 5;                    // 269: country 5
    team[5] = 1;                    // 270: level 1
    Bytes league(80);
    put16(league, 48, 18);
    put16(league, 70, 3);
    Bytes manager(4);
    put16(manager, 0, 5);  // club 5/0
    Bytes out;
    chunk(out, 0, 0, market);
    chunk(out, 1, 0, holdings);
    chunk(out, 2, 0, Bytes(852));
    chunk(out, 5, 0, Bytes{5, 0, 1, 0});
    chunk(out, 6, 0, league);
    chunk(out, 7, 20, globals);
    chunk(out, 7, 40, Bytes{5, 0});
    chunk(out, 8, 1654 + 5, kind);
    chunk(out, 8, 952 + 10, countries);
    chunk(out, 10, 265, team);
    chunk(out, 13, 30, manager);
    out.push_back(last);
    return out;
}

QZ_FUZZ_SEEDS("fuzz_shares") {
    return {seed(4, 264, 3), seed(3, 0, 0), seed(1, 10, 77), seed(0, 264, 1)};
}

}  // namespace seeds_shares
