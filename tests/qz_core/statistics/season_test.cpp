/*
 * Exercises what happens to the statistics when one season ends and the next begins, on a small
 * world of two simulated countries. A Season fixture holds raw team, player and league bytes; a
 * test edits these, calls world() to turn them into a World, runs one or more statistics functions
 * on it and reads the resulting bytes back at fixed offsets. Block contents that a test wants to
 * preset are written through w.block() after world(), because the fixture adds those blocks
 * zeroed. The last two tests run the whole season change, once without the statistics blocks and
 * once with oversized, extreme ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/season_history.hpp"
#include "qz_core/statistics/season_start.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/rng.hpp"
#include "support/cpu_time.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::LeagueBlockBuilder;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

// Club numbers count from first_team within a country: club 2 here is team record 12, and the
// country owns records 10 to 39. Several tests use the record index directly, so changing
// first_team or clubs breaks them.
constexpr testkit::StatsCountry kSeasonMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 2};
// Owns team records 50 to 69. Its group blocks are those of index 1, while in the per-league areas
// it comes after the six slots kept for the main country, at slot 6.
constexpr testkit::StatsCountry kSeasonFurther{.country = 7, .first_team = 50, .clubs = 20, .block_base = 40, .slot = 1, .main = false};

// k is the country slot, 0 for the main country and 1 for the further one, not the country number
// 3 or 7.
std::string five_year(int k) { return group_block_name(statistics::kFiveYearAddress, static_cast<std::size_t>(k)); }
std::string twenty_year(int k) { return group_block_name(statistics::kTwentyYearAddress, static_cast<std::size_t>(k)); }
const std::string kBestSquad = single_block_name(statistics::kBestSquadAddress);
const std::string kHistory = single_block_name(statistics::kHistoryAddress);
const std::string kStats = testkit::statistics_block_name();

std::vector<std::uint16_t> numbers(int from, int count) {
    std::vector<std::uint16_t> out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint16_t>(from + i));
    return out;
}

// Two simulated countries: the main one with two leagues of four clubs, a further one with one.
struct Season {
    // The leagues list club numbers relative to their country, so top and abroad can both hold 0
    // to 3 and still mean different team records.
    testkit::WorldBuilder b;
    LeagueBlockBuilder top{"Erste", {0, 1, 2, 3}};
    LeagueBlockBuilder second{"Zweite", {4, 5, 6, 7}};
    LeagueBlockBuilder abroad{"Ausland", {0, 1, 2, 3}};

    // Places the clubs and plays the leagues to the end, since the season-end tests need finished
    // tables. Four clubs meeting home and away make 6 match days, the figure the league history is
    // later checked for.
    Season() {
        kSeasonMain.set_up(b);
        kSeasonFurther.set_up(b);
        kSeasonMain.place(b, 0, numbers(0, 4));
        kSeasonMain.place(b, 1, numbers(4, 4));
        kSeasonFurther.place(b, 0, numbers(0, 4));
        for (auto* league : {&top, &second, &abroad}) league->round_robin().play_through(6, 3);
        testkit::league_rules(top, kSeasonMain.country, 3, 3);
        testkit::league_rules(second, kSeasonMain.country, 3, 3);
        testkit::league_rules(abroad, kSeasonFurther.country, 3, 3);
        // The all-time update copies progress from here: its own count at 5112 is expected to be 5
        // afterwards, one more than this 4.
        put_u16(b.globals, 64, 4);     // seasons played
        put_u16(b.globals, 66, 2004);  // this season
        put_u16(b.globals, 68, 2000);  // the first season
    }
    // Call it once, after the last edit to b or to a league builder: it appends to b.blocks, so a
    // second call would add the same names again. With with_blocks false only the three league
    // blocks go in.
    World world(bool with_blocks = true) {
        b.blocks.push_back({kSeasonMain.league_name(0), top.bytes});
        b.blocks.push_back({kSeasonMain.league_name(1), second.bytes});
        b.blocks.push_back({kSeasonFurther.league_name(0), abroad.bytes});
        if (with_blocks) {
            b.blocks.push_back({kStats, testkit::statistics_block()});
            // 250628 is 8828 bytes followed by ten slots of 24180, each slot being ten season
            // records of 2418 bytes.
            b.blocks.push_back({kHistory, std::vector<std::uint8_t>(250628)});
            // Twenty entries of 10 bytes, one for a season.
            b.blocks.push_back({kBestSquad, std::vector<std::uint8_t>(200)});
            for (int k = 0; k < 2; ++k) {
                // Both sizes cover 108 clubs: five 4-byte records a club make 20 bytes here, and
                // twenty make 80 bytes in the block below.
                b.blocks.push_back({five_year(k), std::vector<std::uint8_t>(2160)});
                b.blocks.push_back({twenty_year(k), std::vector<std::uint8_t>(8640)});
                b.blocks.push_back({group_block_name(statistics::kAdditionalClubsAddress, static_cast<std::size_t>(k)),
                                    std::vector<std::uint8_t>(600)});
            }
        }
        return b.world();
    }
};

TEST(SeasonEnd, PlayerHistoryBytesAndSquadSum) {
    Season s;
    Team& club = kSeasonMain.team(s.b, 2);
    const std::vector<std::uint16_t> squad{101, 102, 103};
    club.set_squad(squad);
    // Comes back as the 6 in the newest twenty-year record, checked at offset 78 of the club's 80
    // bytes.
    put_u8(club, 274, 6);
    // 101 has all twenty bytes taken; 102 has not played (i16 at 498 = 0); 103 has two bytes.
    for (int i = 0; i < 20; ++i) put_u8(s.b.players[101], 649 + static_cast<std::size_t>(i), static_cast<std::uint8_t>(0x81 + i));
    put_i16(s.b.players[101], 498, 3);
    put_i16(s.b.players[103], 498, 1);
    put_u8(s.b.players[103], 649, 0x85);
    put_u8(s.b.players[103], 650, 0x86);
    // The five bytes are added up: 5 x 20 = 100 is cut to 63 and stored as 0xBF, while 5 x 2 = 10
    // is stored as 0x8A. The top bit marks a byte as taken, so even a sum of 0 would differ from a
    // free byte.
    for (int at = 545; at <= 549; ++at) {
        put_u8(s.b.players[101], static_cast<std::size_t>(at), 20);  // 100, kept at 63
        put_u8(s.b.players[103], static_cast<std::size_t>(at), 2);
    }
    // 70 + 60 + 50 = 180. Player 102 counts here although he has not played and gets no history
    // byte.
    const std::vector<std::uint8_t> strengths{70, 60, 50};
    for (std::size_t i = 0; i < 3; ++i) put_u8(s.b.players[squad[i]], 508, strengths[i]);
    World w = s.world();
    std::vector<std::uint8_t>& five = *w.block(five_year(0));
    // Club 2 starts at 20 x 2 = 40, so its five records lie at 40, 44, 48, 52 and 56. The 9 should
    // move from 44 to 40 and the 8 from 56 to 52.
    five[20 * 2 + 4] = 9;    // the second-oldest record of club 2
    five[20 * 2 + 16] = 8;   // and its newest
    statistics::roll_yearly_histories(w);

    const Player& full = w.players[101];
    // With no free byte left the oldest is dropped: 0x82 moves down to 649, the former last byte
    // to 667, and the new one goes in at 668.
    EXPECT_EQ(full.get_at<records::U8>(649, "t"), 0x82);
    EXPECT_EQ(full.get_at<records::U8>(667, "t"), 0x81 + 19);
    EXPECT_EQ(full.get_at<records::U8>(668, "t"), 0x80 | 63);
    EXPECT_EQ(w.players[102].get_at<records::U8>(649, "t"), 0);
    // Two bytes were taken, so the new one lands in the first free place, 651, and nothing moves.
    EXPECT_EQ(w.players[103].get_at<records::U8>(651, "t"), 0x80 | 10);
    EXPECT_EQ(w.players[103].get_at<records::U8>(652, "t"), 0);

    // Five-year record: moved on by one, then (level, 0, squad sum 180).
    EXPECT_EQ(testkit::block_u8(w, five_year(0), 40), 9);
    EXPECT_EQ(testkit::block_u8(w, five_year(0), 52), 8);
    EXPECT_EQ(testkit::block_u8(w, five_year(0), 56), 0);
    EXPECT_EQ(testkit::block_i16(w, five_year(0), 58), 180);
    EXPECT_EQ(testkit::block_u8(w, twenty_year(0), 80 * 2 + 76), 0);
    EXPECT_EQ(testkit::block_u16(w, twenty_year(0), 80 * 2 + 78), 6);
    // The best squad of season 4 (2004 - 2000).
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 40), 2004);
    // An entry holds the year at 0, the country at 2, the club at 4, the squad sum at 6 and the
    // number of players at 8. Season 4 is the entry at 40.
    EXPECT_EQ(testkit::block_u8(w, kBestSquad, 42), kSeasonMain.country);
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 44), 2);
    EXPECT_EQ(testkit::block_i16(w, kBestSquad, 46), 180);
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 48), 3);
}

TEST(SeasonEnd, BestSquadListMovesOnFromTheTwentyFirstSeason) {
    Season s;
    // 2021 - 2000 = 21 lies past the twenty entries, so the list has to drop its oldest one to
    // make room.
    put_u16(s.b.globals, 66, 2021);  // season 21 of a game begun in 2000
    kSeasonMain.team(s.b, 1).set_squad(std::vector<std::uint16_t>{101});
    put_u8(s.b.players[101], 508, 40);
    kSeasonFurther.team(s.b, 3).set_squad(std::vector<std::uint16_t>{102});
    put_u8(s.b.players[102], 508, 55);
    // 45 would beat the main country's 40 but not the 55 already found, so a later club must not
    // replace a better one.
    kSeasonFurther.team(s.b, 4).set_squad(std::vector<std::uint16_t>{103});
    put_u8(s.b.players[103], 508, 45);
    World w = s.world();
    auto& best = *w.block(kBestSquad);
    // Fills the list with 2001 to 2020. After the move 2002 is at 0, 2020 at 180, and the last
    // entry at 190 is free for 2021.
    for (std::size_t y = 0; y < 20; ++y) {
        le::put_u16(&best[10 * y], static_cast<std::uint16_t>(2001 + y));
        le::put_u16(&best[10 * y + 6], static_cast<std::uint16_t>(100 + y));
    }
    statistics::roll_yearly_histories(w);
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 0), 2002);    // 2001 dropped
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 180), 2020);
    // Entry 19: the main country's club 1 came first; the further country's club 3 beat it.
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 190), 2021);
    EXPECT_EQ(testkit::block_u8(w, kBestSquad, 192), kSeasonFurther.country);
    EXPECT_EQ(testkit::block_u16(w, kBestSquad, 194), 3);
    EXPECT_EQ(testkit::block_i16(w, kBestSquad, 196), 55);
}

// No club has a squad here, so the highest sum is 0. The entry must then stay wholly untouched,
// its year included, which is why 200 zero bytes are expected.
TEST(SeasonEnd, SquadSumOfZeroLeavesTheBestSquadsAlone) {
    Season s;
    World w = s.world();
    statistics::roll_yearly_histories(w);
    const auto best = testkit::block_of(w, kBestSquad);
    EXPECT_EQ(std::count(best.begin(), best.end(), 0), 200);
}

TEST(SeasonEnd, ArchiveKeepsLastSeasonsClubFigures) {
    Season s;
    // Record 12 is the main country's club 2. Its bytes 274 and 576 are expected at 276 and 2318
    // after the archive.
    Team& league_club = s.b.teams[12];
    put_u8(league_club, 270, 1);
    put_u8(league_club, 274, 5);
    put_u8(league_club, 576, 17);
    // The values 1 to 22 add up to 253. The first value, 0, is replaced below by the largest
    // 32-bit number, so the total passes the signed range.
    for (std::size_t i = 0; i < 23; ++i) put_i32(league_club, 580 + 4 * i, static_cast<std::int32_t>(i));
    put_i32(league_club, 580, 0x7FFFFFFF);  // the sum wraps
    // Clubs outside the leagues: 1300 - 100 x byte 252, byte 576 not kept.
    for (const auto& [team, level, base_class] :
         std::vector<std::tuple<std::size_t, std::uint8_t, std::uint8_t>>{{40, 10, 8}, {41, 12, 25}}) {
        put_u8(s.b.teams[team], 270, level);
        put_u8(s.b.teams[team], 252, base_class);
        put_u8(s.b.teams[team], 576, 9);
        put_u16(s.b.teams[team], 2318, 77);
    }
    put_u8(s.b.teams[300], 274, 9);  // past the first 268 records: not archived
    World w = s.world();
    statistics::archive_season(w);
    EXPECT_EQ(w.teams[12].get_at<records::U8>(276, "t"), 5);
    // The expected value is added up unsigned, where wrapping is defined, and then converted:
    // 0x7FFFFFFF + 253 is 0x800000FC, or -2147483396.
    EXPECT_EQ(w.teams[12].get_at<records::I32>(800, "t"), static_cast<std::int32_t>(0x7FFFFFFFu + 253u));
    EXPECT_EQ(w.teams[12].get_at<records::U16>(2318, "t"), 17);
    EXPECT_EQ(w.teams[40].get_at<records::I32>(800, "t"), 500);
    EXPECT_EQ(w.teams[41].get_at<records::I32>(800, "t"), -1200);
    // Still the 77 set before, not the 9 of byte 576, which only the league club has carried over.
    EXPECT_EQ(w.teams[40].get_at<records::U16>(2318, "t"), 77);
    EXPECT_EQ(w.teams[300].get_at<records::U8>(276, "t"), 0);
}

TEST(SeasonEnd, ArchiveWritesStandingsAndLeagueHistory) {
    Season s;
    // Club 6 is third in the league's list {4, 5, 6, 7}, so this value is looked for at index 2 of
    // the bytes from 42 in the history record.
    put_u16(kSeasonMain.team(s.b, 6), 266, 0x81);
    put_i16(s.b.countries, 1420 + 2 * 3, 2);
    le::put_u16(&s.second.bytes[6712], 4);  // the marker of the first place
    World w = s.world();
    auto& history = *w.block(kHistory);
    const std::size_t slot1 = 8828 + 24180;
    // Record 9 is the newest of a slot. Marking it shows that the older records move down by one,
    // to record 8, before the new season is written.
    history[slot1 + 2418 * 9] = 0x5A;  // last season's record 9 of slot 1
    // Taken before the archive runs, so the expected order cannot depend on anything the archive
    // changes.
    const auto expected = statistics::table_of(w, *league_blocks::league_block(w, 3, 1), 0);
    statistics::archive_season(w);

    const std::string standings0 = group_block_name(statistics::kAdditionalClubsAddress, 0);
    // Standings take 24 bytes a level from offset 38, one club number a place; the second league
    // therefore starts at 38 + 24 = 62.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(testkit::block_u8(w, standings0, 38 + 24 + i), expected[i].team) << i;
    EXPECT_EQ(expected[3].team, 6);  // placed last
    const std::string standings1 = group_block_name(statistics::kAdditionalClubsAddress, 1);
    // One byte alone could rightly be 0, as club 0 is in this league. Two different clubs cannot
    // both be 0, so the sum shows that something was written.
    EXPECT_NE(testkit::block_u8(w, standings1, 38) + testkit::block_u8(w, standings1, 39), 0);

    const auto rec = testkit::block_of(w, kHistory).subspan(slot1 + 2418 * 9, 2418);
    EXPECT_EQ(testkit::block_u8(w, kHistory, slot1 + 2418 * 8), 0x5A);
    EXPECT_EQ(le::u16(&rec[0]), 3);   // country
    EXPECT_EQ(le::u16(&rec[2]), 4);   // teams
    EXPECT_EQ(le::u16(&rec[6]), 3);
    EXPECT_EQ(le::u16(&rec[14]), 6);  // match days
    // The club list is one byte a club and is zero after the fourth.
    EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 18, rec.begin() + 24), (std::vector<std::uint8_t>{4, 5, 6, 7, 0, 0}));
    EXPECT_EQ(rec[42 + 2], 0x81);
    EXPECT_EQ(le::i16(&rec[66]), 4);
    // The record's remaining 2304 bytes, 114 to 2417, are a straight copy of the league block from
    // 3658.
    EXPECT_TRUE(std::equal(rec.begin() + 114, rec.end(), s.second.bytes.begin() + 3658));
    // The further country's slot 6 holds its top league.
    EXPECT_EQ(testkit::block_u16(w, kHistory, 8828 + 24180 * 6 + 2418 * 9), kSeasonFurther.country);
}

TEST(SeasonEnd, AlltimeTablesOfTheTopLeagues) {
    Season s;
    World w = s.world();
    auto& stats = *w.block(kStats);
    // Club 0 of the main country has 32760 all-time points.
    le::put_u16(&stats[31500 + 2], 32760);
    const auto full = statistics::table_of(w, *league_blocks::league_block(w, 3, 0), 0);
    const auto home = statistics::table_of(w, *league_blocks::league_block(w, 3, 0), 1);
    const auto abroad = statistics::table_of(w, *league_blocks::league_block(w, 7, 0), 0);
    statistics::add_season_to_alltime(w);
    // Dereferences the search result without a check, so ask only for a club that is in the given
    // table.
    auto row_of = [](const std::vector<statistics::LeagueTableRow>& rows, std::uint16_t club) {
        return *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.team == club; });
    };
    const auto club0 = row_of(full, 0);
    ASSERT_GT(club0.points, 7);
    EXPECT_LT(testkit::block_i16(w, kStats, 31500 + 2), 0);  // past 32767: negative
    EXPECT_EQ(testkit::block_i16(w, kStats, 31500), club0.played);
    // A club's row is 24 bytes; the home figures start 8 bytes in, with the goals scored 4 bytes
    // further.
    EXPECT_EQ(testkit::block_i16(w, kStats, 31500 + 8 + 24 * 2 + 4), row_of(home, 2).goals_for);
    // The further country (slot 1) counts its top league only; the main second league (clubs
    // 4..7) never enters.
    EXPECT_EQ(testkit::block_i16(w, kStats, 31500 + 2592 + 24 * 3 + 2), row_of(abroad, 3).points);
    EXPECT_EQ(testkit::block_i16(w, kStats, 31500 + 24 * 5), 0);
    EXPECT_EQ(w.globals.get_at<records::U16>(5112, "t"), 5);
}

TEST(SeasonEnd, CountryCoefficientsMoveOnAndRankByTotal) {
    Season s;
    // Writes one 36-byte row: the nation at 0, seven yearly values from 8 to 32, oldest first. The
    // total at 4 is left for the code under test to fill in.
    auto row = [&](int r, std::int16_t nation, std::array<float, 7> values) {
        put_i16(s.b.globals, 1568 + 36 * static_cast<std::size_t>(r), nation);
        for (std::size_t i = 0; i < 7; ++i) {
            s.b.globals.put_at<float>(1568 + 36 * r + 8 + 4 * static_cast<std::int64_t>(i), values[i], "t");
        }
    };
    // After the move the totals are 5, 5 and 7 (the newest five values).
    row(0, 11, {9, 1, 1, 1, 1, 0, 1});
    row(1, 12, {0, 0, 2, 0, 0, 2, 1});
    row(2, 13, {0, 0, 0, 0, 0, 3, 4});
    row(3, 0, {5, 5, 5, 5, 5, 5, 5});  // no nation: total 0, the values stay
    World w = s.world();
    statistics::roll_country_coefficients(w);
    auto nation = [&](int r) { return w.globals.get_at<records::I16>(1568 + 36 * r, "t"); };
    auto value = [&](int r, int at) { return w.globals.get_at<float>(1568 + 36 * r + at, "t"); };
    EXPECT_EQ(nation(0), 13);
    EXPECT_EQ(nation(1), 12);
    EXPECT_EQ(nation(2), 11);
    // Nation 13 leads with 3 + 4 = 7, and its whole row has moved from third place to first.
    EXPECT_EQ(value(0, 4), 7.0f);
    EXPECT_EQ(value(2, 8), 1.0f);   // row 11 moved on: 1, 1, 1, 1, 0, 1, 0
    EXPECT_EQ(value(2, 28), 1.0f);
    EXPECT_EQ(value(2, 32), 0.0f);
    EXPECT_EQ(nation(3), 0);
    EXPECT_EQ(value(3, 4), 0.0f);
    // A move would have put 0 in the newest place, so the 5 shows that a row without a nation is
    // passed over.
    EXPECT_EQ(value(3, 32), 5.0f);
}

TEST(SeasonStart, TeamListsClearingAndThirtyLuckDraws) {
    Season s;
    std::vector<std::uint16_t> clubs = numbers(0, 18);
    clubs[17] = 0x1234;  // only the low byte is kept
    // Replaces the played league with a fresh one of 18 clubs, which has to happen before world()
    // copies its bytes.
    s.top = LeagueBlockBuilder("Erste", clubs);
    testkit::StatsCountry{.country = 9, .first_team = 80, .clubs = 4, .block_base = 60, .slot = 2, .main = false}.set_up(s.b);
    World w = s.world();
    auto& stats = *w.block(kStats);
    // A non-zero filling lets the checks below tell bytes that were cleared from bytes that were
    // never touched.
    std::fill(stats.begin(), stats.end(), std::uint8_t{0xEE});
    // Recording is switched on just before the draws and off again after take(), so that it does
    // not run on into other tests.
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_states(12345, 678);
    statistics::reset_season(w, rng);
    const auto draws = DrawLog::take();
    DrawLog::set_recording(false);

    ASSERT_EQ(draws.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(draws[i].n, 30u);
        // The draws go into the luck table in the order they are made, so another draw added in
        // between would shift the values.
        EXPECT_EQ(w.luck.values()[i], static_cast<std::int16_t>(draws[i].result));
    }
    // The same clubs are written to two lists with 4-byte entries. The first has 100 bytes a slot
    // and is read here as single bytes, the second has 96 bytes a slot with 16-bit numbers; 0x1234
    // gives 0x34 in both.
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(testkit::block_u8(w, kStats, 28060 + 4 * i), clubs[i] & 0xFF) << i;
        EXPECT_EQ(testkit::block_u16(w, kStats, 76760 + 4 * i), clubs[i] & 0xFF) << i;
    }
    EXPECT_EQ(testkit::block_u8(w, kStats, 28060 + 4 * 18), 0);
    EXPECT_EQ(testkit::block_u16(w, kStats, 28060 + 4 * 24), 0);
    // Slot 1 (the second league) and slot 6 (the first further country) written; slot 7 (the
    // second further country has no league block) and slot 8 zeroed.
    EXPECT_EQ(testkit::block_u8(w, kStats, 28060 + 100 + 4 * 3), 7);
    EXPECT_EQ(testkit::block_u16(w, kStats, 76760 + 96 * 6 + 4), 1);
    EXPECT_EQ(testkit::block_u16(w, kStats, 76760 + 96 * 7 + 4), 0);
    EXPECT_EQ(testkit::block_u8(w, kStats, 28060 + 800), 0);
    // Cleared 60..31499 and 76760..77719; the rest as it was.
    EXPECT_EQ(testkit::block_u8(w, kStats, 59), 0xEE);
    EXPECT_EQ(testkit::block_u8(w, kStats, 60), 0);
    EXPECT_EQ(testkit::block_u8(w, kStats, 31499), 0);
    EXPECT_EQ(testkit::block_u8(w, kStats, 31500), 0xEE);
    // The second list is ten slots of 96 bytes: 76760 + 960 = 77720 is the first byte after it.
    EXPECT_EQ(testkit::block_u8(w, kStats, 77719), 0);
    EXPECT_EQ(testkit::block_u8(w, kStats, 77720), 0xEE);
}

TEST(SeasonStart, TeamBlockStampAndRecords) {
    Season s;
    put_u16(s.b.globals, 76, 9);
    // A 16-bit stamp followed by 492 records of 100 bytes, so record t starts at 2 + 100 x t.
    std::vector<std::uint8_t> block(2 + 100 * 492, 0xAA);
    s.b.blocks.push_back({single_block_name(statistics::kSeasonDayAddress), block});
    World w = s.world();
    statistics::reset_team_block(w);
    const std::string name = single_block_name(statistics::kSeasonDayAddress);
    EXPECT_EQ(testkit::block_i16(w, name, 0), 9);
    // These are the first and last records of the two countries, tested at their last byte; the
    // next line tests the first byte of the records just outside both ranges.
    for (const std::size_t t : {10u, 39u, 50u, 69u}) EXPECT_EQ(testkit::block_u8(w, name, 2 + 100 * t + 99), 0) << t;
    for (const std::size_t t : {9u, 40u, 49u, 70u}) EXPECT_EQ(testkit::block_u8(w, name, 2 + 100 * t), 0xAA) << t;
}

TEST(SeasonChange, SaveWithoutStatisticsBlocksRunsWithoutError) {
    Season s;
    World w = s.world(false);
    const auto teams_before = w.teams.size();
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_states(1, 2);
    testkit::statistics_season_change(w, rng);
    // The 30 luck draws happen even with no block to write to, so the random sequence does not
    // depend on which blocks a save has.
    EXPECT_EQ(DrawLog::take().size(), 30u);
    DrawLog::set_recording(false);
    EXPECT_EQ(w.teams.size(), teams_before);
    EXPECT_EQ(w.block(kStats), nullptr);
    // Nothing was written outside a block: the seasons played at the last update stay.
    EXPECT_EQ(w.globals.get_at<records::U16>(5112, "t"), 0);
}

TEST(SeasonChange, ForgedLargeBlocksStayCheap) {
    // Every block the statistics read, 1 MB long, once all 0xFF and once with every 16-bit count
    // at its largest (32767 teams, match days and days played).
    std::vector<std::uint8_t> ones(1 << 20, 0xFF);
    std::vector<std::uint8_t> large(1 << 20);
    for (std::size_t i = 0; i + 1 < large.size(); i += 2) le::put_u16(&large[i], 0x7FFF);
    for (const auto* forged : {&ones, &large}) {
        // Beside a plain pass over one forged megabyte, in this process: each run makes the
        // forged world again (the blocks' copies are a pass each).
        const double ratio = testkit::cost_ratio_to_plain_pass(*forged, [&] {
            // Built anew for each run, because the season change alters the world it is given.
            Season s;
            World w = s.world();
            for (const std::string& name : {kSeasonMain.league_name(0), kSeasonMain.league_name(1), kSeasonFurther.league_name(0), kStats,
                                            kHistory, kBestSquad, five_year(0), twenty_year(0),
                                            single_block_name(statistics::kAttendanceAddress)}) {
                // A name with no block in this world is skipped; the fixture itself adds none for
                // the attendance.
                if (auto* b = w.block(name)) b->assign(forged->begin(), forged->end());
            }
            for (std::uint8_t kind = 0; kind < 8; ++kind) {
                const auto rows = statistics::table_of(w, *league_blocks::league_block(w, 3, 0), kind);
                // Even a league claiming 32767 teams must give no more rows than the 24 places a
                // table has.
                EXPECT_LE(rows.size(), 24u);
            }
            statistics::add_scorer(w, 3, 0, 7, 1, 1, 1);
            statistics::attendance(w, 3, 5, 20000, 25000);
            GameRng rng = GameRng::from_states(1, 2);
            testkit::statistics_season_change(w, rng);
            // The season change must write within the block as it is and neither grow nor shrink
            // it.
            EXPECT_EQ(w.block(kStats)->size(), forged->size());
        });
        // The limit is a ratio to a plain pass over the same bytes, which makes it largely
        // independent of the machine's speed.
        EXPECT_LT(ratio, 200.0);  // about 3.7 optimised, 35 with the sanitizers
    }
}

}  // namespace
}  // namespace qz
