// The country and league pages of the statistics dialog, built through the dialog's own page
// table on small worlds of the fixture kit.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"

namespace qz {
namespace statistics_country_pages_test {

namespace st = screens::statistics;

// The country files hold nations 2, 4, 1, the world's simulated main country and 12: their
// positions are not their nation numbers. The further-nations file lists nations 2, the main
// country, 1 and 4, in that order. The European entry block holds the rows of nations 0..2:
// nation 1 ranked, nation 2 not.
struct CountryPagesRig {
    // The human manages club 1 of the main country.
    testkit::StatisticsPagesRig rig{static_cast<std::uint16_t>(testkit::kStatsMain.country), 1,
                                    static_cast<std::size_t>(testkit::kStatsMain.country)};

    CountryPagesRig() {
        rig.base->data_files.nation_names = {"Nullia", "Aland", "Belor", "Carst", "Dovia", "", "", "", "", "", "",
                                             "", "Emmor"};
        const std::uint16_t main = static_cast<std::uint16_t>(testkit::kStatsMain.country);
        const std::uint16_t file_nations[5] = {2, 4, 1, main, 12};
        for (std::size_t n = 0; n < 5; ++n) {
            CountryData c;
            // Entry 3 keeps the main country's nation: the human's club is found through it.
            c.nation_id = file_nations[n];
            rig.base->data_files.countries.at(n) = std::move(c);
        }
        rig.base->data_files.foreign_nations = {2, main, 1, 4};
        testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
        std::vector<std::uint8_t> rows(36, 0);
        // Nation 1, ranked: values of clubs 0..7; clubs 2 and 5 tie on the best value.
        const std::uint8_t ranked[8] = {3, 9, 40, 7, 1, 40, 12, 0};
        rows[12 + 2] = 1;
        for (std::size_t k = 0; k < 8; ++k) rows[12 + 4 + k] = ranked[k];
        // Nation 2, not ranked: club order whatever the values.
        const std::uint8_t unranked[8] = {1, 2, 3, 90, 80, 70, 60, 50};
        for (std::size_t k = 0; k < 8; ++k) rows[24 + 4 + k] = unranked[k];
        b.blocks.push_back({"0xb9f8f8", rows});
        rig.state.world = b.world();
    }

    const widget::Table& page() {
        const st::PageTable pages = st::default_page_table();
        const auto it = pages.find({3, 19});
        EXPECT_NE(it, pages.end());
        ScreenContext context{*rig.game, rig.d, rig.state};
        st::StatisticsState s;
        EXPECT_TRUE(it->second(s, context, rig.view, st::page_argument(3, 19)));
        return *screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    }

    std::string club(std::uint8_t country, std::int16_t number) const {
        return rig.game->club_name(country, number, &*rig.state.world);
    }
};

TEST(StatisticsCountryPages, TheEuropeanRankingListsTheThreeBestClubsOfEveryFurtherNationByItsNumber) {
    CountryPagesRig r;
    const widget::Table& table = r.page();
    std::vector<std::string> texts;
    for (const auto& row : table.rows) texts.push_back(row.text);
    const std::vector<std::string> expected = {
        // Nation 2, listed first, takes its own row, which does not ask for ranking: clubs 0, 1, 2.
        "Belor", "", "1.\t" + r.club(2, 0) + "\t1", "2.\t" + r.club(2, 1) + "\t2", "3.\t" + r.club(2, 2) + "\t3", "",
        // The main country is simulated and absent. Nation 1, ranked; equal values: the lower
        // club number first.
        "Aland", "", "1.\t" + r.club(1, 2) + "\t40", "2.\t" + r.club(1, 5) + "\t40", "3.\t" + r.club(1, 6) + "\t12", "",
        // Nation 4 lies past the block: its name, two empty rows. Nations 0 and 12 are not listed.
        "Dovia", "", ""};
    EXPECT_EQ(texts, expected);
    // The best club of each nation is in red, every other row black.
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const bool best = table.rows[i].text.rfind("1.\t", 0) == 0;
        EXPECT_EQ(table.rows[i].text_colour, best ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0})) << i;
        EXPECT_FALSE(table.rows[i].column_words.has_value()) << i;
    }
}

TEST(StatisticsCountryPages, TheEuropeanRankingNeedsALoadedGame) {
    CountryPagesRig r;
    r.rig.state.world.reset();
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    EXPECT_FALSE(st::european_ranking_page(0, context, r.rig.view));
}

TEST(StatisticsCountryPages, TheDialogRoutesItsCountryPages) {
    CountryPagesRig r;
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    r.rig.view = View::make(r.rig.d, 18);
    r.rig.screen.open(context, r.rig.view, args::Plain{});
    // The dialog's own table holds the route and builds a page, not the empty one.
    EXPECT_TRUE(r.rig.screen.pages().contains({3, 19}));
    for (const auto& route : std::vector<std::pair<std::size_t, std::uint16_t>>{{3, 9}, {3, 19}, {4, 33}, {4, 51}}) {
        EXPECT_TRUE(r.rig.screen.pages().contains(route)) << route.first << "/" << route.second;
    }
    EXPECT_GT(r.rig.every_route(0), 0u);
}

// The club values of the main country (slot 0) and of the further country (slot 1).
std::vector<widget::TableRow> country_pages_club_values(CountryPagesRig& r, std::size_t view_index) {
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    for (auto& block : b.blocks) {
        if (block.first != testkit::statistics_block_name()) continue;
        auto& bytes = block.second;
        const auto put = [&bytes](int slot, int k, std::uint16_t a, std::uint16_t v) {
            const std::size_t at = 47700 + 432 * static_cast<std::size_t>(slot) + 4 * static_cast<std::size_t>(k);
            bytes[at] = static_cast<std::uint8_t>(a);
            bytes[at + 1] = static_cast<std::uint8_t>(a >> 8);
            bytes[at + 2] = static_cast<std::uint8_t>(v);
            bytes[at + 3] = static_cast<std::uint8_t>(v >> 8);
        };
        put(0, 0, 30, 12);
        put(0, 1, 30, 10);
        put(0, 2, 0, 99);  // no value A: not listed
        put(0, 3, 40000, 1);
        put(0, 4, 100, 0);
        put(1, 0, 5, 2);
    }
    r.rig.state.world = b.world();
    r.rig.view = View::make(r.rig.d, 18);
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    st::StatisticsState s;
    s.selection = view_index;
    EXPECT_TRUE(st::default_page_table().at({4, 33})(s, context, r.rig.view, st::page_argument(4, 33)));
    return screen::control_state<widget::Table>(r.rig.d, r.rig.view, st::kTableId)->rows;
}

TEST(StatisticsCountryPages, TheClubValuesPageOrdersByASignedThenBAndMarksTheHumansClub) {
    CountryPagesRig r;
    const auto main = static_cast<std::uint8_t>(testkit::kStatsMain.country);
    const auto further = static_cast<std::uint8_t>(testkit::kStatsFurther.country);
    // View 2 lies past the one further country: the main country.
    for (const std::size_t view : {std::size_t{0}, std::size_t{2}}) {
        const auto rows = country_pages_club_values(r, view);
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(row.text);
        // 40000 reads as -25536 and ranks last; equal A: the smaller B first.
        EXPECT_EQ(texts, (std::vector<std::string>{"1.\t" + r.club(main, 4) + "\t100\t0", "2.\t" + r.club(main, 1) + "\t30\t10",
                                                  "3.\t" + r.club(main, 0) + "\t30\t12",
                                                  "4.\t" + r.club(main, 3) + "\t-25536\t1"}))
            << view;
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].text_colour == Rgb({255, 0, 0}), i == 1) << i;
    }
    const auto rows = country_pages_club_values(r, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "1.\t" + r.club(further, 0) + "\t5\t2");
    EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 0}));
}

TEST(StatisticsCountryPages, TheTopListShowsTheFirstTwentyRecordsThatHoldAName) {
    CountryPagesRig r;
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    // 30 records of the further country's list (slot 1); record 5 is unused.
    std::vector<std::uint8_t> list(30 * 40 + 17, 0);
    for (std::size_t i = 0; i < 30; ++i) {
        if (i == 5) continue;
        std::uint8_t* rec = &list[40 * i];
        const std::string name = "Name" + std::to_string(i);
        std::copy(name.begin(), name.end(), rec + 2);
        rec[32] = static_cast<std::uint8_t>(i);
        rec[33] = i == 0 ? 0xFF : 0;  // 0xFF00 reads as -256
        rec[34] = 0xFE;
        rec[35] = 0xFF;  // -2
        rec[36] = static_cast<std::uint8_t>(testkit::kStatsFurther.country);
        rec[38] = 3;
    }
    b.blocks.push_back({"0xaf85bc[1]", list});
    r.rig.state.world = b.world();
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    st::StatisticsState s;
    s.selection = 1;
    ASSERT_TRUE(st::default_page_table().at({4, 51})(s, context, r.rig.view, st::page_argument(4, 51)));
    const auto& rows = screen::control_state<widget::Table>(r.rig.d, r.rig.view, st::kTableId)->rows;
    ASSERT_EQ(rows.size(), 19u);
    const std::string club = r.club(static_cast<std::uint8_t>(testkit::kStatsFurther.country), 3);
    EXPECT_EQ(rows[0].text, "1\tName0\t-256\t-2\t" + club);
    EXPECT_EQ(rows[5].text, "6\tName6\t6\t-2\t" + club);
    EXPECT_EQ(rows[18].text, "19\tName19\t19\t-2\t" + club);
    // The main country has no list block: an empty page, still built.
    s.selection = 0;
    EXPECT_TRUE(st::default_page_table().at({4, 51})(s, context, r.rig.view, st::page_argument(4, 51)));
    EXPECT_TRUE(screen::control_state<widget::Table>(r.rig.d, r.rig.view, st::kTableId)->rows.empty());
}

// Group records of the national teams' tournament: every result not played, every fixture byte
// pointing past the places.
struct CountryPagesGroups {
    std::vector<std::uint8_t> bytes;
    explicit CountryPagesGroups(std::size_t groups) : bytes(218 * groups, 0) {
        for (std::size_t g = 0; g < groups; ++g) {
            for (std::size_t i = 0; i < 6; ++i) {
                for (std::size_t j = 0; j < 6; ++j) bytes[218 * g + 14 + 24 * i + 4 * j] = 255;
            }
            for (std::size_t k = 0; k < 60; ++k) bytes[218 * g + 158 + k] = 9;
        }
    }
    void teams(std::size_t g, std::vector<std::uint16_t> nations) {
        bytes[218 * g] = static_cast<std::uint8_t>(nations.size());
        for (std::size_t i = 0; i < nations.size(); ++i) bytes[218 * g + 2 + 2 * i] = static_cast<std::uint8_t>(nations[i]);
    }
    void match(std::size_t g, std::size_t round, std::size_t m, std::uint8_t home, std::uint8_t away) {
        bytes[218 * g + 158 + 6 * round + 2 * m] = home;
        bytes[218 * g + 158 + 6 * round + 2 * m + 1] = away;
    }
    void result(std::size_t g, std::size_t home, std::size_t away, std::uint8_t h, std::uint8_t a) {
        bytes[218 * g + 14 + 24 * home + 4 * away] = h;
        bytes[218 * g + 14 + 24 * home + 4 * away + 1] = a;
    }
};

// Nations 30..35 are named "N30".."N35"; `marked` is the nation a human manager coaches.
std::vector<std::string> country_pages_groups_page(CountryPagesRig& r, const CountryPagesGroups& groups,
                                                   std::size_t view_index, std::vector<widget::TableRow>* rows = nullptr,
                                                   int marked = -1) {
    r.rig.base->data_files.nation_names.resize(36);
    for (std::size_t n = 30; n < 36; ++n) r.rig.base->data_files.nation_names[n] = fmt::format("N{}", n);
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    b.blocks.push_back({"0x1ba07c0", groups.bytes});
    if (marked >= 0) {
        testkit::put_u8(b.globals, 1522, static_cast<std::uint8_t>(marked));
        testkit::put_u16(b.globals, 1524, 200);
    }
    r.rig.state.world = b.world();
    r.rig.view = View::make(r.rig.d, 18);
    const st::PageTable pages = st::default_page_table();
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    st::StatisticsState s;
    s.selection = view_index;
    if (!pages.at({3, 9})(s, context, r.rig.view, st::page_argument(3, 9))) return {"no page"};
    const auto& table = *screen::control_state<widget::Table>(r.rig.d, r.rig.view, st::kTableId);
    if (rows) *rows = table.rows;
    std::vector<std::string> texts;
    for (const auto& row : table.rows) texts.push_back(row.text);
    return texts;
}

TEST(StatisticsCountryPages, BeforeTheFirstMatchTheGroupShowsRoundZeroAndItsTable) {
    CountryPagesRig r;
    CountryPagesGroups groups(1);
    groups.teams(0, {30, 31, 32, 33});
    groups.match(0, 0, 0, 0, 1);
    groups.match(0, 0, 1, 2, 3);  // match 2 of the round is not held: no row for it
    groups.match(0, 1, 0, 0, 2);
    EXPECT_EQ(country_pages_groups_page(r, groups, 0),
              (std::vector<std::string>{"N30\t- N31", "N32\t- N33", "1.\tN30\t0\t0\t0\t0\t:\t0",
                                        "2.\tN31\t0\t0\t0\t0\t:\t0", "3.\tN32\t0\t0\t0\t0\t:\t0",
                                        "4.\tN33\t0\t0\t0\t0\t:\t0"}));
}

TEST(StatisticsCountryPages, ASixTeamGroupAfterRoundThreeShowsTheThirdRoundsResults) {
    CountryPagesRig r;
    CountryPagesGroups groups(1);
    groups.teams(0, {30, 31, 32, 33, 34, 35});
    const std::uint8_t fixtures[4][3][2] = {
        {{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {1, 4}, {3, 5}}, {{0, 3}, {1, 5}, {2, 4}}, {{0, 4}, {1, 3}, {2, 5}}};
    for (std::size_t round = 0; round < 4; ++round) {
        for (std::size_t m = 0; m < 3; ++m) {
            groups.match(0, round, m, fixtures[round][m][0], fixtures[round][m][1]);
            if (round < 3) groups.result(0, fixtures[round][m][0], fixtures[round][m][1], 1, 0);
        }
    }
    std::vector<widget::TableRow> rows;
    const auto texts = country_pages_groups_page(r, groups, 0, &rows, 35);
    // Home wins throughout: 30 won all three; 31 and 32 (and 33 and 34) tie and keep place order.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "N30\t- N33\t1\t:0", "N31\t- N35\t1\t:0", "N32\t- N34\t1\t:0",
                         "1.\tN30\t3\t9\t3\t3\t:\t0", "2.\tN31\t3\t6\t1\t2\t:\t1", "3.\tN32\t3\t6\t1\t2\t:\t1",
                         "4.\tN33\t3\t3\t-1\t1\t:\t2", "5.\tN34\t3\t3\t-1\t1\t:\t2", "6.\tN35\t3\t0\t-3\t0\t:\t3"}));
    // The human's nation is red in its match (as the second team) and in the table.
    const Rgb red{255, 0, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool human = rows[i].text.find("N35") != std::string::npos;
        EXPECT_EQ(rows[i].text_colour == red, human) << i;
        EXPECT_EQ(rows[i].column_words.has_value(), i < 3) << i;
    }
}

TEST(StatisticsCountryPages, EqualPointsDifferenceAndGoalsPutTheTeamWithMoreMatchesFirst) {
    CountryPagesRig r;
    CountryPagesGroups groups(1);
    groups.teams(0, {30, 31, 32, 33});
    // Place 1 draws three times, place 0 wins and loses: both 3 points, 1:1 goals.
    groups.match(0, 0, 0, 1, 2);
    groups.result(0, 1, 2, 1, 1);
    groups.match(0, 0, 1, 0, 3);
    groups.result(0, 0, 3, 1, 0);
    groups.match(0, 1, 0, 1, 3);
    groups.result(0, 1, 3, 0, 0);
    groups.match(0, 1, 1, 2, 0);
    groups.result(0, 2, 0, 1, 0);
    groups.match(0, 2, 0, 2, 1);
    groups.result(0, 2, 1, 0, 0);
    const auto texts = country_pages_groups_page(r, groups, 0);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "N32\t- N31\t0\t:0");
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
              (std::vector<std::string>{"1.\tN32\t3\t5\t1\t2\t:\t1", "2.\tN31\t3\t3\t0\t1\t:\t1",
                                        "3.\tN30\t2\t3\t0\t1\t:\t1", "4.\tN33\t2\t1\t-1\t0\t:\t1"}));
}

TEST(StatisticsCountryPages, AGroupTheBlockDoesNotHoldGivesNoPage) {
    CountryPagesRig r;
    CountryPagesGroups groups(1);
    groups.teams(0, {30, 31});
    // View 9 asks for group 6, past the one record.
    EXPECT_EQ(country_pages_groups_page(r, groups, 9), std::vector<std::string>{"no page"});
    EXPECT_NE(country_pages_groups_page(r, groups, 0), std::vector<std::string>{"no page"});
}

}  // namespace statistics_country_pages_test
}  // namespace qz
