// One training day of four human clubs on the full-size world, each club with a squad of 34 and a
// week schedule of real units, the weekday-0 passes, the room check and the news draws all on.
// Beside it, in the same run, two plain passes over player records as the reference: one over the
// four squads the day trains, one over every squad player of the world (what a step that visits
// every squad costs at the least). The counters give the times (thread CPU time) and the ratios.
#include <benchmark/benchmark.h>

#include <vector>

#include "qz_core/players/training_day.hpp"
#include "qz_core/world/lookups.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace bench_training_day {

using namespace qz;
using qz::bench::thread_seconds;

constexpr std::size_t kSquad = 34;
constexpr int kRepeats = 50;
// Four human clubs: (position in kFullSizeCountries, club number).
constexpr std::array<std::array<std::uint16_t, 2>, 4> kHumanClubs{{{0, 5}, {4, 3}, {1, 7}, {2, 11}}};

struct TrainingWorld {
    World world;
    ClubOverviews overviews;
    std::vector<std::uint16_t> trained;  // the four squads' players
    std::vector<std::uint16_t> all;      // every squad player of the world
};

TrainingWorld training_world() {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    testkit::WorldBuilder b = full.builder;
    const World plain = b.world();
    const ClubOverview& model = full.game.club_overviews.begin()->second;
    TrainingWorld out;
    testkit::put_i16(b.globals, 122, 4);
    std::uint16_t spare = 16000;  // ids no generated squad uses
    for (std::size_t h = 0; h < kHumanClubs.size(); ++h) {
        const auto& country = testkit::kFullSizeCountries[kHumanClubs[h][0]];
        const std::uint16_t club = kHumanClubs[h][1];
        testkit::put_u8(b.globals, 90 + 8 * h, static_cast<std::uint8_t>(country.nation));
        testkit::put_i16(b.globals, 92 + 8 * h, static_cast<std::int16_t>(club));
        const auto index = lookups::country_team_index(plain, country.nation, club);
        Team& team = b.teams[static_cast<std::size_t>(*index)];
        std::vector<std::uint16_t> squad = team.squad();
        while (squad.size() < kSquad) squad.push_back(spare++);
        team.set_squad(squad);
        testkit::put_u8(team, 149, static_cast<std::uint8_t>(h + 1));
        testkit::put_u16(team, 2364, 0xA9);  // both passes, random absences, longer units
        for (std::size_t k = 0; k < squad.size(); ++k) {
            Player& p = b.players[squad[k]];
            testkit::put_u8(p, 438, static_cast<std::uint8_t>(k / 2 + k % 3));
            if (k % 9 == 0) testkit::put_i16(p, 12, static_cast<std::int16_t>(10 + 5 * k));
            if (k % 7 == 0) testkit::put_u8(p, 509, 1);
        }
        ClubOverview overview = model;
        overview.training_word = 0x800;
        for (std::size_t d = 0; d < 7; ++d) {
            overview.training_week[0][3 * d] = static_cast<std::uint8_t>((5 * d + h) % 39);
            overview.training_week[0][3 * d + 1] = static_cast<std::uint8_t>(d == 3 ? 11 : 6 + d);
            overview.training_week[0][3 * d + 2] = static_cast<std::uint8_t>((17 + 3 * d) % 39);
        }
        out.overviews[ClubKey{country.data_index, club}] = overview;
        out.trained.insert(out.trained.end(), squad.begin(), squad.end());
    }
    out.world = b.world();
    for (const Team& t : out.world.teams) {
        for (const std::uint16_t id : t.squad()) {
            if (id != 0 && id < out.world.players.size()) out.all.push_back(id);
        }
    }
    return out;
}

// What any step that reads these players reads at the least: the fields the training day uses.
std::int64_t plain_pass(const World& w, const std::vector<std::uint16_t>& ids) {
    std::int64_t sum = 0;
    for (const std::uint16_t id : ids) {
        if (id == 0 || id >= w.players.size()) continue;
        const Player& p = w.players[id];
        sum += p.get_at<records::I16>(12, "bench") + p.get_at<records::I16>(430, "bench") +
               p.get_at<records::I16>(432, "bench") + p.get_at<records::U8>(438, "bench") +
               p.get_at<records::U8>(508, "bench") + p.get_at<records::U8>(509, "bench");
    }
    return sum;
}

void BM_TrainingDay(benchmark::State& state) {
    TrainingWorld t = training_world();
    const DataFiles& data = testkit::full_size_world().base.data_files;
    const Date today{1998, 9, 1};
    const std::array<std::uint16_t, 4> marks{0, 0, 0, 0};
    GameRng rng = GameRng::from_seed(11);
    double day = 0, trained_pass = 0, all_pass = 0;
    std::int64_t sum = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            // Weekday 0 (both passes) every time: the heaviest day of the week.
            training_day::run(t.world, t.overviews, data, 7 * static_cast<std::uint64_t>(r), today, marks, 4, rng);
        }
        const double t1 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            sum += plain_pass(t.world, t.trained);
            benchmark::DoNotOptimize(sum);
        }
        const double t2 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            sum += plain_pass(t.world, t.all);
            benchmark::DoNotOptimize(sum);
        }
        const double t3 = thread_seconds();
        day += t1 - t0;
        trained_pass += t2 - t1;
        all_pass += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["day_us"] = 1e6 * day / n;
    state.counters["trained_pass_us"] = 1e6 * trained_pass / n;
    state.counters["all_pass_us"] = 1e6 * all_pass / n;
    state.counters["ratio_trained"] = trained_pass > 0 ? day / trained_pass : 0;
    state.counters["ratio_all"] = all_pass > 0 ? day / all_pass : 0;
    state.counters["trained_players"] = static_cast<double>(t.trained.size());
    state.counters["squad_players"] = static_cast<double>(t.all.size());
}
BENCHMARK(BM_TrainingDay)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_training_day

BENCHMARK_MAIN();
