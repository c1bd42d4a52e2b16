#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "qz_core/statistics/league_history.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace league_history_test {

using statistics::HistoryRow;
using testkit::HistorySeason;

// The main country 3 (slots 0..5 for its levels) with one archived season at slot 1, season 4.
World history_world(const std::vector<std::uint8_t>& entry, int slot = 1, int season = 4) {
    testkit::WorldBuilder b;
    testkit::kStatsMain.set_up(b);
    std::vector<std::uint8_t> block(250628);
    std::copy(entry.begin(), entry.end(), block.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(slot, season)));
    b.blocks.push_back({single_block_name(statistics::kHistoryAddress), std::move(block)});
    return b.world();
}

HistorySeason history_of(std::int16_t teams) {
    HistorySeason h;
    h.country = 3;
    h.teams = teams;
    for (std::int16_t i = 0; i < teams; ++i) {
        h.clubs.push_back(static_cast<std::uint8_t>(10 + i));
        h.flags.push_back(0);
        h.markers.push_back(static_cast<std::int16_t>(i % 3));
    }
    return h;
}

const HistoryRow& history_row_of(const statistics::LeagueHistory& h, std::uint8_t club) {
    for (const HistoryRow& r : h.rows) {
        if (r.club == club) return r;
    }
    ADD_FAILURE() << "no row of club " << int{club};
    return h.rows.front();
}

TEST(LeagueHistory, WinsCountThreeWhateverTheStoredRuleAndDeductionsTakeThreeEach) {
    HistorySeason h = history_of(4);
    h.points_home = 2;  // the league played two points a win
    h.flags[2] = 2;     // two deductions
    h.flags[3] = 1;
    auto e = h.bytes();
    HistorySeason::put_result(e, 0, 1, 2, 0);  // club 10 beats 11 at home
    HistorySeason::put_result(e, 1, 0, 1, 1);
    HistorySeason::put_result(e, 2, 0, 0, 3);  // 10 wins away
    HistorySeason::put_result(e, 2, 2, 9, 9);  // against itself: never counted
    const auto got = statistics::league_history(history_world(e), 3, 1, 4);
    ASSERT_TRUE(got);
    const HistoryRow& first = history_row_of(*got, 10);
    EXPECT_EQ(first.points, 7);
    EXPECT_EQ(first.played, 3);
    EXPECT_EQ(first.goals_for, 6);
    EXPECT_EQ(got->rows.front().club, 10);
    EXPECT_EQ(static_cast<std::int16_t>(history_row_of(*got, 12).points), -6);
    // No match and one deduction: -3, ranked below the team with 0.
    EXPECT_EQ(static_cast<std::int16_t>(history_row_of(*got, 13).points), -3);
    EXPECT_EQ(got->rows.back().club, 12);
    EXPECT_FALSE(got->result(2, 2).played);
    EXPECT_TRUE(got->result(2, 0).played);
    EXPECT_EQ(got->result(2, 0).away_goals, 3);
    EXPECT_EQ(got->clubs, (std::vector<std::uint8_t>{10, 11, 12, 13}));
    EXPECT_EQ(got->markers, (std::vector<std::int16_t>{0, 1, 2, 0}));
}

TEST(LeagueHistory, SplitSeasonCountsFourMatchesAPairAndShowsTheFirstRound) {
    HistorySeason h = history_of(10);
    h.split = true;
    auto e = h.bytes();
    for (std::size_t j = 0; j < 10; ++j) {
        for (std::size_t k = 0; k < 10; ++k) {
            if (j == k) continue;
            HistorySeason::put_result(e, j, k, 1, 0);
            HistorySeason::put_result(e, j, 10 + k, 0, 0);
        }
    }
    const auto got = statistics::league_history(history_world(e), 3, 1, 4);
    ASSERT_TRUE(got);
    for (const HistoryRow& r : got->rows) EXPECT_EQ(r.played, 36);  // 4 x 9 opponents
    EXPECT_EQ(history_row_of(*got, 10).points, 9 * 3 + 9 * 2);
    EXPECT_EQ(got->results.size(), 100u);
    EXPECT_EQ(got->result(0, 1).home_goals, 1);  // the first round's cell
}

TEST(LeagueHistory, DamagedSplitSeasonReadsOnlyInsideItsEntry) {
    // 24 teams that claim a split season: the second-round cells of the last rows would lie past
    // the entry's 2418 bytes; they are not counted and nothing faults.
    HistorySeason h = history_of(24);
    h.split = true;
    auto e = h.bytes();
    for (std::size_t j = 0; j < 24; ++j) {
        for (std::size_t k = 0; k < 24; ++k) {
            if (j != k) HistorySeason::put_result(e, j, k, 1, 1);
        }
    }
    // The newest season of the last slot ends where the block ends.
    std::vector<std::uint8_t> block(testkit::history_season_offset(9, 9) + 2418);
    std::copy(e.begin(), e.end(), block.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(9, 9)));
    testkit::WorldBuilder b;
    testkit::kStatsMain.set_up(b);
    testkit::kStatsFurther.set_up(b);
    testkit::StatsCountry{.country = 9, .first_team = 80, .clubs = 10, .block_base = 50, .slot = 2, .main = false}.set_up(b);
    testkit::StatsCountry{.country = 11, .first_team = 100, .clubs = 10, .block_base = 60, .slot = 3, .main = false}.set_up(b);
    testkit::StatsCountry{.country = 12, .first_team = 120, .clubs = 10, .block_base = 70, .slot = 4, .main = false}.set_up(b);
    b.blocks.push_back({single_block_name(statistics::kHistoryAddress), std::move(block)});
    const World w = b.world();
    const auto got = statistics::league_history(w, 12, 0, 9);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->rows.size(), 24u);
    // Every first-round match counts (23 x 2 per team) and nothing beyond the entry.
    for (const HistoryRow& r : got->rows) EXPECT_GE(r.played, 46);
}

TEST(LeagueHistory, NoSeasonGivesNoneAndTheCountryFallsBackToTheAskedOne) {
    HistorySeason h = history_of(6);
    const auto filled = h.bytes();
    EXPECT_FALSE(statistics::league_history(history_world(filled), 3, 1, 3));  // never filled
    EXPECT_FALSE(statistics::league_history(history_world(filled), 3, 1, 10));
    EXPECT_FALSE(statistics::league_history(history_world(filled), 3, 7, 4));  // no slot
    h.country = -1;
    const auto got = statistics::league_history(history_world(h.bytes()), 3, 1, 4);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->country, 3);
    h.teams = 25;
    EXPECT_FALSE(statistics::league_history(history_world(h.bytes()), 3, 1, 4));
}

// The season of a stored entry tallied the plain way, cell by cell, and ranked by a stable sort:
// what the league history must give for any entry.
statistics::LeagueHistory history_tallied_plainly(std::span<const std::uint8_t> e, std::uint16_t asked_country) {
    statistics::LeagueHistory h;
    const auto n = static_cast<std::size_t>(le::i16(e.data() + 2));
    const bool split = e[4] != 0;
    const std::uint16_t rule = le::u16(e.data() + 16);
    std::vector<std::uint32_t> played(n), won(n), drawn(n), goals_for(n), goals_against(n);
    h.results.assign(n * n, statistics::HistoryCell{});
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t row_at = 114 + 96 * j;
        const std::size_t columns = std::min(split ? 2 * n : n, (e.size() - row_at) / 4);
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t k = c < n ? c : c - n;
            const std::uint8_t home = e[row_at + 4 * c], away = e[row_at + 4 * c + 1];
            if (k == j || home == 255) continue;
            if (c < n) h.results[j * n + k] = {true, home, away};
            ++played[j], ++played[k];
            goals_for[j] += home, goals_against[j] += away;
            goals_for[k] += away, goals_against[k] += home;
            if (home == away) ++drawn[j], ++drawn[k];
            if (home > away) ++won[j];
            if (away > home) ++won[k];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        h.clubs.push_back(e[18 + i]);
        h.markers.push_back(le::i16(e.data() + 66 + 2 * i));
        const std::uint8_t flags = e[42 + i];
        h.rows.push_back({static_cast<std::uint16_t>(played[i]),
                          static_cast<std::uint16_t>(3 * won[i] + drawn[i] - 3u * (flags & 3u)),
                          static_cast<std::uint16_t>(goals_for[i]), static_cast<std::uint16_t>(goals_against[i]), e[18 + i],
                          flags});
    }
    std::stable_sort(h.rows.begin(), h.rows.end(), [rule](const HistoryRow& a, const HistoryRow& b) {
        return statistics::compare_history_rows(a, b, rule) < 0;
    });
    const std::int16_t stored = le::i16(e.data());
    h.country = stored >= 0 ? static_cast<std::uint16_t>(stored) : asked_country;
    return h;
}

TEST(LeagueHistory, AnyStoredSeasonGivesWhatAPlainTallyGives) {
    // Entries of every size, split or not (a split one of more than 12 teams reaching past its
    // entry), with unplayed cells, big scores, deductions, teams ranked last and many ties.
    // One world for all trials (building one is what costs here): each trial writes its entry
    // into a fresh copy of the history block, so every trial reads a world as history_world
    // builds it.
    World world = history_world({});
    std::vector<std::uint8_t>* const block = world.block(single_block_name(statistics::kHistoryAddress));
    ASSERT_NE(block, nullptr);
    const std::vector<std::uint8_t> pristine = *block;
    const auto entry_at = static_cast<std::ptrdiff_t>(testkit::history_season_offset(1, 4));
    testkit::KitRandom random{7};
    for (int trial = 0; trial < 200; ++trial) {
        HistorySeason h = history_of(static_cast<std::int16_t>(1 + random.below(24)));
        h.split = random.below(3) == 0;
        h.rule = static_cast<std::uint16_t>(random.below(3));
        h.country = random.below(5) == 0 ? -1 : 3;
        for (auto& f : h.flags) f = static_cast<std::uint8_t>((random.below(6) == 0 ? 0x80 : 0) | random.below(4));
        auto e = h.bytes();
        const int goals = trial % 2 == 0 ? 3 : 256;
        for (std::size_t at = 114; at < e.size(); at += 4) {
            e[at] = random.below(6) == 0 ? 255 : static_cast<std::uint8_t>(random.below(static_cast<std::size_t>(goals)));
            e[at + 1] = static_cast<std::uint8_t>(random.below(static_cast<std::size_t>(goals)));
            e[at + 2] = static_cast<std::uint8_t>(random.below(256));
            e[at + 3] = static_cast<std::uint8_t>(random.below(256));
        }
        *block = pristine;
        std::copy(e.begin(), e.end(), block->begin() + entry_at);
        const auto got = statistics::league_history(world, 3, 1, 4);
        ASSERT_TRUE(got) << trial;
        const auto want = history_tallied_plainly(e, 3);
        EXPECT_EQ(got->rows, want.rows) << trial;
        EXPECT_EQ(got->results, want.results) << trial;
        EXPECT_EQ(got->clubs, want.clubs) << trial;
        EXPECT_EQ(got->markers, want.markers) << trial;
        EXPECT_EQ(got->country, want.country) << trial;
    }
}

TEST(LeagueHistory, RowOrder) {
    const auto row = [](std::int16_t points, std::int16_t gf, std::int16_t ga, std::uint16_t played,
                        std::uint8_t flags = 0) {
        return HistoryRow{played, static_cast<std::uint16_t>(points), static_cast<std::uint16_t>(gf),
                          static_cast<std::uint16_t>(ga), 0, flags};
    };
    struct Case {
        HistoryRow a, b;
        std::uint16_t rule;
        bool a_first;
    };
    const Case cases[] = {
        {row(10, 5, 5, 3), row(10, 5, 5, 2), 0, true},           // more matches first
        {row(10, 9, 8, 3), row(10, 5, 2, 3), 1, true},           // rule 1: goals first
        {row(10, 9, 8, 3), row(10, 5, 2, 3), 0, false},          // rule 0: difference first
        {row(90, 9, 0, 3, 0x80), row(0, 0, 9, 3), 0, false},     // ranked last
        {row(-3, 0, 0, 0), row(0, 0, 0, 0), 0, false},           // negative points compare signed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statistics::compare_history_rows(c.a, c.b, c.rule) < 0, c.a_first);
        EXPECT_EQ(statistics::compare_history_rows(c.b, c.a, c.rule) < 0, !c.a_first);
    }
    EXPECT_EQ(statistics::compare_history_rows(row(1, 1, 1, 1), row(1, 1, 1, 1), 0), std::weak_ordering::equivalent);
}

}  // namespace league_history_test
}  // namespace qz
