// The record and ratio list pages of the statistics dialog: their lists, their rows and their routes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qz_core/statistics/record_lists.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/screens/statistics/record_list_pages.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_record_list_pages_test {

namespace st = screens::statistics;
namespace rl = qz::statistics;

// A named list at `at`: `count` stored, entries numbered 100 + i and named "N<i>".
void record_list_pages_named_list(std::vector<std::uint8_t>& block, std::size_t at, std::int16_t count) {
    // A negative count is kept as its 16-bit pattern, so -1 is stored as 0xFFFF. One list takes 2
    // + 20 x 36 = 722 bytes, and the block must reach at least that far past `at`, since nothing
    // here checks its size.
    le::put_u16(block.data() + at, static_cast<std::uint16_t>(count));
    // All 20 entries are filled whatever the count says, so a reader that went past the stored
    // count would return extra records rather than blank ones.
    for (std::size_t i = 0; i < 20; ++i) {
        const std::size_t e = at + 2 + 36 * i;
        le::put_u16(block.data() + e, static_cast<std::uint16_t>(100 + i));
        std::string name(1, 'N');
        name += std::to_string(i);
        // No terminator is written: the name ends at the zero bytes that the callers' freshly
        // sized vectors already hold.
        std::memcpy(block.data() + e + 2, name.data(), name.size());
        // Byte 32 is the country and the word at 34 the club, so entry 2 reads back as "N2" of
        // country 3, club 2, number 102.
        block[e + 32] = 3;
        le::put_u16(block.data() + e + 34, static_cast<std::uint16_t>(i));
    }
}

std::vector<std::uint8_t> record_list_pages_matches(std::size_t bytes, std::uint32_t first_number) {
    std::vector<std::uint8_t> block(bytes);
    // Only whole entries of 24 bytes are written; the rest of the block stays zero. With 500 bytes
    // the last entry starts at 456 and 20 bytes are left over.
    for (std::size_t i = 0; i + 24 <= bytes; i += 24) {
        le::put_u32(block.data() + i, first_number + static_cast<std::uint32_t>(i / 24));
        block[i + 8] = 3, block[i + 12] = 3;
        le::put_u16(block.data() + i + 10, 1), le::put_u16(block.data() + i + 14, 2);
        // The four score bytes all differ, so a row's text shows which two were read and in which
        // order.
        block[i + 16] = 1, block[i + 17] = 2, block[i + 18] = 3, block[i + 19] = 4;
        // Bit 4 is set in every entry, which the row texts need to show the turned score.
        block[i + 20] = 0x10;
    }
    return block;
}

// The statistics world (main country 3, further country 7 in country slot 1) with a second
// further country 9 and the named and match lists.
testkit::WorldBuilder record_list_pages_builder() {
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    // Two further countries count as simulated; the second one's id goes at 46.
    testkit::put_i16(b.globals, 38, 2);
    testkit::put_i16(b.globals, 46, 9);
    // Room for three country slots. The third is left at zero, a list with a count of 0.
    std::vector<std::uint8_t> first(722 * 3);
    record_list_pages_named_list(first, 0, 3);      // country 3 (slot 0)
    record_list_pages_named_list(first, 722, 1);    // country 7 (slot 1)
    b.blocks.push_back({single_block_name(rl::kNamedRecordsFirstAddress), first});
    // This block holds slot 0's list only, so slot 1's would begin exactly at its end, offset 722.
    std::vector<std::uint8_t> second(722);
    // The 20 entries are present, but the count of -1 must make the list read as empty.
    record_list_pages_named_list(second, 0, -1);
    b.blocks.push_back({single_block_name(rl::kNamedRecordsSecondAddress), second});
    std::vector<std::uint8_t> all(722);
    record_list_pages_named_list(all, 0, 2);
    b.blocks.push_back({single_block_name(rl::kNamedRecordsAllAddress), all});
    b.blocks.push_back({single_block_name(rl::kAllMatchesAddress), record_list_pages_matches(500, 1000)});
    b.blocks.push_back({group_block_name(rl::kSlotMatchesAddress, 0), record_list_pages_matches(100, 1)});
    return b;
}

// The numbers alone are enough to check a list's length and order, because entry i carries 100 +
// i.
std::vector<std::uint16_t> record_list_pages_numbers(const std::vector<rl::NamedRecord>& records) {
    std::vector<std::uint16_t> out;
    for (const auto& r : records) out.push_back(r.number);
    return out;
}

TEST(StatisticsRecordListPages, NamedListsLastStoredFirst) {
    const World world = record_list_pages_builder().world();
    const auto main = rl::country_blocks_c458(world, 0, 3);
    // A count of 3 gives entries 2, 1 and 0, hence 102 down to 100.
    EXPECT_EQ(record_list_pages_numbers(main), (std::vector<std::uint16_t>{102, 101, 100}));
    EXPECT_EQ(main[0], (rl::NamedRecord{"N2", 3, 2, 102}));
    EXPECT_EQ(record_list_pages_numbers(rl::country_blocks_c458(world, 0, 7)), (std::vector<std::uint16_t>{100}));
    // A count of -1, a missing list and a country that is not simulated give nothing.
    EXPECT_TRUE(rl::country_blocks_c458(world, 1, 3).empty());
    EXPECT_TRUE(rl::country_blocks_c458(world, 1, 7).empty());  // the block ends before slot 1's list
    EXPECT_TRUE(rl::country_blocks_c458(world, 0, 5).empty());
    EXPECT_TRUE(rl::country_blocks_c458(world, 1, 5).empty());
    // The all-countries list ignores the country.
    EXPECT_EQ(record_list_pages_numbers(rl::country_blocks_c458(world, 2, 5)), (std::vector<std::uint16_t>{101, 100}));
    // List 7 with country -1 reads the same all-countries list as list 2, so neither value may be
    // used as an index.
    EXPECT_EQ(record_list_pages_numbers(rl::country_blocks_c458(world, 7, -1)), (std::vector<std::uint16_t>{101, 100}));
}

TEST(StatisticsRecordListPages, FurtherCountriesPastTheSimulatedOnesHaveNoNamedList) {
    testkit::WorldBuilder b = record_list_pages_builder();
    // The id 9 stays in the globals at 46; only the lowered count rules it out, so a lookup that
    // ignored the count would still find it.
    testkit::put_i16(b.globals, 38, 1);  // country 9 is no longer simulated
    testkit::put_u8(b.countries, 351 + 9, 1);  // country slot 1 holds a list
    const World world = b.world();
    EXPECT_TRUE(rl::country_blocks_c458(world, 0, 9).empty());
    EXPECT_TRUE(rl::country_blocks_c458(world, 1, 9).empty());
    // The all-countries list is not tied to a slot and is still read for the same country.
    EXPECT_FALSE(rl::country_blocks_c458(world, 2, 9).empty());
}

TEST(StatisticsRecordListPages, MatchBlocksGiveTheirWholeEntries) {
    const World world = record_list_pages_builder().world();
    const auto all = rl::rows_af723c(world);
    ASSERT_EQ(all.size(), 20u);  // 500 bytes hold 20 whole entries
    EXPECT_EQ(all[19].number, 1019u);
    // The order is number, then country and club of each side, the four score bytes and the flags.
    EXPECT_EQ(all[0], (rl::MatchRecord{1000, 3, 1, 3, 2, 1, 2, 3, 4, 0x10}));
    EXPECT_EQ(rl::slot_block_af5d74(world, 3, 0).size(), 4u);  // 100 bytes hold 4
    EXPECT_TRUE(rl::slot_block_af5d74(world, 3, 1).empty());  // no block of slot 1
    EXPECT_TRUE(rl::slot_block_af5d74(world, 3, 7).empty());  // no slot
}

TEST(StatisticsRecordListPages, RatioTableSortsByRatio) {
    testkit::WorldBuilder b = record_list_pages_builder();
    const World plain = b.world();
    const auto zero = rl::league_ratio_table(plain, 3, 0);
    ASSERT_EQ(zero.size(), 18u);
    for (std::size_t k = 0; k < zero.size(); ++k) {
        EXPECT_EQ(zero[k].club, k);  // all counts B are 0: slot order, ratio 0
        EXPECT_EQ(zero[k].ratio, 0);
    }
    // Count A is a byte at 202 of the team, count B a 16-bit word at 680. The ratio is A x 100 / B
    // with the fraction dropped: 2 x 100 / 3 gives 66.
    const auto counts = [&b](int club, int a, int count_b) {
        Team& t = testkit::kStatsMain.team(b, club);
        testkit::put_u8(t, 202, static_cast<std::uint8_t>(a));
        testkit::put_u16(t, 680, static_cast<std::uint16_t>(count_b));
    };
    counts(0, 1, 4);    // 25
    counts(1, 3, 4);    // 75
    counts(2, 7, 0);    // no count B: 0
    counts(3, 2, 3);    // 66
    // A ratio above 100 is not capped.
    counts(4, 200, 1);  // 20000
    // The world is built again here because `plain` was made before the counts were put in.
    const World world = b.world();
    const auto rows = rl::league_ratio_table(world, 3, 0);
    // A row holds club, ratio, count B and count A, in that order.
    EXPECT_EQ(rows[0], (rl::LeagueRatioRow{4, 20000, 1, 200}));
    EXPECT_EQ(rows[1], (rl::LeagueRatioRow{1, 75, 4, 3}));
    EXPECT_EQ(rows[2], (rl::LeagueRatioRow{3, 66, 3, 2}));
    EXPECT_EQ(rows[3], (rl::LeagueRatioRow{0, 25, 4, 1}));
    // Club 2 has a count A of 7 but no count B, so it falls among the zero ratios instead of
    // dividing by zero.
    EXPECT_EQ(rows[4].ratio, 0);
    EXPECT_TRUE(rl::league_ratio_table(world, 3, 5).empty());
}

TEST(StatisticsRecordListPages, RowTexts) {
    const World world = record_list_pages_builder().world();
    // The game has no base data or texts; the expected club names come from the same call, so the
    // checks don't depend on their wording.
    const Game game({}, {}, nullptr, {}, {});
    const std::string c1 = game.club_name(3, 1, &world), c2 = game.club_name(3, 2, &world);
    const auto matches = rl::slot_block_af5d74(world, 3, 0);
    // Flag bit 4 turns the score round on the all-countries list only.
    EXPECT_EQ(testkit::tab_cells(st::match_list_rows(matches, game, world, false)[1].text),
              (std::vector<std::string>{"2", "2", c1, "-", c2, "1", ":", "2"}));
    // Here the cells are the bytes at 19 and 18 of the entry, not the 1 and 2 at 16 and 17
    // swapped.
    EXPECT_EQ(testkit::tab_cells(st::match_list_rows(matches, game, world, true)[1].text),
              (std::vector<std::string>{"2", "2", c1, "-", c2, "4", ":", "3"}));

    // The number is shown as a signed 16-bit value: 0xFFFF reads -1.
    const auto named = st::named_record_rows({rl::NamedRecord{"Name", 3, 1, 0xFFFF}}, game, world);
    EXPECT_EQ(testkit::tab_cells(named[0].text), (std::vector<std::string>{"-1", "Name", c1}));

    const std::vector<rl::LeagueRatioRow> ratio = {{1, 50, 4, 2}, {2, 0, 0, 7}};
    const auto rows = st::league_ratio_rows(ratio, game, world, 3, st::ClubKey{3, 2});
    EXPECT_EQ(testkit::tab_cells(rows[0].text), (std::vector<std::string>{"1", c1, "50%", "4", "2"}));
    EXPECT_EQ(testkit::tab_cells(rows[1].text), (std::vector<std::string>{"2", c2, "0%", "0", "7"}));
    EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(rows[1].text_colour, (Rgb{255, 0, 0}));
    // Club 2 of another country is not the highlighted one: country and club must both match.
    EXPECT_EQ(st::league_ratio_rows(ratio, game, world, 3, st::ClubKey{7, 2})[1].text_colour, (Rgb{0, 0, 0}));
}

std::map<std::uint16_t, std::string> record_list_pages_texts() {
    return {{3696, "Liste A"}, {3697, "Liste B"}, {2722, "Quote"}, {4735, "Spiele"}};
}

TEST(StatisticsRecordListPages, RoutesBuildTheirPages) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = record_list_pages_builder().world();
    // The game is replaced before the context is made from it, so that the pages find the heading
    // texts.
    rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, record_list_pages_texts(),
                                      std::map<std::uint16_t, std::string>{});
    ScreenContext context{*rig.game, rig.d, rig.state};
    const st::PageTable pages = st::default_page_table();
    auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    ASSERT_NE(table, nullptr);
    struct Case {
        std::size_t category;
        std::uint16_t kind;
        std::size_t view;
        std::string heading;
        std::size_t rows;
        std::int32_t centring;
    };
    // Views 0 and 3 both lead to country 3 and its three records, view 1 to country 7 with one.
    // Kind 46 has no rows because its stored count is -1, and kinds 47 and 49 read the
    // all-countries blocks.
    const std::vector<Case> cases = {
        {4, 45, 0, "Liste A", 3, -1}, {4, 45, 3, "Liste A", 3, -1}, {4, 45, 1, "Liste A", 1, -1},
        {4, 46, 0, "Liste B", 0, -1}, {4, 47, 2, "Liste B", 2, -1}, {2, 7, 0, "Quote", 18, -1},
        {4, 48, 0, "Spiele", 4, 20},  {4, 48, 3, "Spiele", 4, 20},  {4, 49, 1, "Spiele", 20, 20},
    };
    for (const Case& c : cases) {
        const auto route = pages.find({c.category, c.kind});
        ASSERT_NE(route, pages.end()) << c.kind;
        st::StatisticsState s;
        s.category = c.category;
        s.leagues = st::selector_leagues(*rig.state.world);
        s.selection = c.view;
        // Thirty stale rows are more than any case expects, so a page that appended to them or
        // left them in place would fail the row count.
        table->rows.assign(30, widget::TableRow{});
        ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(c.category, c.kind))) << c.kind;
        EXPECT_EQ(rig.view.control_text(rig.index(1292)), c.heading) << c.kind;
        EXPECT_EQ(table->rows.size(), c.rows) << c.kind << " view " << c.view;
        EXPECT_EQ(table->centre_limit, c.centring) << c.kind;
        EXPECT_EQ(table->width, 456);
    }
    // The human's club 1 of the first league is red on the ratio page.
    st::StatisticsState s;
    s.leagues = st::selector_leagues(*rig.state.world);
    // No counts are set in this world, so every ratio is 0, the clubs stay in slot order and club
    // 1 is at row index 1.
    ASSERT_TRUE(st::league_ratio_page(s, context, rig.view));
    EXPECT_EQ(table->rows[1].text_colour, (Rgb{255, 0, 0}));
    // One past the last league is the first selection that must be refused.
    s.selection = s.leagues.size();
    EXPECT_FALSE(st::league_ratio_page(s, context, rig.view));
    // With no world in the shared state the pages must report false instead of reading one.
    SharedState no_world;
    ScreenContext bare{*rig.game, rig.d, no_world};
    EXPECT_FALSE(st::named_records_page(0, 0, bare, rig.view, 0));
    EXPECT_FALSE(st::match_list_page(0, 0, bare, rig.view, true));
}

}  // namespace statistics_record_list_pages_test
}  // namespace qz
