// The store lists of the statistics pages on the full-size world with every list full: the
// per-country person, season and match lists of all five country slots, the finals, transfers
// and paged club list, and the league history and league-ten entries of all ten statistics
// slots (`store_lists`); and the same lists turned into their table rows (`list_rows`). Beside
// each, in the same run, a plain pass over the same entries: every entry read once (for the
// rows, its numbers written into a text of one tab-separated line). The counters give both times
// (thread CPU time) and their ratio.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <array>
#include <vector>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/league_history.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/page_queries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "thread_time.hpp"

namespace bench_statistics_lists {

using namespace qz;
using qz::bench::thread_seconds;
namespace st = qz::screens::statistics;

// Each timed stretch repeats its work this often, so that one pair of clock readings covers more
// than a single short pass. Both sides repeat equally, and the counters divide by it again.
constexpr int kRepeats = 20;

// Every list region of the main block at its entry size: (start, size per country slot, entry
// size), and the whole game's lists (size 0 per slot).
struct ListRegion {
    // Entry i of country slot k starts at start + slot_size * k + entry_size * i. For the country
    // regions slot_size equals entries * entry_size, as in 20 * 14 = 280, so the slots follow each
    // other without a gap.
    std::size_t start, slot_size, entry_size, entries;
};
// The order matters: plain_rows takes the first five regions as the counterpart of the five row
// builders that build_rows calls per country.
constexpr ListRegion kCountryRegions[] = {{63560, 200, 10, 20}, {62160, 280, 14, 20}, {50360, 320, 16, 20},
                                          {53160, 240, 12, 20}, {51960, 240, 12, 20}, {49860, 100, 10, 10},
                                          {57560, 600, 10, 60},  {54360, 320, 16, 20}};
// The order matters here too: plain_rows skips the first four regions and takes the last three,
// with 50, 20 and 20 entries.
constexpr ListRegion kGameRegions[] = {{60560, 0, 16, 20}, {61200, 0, 16, 20}, {61520, 0, 16, 20},
                                       {61840, 0, 16, 20}, {64560, 0, 28, 50}, {77722, 0, 24, 20},
                                       {78204, 0, 24, 20}};

// The fixed seed gives both benchmarks the same contents in every run. The filled bytes lie
// between 1 and 200, so none of them is zero and no entry looks empty.
World lists_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    testkit::KitRandom random{91};
    const auto fill = [&](std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
        // The end is also held to the block's size, so a range that reaches past a shorter block
        // fills only what exists.
        for (std::size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(1 + random.below(200));
    };
    for (auto& [name, bytes] : b.blocks) {
        if (name == single_block_name(statistics::kStatisticsAddress)) {
            // This range runs from the lowest country region (49860) to the end of the 50 entries
            // of 28 bytes at 64560, and so takes in all regions but the last two.
            fill(bytes, 49860, 65960);
            // The club lists' counts: all 20 entries.
            fill(bytes, 77720, 78684);
            // Must follow the fill, which has just put random values into these four bytes. With
            // the low byte 20 and the high byte 0, each count reads as 20.
            bytes[77720] = bytes[78202] = 20;
            bytes[77721] = bytes[78203] = 0;
        } else if (name == single_block_name(statistics::kHistoryAddress)) {
            // Every season of every slot: 18 teams, no split season, results played.
            for (int slot = 0; slot < 10; ++slot) {
                for (int season = 0; season < 10; ++season) {
                    testkit::HistorySeason h;
                    h.country = 14;
                    h.teams = 18;
                    for (int i = 0; i < 18; ++i) {
                        h.clubs.push_back(static_cast<std::uint8_t>(i));
                        h.flags.push_back(0);
                        h.markers.push_back(0);
                    }
                    // The results are written into the finished bytes, since put_result works on
                    // the encoded season and not on the fields of h.
                    auto e = h.bytes();
                    for (std::size_t j = 0; j < 18; ++j) {
                        for (std::size_t k = 0; k < 18; ++k) {
                            // Goals run from 0 to 4, so no cell holds 255, the value that
                            // plain_pass skips. The diagonal, a team against itself, is written as
                            // well but is not counted there.
                            testkit::HistorySeason::put_result(e, j, k, static_cast<std::uint8_t>(random.below(5)),
                                                               static_cast<std::uint8_t>(random.below(5)));
                        }
                    }
                    const std::size_t at = testkit::history_season_offset(slot, season);
                    // A season that would not fit completely into the block is left out.
                    if (at + e.size() <= bytes.size()) std::copy(e.begin(), e.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
                }
            }
        }
    }
    std::vector<std::uint8_t> pages(1200 * 4);
    fill(pages, 0, pages.size());
    b.blocks.push_back({single_block_name(statistics::kClubPagesAddress), pages});
    // One block per country slot, and below one per statistics slot. They are appended under their
    // group names, since the loop above only changes blocks that are already there.
    for (std::size_t k = 0; k < 5; ++k) {
        std::vector<std::uint8_t> named(840);
        fill(named, 0, named.size());
        b.blocks.push_back({group_block_name(statistics::kNamedEntriesAddress, k), named});
    }
    for (std::size_t slot = 0; slot < 10; ++slot) {
        std::vector<std::uint8_t> ten(140);
        fill(ten, 0, ten.size());
        b.blocks.push_back({group_block_name(statistics::kLeagueTenAddress, slot), ten});
    }
    return b.world();
}

// The country is the nation number from the country table, not the index of a country slot,
// because the league queries are asked by nation.
struct LeagueOfSlot {
    std::int16_t country;
    std::uint8_t level;
};

// One entry for each level of each country, in table order. run_queries calls this inside its
// timed stretch, so building the small list is part of the measured time.
std::vector<LeagueOfSlot> slot_leagues() {
    std::vector<LeagueOfSlot> out;
    for (const auto& c : testkit::kFullSizeCountries) {
        for (std::uint8_t level = 0; level < c.levels; ++level) out.push_back({static_cast<std::int16_t>(c.nation), level});
    }
    return out;
}

// Every query once: the rows they give.
std::size_t run_queries(const World& w) {
    // The sum of all row counts is returned so that the results are used and can be reported as
    // the "rows" counter.
    std::size_t n = 0;
    for (const auto& c : testkit::kFullSizeCountries) {
        n += statistics::country_list_63560(w, c.nation).size();
        n += statistics::country_list_62160(w, c.nation).size();
        n += statistics::country_list_50360(w, c.nation).size();
        n += statistics::country_block_af7450(w, c.nation).size();
        n += statistics::country_lists_51960(w, c.nation).rows.size();
        n += statistics::country_list_49860(w, c.nation).size();
        n += statistics::country_list_57560(w, c.nation).size();
        n += statistics::country_list_51960(w, c.nation).size();
        n += statistics::country_list_54360(w, c.nation).size();
    }
    // These lists belong to the whole game, so they are asked once and stand outside the country
    // loop.
    for (std::uint32_t list = 0; list < 4; ++list) n += statistics::global_list(w, list).size();
    n += statistics::global_list_64560(w).size();
    n += statistics::last_three_seasons(w, true).size() + statistics::last_three_seasons(w, false).size();
    for (std::uint64_t page = 0; page < 4; ++page) n += statistics::history_page(w, true, page).size();
    for (const LeagueOfSlot& l : slot_leagues()) {
        n += statistics::slot_ten_entries(w, l.country, l.level).size();
        for (std::uint16_t season = 0; season < 10; ++season) {
            // A season without a history gives an empty result and adds nothing to the count.
            if (const auto h = statistics::league_history(w, l.country, l.level, season)) n += h->rows.size();
        }
    }
    return n;
}

// The plain pass: every entry of the same regions read once (a few of its bytes), and every
// history season's cells.
std::uint64_t plain_pass(std::span<const std::uint8_t> store, std::span<const std::uint8_t> history) {
    // Everything read goes into one sum that the caller keeps alive, otherwise the compiler could
    // remove the reads. The pointers are raw, so the store must reach at least to 78684, the end
    // of the last game region.
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        for (const ListRegion& g : kCountryRegions) {
            // For the region at 62160, slot 2 starts at 62160 + 2 * 280 = 62720, and its entry 3
            // at 62720 + 3 * 14 = 62762.
            const std::size_t from = g.start + g.slot_size * k;
            for (std::size_t i = 0; i < g.entries; ++i) {
                const std::uint8_t* e = store.data() + from + g.entry_size * i;
                // The highest offset read is 8, which fits the smallest entry size of 10 bytes.
                sum += e[0] + e[2] + e[4] + e[8];
            }
        }
    }
    for (const ListRegion& g : kGameRegions) {
        for (std::size_t i = 0; i < g.entries; ++i) {
            const std::uint8_t* e = store.data() + g.start + g.entry_size * i;
            sum += e[0] + e[2] + e[4] + e[8];
        }
    }
    // Each season's played cells tallied into its teams' goals, as a hand loop would.
    for (std::size_t slot = 0; slot < 10; ++slot) {
        for (std::size_t season = 0; season < 10; ++season) {
            const std::uint8_t* e = history.data() + testkit::history_season_offset(static_cast<int>(slot), static_cast<int>(season));
            // 24 places, although only 18 teams are filled, as a row of the result table has room
            // for 96 / 4 = 24 cells.
            std::array<std::uint16_t, 24> goals_for{}, goals_against{};
            for (std::size_t j = 0; j < 18; ++j) {
                for (std::size_t c = 0; c < 18; ++c) {
                    // The table starts 114 bytes into the season, with 96 bytes per row and 4 per
                    // cell: row 2, column 5 is at 114 + 192 + 20 = 326.
                    const std::uint8_t* cell = e + 114 + 96 * j + 4 * c;
                    // Skips the diagonal and the cells marked 255, which hold no result and would
                    // otherwise add 255 goals.
                    if (c == j || cell[0] == 255) continue;
                    goals_for[j] = static_cast<std::uint16_t>(goals_for[j] + cell[0]);
                    goals_against[c] = static_cast<std::uint16_t>(goals_against[c] + cell[0]);
                    goals_for[c] = static_cast<std::uint16_t>(goals_for[c] + cell[1]);
                }
            }
            // Only one element of each array enters the sum, so without these two calls the
            // compiler could leave out the rest of the tally.
            benchmark::DoNotOptimize(goals_for.data());
            benchmark::DoNotOptimize(goals_against.data());
            sum += goals_for[0] + goals_against[17];
        }
    }
    return sum;
}

void BM_StoreLists(benchmark::State& state) {
    // The world is built once, before the loop, and only read afterwards, so its making is in none
    // of the times.
    const World w = lists_world();
    const auto store = statistics::whole_block(w, single_block_name(statistics::kStatisticsAddress));
    const auto history = statistics::whole_block(w, single_block_name(statistics::kHistoryAddress));
    double queries = 0, pass = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        // The row count is added up over all repeats and iterations and divided by n at the end,
        // which gives the rows of a single pass.
        for (int r = 0; r < kRepeats; ++r) rows += run_queries(w);
        const double t1 = thread_seconds();
        // The sum starts anew in each iteration and is handed to DoNotOptimize after every repeat,
        // so that the repeats cannot be merged into one.
        std::uint64_t sum = 0;
        for (int r = 0; r < kRepeats; ++r) {
            sum += plain_pass(store, history);
            benchmark::DoNotOptimize(sum);
        }
        const double t2 = thread_seconds();
        queries += t1 - t0;
        pass += t2 - t1;
    }
    // The number of single passes: 20 iterations of 20 repeats make 400. All counters below are
    // means over these.
    const double n = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["queries_us"] = 1e6 * queries / n;
    state.counters["pass_us"] = 1e6 * pass / n;
    // Above 1 the queries cost more than reading the same regions by hand: 90 us against 30 us
    // gives 3.
    state.counters["ratio"] = pass > 0 ? queries / pass : 0;
    state.counters["rows"] = static_cast<double>(rows) / n;
}
BENCHMARK(BM_StoreLists)->Unit(benchmark::kMillisecond)->Iterations(20);

// The lists with their rows: each page's query and row builder.
std::size_t build_rows(const Game& game, const World& w, st::Rows& rows) {
    // All builders write into this one collection, and the caller passes it again on every repeat.
    // Without the clearing, rows of earlier repeats would be counted again.
    rows.clear();
    // A fixed club key handed to the builders that take the managed club, so they run with a club
    // set instead of an empty optional.
    const std::optional<st::ClubKey> managed = st::ClubKey{14, 5};
    for (const auto& c : testkit::kFullSizeCountries) {
        st::person_mark_rows(w, statistics::country_list_63560(w, c.nation), 0, rows);
        // The same builder serves two lists: the flag is false for the list at 62160 and true for
        // the one at 50360.
        st::person_club_value_rows(game, w, statistics::country_list_62160(w, c.nation), 0, false, c.nation, managed, rows);
        st::person_club_value_rows(game, w, statistics::country_list_50360(w, c.nation), 0, true, c.nation, managed, rows);
        st::named_value_rows(statistics::country_block_af7450(w, c.nation), 0, rows);
        st::season_table_rows(game, w, statistics::country_list_51960(w, c.nation), managed, rows);
    }
    st::rows_texts_b(game, w, statistics::global_list_64560(w), 0, rows);
    // Both values of the flag are asked, as in run_queries, so both variants of the three-season
    // list are turned into rows.
    for (const bool second : {false, true}) st::season_honour_rows(game, w, statistics::last_three_seasons(w, second), rows);
    return rows.size();
}

// The plain rows: the same entries' numbers written into one line each.
std::size_t plain_rows(std::span<const std::uint8_t> store, std::vector<std::string>& lines) {
    // Drops the lines of the previous repeat but keeps the vector's capacity. The strings
    // themselves are made anew each time.
    lines.clear();
    fmt::memory_buffer text;
    const auto line = [&](const std::uint8_t* e) {
        // Reads up to offset 9, the last byte of the smallest entry. The first number gets a dot,
        // as a rank would: 7 and 12 begin the line as "7.", a tab and "12".
        fmt::format_to(std::back_inserter(text), "{}.\t{}\t{}\t{}\t{}\t{}", e[0], e[2], e[4], e[6], e[8], e[9]);
        lines.emplace_back(text.data(), text.size());
        // The buffer is shared by all lines, so it must be emptied after each one or the next line
        // would begin with the text of the last.
        text.clear();
    };
    for (std::size_t k = 0; k < 5; ++k) {
        // Five slots of five regions with 20 entries each give 500 lines, and the game regions
        // below add 90.
        for (const ListRegion& g : std::span(kCountryRegions).first(5)) {
            for (std::size_t i = 0; i < g.entries; ++i) line(store.data() + g.start + g.slot_size * k + g.entry_size * i);
        }
    }
    for (const ListRegion& g : std::span(kGameRegions).subspan(4)) {
        for (std::size_t i = 0; i < g.entries; ++i) line(store.data() + g.start + g.entry_size * i);
    }
    return lines.size();
}

void BM_ListRows(benchmark::State& state) {
    const World w = lists_world();
    // A game without dialogs and base data: these few texts are all it gives the row builders, so
    // a builder that needs base data cannot be added here without supplying some.
    const Game game({}, {}, nullptr, {{1090, "TW"}, {1488, "abcdefg"}, {1489, "x"}}, {});
    const auto store = statistics::whole_block(w, single_block_name(statistics::kStatisticsAddress));
    // Both collections live outside the loop, so neither side has to begin each repeat with a new
    // container.
    st::Rows rows;
    std::vector<std::string> lines;
    double built = 0, pass = 0;
    std::size_t made = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            made += build_rows(game, w, rows);
            benchmark::DoNotOptimize(rows.data());
        }
        const double t1 = thread_seconds();
        for (int r = 0; r < kRepeats; ++r) {
            // The returned line count is not needed. Handing the lines to DoNotOptimize is what
            // keeps the work from being removed.
            plain_rows(store, lines);
            benchmark::DoNotOptimize(lines.data());
        }
        const double t2 = thread_seconds();
        built += t1 - t0;
        pass += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * kRepeats;
    state.counters["rows_us"] = 1e6 * built / n;
    state.counters["pass_us"] = 1e6 * pass / n;
    state.counters["ratio"] = pass > 0 ? built / pass : 0;
    state.counters["rows"] = static_cast<double>(made) / n;
}
// The iteration count is fixed, so every run averages over the same 400 passes for each side.
BENCHMARK(BM_ListRows)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_statistics_lists

BENCHMARK_MAIN();
