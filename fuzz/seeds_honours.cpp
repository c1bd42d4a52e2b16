#include <cstdint>
#include <vector>

#include "seeds.hpp"
#include "support/share_blocks.hpp"

namespace seeds_honours {

using Bytes = std::vector<std::uint8_t>;

// The demo's kind of market: shares of both groups, one without a club, three holdings (one
// flagged), and a manager of the club with money; then the events of one page over sixteen of its
// controls from `first`, each kind in turn (the target plays at most 96 events of an input).
Bytes honours_seed(std::uint8_t page, std::uint8_t value, std::uint8_t first = 0) {
    std::vector<qz::testkit::ShareSpec> shares;
    for (int k = 0; k < 6; ++k) {
        qz::testkit::ShareSpec s;
        s.name = "Aktie";
        s.name += static_cast<char>('A' + k);
        s.prices = {10.0f + static_cast<float>(k), 9.0f, 12.0f, 8.0f, 11.0f, 9.5f, 13.0f};
        s.change = static_cast<float>(k) - 2.5f;
        s.available = 100 * k;
        s.second_group = k >= 4;
        s.country = k == 5 ? 0x8003 : 3;
        s.club = static_cast<std::uint16_t>(k);
        shares.push_back(std::move(s));
    }
    Bytes out;
    qz::fuzz::append_part(out, 0, qz::testkit::share_market_block(shares, 5000.0f, 1.5f));
    qz::fuzz::append_part(out, 1, qz::testkit::share_holdings_block({{.slot = 0, .share = 1, .average = 9.0f, .count = 40},
                                                                     {.slot = 7, .share = 4, .average = 14.0f, .count = 5, .flag = true},
                                                                     {.slot = 49, .share = 3, .average = 0.0f, .count = 2}}));
    Bytes manager(284, 0);
    manager[30] = 3;
    manager[32] = 1;
    manager[46] = 1;
    manager[47] = 1;
    manager[48] = 0xB2;  // born in 1970
    manager[49] = 0x07;
    manager[280] = 0xA0;  // 100,000
    manager[281] = 0x86;
    manager[282] = 0x01;
    qz::fuzz::append_part(out, 2, manager);
    // A betting block with quotes of the own club's positions and offers of three coaches.
    Bytes bets(444, 0);
    bets[360] = 6;
    for (int k = 0; k < 6; ++k) bets[362 + 2 * k] = static_cast<std::uint8_t>(20 + 30 * k);
    qz::fuzz::append_part(out, 6, bets);
    Bytes offers(3400, 0);
    offers[3020] = 3;
    for (int k = 0; k < 3; ++k) {
        offers[3020 + 202 + 2 * k] = static_cast<std::uint8_t>(10 + k);
        offers[3020 + 302 + 2 * k] = static_cast<std::uint8_t>(90 + k);
    }
    qz::fuzz::append_part(out, 7, offers);
    Bytes shared(4700, 0);
    shared[2] = 1;
    qz::fuzz::append_part(out, 8, shared);
    Bytes events;
    for (auto c = first; c < first + 16; ++c) {
        for (std::uint8_t kind : {0, 2, 4, 6, 7, 8}) {
            events.insert(events.end(), {page, kind, c, static_cast<std::uint8_t>(value + c)});
        }
    }
    qz::fuzz::append_part(out, 5, events);
    return out;
}

// Every page of the target (its first byte modulo the 14 pages) over its first 48 controls, and
// a second value on a few.
QZ_FUZZ_SEEDS("fuzz_honours_pages") {
    std::vector<Bytes> seeds;
    for (std::uint8_t page = 0; page < 14; ++page) {
        for (std::uint8_t first = 0; first < 48; first = static_cast<std::uint8_t>(first + 16)) seeds.push_back(honours_seed(page, 0, first));
    }
    for (const std::uint8_t page : {0, 1, 5}) seeds.push_back(honours_seed(page, page == 1 ? 1 : 3));
    return seeds;
}

}  // namespace seeds_honours
