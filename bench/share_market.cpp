// Opening the share market's trading dialog 431 (a full share block of 248 shares in two groups
// and 50 holdings: both lists, the totals and the panels) and refilling both lists, as a group
// switch does, beside the classic redraw of the same dialog with the view it filled, in the same
// run. The figures to watch are `open_per_redraw` and `refill_per_redraw` (aim: below 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "bar_skin.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "support/honours_pages.hpp"
#include "support/share_blocks.hpp"
#include "support/world_builder.hpp"

namespace bench_share_market {

using namespace qz;
using Clock = std::chrono::steady_clock;
namespace market = screens::honours::market;

// A 64 KiB share block holds 248 entries.
constexpr std::size_t kBenchShares = 248;

// The map holds dialog 431 alone. The benchmark dereferences the result of its lookup without a
// check, so this entry has to stay under that id.
rch::DialogMap bench_dialogs() {
    rch::DialogMap map;
    map[431] = testkit::share_trading_dialog();
    return map;
}

// Both id triples carry the same three shapes: millions with two decimals, thousands split by a
// dot, and the plain number. The first argument is a single character (%c).
std::map<std::uint16_t, std::string> bench_texts() {
    return {{2905, "%c %d,%02d Mio."}, {2906, "%c %d.%03d"}, {2907, "%c %d"},
            {2155, "%c %d,%02d Mio."}, {2156, "%c %d.%03d"}, {2157, "%c %d"}};
}

// Everything here is computed from the index k, with no random source, so every run gets the same
// shares and holdings.
World bench_world() {
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 20, 1);
    b.managers[0].set_private_total(1'000'000);
    std::vector<testkit::ShareSpec> shares;
    for (std::size_t k = 0; k < kBenchShares; ++k) {
        testkit::ShareSpec s;
        // The number counts down while k counts up, and the first letter varies in case: k = 0
        // gives "aAktie 248", k = 1 "BAktie 247". The shares therefore do not arrive in the order
        // of their names.
        s.name = fmt::format("{}Aktie {}", k % 3 == 0 ? "a" : "B", kBenchShares - k);
        // The sine term stays within 3 of zero and k % 17 within 0 to 16, so a price lies between
        // 7 and 29 and can serve as a divisor below.
        for (int w = 0; w < 52; ++w) s.prices.push_back(10.0f + static_cast<float>(std::sin(0.3 * w + k) * 3.0 + k % 17));
        // The change in percent from price 1 to price 0: 11 after 10 gives 10. It needs the price
        // loop above to have run.
        s.change = (s.prices[0] - s.prices[1]) * 100.0f / s.prices[1];
        // Odd indices go to the second group, which makes 124 shares in each.
        s.second_group = k % 2 == 1;
        s.ring_position = static_cast<std::uint16_t>(k % 52);
        shares.push_back(std::move(s));
    }
    std::vector<testkit::HoldingSpec> held;
    // Holding k refers to share 3 * k, so the highest is 147, inside the 248 shares, and no share
    // is held twice.
    for (std::size_t k = 0; k < 50; ++k) {
        held.push_back({.slot = k, .share = static_cast<std::int32_t>(3 * k), .average = 11.0f, .count = static_cast<std::int32_t>(100 + k)});
    }
    b.blocks.push_back({"0x8be408", testkit::share_market_block(shares, 5100.0f, 0.5f)});
    b.blocks.push_back({"0x8dc6e0[0]", testkit::share_holdings_block(held)});
    return b.world();
}

void BM_ShareMarketOpen(benchmark::State& state) {
    auto base = std::make_shared<BaseData>();
    base->rules.market.steps = {{100, 1}, {1000, 10}, {0xFFFFFFFFu, 100}};
    // The limits are floats given as their 32-bit patterns, so a new limit has to be converted
    // first. Three limits leave four ranges, as many as there are grades.
    base->rules.market.grade_limits = {0xC0A00000u, 0x3C23D70Au, 0x40A00000u};  // -5, 0.01, 5
    base->rules.market.grades = {0x0000C0, 0x000000, 0x008000, 0x00B000};
    const Game game({}, bench_dialogs(), base, bench_texts(), {});
    const DialogTemplate& d = *game.dialog(431);
    SharedState shared;
    shared.world = bench_world();
    // The game state must exist before the manager can be added to its humans below.
    shared.game.emplace();
    HumanManager human;
    human.first_name = "Otto";
    human.last_name = "Rehm";
    shared.game->humans.push_back(human);
    const ClassicSkin skin = bench::bar_font_skin();
    ScreenContext context{game, d, shared};
    market::ShareMarketScreen screen;

    double open_seconds = 0;
    double refill_seconds = 0;
    double redraw_seconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new view for each iteration, made before the first clock reading, so that the opening
        // always starts from an unfilled dialog and the view's making is not charged to it.
        View view = View::make(d, 431);
        const auto t0 = Clock::now();
        screen.open(context, view, args::Plain{});
        const auto t1 = Clock::now();
        // The refill works on a local state taken from the opened screen. Taking it falls between
        // t1 and t2 and so counts as part of the refill.
        market::ShareMarketState lists = screen.state();
        market::fill_share_list(lists, context, view);
        market::fill_holdings(lists, context, view);
        const auto t2 = Clock::now();
        auto frame = classic::render_frame(skin, d, view, true, 0.0f);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(frame.pixels.data());
        open_seconds += std::chrono::duration<double>(t1 - t0).count();
        refill_seconds += std::chrono::duration<double>(t2 - t1).count();
        redraw_seconds += std::chrono::duration<double>(t3 - t2).count();
        // Read after the last clock reading, so it costs none of the three times. The counter
        // shows the last iteration's row count, or 0 if the view has no state for the list.
        if (const auto* list = screen::control_state<widget::List>(d, view, market::kShareList)) rows = list->items.size();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["share_rows"] = static_cast<double>(rows);
    state.counters["open_us"] = 1e6 * open_seconds / n;
    state.counters["refill_us"] = 1e6 * refill_seconds / n;
    state.counters["redraw_us"] = 1e6 * redraw_seconds / n;
    // Both sums cover the same iterations, so their quotient is also the ratio of the means: 300
    // us against 600 us gives 0.5. Without any redraw time the counter is 0 instead of a division
    // by zero.
    state.counters["open_per_redraw"] = redraw_seconds > 0 ? open_seconds / redraw_seconds : 0;
    state.counters["refill_per_redraw"] = redraw_seconds > 0 ? refill_seconds / redraw_seconds : 0;
}
BENCHMARK(BM_ShareMarketOpen)->Unit(benchmark::kMicrosecond);

}  // namespace bench_share_market

BENCHMARK_MAIN();
