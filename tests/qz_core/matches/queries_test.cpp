// The competition queries over a small country: country 3 (the main country) with eight clubs
// named "Club k", its national cup in "0x1ba5390[0]" and a four-club league in block 20.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/matches/queries.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace queries_test {

using testkit::put_text;
using testkit::put_u8;
namespace cs = matches::cup_status;

// Club k is Team 10 + k, so w.teams[12] in the cup test is club 2, and w.teams[10] and w.teams[11]
// in the preview test are clubs 0 and 1.
constexpr testkit::StatsCountry kQueryCountry{.country = 3, .first_team = 10, .clubs = 8, .block_base = 20};

// Each club gets its own name because the cup query answers with the opponent's name: "Club 5"
// shows that the right side of the right fixture was read.
testkit::WorldBuilder query_builder() {
    testkit::WorldBuilder b;
    kQueryCountry.set_up(b);
    for (int k = 0; k < kQueryCountry.clubs; ++k) put_text(kQueryCountry.team(b, k), 0, "Club " + std::to_string(k));
    return b;
}

// A cup fixture: first and second club of country 3, the flags and the winner side.
struct CupTie {
    int index = 0;
    // Club numbers within country 3, not Team ids: club 2 is stored as 2, though its record is
    // Team 12.
    std::uint16_t first = 0, second = 0;
    // With flags 0x28 the tie is decided and winner names the side, 0 for the first club and 1 for
    // the second. With 0x20 alone the winner side is ignored and the opponent is still reported as
    // the next one.
    std::uint8_t flags = 0, winner = 0;
};

World cup_world(std::uint8_t size, const std::vector<CupTie>& ties) {
    testkit::WorldBuilder b = query_builder();
    std::vector<std::uint8_t> cup(2000);
    cup[4] = size;
    for (const CupTie& t : ties) {
        // Fixtures are 14 bytes each from byte 12 on, so index 33 starts at 474. The 2000 bytes
        // have room for indexes 0 to 141, so fixture 90 lies inside the block and its case tests
        // the query's own limit at 62, not the block's end.
        std::uint8_t* f = cup.data() + 12 + 14 * t.index;
        f[0] = 3;
        le::put_u16(f + 2, t.first);
        f[4] = 3;
        le::put_u16(f + 6, t.second);
        f[12] = t.flags;
        f[13] = t.winner;
    }
    b.blocks.push_back({"0x1ba5390[0]", std::move(cup)});
    return b.world();
}

TEST(CupStatusQuery, FollowsTheClubsLatestFixtureAgainstTheLatestDrawn) {
    struct Case {
        const char* what;
        std::uint8_t size;
        std::vector<CupTie> ties;
        matches::CupStatus expected;
    };
    // All cases ask about club 2. With {33, 2, 5} and {48, 1, 7} its latest fixture is undecided,
    // but a later round is already drawn without it, so the answer is Out and not Next. A decided
    // latest fixture gives Through or Lost instead.
    const std::vector<Case> cases{
        {"only the final is drawn", 0, {{62, 2, 5}}, cs::Next{"Club 5", 1443}},
        {"round 2 drawn, club second", 0, {{33, 6, 2}}, cs::Next{"Club 6", 1520}},
        {"round 1 of a size-4 cup", 4, {{36, 2, 1}}, cs::Next{"Club 1", 1519}},
        {"round 0 of a size-2 cup", 2, {{3, 4, 2}}, cs::Next{"Club 4", 1528}},
        {"left in round 2 after round 3 is drawn", 0, {{33, 2, 5}, {48, 1, 7}}, cs::Out{}},
        {"in round 3 while the final is drawn", 0, {{48, 2, 5}, {62, 1, 7}}, cs::Out{}},
        {"won as the first club", 0, {{33, 2, 5, 0x28, 0}}, cs::Through{}},
        {"won as the second club", 0, {{33, 5, 2, 0xA8, 1}}, cs::Through{}},
        {"lost as the first club", 0, {{33, 2, 5, 0x28, 1}}, cs::Lost{}},
        {"played but not decided", 0, {{33, 2, 5, 0x20, 1}}, cs::Next{"Club 5", 1520}},
        {"another club's fixtures only", 0, {{33, 1, 5}}, cs::NotDrawn{}},
        {"fixtures past 62 are not looked at", 4, {{90, 2, 5}}, cs::NotDrawn{}},
        {"an opponent without a Team record", 0, {{33, 2, 300}}, cs::Next{"", 1520}},
    };
    for (const Case& c : cases) {
        const World w = cup_world(c.size, c.ties);
        EXPECT_EQ(matches::opponent_report_lines(w, w.teams[12]), c.expected) << c.what;
    }
    // Without a cup block the query answers NotDrawn, the same as for a club that has no fixture.
    const World no_cup = query_builder().world();
    EXPECT_EQ(matches::opponent_report_lines(no_cup, no_cup.teams[12]), (matches::CupStatus{cs::NotDrawn{}}));
}

// Clubs 0..3 in slots 0..3; club 0 meets club 1 at home on match day 1 and away on match day 3.
struct PreviewLeague {
    testkit::WorldBuilder b = query_builder();
    testkit::LeagueBlockBuilder league{"Liga", {0, 1, 2, 3}};
    CalendarTemplate calendar;

    PreviewLeague() {
        const std::uint16_t clubs[] = {0, 1, 2, 3};
        kQueryCountry.place(b, 0, clubs);
        league.matchday_count(3).pair(0, 0, 0, 1).pair(0, 1, 2, 3).pair(1, 0, 2, 0).pair(1, 1, 1, 3);
        league.pair(2, 0, 1, 0).pair(2, 1, 3, 2);
        calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
        calendar.first_row.assign(CalendarTemplate::kNations, 0);
        // Country 3's rows start at 4, and the match days below must be written to that same row
        // for the query to find them.
        calendar.first_row[3] = 4;
        const std::uint16_t days[] = {20, 27, 34};
        league.calendar_row(calendar, 4, days);
    }
    std::uint32_t preview(int a, int b_club) {
        // The league goes into a copy, so results entered between two calls show up in the next
        // preview, and b itself never holds a league block.
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({kQueryCountry.league_name(0), league.bytes});
        const World w = copy.world();
        return matches::fixture_preview(w, calendar, *team_of(w, a), *team_of(w, b_club));
    }
    static const Team* team_of(const World& w, int k) { return &w.teams[static_cast<std::size_t>(10 + k)]; }
};

// The middle byte holds the first club's goals, the high byte the other club's, and the low byte
// is 1 for a meeting found. A 2:1 home win of club 0 is 0x010201, and from club 1's side 0x020101.
// No played meeting gives 0.
TEST(FixturePreviewQuery, GivesTheLatestPlayedLeagueMeetingFromTheFirstClubsSide) {
    PreviewLeague l;
    EXPECT_EQ(l.preview(0, 1), 0u);  // nothing played yet
    l.league.result(0, 0, 2, 1).played(1);
    EXPECT_EQ(l.preview(0, 1), 0x010201u);  // club 0 won 2:1 at home
    EXPECT_EQ(l.preview(1, 0), 0x020101u);  // the same match from club 1's side
    l.league.result(2, 0, 3, 0).played(3);
    EXPECT_EQ(l.preview(0, 1), 0x030001u);  // the later meeting: 0:3 away
    EXPECT_EQ(l.preview(0, 2), 0u);         // they meet on match day 2, not played
    EXPECT_EQ(l.preview(0, 7), 0u);         // never met
    // The clubs still have their league places here, but the league block is missing, and the
    // preview is 0.
    testkit::WorldBuilder no_league = l.b;
    const World w = no_league.world();
    EXPECT_EQ(matches::fixture_preview(w, l.calendar, w.teams[10], w.teams[11]), 0u);
}

TEST(SteppedDaysSelection, StopsAtTheLastDayAndAtTheSixteenBitEdge) {
    struct Case {
        std::int16_t first, last, step;
        std::vector<std::uint16_t> days;
    };
    // The last day counts if a step lands on it, as 19 does. From 32765 a further step of 5 gives
    // 32770, which wraps to a negative number in sixteen bits and would pass a plain comparison
    // with the last day. A step of 0 gives the first day once instead of looping for ever.
    const std::vector<Case> cases{
        {5, 20, 7, {5, 12, 19}},
        {5, 19, 7, {5, 12, 19}},
        {5, 5, 7, {5}},
        {6, 5, 1, {}},
        {32760, 32767, 5, {32760, 32765}},
        {0, 3, 0, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches::collect_days_in_range(c.first, c.last, c.step), c.days) << c.first << ".." << c.last;
    }
}

TEST(ClubsWithoutLeagueSelection, ListsClubsAboveLevelNineOrWithoutRecord) {
    testkit::WorldBuilder b = query_builder();
    const std::uint16_t placed[] = {0, 1, 3, 4};
    kQueryCountry.place(b, 9, placed);  // level 9 still is a league
    const World w = b.world();
    // The range is half open and the result holds club numbers, not Team ids. Clubs 2, 5, 6 and 7
    // were never placed.
    EXPECT_EQ(matches::collect_qualified_teams(w, 3, 0, 8), (std::vector<std::uint16_t>{2, 5, 6, 7}));
    // Clubs 3 and 4 are both placed; club 5 would be listed if the end were included.
    EXPECT_EQ(matches::collect_qualified_teams(w, 3, 3, 5), (std::vector<std::uint16_t>{}));
    EXPECT_EQ(matches::collect_qualified_teams(w, 3, 5, 5), (std::vector<std::uint16_t>{}));
}

TEST(PlaceRangeSelection, TakesTenTimesTheStrengthOfRowsInRange) {
    const season::PlaceRow rows[] = {{1, 50}, {2, 61}, {5, 70}, {6, 44}, {4, 3}};
    // Both ends of the range count, and the results keep the order of the rows: place 4 comes last
    // in the input, so its 30 follows the 700 of place 5.
    EXPECT_EQ(season::teams_in_range(rows, 2, 5), (std::vector<std::int32_t>{610, 700, 30}));
    EXPECT_EQ(season::teams_in_range(rows, 7, 9), (std::vector<std::int32_t>{}));
}

}  // namespace queries_test
}  // namespace qz
