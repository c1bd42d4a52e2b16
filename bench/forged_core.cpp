// The forged megabyte inputs of the core's cost tests (damaged counts and sizes that must not
// make a step loop or allocate without bound), each step timed beside a memcpy of the same forged
// bytes in the same run. The tests bound these costs as counts of work or as ratios to a plain
// pass; the absolute figures (a step on a forged megabyte stays within 100 ms in the program as
// shipped) are this benchmark's. The counters give the step's processor time, the memcpy's and
// their ratio.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "qz_core/finances/betting.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/finances/grounds_report.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/supercup.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/matches/player_search.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/cups.hpp"
#include "qz_core/statistics/forecast.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/le.hpp"
#include "support/forged_inputs.hpp"
#include "support/league_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/presale_fixture.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"
#include "thread_time.hpp"

namespace bench_forged_core {

using namespace qz;

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// Times a step on this thread's clock, then memcpy copies of the forged bytes as its reference.
class BesideMemcpy {
public:
    explicit BesideMemcpy(std::span<const std::uint8_t> bytes, int copies = 20)
        : bytes_(bytes), target_(bytes.size()), copies_(copies) {}

    template <class Step>
    void run(Step&& step) {
        const double c0 = bench::thread_seconds();
        step();
        const double c1 = bench::thread_seconds();
        for (int k = 0; k < copies_; ++k) {
            std::memcpy(target_.data(), bytes_.data(), bytes_.size());
            benchmark::DoNotOptimize(target_.data());
            benchmark::ClobberMemory();
        }
        const double c2 = bench::thread_seconds();
        step_ += c1 - c0;
        copy_ += (c2 - c1) / copies_;
    }

    // Every round of `state` runs `step` on a fresh copy of `start`; the copy is not timed.
    template <class Step>
    void run_on_copies(benchmark::State& state, const World& start, Step&& step) {
        for (auto _ : state) {
            state.PauseTiming();
            World w = start;
            state.ResumeTiming();
            run([&] { step(w); });
        }
    }

    // Counters `step_ms`, `memcpy_ms` (both per iteration) and `step_per_memcpy`.
    void report(benchmark::State& state) const {
        const auto n = static_cast<double>(state.iterations());
        state.counters["step_ms"] = 1000 * step_ / n;
        state.counters["memcpy_ms"] = 1000 * copy_ / n;
        state.counters["step_per_memcpy"] = copy_ > 0 ? step_ / copy_ : 0;
        state.counters["forged_mb"] = static_cast<double>(bytes_.size()) / static_cast<double>(kMegabyte);
    }

private:
    std::span<const std::uint8_t> bytes_;
    Bytes target_;
    int copies_;
    double step_ = 0, copy_ = 0;
};

Bytes joined(const testkit::WorldBuilder& b) {
    Bytes all;
    for (const auto& [name, bytes] : b.blocks) all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}

// The betting office's blocks, four groups and the shared ones, a megabyte each.
void BM_ForgedBetting(benchmark::State& state) {
    testkit::WorldBuilder b;
    for (std::size_t n = 0; n < 4; ++n) b.blocks.emplace_back(group_block_name(betting::kBettingAddress, n), Bytes(kMegabyte, 0xFF));
    b.blocks.emplace_back(single_block_name(betting::kSharedAddress), Bytes(kMegabyte, 0x7F));
    b.blocks.emplace_back(single_block_name(betting::kMatchDataAddress), Bytes(kMegabyte, 0x7F));
    b.blocks.emplace_back(single_block_name(betting::kMatchRecordsAddress), Bytes(kMegabyte, 0x7F));
    World w = b.world();
    const Bytes forged = joined(b);
    BesideMemcpy timing(forged);
    for (auto _ : state) {
        timing.run([&] {
            std::size_t sink = 0;
            for (std::size_t n = 0; n < 4; ++n) {
                sink += static_cast<std::size_t>(betting::remaining_stake(w, n, 1'000'000));
                sink += betting::results_history(w, n).size() + betting::account_figures(w, n)->triples.size();
                const auto m = betting::match_list(w, n);
                sink += m->pairs.size() + m->first_pairs.size() + m->second_pairs.size() + m->quads.size();
                betting::store_slip(w, n, 4, betting::slip(w, n, 4));
            }
            benchmark::DoNotOptimize(sink);
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedBetting)->Unit(benchmark::kMillisecond)->Iterations(10);

// A megabyte owners list and ten megabyte grounds blocks; the club's block is the tenth.
void BM_ForgedGroundsOfClub(benchmark::State& state) {
    Bytes owners(kMegabyte, 0xFF);
    const std::array<std::uint8_t, 4> entry{3, 0, 7, 0};
    std::copy(entry.begin(), entry.end(), owners.begin() + 36);
    testkit::WorldBuilder b;
    b.blocks.emplace_back(single_block_name(grounds::kOwnersAddress), owners);
    for (std::size_t i = 0; i < 10; ++i) b.blocks.emplace_back(group_block_name(grounds::kGroundsAddress, i), Bytes(kMegabyte, 0xFF));
    const World w = b.world();
    BesideMemcpy timing(b.blocks.back().second);
    for (auto _ : state) {
        timing.run([&] {
            const auto g = grounds::grounds_of_club(w, 3, 7);
            bool any = false;
            for (std::uint16_t kind = 0; kind < 104; ++kind) any = any || g->fits(0, 0, kind);
            benchmark::DoNotOptimize(any);
            benchmark::DoNotOptimize(grounds::entry_at_position(*g, 0, 0));
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedGroundsOfClub)->Unit(benchmark::kMillisecond)->Iterations(10);

// A grounds megabyte of animated buildings with the widest selection and a view far off the map.
void BM_ForgedGroundsView(benchmark::State& state) {
    const Bytes bytes = testkit::forged_grounds_megabyte();
    const grounds::Grounds forged(bytes, 0);
    GameRng rng = GameRng::from_seed(1);
    Team team;
    BesideMemcpy timing(bytes);
    for (auto _ : state) {
        timing.run([&] {
            grounds::Grounds g = forged;
            std::int64_t sink = grounds::selection_cost(g).value + grounds::selection_info(g).value +
                                grounds::selection_demolition_value(g).value + grounds::build_cost(g, 93).value;
            if (const auto a = grounds::selection_clear_value(g)) g.demolish_marked(a->entry_mask, team);
            grounds::build_over_selection(g, 89, team, rng);
            grounds::build_over_selection(g, 5, team, rng);
            g.animate(rng);
            grounds::GroundsView view = g.view_values();
            g.scroll(view, grounds::kScrollRight);
            sink += g.kinds_in_view(view)[0] + grounds::summary(g).area + grounds::items_total(g) + g.buildings_value();
            sink += static_cast<std::int64_t>(grounds::built_buildings(g).size() + grounds::advice_list(g.bytes(), {}).size());
            benchmark::DoNotOptimize(sink);
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedGroundsView)->Unit(benchmark::kMillisecond)->Iterations(10);

// The presale's, the gate income's and the supercup's blocks forged to a megabyte of the largest
// counts, on the four-club league of the presale tests (the cost test's world as it stands).
void BM_ForgedPresale(benchmark::State& state) {
    testkit::PresaleLeague f;
    const Bytes cup = testkit::forge_presale_megabytes(f);
    const World start = f.b.world();
    const auto t = testkit::presale_tables();
    const Bytes round_table(1024, 0x10);
    GameRng rng = GameRng::from_seed(3);
    BesideMemcpy timing(cup);
    timing.run_on_copies(state, start, [&](World& w) {
        for (std::uint16_t club = 0; club < 4; ++club) {
            presale::plan_club_presale(w, f.calendar, testkit::PresaleLeague::kCountry, club, 50, rng, t);
            benchmark::DoNotOptimize(tickets::match_income(w, f.team(club), 70'000, 3));
        }
        presale::daily_presale(w, 51, rng, t);
        supercup::arrange(w, testkit::PresaleLeague::kCountry, rng);
        benchmark::DoNotOptimize(supercup::cup_finalists(w, testkit::PresaleLeague::kCountry, round_table));
    });
    timing.report(state);
}
BENCHMARK(BM_ForgedPresale)->Unit(benchmark::kMillisecond)->Iterations(10);

// A megabyte of 0xFF as a training programme block and as a week plan.
void BM_ForgedTrainingPlans(benchmark::State& state) {
    const Bytes forged(kMegabyte, 0xFF);
    BesideMemcpy timing(forged);
    for (auto _ : state) {
        timing.run([&] {
            std::size_t seen = training::decode_programs(forged).size();
            seen += training::sanitize_programs(forged).has_value();
            seen += training::decode_plan_entries(forged)->size();
            benchmark::DoNotOptimize(seen);
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedTrainingPlans)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every transfer-market block a megabyte whose count reads as the largest positive one.
void BM_ForgedTransferBlocks(benchmark::State& state) {
    testkit::WorldBuilder b;
    testkit::put_u16(b.globals, 66, 1998);
    testkit::put_u16(b.globals, 76, 100);
    testkit::put_i16(b.globals, 78, 98);
    testkit::put_i16(b.globals, 40, 1);
    testkit::put_i16(b.countries, 952 + 2 * 1, 0);
    testkit::put_i16(b.countries, 718 + 2 * 1, 400);
    for (std::uint16_t id = 1; id < 600; ++id) {
        testkit::put_u8(b.players[id], 508, static_cast<std::uint8_t>(id % 13 + 1));
        testkit::put_u8(b.players[id], 509, static_cast<std::uint8_t>(id % 10 + 1));
        testkit::put_u8(b.players[id], 512, 3);
        testkit::put_u8(b.players[id], 513, static_cast<std::uint8_t>(id % 7));
    }
    Bytes bytes(kMegabyte, 0x7F);
    for (const char* name : {"0x1c49278", "0x1c54000", "0xa4d0f8[0]", "0x1be0b40", "0x1ba0438", "0x1c53ee8", "0x1c53d98"}) {
        b.blocks.push_back({name, bytes});
    }
    const World start = b.world();
    GameRng rng = GameRng::from_seed(5);
    BesideMemcpy timing(bytes);
    // The readers' warnings about the forged counts, once a run, are not what is timed.
    spdlog::set_level(spdlog::level::err);
    timing.run_on_copies(state, start, [&](World& w) { benchmark::DoNotOptimize(testkit::run_market_operations(w, rng)); });
    spdlog::set_level(spdlog::level::info);
    timing.report(state);
}
BENCHMARK(BM_ForgedTransferBlocks)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every block of the season end a megabyte with every 16-bit value at 32767.
void BM_ForgedSeasonEnd(benchmark::State& state) {
    Bytes large(kMegabyte);
    for (std::size_t i = 0; i + 1 < large.size(); i += 2) le::put_u16(&large[i], 0x7FFF);
    testkit::WorldBuilder b = testkit::season_world_builder();
    le::put_u16(&b.countries.bytes[718 + 2 * 14], 0x7FFF);
    le::put_u16(&b.countries.bytes[718 + 2 * 63], 0x7FFF);
    World start = b.world();
    for (const auto& name : testkit::season_world_blocks()) start.block(name)->assign(large.begin(), large.end());
    BesideMemcpy timing(large);
    for (auto _ : state) {
        state.PauseTiming();
        World w = start;
        GameRng rng = GameRng::from_seed(5);
        state.ResumeTiming();
        timing.run([&] { testkit::season_end_steps(w, rng); });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedSeasonEnd)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cup blocks a megabyte of 0xFF with the cup counter at its largest.
void BM_ForgedCupQueries(benchmark::State& state) {
    const Bytes forged(kMegabyte, 0xFF);
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 1500, 0x7FFF);
    for (const char* name : {"0x8e91e0", "0x8e8940", "0x8e7c88", "0x1ba5390[0]", "0x1ba7488"}) b.blocks.push_back({name, forged});
    const World w = b.world();
    BesideMemcpy timing(forged);
    for (auto _ : state) {
        timing.run([&] {
            std::size_t matches = 0;
            for (std::uint8_t kind = 0; kind < 8; ++kind) {
                matches += statistics::cup_rounds(w, kind).size() + statistics::cup_groups(w, kind).size() +
                           statistics::tournament_round_matches(w, kind).size();
            }
            for (std::uint16_t round = 0; round < 8; ++round) {
                matches += statistics::cup_round_fixtures(w, 0, round).size() + statistics::cup_draw_fixtures(w, round).size();
            }
            benchmark::DoNotOptimize(matches);
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedCupQueries)->Unit(benchmark::kMillisecond)->Iterations(10);

// A league megabyte of 0x7F (every count 32639), every match day still to simulate.
void BM_ForgedTableForecast(benchmark::State& state) {
    constexpr testkit::StatsCountry kMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 1};
    testkit::LeagueBlockBuilder league;
    league.bytes.assign(kMegabyte, 0x7F);
    league.played(0);
    for (std::size_t k = 0; k < 24 * 96; ++k) league.bytes[1338 + k] = static_cast<std::uint8_t>(k % 24);
    testkit::WorldBuilder b;
    kMain.set_up(b);
    b.blocks.push_back({kMain.league_name(0), league.bytes});
    const World w = b.world();
    const LeagueBlock block = *league_blocks::league_block(w, kMain.country, 0);
    BesideMemcpy timing(league.bytes);
    for (auto _ : state) {
        timing.run([&] { benchmark::DoNotOptimize(statistics::table_forecast(w, block)); });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedTableForecast)->Unit(benchmark::kMillisecond)->Iterations(10);

// A megabyte name pattern, all stars or all letters, against many-star patterns and a name.
void BM_ForgedSearchPattern(benchmark::State& state) {
    const std::u32string text(60, U'A');
    std::u32string stars;
    for (int i = 0; i < 30; ++i) stars += U"*A";
    stars += U"*B";
    const std::u32string huge(kMegabyte, U'*');
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size() * sizeof(char32_t));
    BesideMemcpy timing(bytes);
    for (auto _ : state) {
        timing.run([&] {
            bool any = dremlor::pattern_matches(text, huge);
            for (int i = 0; i < 1000; ++i) any = any || dremlor::pattern_matches(text, stars);
            benchmark::DoNotOptimize(any);
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedSearchPattern)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every statistics list block a megabyte of 0xFF: counts at their largest, every entry used.
void BM_ForgedStoreLists(benchmark::State& state) {
    const Bytes forged(kMegabyte, 0xFF);
    testkit::WorldBuilder b;
    testkit::kStatsMain.set_up(b);
    testkit::kStatsFurther.set_up(b);
    b.blocks.push_back({testkit::statistics_block_name(), forged});
    testkit::add_list_blocks(b, 1);
    b.blocks.push_back({single_block_name(statistics::kBestSquadAddress), forged});
    World w = b.world();
    for (const std::string& name : {single_block_name(statistics::kClubPagesAddress), group_block_name(statistics::kNamedEntriesAddress, 0),
                                    group_block_name(statistics::kLeagueTenAddress, 0)}) {
        w.block(name)->assign(forged.begin(), forged.end());
    }
    BesideMemcpy timing(forged);
    for (auto _ : state) {
        timing.run([&] {
            benchmark::DoNotOptimize(testkit::store_list_rows(w));
        });
    }
    timing.report(state);
}
BENCHMARK(BM_ForgedStoreLists)->Unit(benchmark::kMillisecond)->Iterations(10);

// A youth-league megabyte with every count at its bound and every club a candidate: a season's
// set-up, a match day and the season's close.
void BM_ForgedYouthLeague(benchmark::State& state) {
    constexpr int kCountry = testkit::kFixtureNation;
    const Bytes block = testkit::forged_youth_league_block();
    testkit::WorldBuilder b = testkit::fixture_world();
    testkit::put_u16(b.globals, 66, 1999);
    testkit::put_u16(b.globals, 82, 14);
    testkit::put_u16(b.globals, 84, 9);
    testkit::put_u16(b.globals, 86, 1999);
    testkit::put_u16(b.globals, 88, 256);
    testkit::put_u16(b.globals, 284, 365);
    b.blocks.emplace_back(group_block_name(youth_league::kBlockAddress, 0), block);
    const World start = b.world();
    CalendarTemplate calendar;
    calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    calendar.first_row.assign(CalendarTemplate::kNations, 0);
    calendar.first_row[kCountry] = 4;
    for (std::size_t l = 0; l < 3; ++l) calendar.rows[4 + l][3] = 5;
    GameRng rng = GameRng::from_seed(11);
    BesideMemcpy timing(block);
    timing.run_on_copies(state, start, [&](World& w) {
        w.set_up_youth_leagues(kCountry);
        players::play_youth_league_day(w, calendar, 3, rng);
        w.close_youth_league_season(kCountry);
    });
    timing.report(state);
}
BENCHMARK(BM_ForgedYouthLeague)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace bench_forged_core

BENCHMARK_MAIN();
