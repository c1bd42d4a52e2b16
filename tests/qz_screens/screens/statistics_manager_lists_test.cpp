// The manager list pages of the statistics dialog: their cells, their orders and their routes.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "qz_core/statistics/entries.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_manager_lists_test {

namespace st = screens::statistics;
using Season = qz::statistics::ManagerSeason;

// Checks the manager list pages: the cells of a row, the sort order of each list kind and the
// routes that fill the table. An entry is a fixed array of 184 bytes, which the helpers fill by
// offset with a name at 0 and a count at 40. The first tests pass such entries straight to the row
// builder and the sorter. The route tests pack them into the seasons block of the world, where the
// page has to find the list, sort it and write heading and rows. Kinds 0 to 4 and 6 have a list,
// and the other numbers tried here must leave the dialog untouched.
Season manager_lists_entry(const std::string& name, std::int32_t count) {
    Season e{};
    std::memcpy(e.data(), name.data(), std::min<std::size_t>(name.size(), 32));
    le::put_u32(e.data() + 40, static_cast<std::uint32_t>(count));
    return e;
}

// Stores a signed figure as its 32 raw bits, little-endian, without checking the offset. The
// caller must keep at + 4 within the entry.
void manager_lists_put(Season& e, std::size_t at, std::int32_t v) { le::put_u32(e.data() + at, static_cast<std::uint32_t>(v)); }

// The 16-bit figure at 36 counts halves: 15 shows as 7.5. It is signed, so -3 shows as -1.5. A
// count of 19 gives "-" whatever the figure is, and 20 is the first count that shows it.
TEST(StatisticsManagerLists, HalfCellNeedsACountAbove19) {
    const Game game({}, {}, nullptr, {}, {});
    Season few = manager_lists_entry("Few", 19);
    le::put_u16(few.data() + 36, 15);
    Season enough = manager_lists_entry("Enough", 20);
    le::put_u16(enough.data() + 36, 15);
    Season negative = manager_lists_entry("Negative", 25);
    le::put_u16(negative.data() + 36, static_cast<std::uint16_t>(-3));
    const std::vector<Season> entries = {few, enough, negative};
    // These three kinds have the half figure in cell 3, behind name, count and an empty cell.
    for (const std::int32_t kind : {0, 1, 2}) {
        const auto rows = st::manager_list_rows(entries, game, kind);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(testkit::tab_cells(rows[0].text)[3], "-") << kind;
        EXPECT_EQ(testkit::tab_cells(rows[1].text)[3], "7.5") << kind;
        EXPECT_EQ(testkit::tab_cells(rows[2].text)[3], "-1.5") << kind;
        EXPECT_EQ(testkit::tab_cells(rows[1].text)[0], "Enough");
        EXPECT_EQ(testkit::tab_cells(rows[1].text)[1], "20");
    }
}

TEST(StatisticsManagerLists, CellsByKind) {
    const Game game({}, {}, nullptr, {}, {});
    Season e = manager_lists_entry("Name", 30);
    // Each field holds its own offset, so a cell's text tells where it was read from: a cell "112"
    // comes from offset 112.
    for (std::size_t at = 48; at <= 140; at += 4) manager_lists_put(e, at, static_cast<std::int32_t>(at));
    const float f = 2.4f;
    // Offset 52 is a 32-bit float, unlike its neighbours, so it replaces the integer written by
    // the loop. Kind 2 prints it as "2.4".
    std::memcpy(e.data() + 52, &f, 4);
    le::put_u16(e.data() + 36, 10);
    struct Case {
        std::int32_t kind;
        std::vector<std::string> further;
    };
    // The cells don't follow the order of the offsets: kind 4 shows 136 before 132. The figure at
    // 64 is printed with one decimal. The leading "5.0" of kinds 0 to 2 is the 10 at offset 36,
    // halved; kinds 3, 4 and 6 leave it out.
    const std::vector<Case> cases = {
        {0, {"5.0", "48", "56", "60", "64.0", "68", "72"}},
        {1, {"5.0", "48", "112", "92", "96", "100", "104"}},
        {2, {"5.0", "48", "2.4", "56", "60", "64.0"}},
        {3, {"116", "120", "140", "112"}},
        {4, {"116", "120", "124", "128", "136", "132"}},
        {6, {"68", "72", "80", "84", "88"}},
    };
    for (const Case& c : cases) {
        const auto rows = st::manager_list_rows(std::vector<Season>{e}, game, c.kind);
        ASSERT_EQ(rows.size(), 1u);
        // The empty third cell belongs to the row layout of every kind tested here, so the further
        // cells start at index 3.
        std::vector<std::string> expected = {"Name", "30", ""};
        expected.insert(expected.end(), c.further.begin(), c.further.end());
        EXPECT_EQ(testkit::tab_cells(rows[0].text), expected) << c.kind;
        EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 0}));
        EXPECT_FALSE(rows[0].column_words);
    }
}

// Reduces a sorted list to its names, so that a wrong order can be read off the failure message.
std::vector<std::string> manager_lists_names(const std::vector<Season>& entries) {
    std::vector<std::string> names;
    for (const Season& e : entries) names.push_back(qz::statistics::name_until_nul(e));
    return names;
}

// The results depend on how the sort swaps, not just on its comparison: a place is compared with
// the later ones in turn and swapped when a later entry belongs ahead. A stable library sort would
// give other orders for equal figures.
TEST(StatisticsManagerLists, OrdersAreExchangeSorts) {
    // Kind 1: the smaller figure at 104 first; among equal ones the larger sum of 92 and 96.
    Season a = manager_lists_entry("A", 1), b = manager_lists_entry("B", 1), c = manager_lists_entry("C", 1);
    manager_lists_put(a, 104, 5), manager_lists_put(a, 92, 1), manager_lists_put(a, 96, 1);
    manager_lists_put(b, 104, 5), manager_lists_put(b, 92, 3), manager_lists_put(b, 96, 0);
    manager_lists_put(c, 104, 7), manager_lists_put(c, 92, 9), manager_lists_put(c, 96, 9);
    // C has the largest sum but also the larger figure at 104, so it must end up last. A and B tie
    // at 5, and B's 3 + 0 beats A's 1 + 1.
    std::vector<Season> kind1 = {c, a, b};
    st::sort_manager_list(kind1, 1);
    EXPECT_EQ(manager_lists_names(kind1), (std::vector<std::string>{"B", "A", "C"}));

    // Kind 2: the larger f32 at 52 first; a NaN never moves ahead of anything.
    const auto with_f32 = [](const std::string& name, float v) {
        Season e = manager_lists_entry(name, 1);
        std::memcpy(e.data() + 52, &v, 4);
        return e;
    };
    // A comparison with NaN is false, so N keeps the first place and just L and H are swapped.
    std::vector<Season> kind2 = {with_f32("N", std::numeric_limits<float>::quiet_NaN()), with_f32("L", 1.0f),
                                 with_f32("H", 3.0f)};
    st::sort_manager_list(kind2, 2);
    EXPECT_EQ(manager_lists_names(kind2), (std::vector<std::string>{"N", "H", "L"}));
    // L is compared with N and stays, then swaps with H. N remains in the middle, because L
    // doesn't count as larger than a NaN either.
    std::vector<Season> nan_later = {with_f32("L", 1.0f), with_f32("N", std::numeric_limits<float>::quiet_NaN()),
                                     with_f32("H", 3.0f)};
    st::sort_manager_list(nan_later, 2);
    EXPECT_EQ(manager_lists_names(nan_later), (std::vector<std::string>{"H", "N", "L"}));

    // Kinds 0, 3, 4 and 6 by their one figure, largest first; equal ones may swap.
    struct Case {
        std::int32_t kind;
        std::size_t at;
    };
    // Kinds 4 and 6 share the figure at 116, although the rows of kind 6 don't show it.
    for (const Case k : {Case{0, 64}, Case{3, 140}, Case{4, 116}, Case{6, 116}}) {
        Season x = manager_lists_entry("X", 1), y = manager_lists_entry("Y", 1), z = manager_lists_entry("Z", 1);
        manager_lists_put(x, k.at, 2), manager_lists_put(y, k.at, 2), manager_lists_put(z, k.at, 3);
        std::vector<Season> v = {x, y, z};
        st::sort_manager_list(v, k.kind);
        // X, Y, Z with 2, 2, 3: X stays ahead of Y, then swaps places with Z, which leaves Z, Y,
        // X. The equal entries have changed order, where a stable sort would give Z, X, Y.
        EXPECT_EQ(manager_lists_names(v), (std::vector<std::string>{"Z", "Y", "X"})) << k.kind;
    }
}

// The manager seasons block of human 1: list 0 with two entries, list 1 with one.
std::vector<std::uint8_t> manager_lists_block() {
    // The second list starts at 4124 and gets room for its 32-bit count and 18 entries of 184
    // bytes.
    std::vector<std::uint8_t> block(4124 + 4 + 18 * 184);
    const auto put = [&block](std::size_t list_at, std::size_t i, const Season& e) {
        // Entry i of a list starts 4 + 184 * i bytes after the list, so the second entry of list 0
        // is at 188. The count in front is not updated here and has to be written separately to
        // match.
        std::memcpy(block.data() + list_at + 4 + 184 * i, e.data(), e.size());
    };
    Season first = manager_lists_entry("Erster", 21);
    // The stored order is the reverse of the sorted one, 1 before 9, so a page that forgot to sort
    // would show "Erster" on top.
    manager_lists_put(first, 64, 1);
    Season second = manager_lists_entry("Zweiter", 22);
    manager_lists_put(second, 64, 9);
    le::put_u32(block.data(), 2);
    put(0, 0, first);
    put(0, 1, second);
    le::put_u32(block.data() + 4124, 1);
    put(4124, 0, manager_lists_entry("Andere", 5));
    return block;
}

// The heading of a kind is text 4764 + kind. There is no 4769, in line with kind 5 having no list.
std::map<std::uint16_t, std::string> manager_lists_texts() {
    return {{4764, "Liste 0"}, {4765, "Liste 1"}, {4766, "Liste 2"}, {4767, "Liste 3"},
            {4768, "Liste 4"}, {4770, "Liste 6"}};
}

World manager_lists_world(bool human) {
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    // Byte 149 makes human 1 the manager of this club. Without it the lists are still in the
    // world, but the club has nobody to show them for.
    if (human) testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
    // The statistics world has an empty seasons block of human 1: it gets the lists.
    for (auto& [name, bytes] : b.blocks) {
        // The existing block is overwritten in place through the reference, so the world doesn't
        // get a second block of the same name.
        if (name == group_block_name(qz::statistics::kManagerSeasonsAddress, 0)) bytes = manager_lists_block();
    }
    return b.world();
}

TEST(StatisticsManagerLists, RoutesOfEveryKindBuildTheirPages) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = manager_lists_world(true);
    rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, manager_lists_texts(),
                                      std::map<std::uint16_t, std::string>{});
    ScreenContext context{*rig.game, rig.d, rig.state};
    const st::PageTable pages = st::default_page_table();
    auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    ASSERT_NE(table, nullptr);
    for (const std::uint16_t kind : {0, 1, 2, 3, 4, 6}) {
        const auto route = pages.find({7, kind});
        ASSERT_NE(route, pages.end()) << kind;
        st::StatisticsState s;
        s.category = 7;
        // Emptying the table first shows that the two rows come from this kind's page and not from
        // the one before.
        table->rows.clear();
        ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(7, kind))) << kind;
        EXPECT_EQ(rig.view.control_text(rig.index(1292)), "Liste " + std::to_string(kind));
        ASSERT_EQ(table->rows.size(), 2u) << kind;
        EXPECT_EQ(table->first_row, 0u);
    }
    // Kind 0 by the figure at 64; view 1 shows the second list.
    st::StatisticsState s;
    ASSERT_TRUE(pages.at({7, 0})(s, context, rig.view, 0));
    EXPECT_EQ(testkit::tab_cells(table->rows[0].text)[0], "Zweiter");
    // The selection picks the list within the block: 0 is the one at the start, 1 the one at 4124.
    s.selection = 1;
    ASSERT_TRUE(pages.at({7, 0})(s, context, rig.view, 0));
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(testkit::tab_cells(table->rows[0].text)[0], "Andere");

    // Kind 5 has no list: the table and the heading stay as they were.
    const std::string heading = rig.view.control_text(rig.index(1292));
    // The route for kind 5 is in the table, or at() would throw, but its page refuses. The single
    // row expected below is still "Andere" from the call before.
    EXPECT_FALSE(pages.at({7, 5})(s, context, rig.view, 5));
    // Numbers beyond the kinds, above and below, are refused in the same way.
    EXPECT_FALSE(st::manager_list_page(0, 0, context, rig.view, 7));
    EXPECT_FALSE(st::manager_list_page(0, 0, context, rig.view, -1));
    EXPECT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(rig.view.control_text(rig.index(1292)), heading);

    SharedState no_world;
    ScreenContext bare{*rig.game, rig.d, no_world};
    EXPECT_FALSE(st::manager_list_page(0, 0, bare, rig.view, 0));
}

// A club without a human manager: the heading over an empty table, not the last page's rows.
TEST(StatisticsManagerLists, AClubWithoutAHumanManagerShowsAnEmptyTable) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    // The seasons block still holds its entries here, so the empty table comes from the club
    // having no human manager, not from missing data.
    rig.state.world = manager_lists_world(false);
    rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, manager_lists_texts(),
                                      std::map<std::uint16_t, std::string>{});
    ScreenContext context{*rig.game, rig.d, rig.state};
    auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    ASSERT_NE(table, nullptr);
    table->rows.assign(3, widget::TableRow{"stale", std::nullopt, 0, {}, {}});
    // This counts as success, unlike an unknown kind: the heading is written and the stale rows
    // are removed.
    ASSERT_TRUE(st::manager_list_page(0, 0, context, rig.view, 3));
    EXPECT_EQ(rig.view.control_text(rig.index(1292)), "Liste 3");
    EXPECT_TRUE(table->rows.empty());
}

}  // namespace statistics_manager_lists_test
}  // namespace qz
