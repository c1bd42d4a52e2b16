// Building the transfer market's list (dialog 287: ten cells for each of 400 listings of the
// full-size world, no filter) beside a plain pass over the same listings and player views, in
// the same run: the list reads the transfer list and one view per listing, as the plain pass
// does, and then formats the rows. The figure to watch is `list_per_plain` (aim: at most 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"
#include "support/dialog_builder.hpp"
#include "support/full_size_world.hpp"
#include "support/market_blocks.hpp"

namespace bench_market_list {

using namespace qz;
using Clock = std::chrono::steady_clock;

// The world builder stops at this many listings, and BM_MarketList refuses to time any other
// number.
constexpr std::size_t kMarketListings = 400;

// Builds a map holding dialog 287 alone, with a list, a count text and a button, so the benchmark
// needs no dialog file.
rch::DialogMap market_list_dialogs() {
    testkit::DialogBuilder b("Transfermarkt am %s");
    rch::ControlKind::List list;
    // Ten tab stops, 60 apart, from 0 to 540: one for each cell of a row.
    for (int k = 0; k < 10; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 60.0f * static_cast<float>(k)});
    list.row_height = 14;
    b.control(std::move(list), {10, 40, 630, 320}, screens::market::kListingList);
    b.control(rch::ControlKind::Text{}, {10, 330, 300, 344}, screens::market::kListingCount, "%d Spieler");
    b.control(rch::ControlKind::Button{1272, 1273}, {560, 440, 620, 464}, 1);
    rch::DialogMap map;
    map[287] = b.build();
    // The patch works on the map, so the dialog has to be stored under 287 before this call.
    screens::market::patch_dialog_287(map);
    return map;
}

std::map<std::uint16_t, std::string> market_list_texts() {
    std::map<std::uint16_t, std::string> texts{{2178, "neu"},       {2217, "Vertrag bis"}, {2218, "Preis %s"},
                                               {2219, "%s + Leihe"}, {3311, "endet"},      {4806, "nur Leihe"},
                                               {1029, "-"},          {2155, "%s %d,%02d Mio"}, {2156, "%s %d.%03d"},
                                               {2157, "%s %d"}};
    // Fills the ids 1779 to 1785, one text for each k from 0 to 6.
    for (std::uint16_t k = 0; k < 7; ++k) texts[static_cast<std::uint16_t>(1779 + k)] = fmt::format("Tag{}", k);
    // Fills the ids 100 to 120. BM_MarketList appends the same ids to `second_place_kind_words`,
    // so the two ranges must change together.
    for (std::uint16_t k = 0; k < 21; ++k) texts[static_cast<std::uint16_t>(100 + k)] = fmt::format("Pos{}", k);
    return texts;
}

// The full-size world with 400 listings of the main country's players: new and older ones, with
// an asking price, price and loan, loan only and none.
World market_list_world() {
    // The builder is copied, so the block added below stays out of the shared full-size world.
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    // A first world is built only to read the squads; the listings made from them go into the
    // builder, and the world returned is built after that.
    const World plain = b.world();
    std::vector<testkit::ListingSpec> listings;
    for (std::uint16_t k = 0; k < 108 && listings.size() < kMarketListings; ++k) {
        const Team* t = lookups::country_team(plain, testkit::kFullSizeMainNation, k);
        if (t == nullptr) continue;
        for (const std::uint16_t id : t->squad()) {
            // The outer condition is tested only between clubs, so a squad that crosses the limit
            // has to be cut off here.
            if (listings.size() == kMarketListings) break;
            // The listing's index drives its variety. State runs through 1 to 3 and flag through 1
            // and 2, so all six pairs come up in every six listings, while the day repeats after
            // 40. Listing 45 gets day 5, state 1 and flag 2.
            const auto n = listings.size();
            listings.push_back({.player = id,
                                .day = static_cast<std::int16_t>(n % 40),
                                .state = static_cast<std::uint8_t>(1 + n % 3),
                                .flag = static_cast<std::uint8_t>(1 + n % 2),
                                .country = static_cast<std::uint8_t>(testkit::kFullSizeMainNation),
                                .club = static_cast<std::int16_t>(k)});
        }
    }
    b.blocks.push_back({"0x1c49278", testkit::transfer_list_block(listings)});
    return b.world();
}

void BM_MarketList(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    // The shared base data is const, so the words are appended to a copy. The game and the plain
    // pass both use this copy and so read the same data.
    auto base = std::make_shared<BaseData>(full.base);
    for (std::uint32_t k = 0; k < 21; ++k) base->rules.lineup.second_place_kind_words.push_back(100 + k);
    const Game game({}, market_list_dialogs(), base, market_list_texts(), {});
    const DialogTemplate& d = *game.dialog(287);

    SharedState shared;
    shared.world = market_list_world();
    shared.game = full.game;
    const World& world = *shared.world;
    // With another number of listings the ratio would describe a different workload, so the run
    // ends before anything is timed.
    if (transfers::transfer_list(world).size() != kMarketListings) {
        state.SkipWithError("the world has not 400 listings");
        return;
    }
    // One view serves all iterations; each build writes into the same one.
    View view = View::make(d, 287);
    ScreenContext context{game, d, shared};
    const screens::market::TransferListState filters;

    double list_seconds = 0;
    double plain_seconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Both passes run in every iteration, back to back, so a slow spell of the machine tends
        // to touch both sides of the ratio.
        screens::market::build_transfer_list(filters, context, view);
        const auto t1 = Clock::now();
        // The plain pass: the listings, sorted as the list shows them, and each player's view.
        std::vector<transfers::TransferListing> listings = transfers::transfer_list(world);
        transfers::sort_listings(listings);
        // The sum gives the view loop a result that is used afterwards; without it the compiler
        // could drop the work. A player without a view adds nothing.
        int strength = 0;
        for (const transfers::TransferListing& l : listings) {
            if (const auto v = players::player_view(world, *base, static_cast<std::uint16_t>(l.player))) {
                strength += v->identity.strength;
            }
        }
        // The clock is read before the row lookup below, which therefore counts in neither sum,
        // though it does count in the benchmark's own time.
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(strength);
        benchmark::DoNotOptimize(view.states.data());
        list_seconds += std::chrono::duration<double>(t1 - t0).count();
        plain_seconds += std::chrono::duration<double>(t2 - t1).count();
        // Keeps the row count of the last iteration; it stays 0 if the view holds no state for the
        // list.
        if (const auto* list = screen::control_state<widget::List>(d, view, screens::market::kListingList)) {
            rows = list->items.size();
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    // Seconds summed over the run become mean microseconds: 0.5 s over 1000 iterations gives 500.
    state.counters["list_us"] = 1e6 * list_seconds / n;
    state.counters["plain_us"] = 1e6 * plain_seconds / n;
    // Both sums cover the same iterations, so the count cancels out: 0.02 s against 0.008 s gives
    // 2.5. A plain time of zero reports 0 instead of dividing.
    state.counters["list_per_plain"] = plain_seconds > 0 ? list_seconds / plain_seconds : 0;
}
// The unit applies to the benchmark's own time, which covers both passes together; the counters
// carry theirs in their names.
BENCHMARK(BM_MarketList)->Unit(benchmark::kMicrosecond);

}  // namespace bench_market_list

BENCHMARK_MAIN();
