#include "qz_core/cycle/human_manager.hpp"

#include <gtest/gtest.h>

#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;

// Manager slot 2 of the fixture world, managing club 4 of nation 7 (country 0 of the base data).
testkit::WorldBuilder manager_world() {
    testkit::WorldBuilder b = testkit::fixture_world();
    Manager& m = b.managers[2];
    put_text(m, 0, "Otto");
    put_text(m, 10, "Rehbein");
    put_u8(m, 34, 3);
    put_u16(m, 30, testkit::kFixtureNation);
    put_u16(m, 32, 4);
    put_u8(m, 35, 9);                  // the manager's level: the human's rating
    put_i16(m, 8050, 12);              // coaches nation 12 too
    put_i16(m, 388, 60);               // standing 60 + 10 + 5 - 1 + 2
    put_u8(m, 390, 10);
    put_u8(m, 391, 5);
    put_u8(m, 392, 0xFF);
    put_u8(m, 393, 2);
    put_u8(m, 8492, 0x81);             // low bits set, office kind 2 in bits 6..7
    put_u8(m, 8493, 0x01);             // the training variant
    put_u8(m, 5288, 7);
    put_u8(m, 5290, 1);
    put_u8(m, 5291, 2);
    put_u8(m, 5292, 3);
    put_text(m, 752 + 54 * 3, "4-3-3");
    put_u16(m, 762 + 54 * 3, 198);     // first point's x
    put_u16(m, 762 + 54 * 3 + 2, 0xFFF6);
    put_text(m, 1238 + 51 * 5, "Kondition");
    put_u8(m, 1268 + 51 * 5 + 20, 9);
    return b;
}

TEST(HumanManagerFromManager, TakesClubNamesAndSettingsFromTheRecord) {
    const BaseData base = testkit::fixture_base();
    const World world = manager_world().world();
    const HumanManager h = human_manager_from_manager(world, 2, base);
    EXPECT_EQ(h.has_club, 1u);
    EXPECT_EQ(h.country, 0u);
    EXPECT_EQ(h.club, 4u);
    EXPECT_EQ(h.first_name, "Otto");
    EXPECT_EQ(h.last_name, "Rehbein");
    EXPECT_EQ(h.level, 2u);
    EXPECT_EQ(h.national_team, 1);
    EXPECT_EQ(h.nation, 12);
    EXPECT_EQ(h.rating, 9);
    EXPECT_EQ(h.further_value, 0);
    EXPECT_EQ(h.standing, 76);
    EXPECT_EQ(h.office_alt, 1);
    EXPECT_EQ(h.office_kind, 2);
    EXPECT_EQ(h.training_alt, 1);
    EXPECT_EQ(h.settings, (std::array<std::uint8_t, 4>{7, 1, 2, 3}));
    EXPECT_TRUE(h.job_offers.empty());
    ASSERT_EQ(h.week_plans.size(), kWeekPlans);
    for (const WeekPlan& p : h.week_plans) EXPECT_EQ(p.template_number, 0u);

    // Formations: nine, each a name and eleven (x, y) points as 44 little-endian bytes.
    ASSERT_EQ(h.formations.size(), 9u);
    EXPECT_EQ(h.formations[3].name, "4-3-3");
    ASSERT_EQ(h.formations[3].settings.size(), 44u);
    EXPECT_EQ(h.formations[3].settings[0], 198);
    EXPECT_EQ(h.formations[3].settings[2], 0xF6);
    EXPECT_EQ(h.formations[3].settings[3], 0xFF);
    ASSERT_EQ(h.plan_templates.size(), 18u);
    EXPECT_EQ(h.plan_templates[5].name, "Kondition");
    EXPECT_EQ(h.plan_templates[5].settings[20], 9);
}

// The level a manager fixed in the options (the option word's low bits, bit 7 set once chosen)
// comes back with his record; a level never chosen there goes on at the middle one.
TEST(HumanManagerFromManager, TakesTheLevelFixedInTheOptions) {
    const BaseData base = testkit::fixture_base();
    struct Case {
        std::uint16_t word;
        std::uint64_t level;
    };
    for (const Case c : {Case{0x0000, 2}, Case{0x0004, 2}, Case{0x0084, 4}, Case{0x0080, 0}, Case{0x0301, 2},
                         Case{0x0381, 1}, Case{0x0087, 4}}) {
        testkit::WorldBuilder b = manager_world();
        put_u16(b.managers[2], 276, c.word);
        EXPECT_EQ(human_manager_from_manager(b.world(), 2, base).level, c.level) << c.word;
    }
}

// A loaded game goes on with the season plan it was saved with: every week as the record holds
// it, the mark left in the record.
TEST(HumanManagerFromManager, TakesTheSeasonPlanFromTheRecord) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = manager_world();
    Manager::WeekPlan stored;
    stored.flag = true;
    stored.values = {3, 61, 72};
    stored.first = 2;
    stored.second = 17;
    stored.name = "Kondition";
    stored.text = "Becker, \xC3\x9C.";
    b.managers[2].set_week_plan(4, stored);
    stored.flag = false;
    stored.first = 102;
    b.managers[2].set_week_plan(49, stored);
    const HumanManager h = human_manager_from_manager(b.world(), 2, base);
    ASSERT_EQ(h.week_plans.size(), kWeekPlans);
    const WeekPlan& fourth = h.week_plans[4];
    EXPECT_EQ(fourth.template_number, 2u);
    EXPECT_EQ(fourth.player, 17);
    EXPECT_TRUE(fourth.done);
    EXPECT_EQ(fourth.first_average, 61);
    EXPECT_EQ(fourth.second_average, 72);
    EXPECT_EQ(fourth.first_text, "Kondition");
    EXPECT_EQ(fourth.second_text, "Becker, \xC3\x9C.");
    EXPECT_EQ(h.week_plans[49].template_number, 102u);
    EXPECT_FALSE(h.week_plans[49].done);
    EXPECT_EQ(h.week_plans[5].template_number, 0u);
    EXPECT_EQ(h.week_plans[5].first_text, "");
}

TEST(HumanManagerFromManager, WithoutAClubOrANationalTeam) {
    const BaseData base = testkit::fixture_base();
    struct Case {
        const char* what;
        std::uint8_t state;
        std::uint16_t nation;
    };
    for (const Case c : {Case{"state not 3", 2, testkit::kFixtureNation}, Case{"nation not in the data", 3, 99}}) {
        testkit::WorldBuilder b = manager_world();
        put_u8(b.managers[2], 34, c.state);
        put_u16(b.managers[2], 30, c.nation);
        put_i16(b.managers[2], 8050, -3);
        const HumanManager h = human_manager_from_manager(b.world(), 2, base);
        EXPECT_EQ(h.has_club, 0u) << c.what;
        EXPECT_EQ(h.country, 0u) << c.what;
        EXPECT_EQ(h.club, 0u) << c.what;
        EXPECT_EQ(h.national_team, 0) << c.what;
        EXPECT_EQ(h.nation, 0) << c.what;
        EXPECT_EQ(h.level, 2u) << c.what;
    }
}

}  // namespace
}  // namespace qz
