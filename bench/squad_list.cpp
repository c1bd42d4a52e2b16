// Filling the squad list of dialog 216 (fifteen columns for 40 players of the full-size world's
// human club, the summary and the salary total) beside the classic redraw of the same dialog with
// the view it filled, in the same run. The figure to watch is `fill_per_redraw`: the share of one
// redraw that a fill costs (aim: at most 0.25).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "bar_skin.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "qz_screens/screens/squad/squad_list_screen.hpp"
#include "support/dialog_builder.hpp"
#include "support/font_writer.hpp"
#include "support/full_size_world.hpp"

namespace bench_squad_list {

using namespace qz;
using Clock = std::chrono::steady_clock;

// Used both as the limit when the squad is grown and as the condition for running the benchmark at
// all.
constexpr std::size_t kSquadPlayers = 40;

// Builds the one dialog that the fill and the redraw share. The controls carry the ids from
// screens::squad, by which the screen code can find them.
rch::DialogMap squad_list_dialogs() {
    testkit::DialogBuilder b("Kader");
    rch::ControlKind::List list;
    // Fifteen stops, one per column, at 0, 40, 80 and so on up to 560.
    for (int k = 0; k < 15; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 40.0f * static_cast<float>(k)});
    list.row_height = 14;
    b.control(std::move(list), {10, 40, 610, 320}, screens::squad::kPlayerList);
    b.control(rch::ControlKind::Text{}, {10, 330, 300, 344}, screens::squad::kSummaryText);
    b.control(rch::ControlKind::Text{}, {10, 350, 300, 364}, screens::squad::kSalaryTotalText, "Gehalt: %s");
    b.control(rch::ControlKind::Button{1272, 1273}, {520, 440, 580, 464}, 1);
    rch::DialogMap map;
    map[216] = b.build();
    // The patch takes the whole map, so dialog 216 must already be stored in it.
    screens::squad::patch_dialog_216(map);
    return map;
}

std::map<std::uint16_t, std::string> squad_list_texts() {
    std::map<std::uint16_t, std::string> texts{{1677, "%d Spieler, Schnitt %.1f"}, {2155, "%s %d,%02d Mio"},
                                               {2156, "%s %d.%03d"},            {2157, "%s %d"},
                                               {2445, "%s %d.%03d.%03d"},       {2499, "%s %d.%03d"},
                                               {2500, "%s %d"}};
    // Ids 100 to 120 become "Pos0" to "Pos20". They are the same 21 ids that the benchmark adds to
    // second_place_kind_words, so the two ranges must change together.
    for (std::uint16_t k = 0; k < 21; ++k) texts[static_cast<std::uint16_t>(100 + k)] = fmt::format("Pos{}", k);
    return texts;
}

// The human club's overview grown to 40 players with the rows of the next club's players.
void grow_to_forty(ClubOverview& overview, const ClubOverview& more) {
    // Stops at 40 players or at the end of the other squad, whichever comes first: 25 players take
    // the first 15 of the next club. A squad that already has 40 or more is left as it is.
    for (std::size_t i = 0; overview.squad.size() < kSquadPlayers && i < more.squad.size(); ++i) {
        overview.squad.push_back(more.squad[i]);
        // Values and contracts are separate lists beside the squad. A row is added to them only
        // where the other club has one at that index, so they can end up shorter than the squad.
        if (i < more.squad_values.size()) overview.squad_values.push_back(more.squad_values[i]);
        if (i < more.squad_contracts.size()) overview.squad_contracts.push_back(more.squad_contracts[i]);
    }
}

void BM_SquadListFill(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    // A copy of the base data, because the words added below must not reach the full-size world
    // that other users of the fixture share.
    auto base = std::make_shared<BaseData>(full.base);
    for (std::uint32_t k = 0; k < 21; ++k) base->rules.lineup.second_place_kind_words.push_back(100 + k);
    const Game game({}, squad_list_dialogs(), base, squad_list_texts(), {});
    const DialogTemplate& d = *game.dialog(216);

    SharedState shared;
    shared.world = full.builder.world();
    shared.game = full.game;
    GameState& running = *shared.game;
    const HumanManager& human = running.humans.at(0);
    // A reference into shared.game, so the players added below are in the state that the screen
    // context hands to the fill.
    ClubOverview& overview = running.club_overviews.at(ClubKey{human.country, human.club});
    // If no overview comes back for the following club number, the squad keeps its size and the
    // check below ends the benchmark.
    if (auto next = players::club_overview_at(*shared.world, *base, human.country, human.club + 1)) {
        grow_to_forty(overview, *next);
    }
    // The cost of a fill depends on the number of rows, so a figure for any other squad size could
    // not be held against the aim.
    if (overview.squad.size() != kSquadPlayers) {
        state.SkipWithError("the club has not 40 players");
        return;
    }
    const ClassicSkin skin = bench::bar_font_skin();
    // One view serves all iterations: from the second on, a fill replaces the contents of an
    // already filled list.
    View view = View::make(d, 216);
    ScreenContext context{game, d, shared};

    double fill_seconds = 0;
    double redraw_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        screens::squad::fill_list(context, view);
        const auto t1 = Clock::now();
        auto frame = classic::render_frame(skin, d, view, true, 0.0f);
        const auto t2 = Clock::now();
        // Keeps the compiler from dropping the redraw, whose picture nobody else uses.
        benchmark::DoNotOptimize(frame.pixels.data());
        fill_seconds += std::chrono::duration<double>(t1 - t0).count();
        redraw_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fill_us"] = 1e6 * fill_seconds / n;
    state.counters["redraw_us"] = 1e6 * redraw_seconds / n;
    // A fill of 50 us beside a redraw of 400 us gives 0.125, which is within the aim.
    state.counters["fill_per_redraw"] = redraw_seconds > 0 ? fill_seconds / redraw_seconds : 0;
}
BENCHMARK(BM_SquadListFill)->Unit(benchmark::kMicrosecond);

}  // namespace bench_squad_list

BENCHMARK_MAIN();
