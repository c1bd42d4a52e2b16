// The season's deals on the full-size world, beside a copy of that world (each run of the deals
// starts from a fresh copy, so the copy is part of it), and a read of a full transfer list beside
// a memcpy of its block.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "qz_core/players/deals.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/world/lookups.hpp"
#include "support/full_size_world.hpp"
#include "support/market_blocks.hpp"

namespace bench_market {

using namespace qz;

// The full-size world with a deal for the first player of each of the main country's first
// 100 clubs, to the next club, and a full transfer list.
const World& world_with_deals() {
    static const World world = [] {
        testkit::WorldBuilder b = testkit::full_size_world().builder;
        const World plain = b.world();
        std::vector<testkit::DealRowSpec> rows;
        std::vector<testkit::ListingSpec> listings;
        for (std::uint16_t k = 0; k < 100; ++k) {
            const Team* t = lookups::country_team(plain, testkit::kFullSizeMainNation, k);
            if (!t || t->squad().empty()) continue;
            rows.push_back({.player = t->squad().front(), .seller_country = testkit::kFullSizeMainNation,
                            .seller_club = static_cast<std::int16_t>(k), .buyer_country = testkit::kFullSizeMainNation,
                            .buyer_club = static_cast<std::int16_t>(k + 1), .fee = 250'000, .years = 2});
            for (std::uint16_t id : t->squad()) {
                if (listings.size() < 400) listings.push_back({.player = id, .day = 10, .state = 2, .flag = 1});
            }
        }
        b.blocks.push_back({"0x1be0b40", testkit::deals_block(rows)});
        b.blocks.push_back({"0x1c49278", testkit::transfer_list_block(listings)});
        return b.world();
    }();
    return world;
}

void BM_WorldCopy(benchmark::State& state) {
    const World& world = world_with_deals();
    for (auto _ : state) {
        World copy = world;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_WorldCopy)->Unit(benchmark::kMillisecond);

void BM_CopyAndExecuteDeals(benchmark::State& state) {
    const World& world = world_with_deals();
    const deals::MoveSteps steps = deals::standard_steps();
    for (auto _ : state) {
        World copy = world;
        std::vector<ReleasedPlayer> released;
        GameRng rng = GameRng::from_seed(7);
        deals::execute_deals(copy, released, rng, steps);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndExecuteDeals)->Unit(benchmark::kMillisecond);

void BM_TransferListBlockMemcpy(benchmark::State& state) {
    const std::vector<std::uint8_t>& block = *world_with_deals().block("0x1c49278");
    std::vector<std::uint8_t> out(block.size());
    for (auto _ : state) {
        std::memcpy(out.data(), block.data(), block.size());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TransferListBlockMemcpy);

void BM_TransferListSortedAndCounted(benchmark::State& state) {
    const World& world = world_with_deals();
    for (auto _ : state) {
        auto list = transfers::transfer_list(world);
        transfers::sort_listings(list);
        benchmark::DoNotOptimize(list);
        benchmark::DoNotOptimize(transfers::count_listings_of_club(world, testkit::kFullSizeMainNation, 5));
    }
}
BENCHMARK(BM_TransferListSortedAndCounted);

}  // namespace bench_market

BENCHMARK_MAIN();
