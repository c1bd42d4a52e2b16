#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "qz_core/statistics/measures.hpp"
#include "qz_core/world/player.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace measures_test {

struct FormInputs {
    std::int16_t first = 0;
    std::array<std::int16_t, 3> second{};
    bool lowered = false;
    std::int8_t bonus = 0;
};

Player form_player(const FormInputs& in) {
    Player p;
    testkit::put_i16(p, 430, in.first);
    for (std::size_t i = 0; i < 3; ++i) testkit::put_i16(p, 432 + 2 * i, in.second[i]);
    testkit::put_u32(p, 404, in.lowered ? (1u << 11) | 0x10 : 0x10);
    testkit::put_u8(p, 819, static_cast<std::uint8_t>(in.bonus));
    return p;
}

TEST(PlayerMeasures, FormGrade) {
    struct Case {
        FormInputs in;
        std::int32_t grade;
    };
    const Case cases[] = {
        {{5000, {2000, 2000, 2000}, false, 10}, 10},  // c = (50 + 60) / 2 = 55, g = 11
        {{5000, {2000, 2000, 2000}, true, 10}, 10},   // a = 45, c = 52, g = 10
        {{500, {0, 0, 0}, true, 0}, 0},               // a = 5 lowered to 0
        {{600, {0, 0, 0}, true, 0}, 0},               // a = 6 lowered to 1; c held at 20
        {{10000, {5000, 5000, 99}, false, 0}, 10},    // sum 10099 counts as 100: c = 100 -> 80, g = 20
        {{10000, {-5000, 0, 0}, false, 0}, 5},        // a negative sum counts as 0: c = 50, g = 10
        {{0, {0, 0, 0}, false, -30}, -15},            // g = 0: (-30) / 2
        {{0, {0, 0, 0}, false, -3}, -1},              // truncated toward zero
        {{8000, {8000, 0, 0}, false, 5}, 12},         // c = 80, g = 20: (20 + 5) / 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form_player(c.in).form_grade(), c.grade) << c.in.first << " " << int(c.in.bonus);
    }
}

TEST(PlayerMeasures, SeasonAverageAndTrend) {
    Player p;
    testkit::put_i16(p, 448, 5000);
    EXPECT_EQ(p.season_average(), 100);  // no counted match
    testkit::put_i16(p, 448, 73);
    testkit::put_u8(p, 603, 3);
    EXPECT_EQ(p.season_average(), 243);
    testkit::put_i16(p, 448, -73);
    EXPECT_EQ(p.season_average(), -243);

    // Grade 7 (c = 41, g = 7, bonus 7) against averages 70, 69 and 71 (totals over ten matches).
    Player q = form_player({4100, {4100, 0, 0}, false, 7});
    ASSERT_EQ(q.form_grade(), 7);
    struct Case {
        std::int16_t total;
        std::string_view trend;
    };
    for (const Case c : {Case{70, " "}, Case{69, "+"}, Case{71, "-"}}) {
        testkit::put_i16(q, 448, c.total);
        testkit::put_u8(q, 603, 10);
        EXPECT_EQ(q.form_trend(), c.trend) << c.total;
    }
    // Without counted matches the grade is compared with 100: grade 10 is level, 11 above.
    Player r = form_player({5000, {2000, 2000, 2000}, false, 10});
    EXPECT_EQ(r.form_trend(), " ");
    testkit::put_u8(r, 819, 12);
    EXPECT_EQ(r.form_trend(), "+");
}

TEST(PlayerMeasures, AgeOn) {
    Player p;
    testkit::put_u8(p, 328, 29);
    testkit::put_u8(p, 329, 2);
    testkit::put_u16(p, 330, 1980);
    EXPECT_EQ(p.age_on(Date{2000, 2, 28}), 19);
    EXPECT_EQ(p.age_on(Date{2000, 2, 29}), 20);
    EXPECT_EQ(p.age_on(Date{2000, 3, 1}), 20);
    EXPECT_EQ(p.age_on(Date{1979, 1, 1}), 0);  // born after the date
    testkit::put_u8(p, 329, 13);                // no date
    EXPECT_EQ(p.age_on(Date{2000, 3, 1}), 0);
}

struct OutlookCase {
    std::int32_t age;
    std::int32_t average;
    std::uint8_t strength;
    std::uint8_t position;
    std::uint8_t class_byte;
    std::uint8_t outlook;
};

TEST(PlayerMeasures, DevelopmentOutlook) {
    const OutlookCase cases[] = {
        // Young, class 0: e = 30 x 1.5 = 45; average 170 triples it (135), 169 doubles it (90),
        // 150 too; 149 gives 67.5.
        {20, 170, 5, 6, 0, 4},
        {20, 169, 5, 6, 0, 4},
        {20, 149, 5, 6, 0, 3},
        {20, 100, 5, 6, 0, 3},
        {20, 100, 5, 6, 2, 2},  // class 2: e = 30, not above 35
        {20, 100, 10, 6, 2, 2},  // strength above 9 ends the gain
        // Age 33: loss 10 for positions 1 and 2, 20 otherwise; averages 60 and 59 scale by 1.5 and 2.
        {33, 60, 5, 2, 2, 2},   // h = 15, e = 5
        {33, 60, 5, 3, 2, 2},   // h = 30
        {33, 59, 5, 3, 2, 1},   // h = 40
        {34, 100, 5, 3, 2, 1},  // gain 0, loss 30 x 1.5 = 45
        {40, 100, 5, 3, 2, 1},  // loss 50 x 1.5 = 75
        {40, 59, 5, 3, 2, 0},   // 50 x 2 = 100
        {40, 100, 5, 3, 4, 0},  // class 4: 50 x 1.5 x 1.5 = 112.5
        {35, 100, 1, 3, 2, 2},  // strength 1: the loss never counts, the gain is 0
        {25, 169, 5, 6, 1, 3},  // class 1 from 25 on: e = 20, doubled to 40
        {24, 100, 5, 6, 1, 2},  // e = 20 x 1.25 = 25
        {24, 169, 5, 6, 1, 3},  // 50
        {24, 170, 5, 6, 1, 3},  // 75
        {28, 170, 5, 6, 0, 3},  // 10 x 1.25 x 3 = 37.5
        {28, 130, 5, 6, 0, 2},  // 18.75
        {30, 100, 5, 6, 3, 1},  // class 3: loss 20 x 1.25 x 1.5 = 37.5 against gain 5
        {30, 100, 9, 6, 3, 1},  // strength 9 ends the gain of class 3
    };
    for (const OutlookCase& c : cases) {
        Player p;
        testkit::put_u8(p, 508, c.strength);
        testkit::put_u8(p, 509, c.position);
        testkit::put_u8(p, 514, c.class_byte);
        EXPECT_EQ(p.development_outlook(c.age, c.average), c.outlook)
            << c.age << " " << c.average << " s" << int(c.strength) << " k" << int(c.class_byte);
    }
}

TEST(PlayerMeasures, PositionGap) {
    std::vector<std::uint8_t> table(statistics::kPositionTableSize);
    // Row 3 (34 match days), strength 5: limits 40 and 90.
    table[26 * 3 + 10] = 40;
    table[26 * 3 + 11] = 90;
    Player p;
    testkit::put_u8(p, 508, 5);
    testkit::put_u8(p, 596, 30);
    testkit::put_u8(p, 547, 20);
    testkit::put_u8(p, 548, 20);
    testkit::put_u8(p, 549, 20);
    EXPECT_EQ(statistics::position_gap(table, p, 34), 10);  // min(90 - 60, 40 - 30)
    EXPECT_EQ(statistics::position_gap(table, p, 37), 10);  // still row 3
    EXPECT_EQ(statistics::position_gap(table, p, 38), 0);   // row 4: limits 0 are passed
    testkit::put_u8(p, 596, 41);
    EXPECT_EQ(statistics::position_gap(table, p, 34), 0);
    testkit::put_u8(p, 596, 0);
    EXPECT_EQ(statistics::position_gap(table, p, 34), 30);
    // Row 0 for up to 25 match days (and for negative counts), row 6 from 46 on.
    table[10] = 7;
    table[11] = 70;
    EXPECT_EQ(statistics::position_gap(table, p, 25), 7);
    EXPECT_EQ(statistics::position_gap(table, p, -40), 7);
    table[26 * 6 + 10] = 9;
    table[26 * 6 + 11] = 99;
    EXPECT_EQ(statistics::position_gap(table, p, 46), 9);
    EXPECT_EQ(statistics::position_gap(table, p, 500), 9);
    // A short table reads its missing bytes as 0.
    EXPECT_EQ(statistics::position_gap(std::span(table).first(20), p, 30), 0);
    testkit::put_u8(p, 508, 12);
    EXPECT_EQ(statistics::position_gap(table, p, 34), std::nullopt);
    testkit::put_u8(p, 508, 11);
    EXPECT_NE(statistics::position_gap(table, p, 34), std::nullopt);
}

constexpr testkit::StatsCountry kMeasuresMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 2};

TEST(PlayerMeasures, LeagueCountsWithTheirFixedValues) {
    testkit::WorldBuilder b;
    kMeasuresMain.set_up(b);
    testkit::put_u8(b.countries, 3, 1);  // the country's leagues are kept
    testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
    league.round_robin().played(2);
    b.blocks.push_back({kMeasuresMain.league_name(0), league.bytes});
    b.blocks.push_back({kMeasuresMain.league_name(1), std::vector<std::uint8_t>(51)});
    const World w = b.world();

    auto with_level = [&](std::uint8_t country, std::uint8_t level) {
        Team t = w.teams[10];
        testkit::put_u8(t, 269, country);
        testkit::put_u8(t, 270, level);
        return t;
    };
    struct Case {
        std::uint8_t country;
        std::uint8_t level;
        std::uint16_t matchdays;
        std::int32_t teams;
    };
    const Case cases[] = {
        {3, 0, 6, 4},     // the block's counts
        {3, 1, 0, 0},     // a block of 51 bytes: too short for both
        {3, 2, 34, 18},   // a level the country does not have; no block
        {3, 6, 18, 18},   // below level 5
        {4, 0, 18, 18},   // a country whose leagues are not kept
        {200, 0, 18, 18}, // a country number past the tables
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statistics::league_matchdays_played(w, with_level(c.country, c.level)), c.matchdays)
            << int(c.country) << " " << int(c.level);
        EXPECT_EQ(statistics::league_team_count(w, c.country, c.level), c.teams) << int(c.country) << " " << int(c.level);
    }
}

}  // namespace measures_test
}  // namespace qz
