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

// The page kinds that each category routes to a page; every other pair shows the empty page.
std::vector<std::pair<std::size_t, std::uint16_t>> routed_pages() {
    const auto kinds = [](std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> ranges) {
        std::vector<std::uint16_t> out;
        for (const auto& [first, last] : ranges) {
            for (std::uint16_t k = first; k <= last; ++k) out.push_back(k);
        }
        return out;
    };
    const std::vector<std::uint16_t> by_category[8] = {
        kinds({{0, 10}, {13, 13}, {15, 16}, {19, 23}, {30, 37}}),
        kinds({{0, 18}, {20, 29}}),
        kinds({{0, 19}, {22, 26}, {30, 31}}),  // kind 13: the squad summary's foreigners, as kind 14
        kinds({{0, 1}, {3, 6}, {9, 11}, {17, 21}}),
        kinds({{0, 20}, {23, 33}, {35, 59}}),
        kinds({{0, 8}, {13, 13}}),
        kinds({{0, 7}}),
        kinds({{0, 6}}),  // the manager lists know kinds 0 to 6 only
    };
    std::vector<std::pair<std::size_t, std::uint16_t>> routes;
    for (std::size_t c = 0; c < 8; ++c) {
        for (const std::uint16_t k : by_category[c]) routes.emplace_back(c, k);
    }
    return routes;
}

TEST(StatisticsPages, EveryRouteOfThePageTableIsBuilt) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = pages_world(false);
    std::vector<std::pair<std::size_t, std::uint16_t>> table;
    for (const auto& [route, builder] : rig.screen.pages()) {
        if (builder) table.push_back(route);
    }
    EXPECT_EQ(table, routed_pages());

    // Each builder runs on the world; one that finds what it needs missing says so and leaves the
    // heading and the table as they were, for the empty page that the dispatcher then shows.
    ScreenContext context{*rig.game, rig.d, rig.state};
    std::size_t built = 0;
    for (const auto& [route, builder] : rig.screen.pages()) {
        if (!builder) continue;
        View view = View::make(rig.d, 18);
        st::StatisticsState s;
        s.table = st::topic_table(*rig.game);
        s.category = route.first;
        s.leagues = st::selector_leagues(*rig.state.world);
        if (builder(s, context, view, st::page_argument(route.first, route.second))) {
            ++built;
            continue;
        }
        const auto* shown = screen::control_state<widget::Table>(rig.d, view, st::kTableId);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->rows.empty() && shown->primitives.empty()) << route.first << "/" << route.second;
        EXPECT_EQ(view.control_text(rig.index(1292)), "") << route.first << "/" << route.second;
    }
    EXPECT_GT(built, table.size() / 2);
    const auto manager_lists = rig.screen.pages().at({7, 5});  // kind 5 has no manager list
    View view = View::make(rig.d, 18);
    st::StatisticsState s;
    s.category = 7;
    EXPECT_FALSE(manager_lists(s, context, view, 5));

    // Every topic of every category is offered to the human of this world.
    const std::vector<std::uint8_t> choices(40, 1);
    EXPECT_GT(rig.run(choices), 0u);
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
