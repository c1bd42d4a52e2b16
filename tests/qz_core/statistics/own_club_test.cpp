// The histories of a human club (goal list, player moves, opponents, chronicle), the squad
// averages of a club and the club's season series and played matches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qz_core/statistics/own_club.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/history.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace own_club_test {

namespace stq = statistics;

// Country 3 with `clubs` clubs (Team records from 10) in one league of block 20, a double round
// robin on weekly days from day 20 (an odd count has no schedule: `edit` sets its pairs); club 0
// sits in slot 0 and owns Extra record 1. `edit` sets results and the played count before the
// block is stored, `more` anything else before the world is made.
struct OwnClubWorld {
    static constexpr testkit::StatsCountry kCountry{.country = 3, .first_team = 10, .clubs = 8, .block_base = 20};
    World world;
    BaseData base;

    explicit OwnClubWorld(int clubs = 4, const std::function<void(testkit::LeagueBlockBuilder&)>& edit = {},
                          int level = 0, const std::function<void(testkit::WorldBuilder&)>& more = {}) {
        testkit::WorldBuilder b;
        testkit::StatsCountry country = kCountry;
        country.clubs = clubs;
        country.levels = level + 1;
        country.set_up(b);
        std::vector<std::uint16_t> slots;
        for (int i = 0; i < clubs; ++i) slots.push_back(static_cast<std::uint16_t>(i));
        country.place(b, level, slots);
        testkit::LeagueBlockBuilder league("Liga", slots);
        if (clubs % 2 == 0) league.round_robin();
        testkit::league_rules(league, 3, 3, 3);
        if (edit) edit(league);
        base.calendar = testkit::empty_calendar();
        league.calendar_row(base.calendar, static_cast<std::size_t>(level), testkit::weekly_days(20, league.matchdays()));
        b.blocks.push_back({country.league_name(level), league.bytes});
        testkit::put_u8(country.team(b, 0), 149, 1);
        if (more) more(b);
        world = b.world();
    }
    Team& club() { return world.teams[10]; }
    Extra& extra() { return world.extras[0]; }
};

// The pair index of slot `slot` on matchday index m and whether it plays at home.
std::pair<int, bool> own_club_pair_of(const testkit::LeagueBlockBuilder& l, int m, int slot) {
    const LeagueBlock block{l.bytes};
    const auto pairs = block.pairings(l.row_of(m));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].home == slot || pairs[i].away == slot) return {static_cast<int>(i), pairs[i].home == slot};
    }
    return {-1, false};
}

TEST(OwnClubLists, GoalEntriesInUseAndMoveCountsClamped) {
    OwnClubWorld w;
    // Entry 0: byte 1 only set (in use); entry 1: both 0 but counts set (skipped); entry 2 full.
    w.extra().put_at<records::U8>(5520 + 1, 1, "test");
    w.extra().put_at<records::U16>(5520 + 22 + 10, 9, "test");
    w.extra().put_at<records::U8>(5520 + 44, 3, "test");
    w.extra().put_at<records::U16>(5520 + 44 + 2, 7, "test");
    w.extra().put_at<records::U16>(5520 + 44 + 10, 5, "test");
    w.extra().put_at<records::I16>(5520 + 44 + 16, -2, "test");
    w.extra().put_at<records::U8>(5520 + 44 + 20, 6, "test");
    const auto goals = stq::manager_list_5552(w.world, w.club());
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].mark_b, 1);
    EXPECT_EQ(goals[1].first_name, 7);
    EXPECT_EQ(goals[1].goals_a, 5);
    EXPECT_EQ(goals[1].matches, -2);
    EXPECT_EQ(goals[1].z, 6);

    struct Case {
        std::int16_t count;
        std::size_t entries;
    };
    for (const Case c : {Case{120, 100}, Case{-1, 0}, Case{3, 3}}) {
        w.extra().put_at<records::I16>(3518, c.count, "test");
        w.extra().put_at<records::I32>(3520 + 20 * 2 + 16, -70000, "test");
        const auto moves = stq::manager_list_rows(w.world, w.club());
        ASSERT_EQ(moves.size(), c.entries) << c.count;
        if (c.entries > 2) {
            EXPECT_EQ(moves[2].amount, -70000);
        }
    }
    // A computer club has neither list.
    EXPECT_TRUE(stq::manager_list_5552(w.world, w.world.teams[11]).empty());
    EXPECT_TRUE(stq::manager_list_rows(w.world, w.world.teams[11]).empty());
}

TEST(OwnClubOpponents, OrderByPointBalanceThenPointsThenGoals) {
    const auto rec = [](std::int16_t club, std::int16_t points, std::int16_t against, std::int16_t difference,
                        std::int16_t goals_for) {
        return stq::OpponentRecord{club, 1, points, against, goals_for, 0, difference};
    };
    struct Case {
        const char* what;
        std::vector<stq::OpponentRecord> records;
        std::vector<std::int16_t> order;
    };
    const std::vector<Case> cases = {
        {"6-0 before 4-0", {rec(1, 4, 0, 0, 0), rec(2, 6, 0, 0, 0)}, {2, 1}},
        {"4-1 before 3-0", {rec(1, 3, 0, 0, 0), rec(2, 4, 1, 0, 0)}, {2, 1}},
        {"then difference", {rec(1, 3, 3, 1, 0), rec(2, 3, 3, 2, 0)}, {2, 1}},
        {"then goals for", {rec(1, 3, 3, 1, 4), rec(2, 3, 3, 1, 5)}, {2, 1}},
        {"equal stay", {rec(1, 3, 3, 1, 4), rec(2, 3, 3, 1, 4)}, {1, 2}},
        {"signed 16-bit", {rec(1, 0, 0, 0, 0), rec(2, -5, 0, 0, 0)}, {1, 2}},
    };
    for (const Case& c : cases) {
        auto records = c.records;
        stq::order_opponent_records(records);
        std::vector<std::int16_t> order;
        for (const auto& r : records) order.push_back(r.club);
        EXPECT_EQ(order, c.order) << c.what;
    }
}

TEST(OwnClubOpponents, HomeAndAwayMatchesCountByTheFlags) {
    // Club 0 beats club 1 at home 2:1 and draws there 0:0; no other match is played.
    OwnClubWorld w(4, [](testkit::LeagueBlockBuilder& l) {
        for (int m = 0; m < l.matchdays(); ++m) {
            const auto [pair, home] = own_club_pair_of(l, m, 0);
            const LeagueBlock block{l.bytes};
            const auto p = block.pairings(l.row_of(m))[static_cast<std::size_t>(pair)];
            if ((home ? p.away : p.home) != 1) continue;
            if (home) l.result(m, pair, 2, 1);
            else l.result(m, pair, 0, 0);
        }
        l.played(l.matchdays());
    });
    struct Case {
        std::uint8_t flags;
        stq::OpponentRecord club_1;
    };
    for (const Case& c : {Case{3, {1, 2, 4, 1, 2, 1, 1}}, Case{1, {1, 1, 3, 0, 2, 1, 1}}, Case{2, {1, 1, 1, 1, 0, 0, 0}}}) {
        const auto records = stq::club_history_rows(w.world, w.base, w.club(), c.flags);
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0], c.club_1) << int{c.flags};
    }
}

// The record of club number `club` among `records`.
stq::OpponentRecord own_club_record_of(const std::vector<stq::OpponentRecord>& records, std::int16_t club) {
    for (const auto& r : records) {
        if (r.club == club) return r;
    }
    ADD_FAILURE() << "no record of club " << club;
    return {};
}

// Last season's entry of the league history (the second season is being played) for club 0's
// other results: at home 3:1 against club 1, not played against club 2 and 1:1 against club 3;
// away 2:2 at club 1, 0:1 at club 2 and not played at club 3; club 7, met 5:0 and 0:5, is no
// club number of a country of four clubs.
void own_club_last_season(testkit::WorldBuilder& b) {
    testkit::put_u16(b.globals, 64, 2);
    testkit::HistorySeason season;
    season.country = 3;
    season.teams = 5;
    season.clubs = {0, 1, 2, 3, 7};
    auto entry = season.bytes();
    testkit::HistorySeason::put_result(entry, 0, 1, 3, 1);
    testkit::HistorySeason::put_result(entry, 1, 0, 2, 2);
    testkit::HistorySeason::put_result(entry, 2, 0, 1, 0);
    testkit::HistorySeason::put_result(entry, 0, 3, 1, 1);
    testkit::HistorySeason::put_result(entry, 0, 4, 5, 0);
    testkit::HistorySeason::put_result(entry, 4, 0, 0, 5);
    std::vector<std::uint8_t> block(testkit::history_season_offset(1, 0));
    std::copy(entry.begin(), entry.end(), block.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(0, 9)));
    b.blocks.push_back({single_block_name(history::kLeagueHistoryAddress), std::move(block)});
}

TEST(OwnClubOpponents, OtherMatchesCountByTheirPlayedMarksAndTheFlags) {
    struct Case {
        const char* what;
        std::uint8_t flags;
        bool league_block;
        stq::OpponentRecord club_1;
        stq::OpponentRecord club_2;
        stq::OpponentRecord club_3;
    };
    const std::vector<Case> cases = {
        {"home", 1, true, {1, 1, 3, 0, 3, 1, 2}, {2, 0, 0, 0, 0, 0, 0}, {3, 1, 1, 1, 1, 1, 0}},
        {"away", 2, true, {1, 1, 1, 1, 2, 2, 0}, {2, 1, 0, 3, 0, 1, -1}, {3, 0, 0, 0, 0, 0, 0}},
        {"both", 3, true, {1, 2, 4, 1, 5, 3, 2}, {2, 1, 0, 3, 0, 1, -1}, {3, 1, 1, 1, 1, 1, 0}},
        {"both, no league block", 3, false, {1, 2, 4, 1, 5, 3, 2}, {2, 1, 0, 3, 0, 1, -1}, {3, 1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // No league match is played: the records hold the other matches only.
        OwnClubWorld w(4, {}, 0, own_club_last_season);
        if (!c.league_block) w.club().put_at<records::U8>(270, 1, "test");
        ASSERT_EQ(league_blocks::league_block(w.world, 3, w.club().league()).has_value(), c.league_block) << c.what;
        const auto records = stq::club_history_rows(w.world, w.base, w.club(), c.flags);
        ASSERT_EQ(records.size(), 4u) << c.what;
        EXPECT_EQ(own_club_record_of(records, 0), (stq::OpponentRecord{0, 0, 0, 0, 0, 0, 0})) << c.what;
        EXPECT_EQ(own_club_record_of(records, 1), c.club_1) << c.what;
        EXPECT_EQ(own_club_record_of(records, 2), c.club_2) << c.what;
        EXPECT_EQ(own_club_record_of(records, 3), c.club_3) << c.what;
    }
}

TEST(OwnClubOpponents, LeagueResultsAreReadOnEachFixturesOwnMatchDayWithAByeTeam) {
    // Three clubs, one pair a match day: club 0 rests on match day 1, beats club 1 at home 2:0 on
    // day 2 and loses 1:3 at club 2 on day 3, so its fixtures' places in its list are not their
    // match days.
    OwnClubWorld w(3, [](testkit::LeagueBlockBuilder& l) {
        l.matchday_count(3).pair(0, 0, 1, 2).pair(1, 0, 0, 1).pair(2, 0, 2, 0);
        l.result(0, 0, 4, 4).result(1, 0, 2, 0).result(2, 0, 3, 1).played(3);
    });
    const auto records = stq::club_history_rows(w.world, w.base, w.club(), stq::kHomeMatches | stq::kAwayMatches);
    EXPECT_EQ(own_club_record_of(records, 1), (stq::OpponentRecord{1, 1, 3, 0, 2, 0, 2}));
    EXPECT_EQ(own_club_record_of(records, 2), (stq::OpponentRecord{2, 1, 0, 3, 1, 3, -2}));

    const auto rows = stq::club_results(w.world, w.base, w.club());
    EXPECT_EQ(rows, (std::vector<stq::ClubResultRow>{{1, 0, 0, 2, 0, 1, 0}, {2, 0, 0, 3, 1, 0, 0}}));
}

TEST(OwnClubChronicle, CountClampedAndShortBlocksGiveNone) {
    const auto chronicle = [](std::vector<std::uint8_t> bytes) {
        testkit::WorldBuilder b;
        b.blocks.push_back({stq::kChronicleBlock, std::move(bytes)});
        return stq::rows_b0a088(b.world());
    };
    std::vector<std::uint8_t> full(2 + 196 * 25);
    full[0] = 25;
    full[2] = 12;
    full[3] = 8;
    full[4] = 0xD0;  // 2000
    full[5] = 0x07;
    const std::string text = "M\xFCller kommt";
    std::copy(text.begin(), text.end(), full.begin() + 6);
    const auto entries = chronicle(full);
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries[0].day, 12);
    EXPECT_EQ(entries[0].year, 2000);
    EXPECT_EQ(entries[0].first, "M\xC3\xBCller kommt");
    // The last entry that does not fit is skipped; a negative count, a block of one byte, none.
    std::vector<std::uint8_t> cut(2 + 196 * 2 + 100);
    cut[0] = 3;
    EXPECT_EQ(chronicle(cut).size(), 2u);
    EXPECT_TRUE(chronicle({0xFF, 0xFF, 0}).empty());
    EXPECT_TRUE(chronicle({3}).empty());
    EXPECT_TRUE(chronicle({}).empty());
    EXPECT_TRUE(stq::rows_b0a088(testkit::WorldBuilder().world()).empty());
}

// A squad of players set up by `edit` (ids 1..n) for the club 0 of OwnClubWorld, of country
// `country`, on 12 August 2000.
stq::SquadAverages own_club_averages(int n, std::uint8_t country, const std::function<void(Player&, int)>& edit) {
    OwnClubWorld w;
    w.club().put_at<records::U8>(269, country, "test");
    std::vector<std::uint16_t> squad;
    for (int i = 1; i <= n; ++i) {
        Player& p = w.world.players[static_cast<std::size_t>(i)];
        testkit::put_u8(p, 328, 1);
        testkit::put_u8(p, 329, 1);
        testkit::put_u16(p, 330, 1975);
        testkit::put_u8(p, 517, country);
        edit(p, i);
        squad.push_back(static_cast<std::uint16_t>(i));
    }
    w.club().set_squad(squad);
    return stq::squad_averages(w.world, w.club(), Date{2000, 8, 12});
}

TEST(OwnClubSquadAverages, AgesOnTheBirthdayAndWithoutABirthDate) {
    struct Case {
        std::uint8_t day;
        std::uint16_t year;
        std::int32_t age_times_10;
        std::int32_t young;
    };
    for (const Case c : {Case{12, 1980, 200, 1}, Case{13, 1980, 190, 1}, Case{0, 0, 0, 1}, Case{1, 1967, 330, 0}}) {
        const auto s = own_club_averages(1, 5, [&](Player& p, int) {
            testkit::put_u8(p, 328, c.day);
            testkit::put_u8(p, 329, c.day == 0 ? 0 : 8);
            testkit::put_u16(p, 330, c.year);
        });
        EXPECT_EQ(s[stq::kAverageAgeTimes10], c.age_times_10) << int{c.day} << " " << c.year;
        EXPECT_EQ(s[stq::kYoungPlayers], c.young);
        EXPECT_EQ(s[stq::kOldPlayers], c.age_times_10 >= 330 ? 1 : 0);
    }
}

TEST(OwnClubSquadAverages, ForeignPlayersAndTheValueRating) {
    struct Foreign {
        std::uint8_t country;
        std::uint8_t nationality;
        std::int32_t foreign;
    };
    for (const Foreign c : {Foreign{45, 16, 0}, Foreign{5, 6, 1}, Foreign{5, 5, 0}, Foreign{16, 5, 1}}) {
        const auto s = own_club_averages(1, c.country, [&](Player& p, int) { testkit::put_u8(p, 517, c.nationality); });
        EXPECT_EQ(s[stq::kForeignPlayers], c.foreign) << int{c.country} << "/" << int{c.nationality};
    }
    struct Value {
        std::int16_t v;
        bool weakened;
        std::int32_t expected;
    };
    for (const Value c : {Value{540, true, 0}, Value{720, true, 2}, Value{720, false, 7}}) {
        const auto s = own_club_averages(1, 5, [&](Player& p, int) {
            testkit::put_i16(p, 430, c.v);
            testkit::put_i32(p, 404, c.weakened ? 1 << 11 : 0);
        });
        EXPECT_EQ(s[stq::kAverageValue], c.expected) << c.v;
    }
}

TEST(OwnClubSquadAverages, TheThreeRatingsHoldTheMeanOfBothPartsTo20To80) {
    // v from the i16 at 430, a from the three i16 at 432..437, the signed byte 819 added to c.
    struct Case {
        std::int16_t first;
        std::int16_t part;
        std::int8_t skill;
        std::int32_t v, a, c_times_10;
    };
    for (const Case c : {Case{9000, 3000, 4, 90, 90, 120},   // (90 + 90) / 2 = 90 is held to 80
                         Case{1000, 333, 4, 10, 9, 20},      // (10 + 9) / 2 = 9 is held to 20
                         Case{5000, 2000, 4, 50, 60, 70},    // 55: (35 / 3 + 4) / 2
                         Case{0, 5000, -2, 0, 100, 40}}) {   // a is held to 100; 50: (10 - 2) / 2
        const auto s = own_club_averages(2, 5, [&](Player& p, int) {
            testkit::put_i16(p, 430, c.first);
            for (const std::size_t at : {432u, 434u, 436u}) testkit::put_i16(p, at, c.part);
            testkit::put_u8(p, 819, static_cast<std::uint8_t>(c.skill));
        });
        EXPECT_EQ(s[stq::kAverageValue], c.v) << c.first << "/" << c.part;
        EXPECT_EQ(s[stq::kAverageAbility], c.a) << c.first << "/" << c.part;
        EXPECT_EQ(s[stq::kAverageCombinedTimes10], c.c_times_10) << c.first << "/" << c.part;
        EXPECT_EQ(s[stq::kSquadCombinedTimes10], c.c_times_10) << c.first << "/" << c.part;
    }
}

TEST(OwnClubSquadAverages, FiveOfTheEightWordsAreSummedAndByte610Bit4Counted) {
    // Word k of 384..399 holds 1 << k: words 0, 4, 5, 6 and 7 give 241 per player, summed.
    const auto s = own_club_averages(3, 5, [](Player& p, int i) {
        for (std::size_t k = 0; k < 8; ++k) testkit::put_u16(p, 384 + 2 * k, static_cast<std::uint16_t>(1u << k));
        testkit::put_u8(p, 610, i == 2 ? 0xEF : 0x10);  // every other bit on the second player
    });
    EXPECT_EQ(s[stq::kFiveWordTotal], 723);
    EXPECT_EQ(s[stq::kFlaggedPlayers], 2);
}

TEST(OwnClubSquadAverages, PositionGroupsAverageTheirSeasonGrades) {
    // Grades 100, 110, 120 (totals 10, 11, 12 over one match) in positions 2..5, 3 goals each.
    const auto s = own_club_averages(3, 5, [](Player& p, int i) {
        testkit::put_u8(p, 509, static_cast<std::uint8_t>(1 + i));
        testkit::put_u16(p, 448, static_cast<std::uint16_t>(9 + i));
        testkit::put_u8(p, 603, 1);
        testkit::put_u8(p, 540, 3);
    });
    EXPECT_EQ(s[stq::kGroupFigures + 3], 3);
    EXPECT_EQ(s[stq::kGroupFigures + 4], 110);
    EXPECT_EQ(s[stq::kGroupFigures + 5], 9);
    for (const std::size_t g : {0u, 2u, 3u}) {
        EXPECT_EQ(s[stq::kGroupFigures + 3 * g], 0);
        EXPECT_EQ(s[stq::kGroupFigures + 3 * g + 1], 0);
    }
    EXPECT_EQ(s[stq::kSquadPlayers], 3);
    EXPECT_EQ(s[stq::kSquadGoals], 9);
    EXPECT_EQ(s[stq::kSquadCombinedTimes10], s[stq::kAverageCombinedTimes10]);
    // An empty squad: every figure 0.
    EXPECT_EQ(own_club_averages(0, 5, [](Player&, int) {}), stq::SquadAverages{});
}

TEST(OwnClubSeason, SeriesHoldOneValuePerPlayedMatchDay) {
    OwnClubWorld w(8, [](testkit::LeagueBlockBuilder& l) { l.play_through(12, 3); });
    for (int i = 0; i < 46; ++i) {
        w.extra().put_at<records::U8>(2784 + i, static_cast<std::uint8_t>(i + 1), "test");
        w.extra().put_at<records::U8>(2830 + i, static_cast<std::uint8_t>(100 + i), "test");
    }
    const auto curves = stq::club_season_curve(w.world, w.club());
    ASSERT_EQ(curves.first.size(), 12u);
    ASSERT_EQ(curves.second.size(), 12u);
    EXPECT_EQ(curves.first.back(), 12);
    EXPECT_EQ(curves.second.front(), 100);
    // A computer club, a club past the Extra records: empty series.
    EXPECT_EQ(stq::club_season_curve(w.world, w.world.teams[11]), stq::SeasonCurves{});
    w.club().put_at<records::U8>(149, 200, "test");
    EXPECT_EQ(stq::club_season_curve(w.world, w.club()), stq::SeasonCurves{});
}

TEST(OwnClubSeason, LevelAboveFiveHasNoSeries) {
    const auto edit = [](testkit::LeagueBlockBuilder& l) { l.play_through(12, 3); };
    OwnClubWorld five(8, edit, 5);
    EXPECT_EQ(stq::club_season_curve(five.world, five.club()).first.size(), 12u);
    OwnClubWorld six(8, edit, 6);
    EXPECT_EQ(stq::club_season_curve(six.world, six.club()), stq::SeasonCurves{});
    EXPECT_EQ(stq::club_results(six.world, six.base, six.club()).size(), 12u);
}

TEST(OwnClubSeason, ResultsLeaveOutPostponedMatchesAndComputerClubsHaveNoValues) {
    // The fifth match (matchday index 4) is postponed.
    OwnClubWorld w(8, [&](testkit::LeagueBlockBuilder& l) {
        l.play_through(12, 3);
        l.unplayed(4, own_club_pair_of(l, 4, 0).first);
    });
    for (int i = 0; i < 46; ++i) {
        w.extra().put_at<records::U8>(2692 + i, static_cast<std::uint8_t>(0x80 | i), "test");
        w.extra().put_at<records::U8>(2738 + i, static_cast<std::uint8_t>(i + 50), "test");
    }
    const auto rows = stq::club_results(w.world, w.base, w.club());
    ASSERT_EQ(rows.size(), 11u);
    const auto fixtures = league_blocks::league_fixtures_of_team(w.world, w.base.calendar, w.club());
    // Matches 0..3 come, the fifth is left out, the sixth and the later ones still come.
    EXPECT_EQ(rows[3].own_value, 0x80 | 3);
    EXPECT_EQ(rows[4].own_value, 0x80 | 5);
    EXPECT_EQ(rows[4].opponent_value, 55);
    EXPECT_EQ(rows[4].opponent, fixtures[5].opponent);
    EXPECT_EQ(rows[4].home, fixtures[5].home ? 1 : 0);

    // Club 1 is a computer club: its rows carry no values.
    const auto other = stq::club_results(w.world, w.base, w.world.teams[11]);
    ASSERT_FALSE(other.empty());
    for (const auto& r : other) {
        EXPECT_EQ(r.own_value, 0);
        EXPECT_EQ(r.opponent_value, 0);
    }
}

TEST(OwnClubSeason, BeforeTheFirstMatchDayNoRows) {
    OwnClubWorld w(8);
    EXPECT_TRUE(stq::club_results(w.world, w.base, w.club()).empty());
    EXPECT_EQ(stq::club_season_curve(w.world, w.club()), stq::SeasonCurves{});
}

}  // namespace own_club_test
}  // namespace qz
