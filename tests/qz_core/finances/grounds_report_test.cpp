/*
 * Checks the figures and advice derived from a grounds record without changing it. A plot fills in
 * entries, counters and site data. The summary, the construction list and the value totals are
 * then read from a Grounds made from it, while the advice list reads the raw bytes together with
 * an AdviceInput holding the stadium, site, month, league and country. The functions differ in
 * which entries they look at, and several cases fix exactly that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_report.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/grounds_plot.hpp"

namespace qz {
namespace grounds_report_test {

using grounds::GroundsSummary;
using testkit::GroundsPlot;

// The expected values are area, finished facilities, facilities under construction and upkeep. An
// unfinished building moves to the third figure but already counts its area and upkeep.
TEST(GroundsSummary, AreaFacilitiesAndUpkeep) {
    struct Case {
        std::string what;
        GroundsPlot plot;
        GroundsSummary expected;
    };
    // The area is not simply the number of covered cells: the clinic blocks 4 x 2 cells on the map
    // and counts 12 here. Stadiums take theirs from their site, 19 x 12 = 228 or 27 x 17 = 459,
    // and kind 91 reads site 1.
    const std::vector<Case> cases = {
        {"one finished rehab clinic", GroundsPlot().stand(0, 13, 0, 0), {12, 1, 0, 1'000'000}},
        {"a fan shop under construction", GroundsPlot().stand(0, 16, 0, 0, true, 24), {6, 0, 1, 20'000}},
        {"a small stadium site", GroundsPlot().stand(0, 90, 0, 0), {228, 1, 0, 0}},
        {"a large stadium site", GroundsPlot().large_site(1).stand(0, 91, 0, 0), {459, 1, 0, 0}},
        {"a tree is no facility", GroundsPlot().stand(0, 5, 0, 0), {2, 0, 0, 0}},
        {"a building not owned counts nowhere", GroundsPlot().stand(0, 13, 0, 0, false), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(grounds::summary(c.plot.grounds()), c.expected) << c.what;
    // The report shows the area divided by 4: 12 is 3.
    EXPECT_EQ(grounds::summary(cases[0].plot.grounds()).area / 4, 3);
}

// The summary looks at as many leading entries as the building count says. With a count of 3 it
// reads entries 0 to 2, finds the gap at 2 and misses the clinic in entry 3, so its area and
// upkeep are absent. buildings_value reads on and includes its 1,500,000.
TEST(GroundsSummary, StopsAtTheBuildingCountButTheValueDoesNot) {
    // Entries 0, 1 and 3 in use after entry 2 was removed: the count is 3.
    GroundsPlot plot;
    plot.own(0, 0, 100, 10).stand(0, 25, 0, 0).stand(1, 25, 2, 0).stand(3, 13, 10, 0);
    const grounds::Grounds g = plot.grounds();
    EXPECT_EQ(g.building_count(), 3);
    EXPECT_EQ(grounds::summary(g), (GroundsSummary{4, 2, 0, 0}));
    EXPECT_EQ(g.buildings_value(), 50'000 + 50'000 + 1'500'000);
    // Works on a copy so that g keeps its gap. The next building fills entry 2, the lowest free
    // one, rather than following entry 3.
    grounds::Grounds next = g;
    GameRng rng;
    ASSERT_TRUE(next.place_building(20, 0, 25, rng));
    EXPECT_EQ(next.building_entry(2).kind, 25);
}

// Rows hold kind, days left and price. Entries are listed when they are in use and have days left,
// whoever owns them, so the finished tree in entry 40 and the free entry 60 stay out. At 15 days
// kind 4 comes before kind 16 although 16 stands in the lower entry, so entry order does not
// settle ties.
TEST(GroundsSummary, BuildingsUnderConstructionFewestDaysFirst) {
    GroundsPlot plot;
    plot.stand(10, 16, 0, 0, true, 15).stand(20, 4, 10, 0, true, 15).stand(30, 13, 20, 0, true, 3).stand(40, 5, 30, 0);
    plot.stand(50, 25, 40, 0, false, 2);  // not the club's, still under construction
    plot.bytes[8 * 60 + 7] = 9;           // build days in a free entry
    EXPECT_EQ(grounds::built_buildings(plot.grounds()),
              (std::vector<grounds::ConstructionRow>{{25, 2, 50'000}, {13, 3, 1'500'000}, {4, 15, 1'500'000}, {16, 15, 800'000}}));
}

TEST(GroundsSummary, ItemsAndStoredValues) {
    GroundsPlot plot;
    // Item counts are 4-byte little-endian numbers, one after another. Items 0 and 43 are the
    // first and last, and the total is 50,000 + 600,000.
    le::put_u32(&plot.bytes[grounds::at::kItemCounts + 4 * 0], 2);   // 25,000 each
    le::put_u32(&plot.bytes[grounds::at::kItemCounts + 4 * 43], 3);  // 200,000 each
    le::put_u64(&plot.bytes[grounds::at::kStoredValue], 7);
    // Nine billion does not fit in 32 bits, so this fails if either the read or the returned pair
    // is narrowed.
    le::put_u64(&plot.bytes[grounds::at::kBoughtBuildingsValue], 9'000'000'000ULL);
    const grounds::Grounds g = plot.grounds();
    EXPECT_EQ(grounds::items_total(g), 2 * 25'000 + 3 * 200'000);
    EXPECT_EQ(g.stored_pair(), (std::pair<std::uint64_t, std::uint64_t>{7, 9'000'000'000ULL}));
}

// The shown stadium: four stands of b-places (the first `b` places, the rest 0), all roofed,
// wear 0.
Stadium advice_stadium(std::uint16_t b) {
    Stadium s;
    s.set_places_b(0, b);
    // Sets the four lowest bits, one for each stand.
    s.set_stand_flags(0x000F);
    return s;
}

// Each pair of cases sits on both sides of a limit, so moving a limit by one breaks a case.
TEST(GroundsAdvice, ListedByTheirConditions) {
    struct Case {
        std::string what;
        std::uint16_t places;
        std::uint8_t wear;  // every stand
        std::uint8_t month;
        std::uint8_t league;
        std::vector<std::uint16_t> car_parks;  // kinds 93 standing
        std::uint16_t text;
        bool listed;
    };
    // The place limit falls with the league: 20,000 at league 0, 10,000 at league 1 and none at
    // league 2. Wear of 26 or more gives text 5057 only, 25 gives 5058 and 10 gives neither.
    const std::vector<Case> cases = {
        {"19,999 places at the top", 19'999, 0, 1, 0, {}, 5056, true},
        {"20,000 places at the top", 20'000, 0, 1, 0, {}, 5056, false},
        {"9,999 places one level down", 9'999, 0, 1, 1, {}, 5056, true},
        {"10,000 places one level down", 10'000, 0, 1, 1, {}, 5056, false},
        {"a small stadium two levels down", 100, 0, 1, 2, {}, 5056, false},
        {"wear 26 on each stand: very worn", 20'000, 26, 1, 0, {}, 5057, true},
        // The two wear texts are tiers: an average of 26 and more is very worn only.
        {"wear 26 on each stand: not just worn", 20'000, 26, 1, 0, {}, 5058, false},
        {"wear 25 on each stand: not very worn", 20'000, 25, 1, 0, {}, 5057, false},
        {"wear 25 on each stand: worn", 20'000, 25, 1, 0, {}, 5058, true},
        {"wear 10 on each stand: not worn", 20'000, 10, 1, 0, {}, 5058, false},
        {"one car park, 10,001 places", 10'001, 0, 1, 0, {93}, 5067, false},
        {"one car park, 10,002 places", 10'002, 0, 1, 0, {93}, 5067, true},
        {"no ice cream in June", 20'000, 0, 6, 0, {}, 5062, true},
        {"no ice cream in November", 20'000, 0, 11, 0, {}, 5062, false},
        {"no monument at the top", 20'000, 0, 1, 0, {}, 5066, true},
        {"no monument one level down", 20'000, 0, 1, 1, {}, 5066, false},
    };
    for (const Case& c : cases) {
        GroundsPlot plot;
        for (std::size_t i = 0; i < c.car_parks.size(); ++i) plot.stand(i, c.car_parks[i], static_cast<std::int32_t>(i), 0);
        grounds::AdviceInput in;
        in.stadium = advice_stadium(c.places);
        for (int s = 0; s < kStands; ++s) in.stadium.set_wear(s, c.wear);
        in.month = c.month;
        in.league = c.league;
        const auto list = grounds::advice_list(plot.bytes, in);
        // Looks for one text only, because the same input may bring up other advice as well.
        EXPECT_EQ(std::find(list.begin(), list.end(), c.text) != list.end(), c.listed) << c.what;
    }
}

TEST(GroundsAdvice, AWellKeptClubHearsLittleAndAnEmptyOneEverything) {
    // Food and fun of several kinds, fan shop, ticket office, information stand, ice cream,
    // a monument, plenty of parking, a roofed stadium of 20,000 b-places.
    GroundsPlot plot;
    const std::vector<std::uint16_t> kinds = {25, 26, 41, 43, 63, 16, 31, 24, 45, 51, 51};
    // Nine columns apart puts the last of the eleven buildings at column 90, still on the map.
    for (std::size_t i = 0; i < kinds.size(); ++i) plot.stand(i, kinds[i], static_cast<std::int32_t>(9 * i), 0);
    // Three of the kinds also need their counter set, which is kept apart from the building
    // entries.
    plot.count(16, 1).count(31, 1).count(24, 1);
    grounds::AdviceInput in;
    in.stadium = advice_stadium(20'000);
    in.month = 7;
    EXPECT_EQ(grounds::advice_list(plot.bytes, in), std::vector<std::uint16_t>{});

    grounds::AdviceInput bare;
    bare.site = {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    bare.stadium.set_wear(0, 60);
    // The average runs over all four stands: (60 + 44 + 0 + 0) / 4 = 26, just enough for the very
    // worn text 5057.
    bare.stadium.set_wear(1, 44);
    bare.month = 5;
    // A short copy reads as empty grounds; with no places at all the place-count advice
    // (5061, 5063 .. 5065, 5067) stays quiet.
    EXPECT_EQ(grounds::advice_list(std::span(plot.bytes).first(5), bare),
              (std::vector<std::uint16_t>{5035, 5036, 5054, 5055, 5056, 5057, 5059, 5060, 5062, 5066}));
    // Text 5059 depends on the country: it was listed above with the default one and has to
    // disappear for 57.
    bare.country = 57;
    const auto list = grounds::advice_list({}, bare);
    EXPECT_EQ(std::count(list.begin(), list.end(), 5059), 0);
}

}  // namespace grounds_report_test
}  // namespace qz
