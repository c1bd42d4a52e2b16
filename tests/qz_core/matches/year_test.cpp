#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/matches/national_cup.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace year_tests {

using testkit::put_u16;
using testkit::put_u8;

constexpr std::uint16_t kNation = 3;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = 10, .clubs = 8, .block_base = 20};
const std::string kCup = group_block_name(matches::kNationalCupAddress, 0);

// Club 1 of nation 3 in a four-club top league (slots hold clubs 0..3) managed by human 1;
// club 4 sits in slot 5, which the schedule does not have, and is managed by human 2.
// Match day 1 (day 40): club 1 at home to club 0, played 2:1; match day 2 (day 47): club 1 at
// club 3's, not played yet.
struct YearFixture {
    testkit::WorldBuilder b;
    CalendarTemplate calendar;
    std::vector<std::uint8_t> cup = std::vector<std::uint8_t>(2000);

    YearFixture() {
        kCountry.set_up(b);
        const std::array<std::uint16_t, 4> clubs = {0, 1, 2, 3};
        kCountry.place(b, 0, clubs);
        put_u8(kCountry.team(b, 4), 270, 0);
        put_u8(kCountry.team(b, 4), 271, 5);
        testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
        league.matchday_count(2).pair(0, 0, 1, 0).pair(0, 1, 2, 3).pair(1, 0, 0, 2).pair(1, 1, 3, 1);
        league.result(0, 0, 2, 1).played(1);
        b.blocks.push_back({kCountry.league_name(0), league.bytes});
        put_u16(b.globals, 70, 2);
        put_u16(b.managers[0], 30, kNation);
        put_u16(b.managers[0], 32, 1);
        put_u16(b.managers[1], 30, kNation);
        put_u16(b.managers[1], 32, 4);
        calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
        calendar.first_row.assign(CalendarTemplate::kNations, 0);
        calendar.first_row[kNation] = 2;
        calendar.rows[2][40] = 1;
        calendar.rows[2][47] = 2;
    }
    // A cup fixture: (nation, first) against (nation, second).
    void cup_fixture(int i, std::uint16_t first, std::uint16_t second, std::array<std::uint8_t, 6> result) {
        const std::size_t at = 12 + 14 * static_cast<std::size_t>(i);
        cup[at] = kNation;
        le::put_u16(&cup[at + 2], first);
        cup[at + 4] = kNation;
        le::put_u16(&cup[at + 6], second);
        std::copy(result.begin(), result.end(), cup.begin() + static_cast<std::ptrdiff_t>(at + 8));
    }
    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({kCup, cup});
        return copy.world();
    }
};

// The 28 bytes of an entry as numbers, for readable comparisons.
std::vector<int> bytes_of(const year::PlannerDay& e) { return std::vector<int>(e.begin(), e.end()); }

// kind, flag, word, home (country, club), away, goals, flags, venue.
std::vector<int> match_entry(std::uint32_t word, int home, int away, int hg, int ag, int flags) {
    year::PlannerDay e{};
    e[0] = 6;
    e[1] = 1;
    le::put_u32(&e[4], word);
    e[8] = kNation;
    le::put_u16(&e[10], static_cast<std::uint16_t>(home));
    e[12] = kNation;
    le::put_u16(&e[14], static_cast<std::uint16_t>(away));
    e[16] = static_cast<std::uint8_t>(hg);
    e[17] = static_cast<std::uint8_t>(ag);
    e[20] = static_cast<std::uint8_t>(flags);
    e[22] = kNation;
    le::put_u16(&e[24], static_cast<std::uint16_t>(home));
    return bytes_of(e);
}

TEST(YearPlanner, SeasonStartRebuildWritesLeagueAndCupDays) {
    YearFixture fx;
    // Last season's items in both groups, which the rebuild must drop.
    year::set_entry(fx.b.planners[0], 5, 12, 9);
    year::set_entry(fx.b.second_planners[0], 6, 5, 9);
    year::set_entry(fx.b.second_planners[3], 7, 1, 1);
    // Cup round 2 of a size-0 cup: fixture 32, club 1 at home to club 5, 3:0.
    fx.cup[4] = 0;
    fx.cup[6] = 2;
    fx.cup_fixture(32, 1, 5, {3, 0, 0, 0, 0x28, 0});
    fx.calendar.rows[2][100] = calendar::kNationalCup | 2;
    World w = fx.world();
    year::process_day(w, fx.calendar);

    const Planner& p = w.second_planners[0];
    EXPECT_EQ(bytes_of(year::entry_of_day(p, 40)), match_entry(1, 1, 0, 2, 1, 0x20));
    EXPECT_EQ(bytes_of(year::entry_of_day(p, 47)), match_entry(2, 3, 1, 0, 0, 0));
    EXPECT_EQ(bytes_of(year::entry_of_day(p, 100)), match_entry(calendar::kNationalCup | 2, 1, 5, 3, 0, 0x28));
    // Slot 5 has no fixture: home club 0, the club as the away side; no result.
    EXPECT_EQ(bytes_of(year::entry_of_day(w.second_planners[1], 40)), match_entry(1, 0, 4, 0, 0, 0));
    // Club 4 is in no cup round: nothing written on the cup day.
    EXPECT_EQ(year::entry_of_day(w.second_planners[1], 100)[0], 0);
    // Both groups emptied.
    for (const Planner* q : {&w.planners[0], &w.second_planners[0], &w.second_planners[3]}) {
        for (int d : {5, 6, 7}) EXPECT_EQ(year::entry_of_day(*q, d)[0], 0) << d;
    }
}

TEST(YearPlanner, CupRoundWithoutFixturesGivesKindFlagAndWordOnly) {
    YearFixture fx;
    // Size 1 has no fixtures in round 1; club 1 is an entrant.
    fx.cup[4] = 1;
    fx.cup[6] = 1;
    le::put_u16(&fx.cup[10], 1);
    le::put_u16(&fx.cup[1288], 1);
    const std::uint32_t word = calendar::kNationalCup | 1;
    fx.calendar.rows[2][30] = word;
    World w = fx.world();
    year::process_day(w, fx.calendar);
    year::PlannerDay expected{};
    expected[0] = 6;
    expected[1] = 1;
    le::put_u32(&expected[4], word);
    EXPECT_EQ(bytes_of(year::entry_of_day(w.second_planners[0], 30)), bytes_of(expected));
    // An entrant list whose count has the top bit set holds nobody.
    le::put_u16(&fx.cup[10], 0x8001);
    World none = fx.world();
    year::process_day(none, fx.calendar);
    EXPECT_EQ(year::entry_of_day(none.second_planners[0], 30)[0], 0);
}

TEST(YearPlanner, ACupFinalTakesItsStoredVenueAndASecondLegSwapsTheSides) {
    // Club 1 at home to club 5 in the final (2:1) and in a round-2 tie (first leg 3:0, second leg
    // 1:2). The final's ground: country 7 from the cup block's byte 0 and club 42 from the u16 of
    // country file 2 among the stored venues.
    const int final_fixture = matches::cup_round(0, matches::kCupFinal).start;
    const int tie_fixture = matches::cup_round(0, 2).start;
    const std::uint32_t final_word = calendar::kNationalCup | matches::kCupFinal;
    const std::uint32_t tie_word = calendar::kNationalCup | 2;
    struct Case {
        const char* what;
        std::uint32_t word;
        std::uint8_t tie_flags;
        std::vector<int> entry;
    };
    const auto at_venue = [](std::vector<int> e, int country, int club) {
        e[22] = country;
        e[24] = club & 0xFF;
        e[25] = club >> 8;
        return e;
    };
    const Case cases[] = {
        {"final, venue stored apart", final_word | calendar::kDecidingBit, 0x28,
         at_venue(match_entry(final_word | calendar::kDecidingBit, 1, 5, 2, 1, 0x28), 7, 42)},
        {"final played at the home club", final_word, 0x28, match_entry(final_word, 1, 5, 2, 1, 0x28)},
        {"second leg, not played", tie_word | calendar::kReturnLegBit, 0x28,
         match_entry(tie_word | calendar::kReturnLegBit, 5, 1, 2, 1, 0)},
        {"second leg, played", tie_word | calendar::kReturnLegBit, 0x38,
         match_entry(tie_word | calendar::kReturnLegBit, 5, 1, 2, 1, 0x38)},
        {"first leg", tie_word, 0x38, match_entry(tie_word, 1, 5, 3, 0, 0x38)},
    };
    for (const Case& c : cases) {
        YearFixture fx;
        fx.cup[0] = 7;
        fx.cup[4] = 0;
        fx.cup[6] = 2;
        fx.cup_fixture(final_fixture, 1, 5, {2, 1, 0, 0, 0x28, 0});
        fx.cup_fixture(tie_fixture, 1, 5, {3, 0, 1, 2, c.tie_flags, 0});
        put_u8(fx.b.countries, 468 + kNation, 2);
        std::vector<std::uint8_t> venues(8774 + 4 * 3);
        le::put_u16(&venues[8774 + 4 * 2], 42);
        fx.b.blocks.push_back({single_block_name(0xb1f860), venues});
        fx.calendar.rows[2][100] = c.word;
        World w = fx.world();
        year::process_day(w, fx.calendar);
        EXPECT_EQ(bytes_of(year::entry_of_day(w.second_planners[0], 100)), c.entry) << c.what;
    }
}

struct NextFields {
    int day, country, club, away, competition, round;
    friend bool operator==(const NextFields&, const NextFields&) = default;
};
NextFields next_fields(const World& w, int club) {
    const Team& t = w.teams[static_cast<std::size_t>(10 + club)];
    return {t.next_match_day(), t.next_opponent_country(), t.next_opponent_club(), t.next_match_info(),
            t.next_match_kind(), t.next_match_flag()};
}

TEST(YearPlanner, DailyEntriesLookSixtyThreeDaysAhead) {
    YearFixture fx;
    // Old values that a day without a match keeps (day, away flag, round) or clears (the rest).
    Team& t = kCountry.team(fx.b, 1);
    put_u16(t, 560, 99);
    put_u8(t, 562, 7);
    put_u16(t, 564, 7);
    put_u16(t, 566, 1);
    put_u8(t, 568, 3);
    put_u8(t, 569, 4);
    put_u16(t, 570, 5);
    const World start = fx.world();
    struct Case {
        std::uint64_t today;
        NextFields club1;
    };
    const std::vector<Case> cases = {
        {0, {40, kNation, 0, 0, 2, 0}},     // day 40 is 40 days on: at home to club 0
        {40, {47, kNation, 3, 1, 2, 0}},    // the day itself is not looked at: away at club 3
        {47, {99, 0, 0, 1, 0, 4}},          // nothing more: day, away flag and round stay
        {363, {99, 0, 0, 1, 0, 4}},         // the last day finds nothing
    };
    for (const Case& c : cases) {
        World w = start;
        year::daily_entries(w, fx.calendar, c.today);
        EXPECT_EQ(next_fields(w, 1), c.club1) << c.today;
        // The club has no manager: the u16 at 570 is cleared.
        EXPECT_EQ(w.teams[11].word_570(), 0);
    }
    // 63 days is the limit: a match 64 days on is not found.
    YearFixture far;
    far.calendar.rows[2][40] = 0;
    far.calendar.rows[2][47] = 0;
    far.calendar.rows[2][64] = 1;
    for (const auto& [today, found] : std::vector<std::pair<std::uint64_t, bool>>{{0, false}, {1, true}}) {
        World w = far.world();
        year::daily_entries(w, far.calendar, today);
        EXPECT_EQ(w.teams[11].next_match_kind(), found ? 2 : 0) << today;
    }
}

// The word at 570 stays only for a club a human runs: a word at 136 with only its low byte set
// names the trainer of a computer club, whose word is cleared like that of a club without one.
TEST(YearPlanner, DailyEntriesClearTheWordAt570OfEveryComputerClub) {
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> cases = {{0, 0}, {5, 0}, {255, 0}, {0x0101, 5}};
    for (const auto& [manager_word, kept] : cases) {
        YearFixture fx;
        Team& t = kCountry.team(fx.b, 1);
        put_u16(t, 136, manager_word);
        put_u16(t, 570, 5);
        World w = fx.world();
        year::daily_entries(w, fx.calendar, 0);
        EXPECT_EQ(w.teams[11].word_570(), kept) << manager_word;
    }
}

TEST(YearPlanner, NextMatchInTheCupNamesTheOtherSide) {
    YearFixture fx;
    fx.cup[4] = 0;
    fx.cup[6] = 2;
    fx.cup_fixture(32, 5, 1, {0, 0, 0, 0, 0, 0});
    fx.calendar.rows[2][30] = calendar::kNationalCup | 2;
    fx.calendar.rows[2][31] = calendar::kNationalCup | calendar::kReturnLegBit | 2;
    const World w = fx.world();
    const Team& club1 = w.teams[11];
    EXPECT_EQ(year::next_match(w, fx.calendar, club1, 0), (year::NextMatch{30, kNation, 5, 1, 3, 2}));
    EXPECT_EQ(year::next_match(w, fx.calendar, club1, 30), (year::NextMatch{31, kNation, 5, 0, 3, 2}));
    // Club 2 is neither drawn nor an entrant: its next match is the league's.
    EXPECT_EQ(year::next_match(w, fx.calendar, w.teams[12], 0), (year::NextMatch{40, kNation, 3, 0, 2, 0}));
}

// A planner with a block from day 10 to day 14 (value 7), a friendly on day 20.
Planner block_planner() {
    Planner p;
    year::set_entry(p, 10, year::kEntryBlock, 1);
    year::PlannerDay first = year::entry_of_day(p, 10);
    le::put_u16(&first[6], 7);
    p.set_entry(10, first);
    year::set_entry(p, 14, year::kEntryBlock, 0);
    year::set_board_entry(p, 20, 4, 9);
    return p;
}

TEST(YearPlanner, BlockEndMovesOnlyOverFreeDaysAfterTheAnchor) {
    struct Case {
        std::int64_t end, anchor;
        bool moved;
        int old_end_kind;  // kind of day 14 afterwards
    };
    const std::vector<Case> cases = {
        {16, 10, true, 0},    // longer: the old end goes, day 16 is the end
        {12, 10, true, 0},    // shorter: day 12 becomes the end
        {16, 16, false, 1},   // to the anchor day itself
        {16, 17, false, 1},   // before the anchor
        {21, 10, false, 1},   // across the friendly on day 20
        {20, 10, false, 1},   // onto the friendly
        {378, 10, false, 1},  // past the planner
    };
    for (const Case& c : cases) {
        Planner p = block_planner();
        EXPECT_EQ(year::is_free_span(p, c.end, c.anchor), c.moved) << c.end << " " << c.anchor;
        EXPECT_EQ(year::entry_of_day(p, 14)[0], c.old_end_kind) << c.end;
        if (c.moved) {
            EXPECT_EQ(year::entry_of_day(p, c.end)[0], year::kEntryBlock);
            EXPECT_TRUE(year::kind1_entry_covers(p, c.end - 1));
            EXPECT_FALSE(year::kind1_entry_covers(p, c.end + 1));
        }
    }
    // An anchor past an earlier block's end: that end lies between, so no move.
    Planner p;
    year::set_two_day_entry(p, 10, 7);
    EXPECT_FALSE(year::is_free_span(p, 16, 13));
    EXPECT_TRUE(year::is_free_span(p, 16, 10));
}

TEST(YearPlanner, BlockCoversItsDaysOnly) {
    const Planner p = block_planner();
    for (const auto& [day, covered] : std::vector<std::pair<std::int64_t, bool>>{
             {9, false}, {10, true}, {12, true}, {14, true}, {15, false}, {20, false}, {400, false}}) {
        EXPECT_EQ(year::kind1_entry_covers(p, day), covered) << day;
    }
    Planner two;
    year::set_two_day_entry(two, 30, 5);
    EXPECT_EQ(year::entry_second_word(year::entry_of_day(two, 30)), 0x00050001u);
    EXPECT_EQ(year::entry_of_day(two, 31)[1], 1);
    EXPECT_TRUE(year::kind1_entry_covers(two, 31));
    EXPECT_FALSE(year::kind1_entry_covers(two, 32));
    // Days outside the planner are neither read nor written.
    year::set_two_day_entry(two, 377, 5);
    EXPECT_EQ(year::entry_of_day(two, 377)[0], year::kEntryBlock);
    year::clear_entry(two, 377);
    EXPECT_EQ(year::entry_of_day(two, 377)[0], 0);
}

}  // namespace year_tests
}  // namespace qz
