// Filling the office hub view of dialog 147 (eleven places, seven substitutes, the squad list of
// 40 players with its tips, the strengths, the next match and the cohesion) beside the classic
// redraw of the same dialog with the view it filled, in the same run. The figure to watch is
// `build_per_redraw`: the share of one redraw that a rebuild costs (aim: under 0.1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "bar_skin.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/office/hub_view.hpp"
#include "qz_screens/screens/office/squad_list.hpp"
#include "support/dialog_builder.hpp"
#include "support/font_writer.hpp"
#include "support/lineup_pitch.hpp"
#include "support/office_base.hpp"

namespace bench_hub_view {

using namespace qz;
using Clock = std::chrono::steady_clock;

// Has to stay at 18 or more: office_overview puts squad indexes 0 to 10 on the pitch and 11 to 17
// on the bench.
constexpr std::size_t kPlayers = 40;

rch::DialogTemplate office_dialog() {
    testkit::DialogBuilder b("Buero");
    b.list({10, 40, 450, 440});
    for (std::uint16_t k = 0; k < 11; ++k) {
        // The eleven tips are 99 wide but start only 10 apart, so they overlap: k = 0 spans 460 to
        // 559 and k = 10 spans 560 to 659.
        const auto x = static_cast<float>(460 + 10 * k);
        b.control(rch::ControlKind::Tip{}, {x, 60, x + 99, 84}, static_cast<std::uint16_t>(2510 + k));
    }
    for (std::uint16_t j = 0; j < 7; ++j) {
        const auto y = static_cast<float>(53 + 26 * j);
        b.control(rch::ControlKind::Tip{}, {530, y, 629, y + 24}, static_cast<std::uint16_t>(2521 + j));
    }
    for (std::uint16_t id : {2547, 2548, 2549, 2550, 2551, 2552, 2555, 2553, 2561, 2562, 2563, 2564, 2567, 2565,
                             2556}) {
        b.text("", id);
    }
    rch::DialogTemplate d = b.build();
    // Relies on the list being the first control added above. A control added before it would
    // receive the squad list's id instead.
    d.controls[0].id = screens::hub::kSquadListId;
    return d;
}

std::shared_ptr<BaseData> office_base() {
    auto base = testkit::two_club_base(30);
    base->rules.lineup = testkit::strip_pitch();
    // The word ids pushed here, 100 to 120 and 200 to 220, are the keys office_texts fills with
    // the same loop bound, so both loops have to change together.
    for (std::uint32_t k = 0; k < 21; ++k) {
        base->rules.lineup.second_place_kind_words.push_back(100 + k);
        base->rules.lineup.first_place_kind_words.push_back(200 + k);
    }
    // Index 1 is the nationality every player gets in office_overview; index 0 stays empty.
    base->data_files.nation_names = {"", "Deutschland"};
    return base;
}

std::map<std::uint16_t, std::string> office_texts() {
    std::map<std::uint16_t, std::string> texts{{3664, "%s (H)"}, {3665, "%s (A)"}, {3609, "fehlt %d"}};
    for (std::uint16_t k = 0; k < 21; ++k) {
        texts[static_cast<std::uint16_t>(100 + k)] = fmt::format("Pos{}", k);
        texts[static_cast<std::uint16_t>(200 + k)] = fmt::format("Leer{}", k);
    }
    return texts;
}

ClubOverview office_overview() {
    ClubOverview o;
    // Each pass appends once to squad, squad_values and squad_contracts, so one index means the
    // same player in all three.
    for (std::size_t i = 0; i < kPlayers; ++i) {
        SquadEntry e;
        e.name = fmt::format("Spieler{}", i);
        e.other_name = "Karl";
        e.strength = static_cast<std::uint8_t>(3 + i % 7);
        e.position_class = static_cast<std::uint8_t>(1 + i % 10);
        // Packs two numbers from 0 to 10 into one word, the first in the low byte and the second
        // in the high byte: i = 0 gives 3 | 5 << 8 = 1283.
        e.word_510 = static_cast<std::uint16_t>((i + 3) % 11 | ((i + 5) % 11) << 8);
        // The multiples keep the identifiers distinct, and neither half overflows: i = 39 gives
        // 0x00C80078.
        e.identifier = static_cast<std::uint32_t>(0x00050003u * (i + 1));
        e.shirt_number = static_cast<std::uint8_t>(i + 1);
        e.birth_date = Date{1970 + static_cast<std::int32_t>(i % 12), 3, 5};
        o.squad.push_back(e);
        LineupPlayer v = lineup::kDefaultValues;
        v.first_value = static_cast<std::int32_t>(4000 + 60 * i);
        v.skill = static_cast<std::int32_t>(8 + i % 6);
        o.squad_values.push_back(v);
        PlayerContractView c;
        c.value_813 = 10;
        // Spreads the day counts thinly: players 0, 9, 18, 27 and 36 get 12 here, and every
        // seventh gets 4 below. Player 0 has both.
        c.days_until_460 = i % 9 == 0 ? 12 : 0;
        c.days_until_442 = i % 7 == 0 ? 4 : 0;
        c.nationality = 1;
        o.squad_contracts.push_back(c);
    }
    for (std::size_t k = 0; k < 11; ++k) {
        o.lineup.places[k] = k;
        // The points run from 1 to 10 and then wrap, so places 0 and 10 share point 1.
        o.lineup.coordinates[k] = testkit::strip_point(static_cast<int>(k % 10) + 1);
    }
    for (std::size_t j = 0; j < 7; ++j) o.lineup.substitutes[j] = 11 + j;
    return o;
}

void BM_HubBuildView(benchmark::State& state) {
    const rch::DialogTemplate d = office_dialog();
    const Game game({}, {}, office_base(), office_texts(), {});
    GameState game_state;
    game_state.day = 10;
    game_state.season_year = 1998;
    HumanManager human;
    human.has_club = 1;
    human.club = 1;
    game_state.humans.push_back(human);
    const ClubOverview overview = office_overview();
    const ClassicSkin skin = bench::bar_font_skin();
    View view = View::make(d, 147);
    const screens::hub::HubViewState choice{};

    double build_seconds = 0;
    double redraw_seconds = 0;
    for (auto _ : state) {
        // The setup stays outside the loop, and the view is kept between passes, so from the
        // second pass on build_view refills a view that already has content. The reading t1 ends
        // the build and starts the redraw, leaving no gap between the two.
        const auto t0 = Clock::now();
        screens::hub::build_view(view, d, game, game_state, overview, nullptr, false, choice);
        const auto t1 = Clock::now();
        auto frame = classic::render_frame(skin, d, view, true, 0.0f);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(frame.pixels.data());
        build_seconds += std::chrono::duration<double>(t1 - t0).count();
        redraw_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_us"] = 1e6 * build_seconds / n;
    state.counters["redraw_us"] = 1e6 * redraw_seconds / n;
    // The ratio comes from the sums, as the iteration count would cancel out: 50 us of building
    // against 1000 us of redrawing gives 0.05. A redraw time of zero reports 0 instead of
    // dividing.
    state.counters["build_per_redraw"] = redraw_seconds > 0 ? build_seconds / redraw_seconds : 0;
}
// The time the library itself reports covers build and redraw together; only the counters separate
// them.
BENCHMARK(BM_HubBuildView)->Unit(benchmark::kMicrosecond);

}  // namespace bench_hub_view

BENCHMARK_MAIN();
