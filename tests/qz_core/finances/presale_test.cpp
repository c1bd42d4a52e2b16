#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/supercup.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/log_lines.hpp"
#include "support/presale_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace presale_test {

// The four-club league of the kit: match days 50, 60 and 80.
using Fixture = testkit::PresaleLeague;
constexpr std::uint8_t kCountry = Fixture::kCountry;
constexpr std::int16_t kFirst = Fixture::kFirst;
constexpr std::uint16_t kTopRow = Fixture::kTopRow;
constexpr std::uint32_t kBlock = Fixture::kBlock;

PresaleTables tables(std::int32_t home_crowd = 4'000) { return testkit::presale_tables(home_crowd); }

struct EntryRead {
    std::uint8_t home_country, away_country;
    std::int16_t home, away, day, planned;
    std::int32_t sold;
    friend bool operator==(const EntryRead&, const EntryRead&) = default;
};

std::vector<std::uint8_t>& block(World& w) { return *w.block(single_block_name(kBlock)); }

EntryRead entry(World& w, std::size_t i) {
    const std::uint8_t* p = block(w).data() + 36 * i;
    const auto i16 = [p](std::size_t at) { return static_cast<std::int16_t>(le::u16(p + at)); };
    return {p[0], p[4], i16(2), i16(6), i16(12), i16(24), static_cast<std::int32_t>(le::u32(p + 20))};
}

std::vector<std::uint32_t> bounds(const std::vector<DrawEntry>& draws) {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& d : draws) out.push_back(d.n);
    return out;
}

struct Recorded {
    std::vector<DrawEntry> draws;
};

template <class F>
Recorded recording(F&& run) {
    DrawLog::set_recording(true);
    run();
    Recorded r{DrawLog::take()};
    DrawLog::set_recording(false);
    return r;
}

// The draws of club 0's planning on one day and the daily step of another.
std::vector<DrawEntry> plan_and_sell(World& w, const CalendarTemplate& calendar, std::uint64_t plan_day,
                                     std::uint64_t sale_day) {
    GameRng rng = GameRng::from_seed(3);
    const auto t = tables();
    return recording([&] {
               presale::plan_club_presale(w, calendar, kCountry, 0, plan_day, rng, t);
               presale::daily_presale(w, sale_day, rng, t);
           })
        .draws;
}

TEST(Presale, PlansHomeMatchesFirstWithOneSaleEach) {
    Fixture f;
    World w = f.b.world();
    GameRng rng = GameRng::from_seed(3);
    const auto t = tables();
    const auto r = recording([&] { presale::plan_club_presale(w, f.calendar, kCountry, 0, 45, rng, t); });
    // Day 50 at home (five days left: a draw below 2), then day 60 away (15 days: below 8);
    // day 80 lies past the 28 days.
    EXPECT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{2, 8}));
    EXPECT_EQ(entry(w, 0).home, 0);
    EXPECT_EQ(entry(w, 0).away, 1);
    EXPECT_EQ(entry(w, 0).day, 50);
    EXPECT_EQ(entry(w, 0).planned, 1);
    EXPECT_GT(entry(w, 0).sold, 0);
    EXPECT_EQ(entry(w, 1).home, 2);
    EXPECT_EQ(entry(w, 1).away, 0);
    EXPECT_EQ(entry(w, 1).day, 60);
    EXPECT_EQ(entry(w, 2).home_country, 0);
    // The same club a week on, and the other side of the same match: nothing new.
    const auto again = recording([&] {
        presale::plan_club_presale(w, f.calendar, kCountry, 0, 46, rng, t);
        presale::plan_club_presale(w, f.calendar, kCountry, 1, 46, rng, t);
    });
    EXPECT_EQ(entry(w, 2).home_country, kCountry);  // club 1's 3-1 on day 60
    EXPECT_EQ(entry(w, 2).home, 3);
    EXPECT_EQ(entry(w, 3).home_country, 0);
    EXPECT_EQ(bounds(again.draws), (std::vector<std::uint32_t>{15}));  // 14 days left
}

TEST(Presale, EarlySaleDrawsByDaysLeft) {
    struct Case {
        std::uint64_t today;
        std::uint32_t bound;
    };
    // Day 80 is club 0's only match within 28 days of these days.
    for (const Case c : std::vector<Case>{{66, 15}, {65, 8}, {56, 8}, {55, 2}, {52, 2}}) {
        Fixture f;
        f.calendar.rows[kTopRow][50] = 0;
        f.calendar.rows[kTopRow][60] = 0;
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        const auto t = tables();
        const auto r = recording([&] { presale::plan_club_presale(w, f.calendar, kCountry, 0, c.today, rng, t); });
        EXPECT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{c.bound})) << c.today;
    }
}

TEST(Presale, AnEntryPlannedHereIsFoundEitherWayRound) {
    for (const std::int16_t planned : {1, 0}) {
        Fixture f;
        testkit::put_presale_entry(f.entries(), 4, kCountry, 1, 0, 50, planned);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        presale::plan_club_presale(w, f.calendar, kCountry, 0, 45, rng, tables());
        // Entry 0 takes the day-50 match only when the reversed entry is not one of ours.
        EXPECT_EQ(entry(w, 0).day, planned == 1 ? 60 : 50) << planned;
        EXPECT_EQ(presale::entry_for_match(w, kCountry, 0, kCountry, 1, 50).has_value(), true);
    }
}

TEST(Presale, AFullTableMakesTheMatchWait) {
    Fixture f;
    for (std::size_t i = 0; i < 30; ++i) testkit::put_presale_entry(f.entries(), i, 9, 1, 2, 200, 1);
    World w = f.b.world();
    GameRng rng = GameRng::from_seed(3);
    const auto t = tables();
    const auto r = recording([&] { presale::plan_club_presale(w, f.calendar, kCountry, 0, 45, rng, t); });
    EXPECT_TRUE(r.draws.empty());
    EXPECT_EQ(entry(w, 7).home_country, 9);
    block(w)[36 * 7] = 0;
    presale::plan_club_presale(w, f.calendar, kCountry, 0, 52, rng, t);
    // Home matches first: the day-80 home match takes the free entry, the day-60 one waits.
    EXPECT_EQ(entry(w, 7).home_country, kCountry);
    EXPECT_EQ(entry(w, 7).day, 80);
}

TEST(Presale, DailyStepClearsPastSellsNearAndWaitsForLater) {
    Fixture f;
    testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 49, 1, 777);  // yesterday
    testkit::put_presale_entry(f.entries(), 1, kCountry, 0, 1, 50, 1, 100);  // today
    testkit::put_presale_entry(f.entries(), 2, kCountry, 2, 0, 57, 1, 100);  // in seven days
    testkit::put_presale_entry(f.entries(), 3, kCountry, 3, 1, 58, 1, 100);  // later
    World w = f.b.world();
    GameRng rng = GameRng::from_seed(3);
    const auto t = tables();
    const auto r = recording([&] { presale::daily_presale(w, 50, rng, t); });
    EXPECT_EQ(entry(w, 0).home_country, 0);
    EXPECT_EQ(entry(w, 0).planned, 0);
    EXPECT_EQ(entry(w, 0).sold, 777);
    EXPECT_GT(entry(w, 1).sold, 100);
    EXPECT_GE(entry(w, 2).sold, 100);
    EXPECT_EQ(entry(w, 3).sold, 100);
    // Entry 1 sells within the week (below 2); entry 2 has seven days left (below 15).
    EXPECT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{2, 15}));
}

TEST(Presale, NothingBeforeTheSeasonsSixthWeek) {
    Fixture f;
    testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 45, 1, 100);
    World w = f.b.world();
    EXPECT_TRUE(plan_and_sell(w, f.calendar, 41, 41).empty());
    EXPECT_EQ(entry(w, 0).sold, 100);
    EXPECT_EQ(entry(w, 1).home_country, 0);
}

TEST(Presale, SalesStayWithinTheFreePlaces) {
    struct Case {
        std::int32_t season_tickets;
        std::int32_t sold_before;
        std::int32_t sold_after;
    };
    // 60,000 places; the free ones are what the season tickets leave; none left sells nothing.
    for (const Case c : std::vector<Case>{{59'990, 0, 10}, {59'990, 500, 10}, {70'000, 500, 0}}) {
        Fixture f;
        testkit::put_i32(f.team(0), 1156, c.season_tickets);
        testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 50, 1, c.sold_before);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        presale::daily_presale(w, 48, rng, tables());
        EXPECT_EQ(entry(w, 0).sold, c.sold_after) << c.season_tickets;
    }
}

// The number sold two days before the match, worked out by the demand rule. Both clubs are of
// fan class 1 (row 1: home crowd 8,000, away crowd 600), next to each other on the map (distance
// factor 3), with a fan share of 15 and the margin factor 1.05 (margins of 1 before match day 4):
// home crowd 8,000 x 3 x 15 / 100 x 1.05 = 3,780, away crowd 600 x 3 x 15 / 100 x 1.05 = 283.5,
// less a little as 1.05 is a single-precision factor. At the reference prices every price
// factor is 1 and the four shares sum to 110: demand = trunc(110 x 3,779.9998) / 100 + 283 =
// 4,440. Two days left: (40 + 3 x a draw below 2) x 4,440 / 100 tickets. A home club that meets
// its rival draws 1.25 times its crowd: 5,480.
TEST(Presale, TheDemandRuleGivesTheNumberSold) {
    for (const bool rival : {false, true}) {
        Fixture f;
        if (rival) testkit::put_u8(f.team(0), 258, 1);
        testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 50, 1);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        const auto t = tables();
        const auto r = recording([&] { presale::daily_presale(w, 48, rng, t); });
        ASSERT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{2}));
        const std::int32_t demand = rival ? 5'480 : 4'440;
        EXPECT_EQ(entry(w, 0).sold, (40 + 3 * static_cast<std::int32_t>(r.draws[0].result)) * demand / 100) << rival;
    }
}

TEST(Presale, AHugeSaleBecomesFifteenThousandAndADraw) {
    Fixture f;
    testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 50, 1);
    World w = f.b.world();
    GameRng rng = GameRng::from_seed(3);
    const auto t = tables(20'000'000);
    const auto r = recording([&] { presale::daily_presale(w, 48, rng, t); });
    ASSERT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{2, 1000}));
    EXPECT_EQ(entry(w, 0).sold, 15'000 + static_cast<std::int32_t>(r.draws[1].result));
}

// Entry 0 of the fixture's league made a match of `kind` at `stage`: clubs 0 and 1 on `day`,
// sold by the home club.
void put_other_match(Fixture& f, std::uint16_t kind, std::uint16_t stage, std::int32_t sold = 100,
                     std::int16_t day = 50) {
    testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, day, 0, sold);
    le::put_u16(f.entries().data() + 14, kind);
    le::put_u16(f.entries().data() + 16, stage);
}

// The demand of the other matches, worked out as in the league's case above: the home crowd
// 8,000 x 3 x 15 / 100 = 3,600, the away crowd 600 x 3 x 15 / 100 = 270, each times the stage's
// factor and the margin factor 1.05 (both single precision); the four shares sum to 100, so at
// the reference prices the demand is trunc(100 x home) / 100 + trunc(away). Stage 0: 3,023 + 226
// = 3,249; stage 4 (2.4): 9,071 + 680 = 9,751. In a cup tie (kinds 3 and 4) a home club a
// division above its opponent draws 0.65 of its crowd (1,965 + 226 = 2,191), one two divisions
// below it 1.4 times (4,233 + 226 = 4,459); later kinds do not look at the divisions (stage 6,
// 3.5: 14,221). The last stage of kinds 5 and up asks for 500,000. Two days before the match
// (40 + 3 x a draw below 2) x demand / 100 x the daily factor 100 / 100 more are sold, into the
// whole stadium of 60,000: the home club's 59,990 season tickets count for league matches only.
TEST(Presale, OtherMatchesSellByTheirKindAndStage) {
    struct Case {
        std::uint16_t kind, stage;
        std::uint8_t home_level, away_level;
        std::int64_t demand;
    };
    const std::vector<Case> cases = {
        {3, 0, 0, 0, 3'249}, {3, 4, 0, 0, 9'751},      {4, 0, 0, 1, 2'191},   {3, 0, 2, 0, 4'459},
        {4, 0, 5, 0, 4'459}, {5, 6, 2, 0, 14'221},     {10, 6, 0, 0, 14'221}, {5, 7, 0, 0, 500'000},
        {10, 7, 3, 0, 500'000}, {4, 7, 0, 0, 16'252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage << " levels " << int{c.home_level}
                                        << "/" << int{c.away_level});
        Fixture f;
        testkit::put_i32(f.team(0), 1156, 59'990);
        testkit::put_u8(f.team(0), 270, c.home_level);
        testkit::put_u8(f.team(1), 270, c.away_level);
        put_other_match(f, c.kind, c.stage);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        const auto t = tables();
        const auto r = recording([&] { presale::daily_presale(w, 48, rng, t); });
        ASSERT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{2}));
        const std::int64_t sale = (40 + 3 * std::int64_t{r.draws[0].result}) * c.demand / 100;
        EXPECT_EQ(entry(w, 0).sold, std::min<std::int64_t>(100 + sale, 60'000));
    }
}

// A week or more before the match the number becomes U x demand / 1000 (demand 3,249 at stage
// 0), U drawn by the days left; a number already higher stays.
TEST(Presale, OtherMatchesSellAShareOfTheDemandEarlier) {
    struct Case {
        std::uint64_t today;
        std::int32_t sold_before;
        std::uint32_t bound;
        std::int64_t from;
    };
    // The match on day 80: 7 and 14 days left, 15 and 24, 25 and 35.
    for (const Case c : std::vector<Case>{{73, 0, 150, 50}, {66, 0, 150, 50}, {65, 0, 80, 40},
                                          {56, 0, 80, 40}, {55, 0, 20, 1}, {45, 0, 20, 1}, {45, 50'000, 20, 1}}) {
        SCOPED_TRACE(c.today);
        Fixture f;
        put_other_match(f, 3, 0, c.sold_before, 80);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        const auto t = tables();
        const auto r = recording([&] { presale::sell_for_match(w, 0, c.today, rng, t); });
        ASSERT_EQ(bounds(r.draws), (std::vector<std::uint32_t>{c.bound}));
        const std::int64_t rate = c.from + r.draws[0].result;
        EXPECT_EQ(entry(w, 0).sold, std::max<std::int64_t>(rate * 3'249 / 1'000, c.sold_before));
    }
}

// The selling club's stadium holds the sale, and a number above it is not lowered; entries of
// other kinds keep their number and draw nothing.
TEST(Presale, AnotherMatchSellsIntoTheSellingClubsStadium) {
    struct Case {
        std::uint16_t kind;
        std::int32_t sold_before;
        std::int32_t sold_after;
        std::size_t draws;
    };
    for (const Case c : std::vector<Case>{{10, 100, 1'000, 1}, {10, 1'500, 1'500, 1}, {1, 100, 100, 0},
                                          {11, 100, 100, 0}, {0xFFFF, 100, 100, 0}}) {
        SCOPED_TRACE(c.kind);
        Fixture f;
        f.b.stadiums[static_cast<std::size_t>(kFirst) + 2] = testkit::stadium_bytes("", "", 1'000);
        put_other_match(f, c.kind, 7, c.sold_before);
        le::put_u16(f.entries().data() + 10, 2);  // sold by club 2
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        const auto t = tables();
        const auto r = recording([&] { presale::daily_presale(w, 48, rng, t); });
        EXPECT_EQ(r.draws.size(), c.draws);
        EXPECT_EQ(entry(w, 0).sold, c.sold_after);
    }
}

// A club of league level 6: a league of 18, whose positions are judged by the fifth row of
// thresholds (bytes 96..119): 20 - i at position index i, but 9 at index 3 and 12 at index 16.
PresaleTables standing_tables() {
    PresaleTables t = tables();
    for (int i = 0; i < 24; ++i) t.standing_rows[96 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(20 - i);
    t.standing_rows[96 + 3] = 9;
    t.standing_rows[96 + 16] = 12;
    return t;
}

Team standing_team(std::uint8_t position, std::int8_t target, std::uint8_t base_class = 3, std::uint8_t rule = 2) {
    Team t;
    testkit::put_u8(t, 270, 6);
    testkit::put_u8(t, 274, position);
    testkit::put_u8(t, 277, static_cast<std::uint8_t>(target));
    testkit::put_u8(t, 252, base_class);
    testkit::put_u8(t, 253, rule);
    return t;
}

// The places a club stands above where its target asks it to be, by the thresholds from its
// own position down.
TEST(Presale, PositionMargin) {
    struct Case {
        std::uint8_t position;
        std::int8_t target;
        std::int32_t margin;
    };
    const std::vector<Case> cases = {
        {12, 10, 4},  // thresholds 9 at index 11, then 8, 7, 6, 5 until 12 at index 16
        {15, 10, 1}, {16, 10, 0},  // index 16 holds 12 at once
        {18, 10, 0},               // no index left below the league's size
        {14, 2, 0},                // threshold 7 at index 13 is at or above the target
        {9, 10, 0},  {0, 10, 0},  {19, 10, 0},  // no position; past the league's 18
        {12, -2, 0},  // the target is a signed byte
    };
    const Fixture f;
    const World w = f.b.world();
    const PresaleTables t = standing_tables();
    for (const Case c : cases) {
        EXPECT_EQ(presale::position_margin(w, t, standing_team(c.position, c.target)), c.margin)
            << int{c.position} << " " << int{c.target};
    }
}

TEST(Presale, FanClassByTheClubsRule) {
    struct Case {
        const char* what;
        std::uint8_t rule, base, position;
        std::int16_t strength;  // the opponent's is 100
        int fan_class;
    };
    const std::vector<Case> cases = {
        {"plain rule", 0, 3, 0, 0, 4},
        {"rule 6", 6, 2, 0, 0, 4},
        {"rule 6 at the top", 6, 6, 0, 0, 7},
        {"rule 7", 7, 3, 0, 0, 3},
        {"rule 3, more than 20 stronger", 3, 2, 0, 121, 5},
        {"rule 3, held to 7", 3, 5, 0, 121, 7},
        {"rule 3, 20 stronger", 3, 2, 0, 120, 3},
        // Rule 2 with the target 10: a margin (position 14) gives one more.
        {"rule 2 with a margin", 2, 3, 14, 0, 4},
        // Position 9: no margin, threshold 12 above the target; the nearest index above it at or
        // below the target is 3, six places up: two more.
        {"rule 2 far below", 2, 3, 9, 0, 5},
        {"rule 2 far below, held to 7", 2, 6, 9, 0, 7},
        // Position 5: threshold 16, index 3 two places up: one more.
        {"rule 2 near", 2, 3, 5, 0, 4},
        {"rule 2 without a position", 2, 3, 0, 0, 4},
    };
    const Fixture f;
    const World w = f.b.world();
    const PresaleTables t = standing_tables();
    Team opponent;
    testkit::put_i16(opponent, 160, 100);
    for (const Case& c : cases) {
        Team team = standing_team(c.position, 10, c.base, c.rule);
        testkit::put_i16(team, 160, c.strength);
        EXPECT_EQ(presale::fan_class(w, t, team, opponent), c.fan_class) << c.what;
    }
}

TEST(Presale, FanShareByCountryAndLevel) {
    struct Case {
        const char* what;
        bool league_shares;  // the country's flag A
        std::uint8_t level;
        std::uint8_t favoured;  // Countries byte 1980
        int list_entry;         // the Globals list entry naming the country, -1 none
        std::int32_t share;
    };
    // The league shares are 100 + their index; the country's offset (by its data file, 2) is 3.
    const std::vector<Case> cases = {
        {"league shares", true, 0, 0, -1, 103},
        {"league shares, level 2", true, 2, 0, -1, 105},
        {"league shares, no league", true, 10, 0, -1, 15},
        {"the favoured country", false, 0, kCountry, -1, 60},
        {"the favoured country, no league", false, 10, kCountry, -1, 15},
        {"first three of the list", false, 4, 0, 2, 70},
        {"later in the list", false, 4, 0, 3, 40},
        {"last of the list", false, 4, 0, 8, 40},
        {"in the list, no league", false, 10, 0, 0, 15},
        {"elsewhere", false, 4, 0, -1, 15},
    };
    for (const Case& c : cases) {
        Fixture f;
        testkit::put_u8(f.b.countries, 468 + kCountry, 2);
        testkit::put_u8(f.b.countries, 1980, c.favoured);
        for (int k = 0; k < 9; ++k) testkit::put_i16(f.b.globals, 1568 + 36 * k, k == c.list_entry ? kCountry : 99);
        const World w = f.b.world();
        PresaleTables t = tables();
        for (std::size_t i = 0; i < t.league_values.size(); ++i) {
            t.league_values[i] = static_cast<std::uint16_t>(100 + i);
        }
        t.country_values[2] = 3;
        t.country_flags[kCountry] = c.league_shares ? 1 : 0;
        Team team;
        testkit::put_u8(team, 269, kCountry);
        testkit::put_u8(team, 270, c.level);
        EXPECT_EQ(presale::fan_share(w, t, team), c.share) << c.what;
    }
}

// The crowds of home club 0 (1,000) and away club 1 (100) after the adjustments, each factor a
// single-precision one. Without margins (the away league has counted no more than three match
// days) both take the factor 1.05 of a margin of 1.
TEST(Presale, CrowdAdjustments) {
    struct Case {
        const char* what;
        void (*set)(Fixture&);
        double home, away;
    };
    const std::vector<Case> cases = {
        {"plain", [](Fixture&) {}, 1000.0 * 1.05F, 100.0 * 1.05F},
        {"the home club's rival", [](Fixture& f) { testkit::put_u8(f.team(0), 258, 1); }, 1000.0 * 1.05F * 1.25F,
         100.0 * 1.05F},
        {"a rival of another country",
         [](Fixture& f) {
             testkit::put_u8(f.team(0), 258, 1);
             testkit::put_u8(f.team(1), 269, kCountry + 1);
         },
         1000.0 * 1.05F, 100.0 * 1.05F},
        {"home flag bit 0", [](Fixture& f) { testkit::put_u16(f.team(0), 240, 3); }, 1000.0 * 1.05F * 1.3F,
         100.0 * 1.05F * 1.1F},
        {"home flag bit 1", [](Fixture& f) { testkit::put_u16(f.team(0), 240, 2); }, 1000.0 * 1.05F * 1.1F,
         100.0 * 1.05F},
        {"home flag 0x4000", [](Fixture& f) { testkit::put_u16(f.team(0), 240, 0x4000); }, 1000.0 * 1.05F * 1.05F,
         100.0 * 1.05F},
        {"position factor of the away club",
         [](Fixture& f) { testkit::put_u8(f.team(1), 274, 4); }, 1000.0 * 1.5F * 1.05F, 100.0 * 1.05F * 1.5F},
        // The link's own pair (bytes 764 and 765 without the flags 0x30 at 768), each moved by one
        // as the link names the club itself: 3 below 4.
        {"a link below",
         [](Fixture& f) {
             testkit::put_i16(f.team(0), 754, 0);
             testkit::put_u8(f.team(0), 756, kCountry);
             testkit::put_u16(f.team(0), 758, 0);
             testkit::put_u8(f.team(0), 764, 2);
             testkit::put_u8(f.team(0), 765, 5);
         },
         1000.0 * 1.05F * 1.1F, 100.0 * 1.05F},
        {"a link above, the upper pair",
         [](Fixture& f) {
             testkit::put_i16(f.team(0), 754, 0);
             testkit::put_u8(f.team(0), 768, 0x10);
             testkit::put_u8(f.team(0), 766, 5);
             testkit::put_u8(f.team(0), 767, 2);
         },
         1000.0 * 1.05F * 0.85F, 100.0 * 1.05F},
        // Four match days counted: the margins count. The away club (position 2, target 5, the
        // first row's thresholds 9, 1, 1, 1) stands two places clear: 1.1; the home club has no
        // position: 1.0.
        {"margins",
         [](Fixture& f) {
             le::put_u16(f.b.blocks[0].second.data() + 70, 4);
             testkit::put_u8(f.team(1), 274, 2);
             testkit::put_u8(f.team(1), 277, 5);
         },
         1000.0, 100.0 * 1.1F},
        // The last match day (2 x 4 - 3 counted) of an away club in first place: four times its
        // crowd and 1.2 times the other; both margins 0.
        {"the leader's last match day",
         [](Fixture& f) {
             le::put_u16(f.b.blocks[0].second.data() + 70, 5);
             testkit::put_u8(f.team(1), 274, 1);
         },
         1000.0 * 1.2F, 400.0},
        // Travelling supporters above the away crowd: half of them when the crowd is at least
        // that half, else all.
        {"travelling supporters", [](Fixture& f) { testkit::put_i16(f.team(1), 574, 150); }, 1000.0 * 1.05F,
         100.0 * 1.05F + 75},
        {"many travelling supporters", [](Fixture& f) { testkit::put_i16(f.team(1), 574, 300); }, 1000.0 * 1.05F,
         100.0 * 1.05F + 300},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.set(f);
        const World w = f.b.world();
        PresaleTables t = tables();
        t.standing_rows[0] = 9;
        t.standing_rows[1] = t.standing_rows[2] = t.standing_rows[3] = 1;
        t.position_factors[4] = std::bit_cast<std::uint32_t>(1.5F);
        double home = 1000;
        double away = 100;
        presale::adjust_demands(w, t, w.teams[kFirst], w.teams[kFirst + 1], home, away);
        EXPECT_DOUBLE_EQ(home, c.home) << c.what;
        EXPECT_DOUBLE_EQ(away, c.away) << c.what;
    }
}

TEST(Presale, DistanceFactorByMapDistance) {
    struct Case {
        std::int16_t dx, dy;
        float factor;
    };
    for (const Case c : std::vector<Case>{{0, 0, 3.0F}, {2, 2, 3.0F}, {3, 0, 2.5F}, {0, 9, 2.5F}, {10, 0, 2.0F},
                                          {30, 39, 0.8F}, {30, 40, 0.4F}, {60, 79, 0.4F}, {60, 80, 0.2F}, {249, 0, 0.2F}, {250, 0, 0.125F}}) {
        Team a;
        Team b;
        testkit::put_i16(a, 750, 100);
        testkit::put_i16(a, 752, -20);
        testkit::put_i16(b, 750, static_cast<std::int16_t>(100 + c.dx));
        testkit::put_i16(b, 752, static_cast<std::int16_t>(-20 - c.dy));
        EXPECT_EQ(presale::distance_factor(a, b), c.factor) << c.dx << " " << c.dy;
    }
}

TEST(Presale, ClubsOfTwoCountriesDrawFewerTravellers) {
    // The same two clubs sell less when the away club counts as foreign (factor 0.125 instead
    // of 3 for neighbours).
    std::array<std::int32_t, 2> sold{};
    for (const bool foreign : {false, true}) {
        Fixture f;
        testkit::put_presale_entry(f.entries(), 0, kCountry, 0, 1, 50, 1);
        if (foreign) {
            testkit::put_i16(f.b.countries, 952 + 2 * 6, kFirst);  // country 6 shares the records
            f.entries()[4] = 6;
        }
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(3);
        presale::daily_presale(w, 48, rng, tables());
        sold[foreign ? 1 : 0] = entry(w, 0).sold;
    }
    EXPECT_GT(sold[0], sold[1]);
    EXPECT_GT(sold[1], 0);
}

TEST(Presale, MissingOrShortBlockSkipsTheStep) {
    Fixture f;
    f.entries().resize(1079);
    World w = f.b.world();
    EXPECT_TRUE(plan_and_sell(w, f.calendar, 45, 50).empty());
    EXPECT_EQ(block(w), std::vector<std::uint8_t>(1079));
    EXPECT_FALSE(presale::has_entry(w, kCountry, 0, 0, -1));
}

// The short block is met again every day: the step says once that it skips the sale.
TEST(Presale, AShortBlockWarnsOnceHoweverManyDaysItIsMet) {
    Fixture f;
    f.entries().resize(1079);
    World w = f.b.world();
    const testkit::LogLines log("qz_core::finances");
    GameRng rng = GameRng::from_seed(3);
    for (std::uint64_t day = 50; day < 53; ++day) presale::daily_presale(w, day, rng, tables());
    EXPECT_EQ(log.count("presale block"), 1u);
}

TEST(Presale, Lookups) {
    Fixture f;
    testkit::put_presale_entry(f.entries(), 3, kCountry, 2, 0, 60, 0, 1'234);
    World w = f.b.world();
    EXPECT_TRUE(presale::has_entry(w, kCountry, 2, 60, 1'233));
    EXPECT_FALSE(presale::has_entry(w, kCountry, 2, 61, 0));
    EXPECT_FALSE(presale::has_entry(w, kCountry, 2, 60, 1'234));
    EXPECT_EQ(presale::entry_for_match(w, kCountry, 2, kCountry, 0, 60),
              (presale::EntryView{{15, 20, 40, 150}, 1'234}));
    // Not planned here: only the sides as stored.
    EXPECT_EQ(presale::entry_for_match(w, kCountry, 0, kCountry, 2, 60), std::nullopt);
    EXPECT_EQ(presale::stadium_capacity(w, kCountry, 1), 60'000);
    EXPECT_EQ(presale::stadium_capacity(w, kCountry, -1), 0);
}

TEST(Presale, ForgedMegabyteBlocksCostLittle) {
    // Every block the gate income, the presale and the supercup read, forged to a megabyte of
    // the largest counts: 32,767 teams a league, cup sizes and fixture numbers far out.
    Fixture f;
    constexpr std::size_t kMegabyte = 1 << 20;
    const std::vector<std::uint8_t> cup = testkit::forge_presale_megabytes(f);
    World w = f.b.world();
    const auto t = tables();
    std::vector<std::uint8_t> round_table(1024, 0x10);
    // Beside a plain pass over one forged megabyte, in this process: each run starts from the
    // forged world again and reads its blocks as far as their layouts' counts allow.
    const World start = w;
    const double ratio = testkit::cost_ratio_to_plain_pass(cup, [&] {
        w = start;
        GameRng rng = GameRng::from_seed(3);
        for (std::uint16_t club = 0; club < 4; ++club) {
            presale::plan_club_presale(w, f.calendar, kCountry, club, 50, rng, t);
            (void)tickets::match_income(w, f.team(club), 70'000, 3);
        }
        presale::daily_presale(w, 51, rng, t);
        supercup::arrange(w, kCountry, rng);
        (void)supercup::cup_finalists(w, kCountry, round_table);
    });
    EXPECT_LT(ratio, 500.0);  // about 11 optimised, 94 with the sanitizers
    EXPECT_EQ(block(w).size(), kMegabyte);
}

}  // namespace presale_test
}  // namespace qz
