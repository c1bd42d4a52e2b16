// The statistics dialog's pages on whole worlds: every route of the page table is built, and a
// forged world of megabyte blocks and full Extra lists costs no more than a few plain passes
// over its forged bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// Building every page of the forged world costs less than a plain pass over its megabyte blocks;
// a page that followed a forged count of 0x7F7F through its rows, or the rows of every club for
// every club, would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 4 passes.
constexpr double kStatisticsPagesForgedPasses = 20;

TEST(StatisticsPages, AForgedMegabyteWorldStaysWithinTheBudget) {
    const auto make = [] {
        auto r = std::make_unique<testkit::StatisticsPagesRig>(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
        r->state.world = pages_world(true);
        return r;
    };
    // A rig of its own for each of the timed rounds.
    std::vector<std::unique_ptr<testkit::StatisticsPagesRig>> rigs;
    for (int k = 0; k < 3; ++k) rigs.push_back(make());
    // The reference: a plain pass over the forged world's megabyte blocks.
    const std::size_t forged_blocks = testkit::statistics_world_builder(34, 18, 20).blocks.size();
    const std::vector<std::uint8_t> forged_bytes(forged_blocks << 20, 0x7F);
    std::vector<std::uint8_t> choices(40, 0xFF);
    std::size_t shown = 0;
    std::size_t round = 0;
    const double passes = testkit::cost_ratio_to_plain_pass(forged_bytes, [&] { shown = rigs.at(round++)->run(choices); });
    EXPECT_LT(passes, kStatisticsPagesForgedPasses) << forged_bytes.size() << " forged bytes";
    testkit::StatisticsPagesRig& rig = *rigs[0];
    EXPECT_GT(shown, 0u);
    // The Extra lists' counts of 0x7F7F read as full lists of 50, never more.
    const Team& club = rig.state.world->teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
    EXPECT_EQ(statistics::manager_entries_rows(*rig.state.world, club).size(), 50u);
    EXPECT_EQ(statistics::manager_list_6652(*rig.state.world, club).keyed, 50u);
}

}  // namespace statistics_pages_test
}  // namespace qz
