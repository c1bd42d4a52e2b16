#include <gtest/gtest.h>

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
