// The weekly share price step on the full-size world: every club of the five simulated countries
// listed, eight companies without a club, the two humans holding shares. Beside it, in the same
// run, a copy of the whole world as the reference: the counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <bit>
#include "qz_core/finances/stock.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"
#include "beside_copies.hpp"

namespace bench_stock {

using namespace qz;

void put_f32(std::vector<std::uint8_t>& b, std::size_t at, float v) {
    le::put_u32(&b[at], std::bit_cast<std::uint32_t>(v));
}

World market_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    std::vector<std::uint8_t> market(20);
    std::size_t count = 0;
    const auto add = [&](std::uint16_t country, std::uint16_t club, float price) {
        market.resize(market.size() + 264);
        const std::size_t at = 20 + 264 * count++;
        le::put_u16(&market[at + 28], country);
        le::put_u16(&market[at + 30], club);
        le::put_u32(&market[at + 32], 100'000);
        le::put_u32(&market[at + 40], 2'000);
        for (std::size_t k = 0; k < 52; ++k) put_f32(market, at + 56 + 4 * k, price + static_cast<float>(k % 7));
        put_f32(market, at + 48, price + 10);
        put_f32(market, at + 52, price - 10);
    };
    for (const testkit::FullSizeCountry& c : testkit::kFullSizeCountries) {
        for (std::uint16_t k = 0; k < c.levels * c.clubs_per_league; ++k) add(c.nation, k, 150.0f - k);
    }
    for (std::uint16_t k = 0; k < 8; ++k) add(static_cast<std::uint16_t>(0x8000 | k), 0, 40.0f + k);
    le::put_u32(market.data(), static_cast<std::uint32_t>(count));
    put_f32(market, 8, 120.0f);
    b.blocks.push_back({single_block_name(kShareMarketAddress), market});
    for (std::size_t n = 0; n < 2; ++n) {
        std::vector<std::uint8_t> holdings(852);
        for (std::size_t k = 0; k < 20; ++k) {
            holdings[49 - k] = 1;
            le::put_u32(&holdings[52 + 16 * (49 - k)], static_cast<std::uint32_t>(k * 7 + n));
            le::put_u32(&holdings[60 + 16 * (49 - k)], 500);
        }
        b.blocks.push_back({group_block_name(kHoldingsAddress, n), holdings});
    }
    return b.world();
}

void BM_SharesWeek(benchmark::State& state) {
    const World world = market_world();
    World w = world;
    GameRng rng = GameRng::from_seed(1998);
    stock::daily_update(w, 0, rng);  // the share block is the copy's own from here on
    bench::BesideCopies timing(world);
    std::uint64_t day = 0;
    for (auto _ : state) {
        timing.run([&] { stock::daily_update(w, day += 7, rng); });
    }
    timing.report(state, "step", "us", 1e6);
    if (stock::shares(w)->shares.empty()) state.SkipWithError("no shares");
}
BENCHMARK(BM_SharesWeek)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace bench_stock

BENCHMARK_MAIN();
