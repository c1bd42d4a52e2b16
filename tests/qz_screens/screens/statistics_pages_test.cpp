// The statistics dialog's pages on whole worlds: every route of the page table is built, and a
// forged world of megabyte blocks and full Extra lists costs no more than a forged input may.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/cpu_time.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"

namespace qz {
namespace statistics_pages_test {

namespace st = screens::statistics;

World pages_world(bool forged) {
    testkit::WorldBuilder b = testkit::statistics_world_builder(forged ? 34 : 10, 18, 20);
    if (b.extras.empty()) b.extras.resize(1);
    testkit::put_u8(b.teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)], 149, 1);
    if (forged) {
        for (auto& [name, bytes] : b.blocks) bytes.assign(1 << 20, 0x7F);
        b.extras[0].bytes.fill(0x7F);
        testkit::put_i16(b.globals, 1500, 0x7FFF);
        testkit::put_i16(b.globals, 1502, 0x7FFF);
    }
    World w = b.world();
    testkit::StatisticsPagesRig::offer_every_topic(w);
    return w;
}

TEST(StatisticsPages, EveryRouteOfThePageTableIsBuilt) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = pages_world(false);
    std::vector<std::pair<std::size_t, std::uint16_t>> built;
    for (const auto& route : std::vector<std::pair<std::size_t, std::uint16_t>>{{0, 3}, {4, 46}, {7, 12}}) {
        rig.screen.pages()[route] = [&built, route](st::StatisticsState& s, ScreenContext&, View&, std::int32_t) {
            EXPECT_EQ(s.category, route.first);
            built.push_back(route);
            return true;
        };
    }
    const std::vector<std::uint8_t> choices(40, 1);
    EXPECT_GT(rig.run(choices), 0u);
    for (const auto& route : std::vector<std::pair<std::size_t, std::uint16_t>>{{0, 3}, {4, 46}, {7, 12}}) {
        EXPECT_NE(std::find(built.begin(), built.end(), route), built.end()) << route.first << "/" << route.second;
    }
    // Every topic of every category is offered to the human of this world.
    EXPECT_EQ(rig.screen.state().categories.size(), 8u);
}

TEST(StatisticsPages, AForgedMegabyteWorldStaysWithinTheBudget) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = pages_world(true);
    std::vector<std::uint8_t> choices(40, 0xFF);
    std::size_t shown = 0;
    const auto cost = testkit::cpu_time_of([&] { shown = rig.run(choices); });
    EXPECT_LT(cost, testkit::kForgedInputBudget);
    EXPECT_GT(shown, 0u);
    // The Extra lists' counts of 0x7F7F read as full lists of 50, never more.
    const Team& club = rig.state.world->teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
    EXPECT_EQ(statistics::manager_entries_rows(*rig.state.world, club).size(), 50u);
    EXPECT_EQ(statistics::manager_list_6652(*rig.state.world, club).keyed, 50u);
}

}  // namespace statistics_pages_test
}  // namespace qz
