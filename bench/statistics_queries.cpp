// The statistics screen's heaviest queries on the full-size world, half a season played: all eight
// table kinds of every league (`league_tables`) and the eight player lists of all ten statistics
// slots, every list full (`player_lists`). Beside each, in the same run, a plain pass over the same
// bytes as the reference: the result cells of every league once per table kind, and every entry of
// every list. The counters give both times (thread CPU time) and their ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "thread_time.hpp"

namespace bench_statistics_queries {

using namespace qz;
using qz::bench::thread_seconds;

constexpr std::size_t kResultsAt = 3658;
constexpr std::size_t kResultsSize = 96 * 24;
constexpr int kRepeats = 20;

struct League {
    std::uint16_t country = 0;
    std::uint8_t level = 0;
};

std::vector<League> leagues() {
    std::vector<League> out;
    for (const auto& c : testkit::kFullSizeCountries) {
        for (std::uint8_t level = 0; level < c.levels; ++level) out.push_back({c.nation, level});
    }
    return out;
}

// The full-size world with every league half played and every player list of the store full.
World query_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    std::uint64_t seed = 5;
    testkit::KitRandom random{77};
    for (auto& [name, bytes] : b.blocks) {
        if (name.rfind("0x1a09d48[", 0) == 0) {
            testkit::LeagueBlockBuilder league;
            league.bytes = bytes;
            league.play_through(league.matchdays() / 2, seed++);
            bytes = league.bytes;
        } else if (name == single_block_name(statistics::kStatisticsAddress)) {
            // Every byte of the lists 1..255: every entry is used.
            for (std::size_t i = 60; i < 31062 && i < bytes.size(); ++i) {
                bytes[i] = static_cast<std::uint8_t>(1 + random.below(255));
            }
        }
    }
    return b.world();
}

struct Slot {
    std::uint16_t country;
    std::uint8_t level;
};

std::vector<Slot> slots(const World& w) {
    std::vector<Slot> out;
    for (const League& l : leagues()) {
        if (statistics::slot_of(w, static_cast<std::int16_t>(l.country), l.level)) out.push_back({l.country, l.level});
    }
    return out;
}

void BM_LeagueTables(benchmark::State& state) {
    const World w = query_world();
    std::vector<LeagueBlock> blocks;
    for (const League& l : leagues()) blocks.push_back(*league_blocks::league_block(w, l.country, l.level));
    double tables = 0;
    double pass = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            for (const LeagueBlock& b : blocks) {
                for (std::uint8_t kind = 0; kind < 8; ++kind) {
                    const auto t = statistics::league_table(w, b, kind, true);
                    rows += t.size();
                    benchmark::DoNotOptimize(t.data());
                }
            }
        }
        const double t1 = thread_seconds();
        std::uint64_t sum = 0;
        for (int r = 0; r < kRepeats; ++r) {
            for (const LeagueBlock& b : blocks) {
                for (std::uint8_t kind = 0; kind < 8; ++kind) {
                    const auto cells = b.bytes.subspan(kResultsAt, kResultsSize);
                    for (const std::uint8_t v : cells) sum += v;
                    benchmark::DoNotOptimize(sum);
                }
            }
        }
        const double t2 = thread_seconds();
        tables += t1 - t0;
        pass += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["tables_us"] = 1e6 * tables / n;
    state.counters["pass_us"] = 1e6 * pass / n;
    state.counters["ratio"] = pass > 0 ? tables / pass : 0;
    state.counters["rows"] = static_cast<double>(rows) / n;
}
BENCHMARK(BM_LeagueTables)->Unit(benchmark::kMillisecond)->Iterations(20);

using List = statistics::PlayerList (*)(const World&, std::uint16_t, std::uint8_t);
constexpr List kLists[] = {statistics::top_scorers,      statistics::player_records_a, statistics::player_records_b,
                           statistics::player_records_c, statistics::player_records_d, statistics::player_records_e,
                           statistics::player_records_f, statistics::player_records_g};

// Where the lists lie in the store block: (start of slot 0, slot size, entry size).
struct Region {
    std::size_t start;
    std::size_t slot_size;
    std::size_t entry_size;
};
constexpr Region kRegions[] = {{60, 1600, 16},   {16062, 200, 10}, {18062, 240, 12}, {20466, 160, 8},
                               {22062, 200, 10}, {24062, 200, 10}, {26062, 200, 10}, {29062, 200, 10}};

void BM_PlayerLists(benchmark::State& state) {
    const World w = query_world();
    const auto leagues_with_slots = slots(w);
    const auto store = statistics::whole_block(w, single_block_name(statistics::kStatisticsAddress));
    double lists = 0;
    double pass = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            for (const Slot& s : leagues_with_slots) {
                for (const List list : kLists) {
                    const auto got = list(w, s.country, s.level);
                    rows += got.size();
                    benchmark::DoNotOptimize(got.data());
                }
            }
        }
        const double t1 = thread_seconds();
        // The reference: every entry of every list read once, its name, club and first value.
        std::uint64_t sum = 0;
        for (int r = 0; r < kRepeats; ++r) {
            for (std::size_t slot = 0; slot < leagues_with_slots.size(); ++slot) {
                for (const Region& g : kRegions) {
                    const std::size_t from = g.start + g.slot_size * slot;
                    for (std::size_t at = from; at + g.entry_size <= from + g.slot_size; at += g.entry_size) {
                        sum += store[at] + store[at + 2] + store[at + 4] + store[at + 5];
                    }
                    benchmark::DoNotOptimize(sum);
                }
            }
        }
        const double t2 = thread_seconds();
        lists += t1 - t0;
        pass += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["lists_us"] = 1e6 * lists / n;
    state.counters["pass_us"] = 1e6 * pass / n;
    state.counters["ratio"] = pass > 0 ? lists / pass : 0;
    state.counters["rows"] = static_cast<double>(rows) / n;
}
BENCHMARK(BM_PlayerLists)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace bench_statistics_queries

BENCHMARK_MAIN();
