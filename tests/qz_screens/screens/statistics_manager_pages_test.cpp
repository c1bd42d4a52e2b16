// The manager and league pages of the statistics dialog: their rows and their routes.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "qz_core/statistics/manager_stats.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_manager_pages_test {

namespace st = screens::statistics;

// Supplies the texts the league-ten checks compare with: heading 3699, text 4079 for an entry
// without a club, and one caption for each of the ten places.
std::map<std::uint16_t, std::string> manager_pages_texts() {
    std::map<std::uint16_t, std::string> texts = {{3699, "Die Besten"}, {4079, "ohne Verein"}};
    // The captions take the ids 1362 to 1371, so k = 9 gives text 1371 the value "Platz 10". The
    // sum is promoted to int, hence the cast back to the key type.
    for (std::uint16_t k = 0; k < 10; ++k) texts[static_cast<std::uint16_t>(1362 + k)] = "Platz " + std::to_string(k + 1);
    return texts;
}

// Ten zeroed entries must still give ten complete rows, so a table with unused places keeps its
// length and its captions. The managed club {3, 1} is passed as well, and no unused place may take
// its colour.
TEST(StatisticsManagerPages, LeagueTenRowsWithoutASlotAreTenEmptyPlaces) {
    const World world = testkit::statistics_world_builder(10, 18, 20).world();
    const Game game({}, {}, nullptr, manager_pages_texts(), {});
    const std::array<qz::statistics::LeagueTenEntry, 10> none{};
    const auto rows = st::league_ten_rows(none, game, world, st::ClubKey{3, 1});
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The club cell falls back to text 4079. The fourth cell prints tenths, so 0 reads "0.0",
        // while the last cell is a plain whole number.
        EXPECT_EQ(testkit::tab_cells(rows[k].text),
                  (std::vector<std::string>{"Platz " + std::to_string(k + 1), "", "ohne Verein", "0.0", "0"}));
        EXPECT_EQ(rows[k].text_colour, (Rgb{0, 0, 0}));
        EXPECT_FALSE(rows[k].column_words);
    }
}

// A row is blue only when both country and club number equal the ClubKey. Against {3, 1} the first
// entry matches in both, the second differs in the club and the third in the country.
TEST(StatisticsManagerPages, LeagueTenRowsOfTheManagedClubAreBlue) {
    const World world = testkit::statistics_world_builder(10, 18, 20).world();
    const Game game({}, {}, nullptr, manager_pages_texts(), {});
    std::array<qz::statistics::LeagueTenEntry, 10> entries{};
    // The fourth value is in tenths, so 125 reads "12.5". The fifth is the country, the seventh
    // the club number, and the eighth goes into the last cell unchanged.
    entries[0] = {0, 0, 0, 125, 3, 0, 1, 7};   // the managed club
    entries[1] = {0, 0, 0, -5, 3, 0, 2, 1};    // another club of its country
    entries[2] = {0, 0, 0, 90, 7, 0, 1, 4};    // the same number in another country
    const auto rows = st::league_ten_rows(entries, game, world, st::ClubKey{3, 1});
    const auto cells0 = testkit::tab_cells(rows[0].text);
    EXPECT_EQ(cells0[2], game.club_name(3, 1, &world));
    EXPECT_EQ(cells0[3], "12.5");
    EXPECT_EQ(cells0[4], "7");
    // Minus 5 tenths must keep its sign although its whole part is 0. Printing -5 / 10 and -5 % 10
    // as two integers would not give "-0.5".
    EXPECT_EQ(testkit::tab_cells(rows[1].text)[3], "-0.5");
    EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(rows[1].text_colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(rows[2].text_colour, (Rgb{0, 0, 0}));
    // Without a managed club nothing is blue.
    for (const auto& row : st::league_ten_rows(entries, game, world, std::nullopt)) {
        EXPECT_EQ(row.text_colour, (Rgb{0, 0, 0}));
    }
}

// The page through the dialog's real page table: its route gets the league-ten page, not the
// empty page, and a view past the views builds nothing.
TEST(StatisticsManagerPages, LeagueTenRouteBuildsItsPage) {
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = testkit::statistics_world_builder(10, 18, 20).world();
    // The game is replaced before the context is formed from it, so that the page finds the
    // heading and captions of manager_pages_texts.
    rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, manager_pages_texts(),
                                      std::map<std::uint16_t, std::string>{});
    ScreenContext context{*rig.game, rig.d, rig.state};
    const st::PageTable pages = st::default_page_table();
    // A page is looked up by the pair of category and page kind, here category 3 and kind 20.
    // Comparing with end() first keeps the later calls from dereferencing a missing route.
    const auto route = pages.find({3, 20});
    ASSERT_NE(route, pages.end());
    st::StatisticsState s;
    s.category = 3;
    // The leagues come from the world through the same selector the dialog uses. The page needs
    // them because the selection is an index into this list.
    s.leagues = st::selector_leagues(*rig.state.world);
    ASSERT_FALSE(s.leagues.empty());
    auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(3, 20)));
    // Heading and rows are checked together: the heading shows that this page was built, and row 9
    // shows that the captions reach the tenth place.
    EXPECT_EQ(rig.view.control_text(rig.index(1292)), "Die Besten");
    ASSERT_EQ(table->rows.size(), 10u);
    EXPECT_EQ(testkit::tab_cells(table->rows[9].text)[0], "Platz 10");

    // The table is emptied first, so that rows found afterwards could only come from the call that
    // is meant to fail.
    table->rows.clear();
    // An index equal to the size is the first one past the list, the smallest selection that must
    // be refused.
    s.selection = s.leagues.size();
    EXPECT_FALSE(route->second(s, context, rig.view, 20));
    EXPECT_TRUE(table->rows.empty());
    // A state that holds no world must make the page return false instead of reading through an
    // empty optional.
    SharedState no_world;
    ScreenContext bare{*rig.game, rig.d, no_world};
    s.selection = 0;
    EXPECT_FALSE(route->second(s, bare, rig.view, 20));
}

// A league of country 16 (one of the four countries whose players count as each other's): club 0
// with a keeper of value 80 and two players of no position group, club 1 without players, and a
// slot without a club.
constexpr testkit::StatsCountry kSquadCountry{.country = 16, .first_team = 10, .clubs = 36, .block_base = 20};

// Builds the small league behind the squad summary tests. Its three slots cover a club with
// players, a club with an empty squad, and the mark 0x8000 for a slot without a club. The expected
// rows below depend on each birth date, nation and list entry set here.
World squad_summary_world() {
    testkit::WorldBuilder b;
    kSquadCountry.set_up(b);
    const std::vector<std::uint16_t> clubs = {0, 1, 0x8000};
    testkit::LeagueBlockBuilder league("Liga", clubs);
    b.blocks.push_back({kSquadCountry.league_name(0), league.bytes});
    // Writes a birth date and nation straight into the player's record: day at 328, month at 329,
    // a two-byte year at 330 and the nation at 517.
    const auto born = [&b](std::uint16_t id, int day, int month, int year, int nation) {
        Player& p = b.players.at(id);
        testkit::put_u8(p, 328, static_cast<std::uint8_t>(day));
        testkit::put_u8(p, 329, static_cast<std::uint8_t>(month));
        testkit::put_u16(p, 330, static_cast<std::uint16_t>(year));
        testkit::put_u8(p, 517, static_cast<std::uint8_t>(nation));
    };
    // Born on 1 May 1970, this player is 25 on 30 April 1996 and 26 one day later. The age test
    // uses exactly these two dates.
    born(1, 1, 5, 1970, 16);
    // Skill 8 at position 1 makes him a keeper worth 8 * 10 = 80. Players 2 and 3 get no position,
    // so the club's strength rests on him alone.
    testkit::put_u8(b.players.at(1), 508, 8);
    testkit::put_u8(b.players.at(1), 509, 1);
    // Nation 45 differs from the league's country 16 but is not counted as foreign, whereas nation
    // 3 of the next player is. One squad thus covers both outcomes.
    born(2, 1, 1, 1976, 45);
    born(3, 1, 1, 1960, 3);
    kSquadCountry.team(b, 0).set_squad(std::vector<std::uint16_t>{1, 2, 3});
    kSquadCountry.team(b, 1).set_squad(std::vector<std::uint16_t>{});
    // Club 0's list: player 1 (in the squad) and player 99 (not).
    std::vector<std::uint8_t> lists(2 + 100 * 40);
    // The block has a two-byte head and then 100 bytes per team. Club 0 is team 10 because the
    // country's teams start at 10, so its list starts at 2 + 100 * 10 = 1002.
    le::put_u16(&lists[2 + 100 * 10], 1);
    // Player 99 is on the list but not in the squad, so the club has two listed players and only
    // one of them counts as listed in the squad.
    le::put_u16(&lists[4 + 100 * 10], 99);
    b.blocks.push_back({single_block_name(qz::statistics::kSeasonDayAddress), lists});
    return b.world();
}

TEST(StatisticsManagerPages, SquadSummaryRowsCountAgesNationsAndLists) {
    const World world = squad_summary_world();
    // The arguments are country 16, its league 0 and the day on which ages are taken. Each slot
    // gives a row, even the one without a club, so the row count equals the slot count.
    const auto rows = qz::statistics::squad_summary_rows(world, 16, 0, Date{1996, 4, 30});
    ASSERT_EQ(rows.size(), 3u);
    // Ages 25, 20 and 36; nation 45 is no foreigner here but a nation of its own, like 3.
    EXPECT_EQ(rows[0], (qz::statistics::SquadSummaryRow{27.0f, 0, 800, 3, 1, 1, 1, 2, 2, 1}));
    // A club without players still has strength 1, while the slot without a club has 0. The
    // average age stays 0.0 in both, with no division by an empty squad.
    EXPECT_EQ(rows[1], (qz::statistics::SquadSummaryRow{0.0f, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows[2], (qz::statistics::SquadSummaryRow{0.0f, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0}));
    // On his birthday the keeper is a year older.
    const auto next_day = qz::statistics::squad_summary_rows(world, 16, 0, Date{1996, 5, 1});
    // One more year moves the sum of ages from 81 to 82, so the average goes from 27 to 82 / 3,
    // about 27.33.
    EXPECT_FLOAT_EQ(next_day[0].average_age, 82.0f / 3.0f);
    // The country has a single league here, so league index 1 gives no rows at all.
    EXPECT_TRUE(qz::statistics::squad_summary_rows(world, 16, 1, Date{1996, 5, 1}).empty());
    // A club number past the country's clubs has no list.
    EXPECT_TRUE(qz::statistics::team_player_list(world, 16, 36).empty());
    EXPECT_TRUE(qz::statistics::team_player_list(world, 16, -1).empty());
}

// Checks the strength as the mean value of the chosen players, times ten. Only keepers have a
// value above 0 here, so the limit of two keepers decides the result.
TEST(StatisticsManagerPages, TeamStrengthTakesTheBestOfEachGroup) {
    testkit::WorldBuilder b;
    kSquadCountry.set_up(b);
    // Sets what a player's value is made of: skill at 508, position at 509, a 32-bit flag word at
    // 424 and the ability bits at 420.
    const auto player = [&b](std::uint16_t id, int skill, int position, std::uint32_t flags, std::uint16_t abilities) {
        Player& p = b.players.at(id);
        testkit::put_u8(p, 508, static_cast<std::uint8_t>(skill));
        testkit::put_u8(p, 509, static_cast<std::uint8_t>(position));
        p.put_at<records::U32>(424, flags, "test");
        testkit::put_u16(p, 420, abilities);
    };
    player(1, 8, 1, 0, 0);
    // 0x0803 has bits 0, 1 and 11 set. Bit 11 lies above the low eleven, so it adds nothing and
    // the value is 57, not 58.
    player(2, 5, 1, 0x100, 0x0803);  // 50 + 5 for bit 8 + 2 of the low eleven bits
    player(3, 3, 1, 0, 0);           // a third keeper is not taken
    player(4, 0, 2, 0, 0);           // a value of 0 is skipped
    // The weakest keeper stands first in the squad, so taking the first two in squad order would
    // give (30 + 80) / 2 = 55 and fail.
    kSquadCountry.team(b, 0).set_squad(std::vector<std::uint16_t>{3, 1, 4, 2});
    const World world = b.world();
    // The two best keepers give (80 + 57) / 2 = 68.5, stored as 685. Counting the player with
    // value 0 would lower the mean.
    EXPECT_EQ(qz::statistics::team_strength(world, world.teams[10]), 685);
}

// The orders depend on how the exchange sort moves equal or unordered rows, so replacing it by a
// library sort can change what is shown.
TEST(StatisticsManagerPages, SquadSummaryOrdersAreExchangeSorts) {
    using Row = qz::statistics::SquadSummaryRow;
    std::vector<Row> rows(3);
    rows[0].club = 1, rows[0].strength = 2;
    // Rows 0 and 1 are equal. Row 2 changes places with row 0, which carries club 1 behind club 2;
    // a stable sort would give 3, 1, 2.
    rows[1].club = 2, rows[1].strength = 2;
    rows[2].club = 3, rows[2].strength = 3;
    qz::statistics::sort_by_strength(rows);
    // The exchange sort puts the strongest first and the two equal rows the other way round.
    EXPECT_EQ((std::vector<int>{rows[0].club, rows[1].club, rows[2].club}), (std::vector<int>{3, 2, 1}));

    std::vector<Row> listed(2);
    listed[0].club = 1, listed[0].listed = 3, listed[0].listed_in_squad = 2;
    // Both clubs list three players, so the second key decides: the club with fewer of them in its
    // squad comes first.
    listed[1].club = 2, listed[1].listed = 3, listed[1].listed_in_squad = 1;
    qz::statistics::sort_by_internationals(listed);
    EXPECT_EQ(listed[0].club, 2);

    std::vector<Row> ages(3);
    // Every comparison with NaN is false, so this row keeps its place while the other two are
    // ordered from young to old. std::sort must not be given such values, as they break its
    // ordering rule.
    ages[0].club = 1, ages[0].average_age = std::numeric_limits<float>::quiet_NaN();
    ages[1].club = 2, ages[1].average_age = 30.0f;
    ages[2].club = 3, ages[2].average_age = 20.0f;
    qz::statistics::sort_by_average_age(ages);
    EXPECT_EQ((std::vector<int>{ages[0].club, ages[1].club, ages[2].club}), (std::vector<int>{1, 3, 2}));

    std::vector<Row> foreign(2);
    // With equal numbers of foreigners the club with more nations comes first, so club 2 moves
    // ahead.
    foreign[0].club = 1, foreign[0].foreigners = 2, foreign[0].nations = 1;
    foreign[1].club = 2, foreign[1].foreigners = 2, foreign[1].nations = 2;
    qz::statistics::sort_by_foreigners(foreign);
    EXPECT_EQ(foreign[0].club, 2);
}

// Feeds one filled and one blank row through each table variant. The counts in the filled row all
// differ from each other, so a cell that takes the wrong field is noticed.
TEST(StatisticsManagerPages, SquadSummaryCellsByVariant) {
    const World world = squad_summary_world();
    const Game game({}, {}, nullptr, {}, {});
    qz::statistics::SquadSummaryRow row;
    row.club = 1;
    // Strength is kept in tenths here too, so 1 appears as "0.1".
    row.strength = 1;
    row.average_age = 24.75f;
    row.young = 4;
    row.old = 2;
    row.foreigners = 5;
    row.nations = 3;
    row.listed = 6;
    row.squad_size = 20;
    // Three of 20 squad players are listed, which gives the last cell of variant 15: 3 * 100 / 20
    // = "15.0".
    row.listed_in_squad = 3;
    // The squad size stays 0 here, so the share in variant 15 must come out as "0.0" without
    // dividing by it.
    qz::statistics::SquadSummaryRow empty;
    empty.club = 2;
    const std::string name = game.club_name(16, 1, &world);
    const std::string other = game.club_name(16, 2, &world);
    struct Case {
        std::int32_t kind;
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {11, {"1.", name, "0.1"}, {"2.", other, "0.0"}},
        {12, {"1.", name, "24.8", "4", "2"}, {"2.", other, "0.0", "0", "0"}},
        {13, {"1.", name, "5", "3"}, {"2.", other, "0", "0"}},
        {20, {"1.", name, "5", "3"}, {"2.", other, "0", "0"}},
        {15, {"1.", name, "6", "20", "3", "15.0"}, {"2.", other, "0", "0", "0", "0.0"}},
    };
    for (const Case& c : cases) {
        // The first column numbers the rows as they are passed in. This function does not sort, so
        // the filled row stays first in each variant.
        const auto rows = st::squad_summary_table_rows({row, empty}, c.kind, game, world, 16, st::ClubKey{16, 1});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(testkit::tab_cells(rows[0].text), c.first) << c.kind;
        EXPECT_EQ(testkit::tab_cells(rows[1].text), c.second) << c.kind;
        EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(rows[1].text_colour, (Rgb{0, 0, 0}));
    }
    // The own club of another country is not this league's club 1.
    EXPECT_EQ(st::squad_summary_table_rows({row}, 11, game, world, 16, st::ClubKey{3, 1})[0].text_colour,
              (Rgb{0, 0, 0}));
}

TEST(StatisticsManagerPages, SquadSummaryRoutesBuildTheirPages) {
    testkit::StatisticsPagesRig rig(16, 0);
    rig.state.world = squad_summary_world();
    // Each heading text is given here, so that the loop can tell from the header which variant was
    // built. Kinds 13 and 14 share "Auslaender".
    rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base,
                                      std::map<std::uint16_t, std::string>{{2723, "Staerke"}, {3545, "Alter"},
                                                                           {3701, "Auslaender"}, {3707, "Nationale"}},
                                      std::map<std::uint16_t, std::string>{});
    ScreenContext context{*rig.game, rig.d, rig.state};
    const st::PageTable pages = st::default_page_table();
    auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
    ASSERT_NE(table, nullptr);
    const std::vector<std::pair<std::uint16_t, std::string>> headings = {
        {11, "Staerke"}, {12, "Alter"}, {13, "Auslaender"}, {14, "Auslaender"}, {15, "Nationale"}};
    for (const auto& [kind, heading] : headings) {
        const auto route = pages.find({2, kind});
        ASSERT_NE(route, pages.end()) << kind;
        st::StatisticsState s;
        s.category = 2;
        s.leagues = st::selector_leagues(*rig.state.world);
        ASSERT_FALSE(s.leagues.empty());
        // Without this the three rows of the previous variant could pass for the rows of the
        // current one.
        table->rows.clear();
        ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(2, kind))) << kind;
        EXPECT_EQ(rig.view.control_text(rig.index(1292)), heading);
        ASSERT_EQ(table->rows.size(), 3u) << kind;
    }
    // Strength order: club 0 (800) first, the human's club, so red.
    st::StatisticsState s;
    s.leagues = st::selector_leagues(*rig.state.world);
    ASSERT_TRUE(st::squad_summary_page(s, context, rig.view, 11));
    // The summary's 800 is shown as "80.0", and club 0 leads the table because the others have
    // strengths 1 and 0.
    EXPECT_EQ(testkit::tab_cells(table->rows[0].text)[2], "80.0");
    EXPECT_EQ(table->rows[0].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(table->rows[1].text_colour, (Rgb{0, 0, 0}));

    s.selection = s.leagues.size();
    EXPECT_FALSE(st::squad_summary_page(s, context, rig.view, 11));
    // This state has a world but no running game, so the page must check for both before it builds
    // anything.
    SharedState no_game;
    no_game.world = rig.state.world;
    ScreenContext bare{*rig.game, rig.d, no_game};
    s.selection = 0;
    EXPECT_FALSE(st::squad_summary_page(s, bare, rig.view, 11));
}

}  // namespace statistics_manager_pages_test
}  // namespace qz
