// The statistics pages of the league histories, the slot records, the country rankings, the
// match lists, the all-time tables and the record lists; and the player row lists they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/history_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics_history.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_history_test {

namespace st = screens::statistics;

// Builds the history, ranking, match, record and title pages on worlds put together in memory and
// compares table rows, colours and headings with fixed expectations. HistoryRig holds what a page
// needs: dialog 18, the rules, a Game with short texts and a world builder. A test writes bytes
// into the builder's blocks, calls finish() to turn them into the world, then calls page
// functions, which return whether they built and leave their result in the rig's view. Later
// changes go to the finished world or the state. The registry test instead picks each route
// through the screen's events.
Game history_game(std::map<std::uint16_t, std::string> texts) { return Game({}, {}, nullptr, std::move(texts), {}); }

// Offsets 414 and 416 of a player hold the indexes of first name and surname in `names`. Player 5
// becomes Hans Meier and player 7 Karl Ott; index 0 is the empty name.
TEST(StatisticsHistory, PlayerRowListsKeepTheOrderAndSkipIdsWithoutARow) {
    testkit::WorldBuilder b;
    b.names = {"", "Hans", "Meier", "Karl", "Ott"};
    testkit::put_u16(b.players[5], 414, 1);
    testkit::put_u16(b.players[5], 416, 2);
    testkit::put_u16(b.players[7], 414, 3);
    testkit::put_u16(b.players[7], 416, 4);
    const World world = b.world();
    const Game game = history_game({{1029, "keiner"}});
    const st::PlayerRowContext context{world, game, {}, {}, {}};
    // Player 7 stands here twice and must give two rows, while id 0 and the first id past the last
    // player give none. Five ids therefore leave 7, 5, 7, in that order.
    const std::uint16_t ids[] = {7, 0, 5, static_cast<std::uint16_t>(world.players.size()), 7};
    const auto b_rows = st::collect_rows_b(context, ids);
    const auto c_rows = st::collect_rows_c(context, ids);
    ASSERT_EQ(b_rows.size(), 3u);
    ASSERT_EQ(c_rows.size(), 3u);
    const std::uint16_t kept[] = {7, 5, 7};
    // Each list is held against its own single-row function: collect_rows_b against
    // player_row_cells, collect_rows_c against player_row_cells_b. Swapping the two pairings would
    // compare different row forms.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b_rows[i].text, st::player_row_cells(context, kept[i])->text);
        EXPECT_EQ(c_rows[i].text, st::player_row_cells_b(context, kept[i])->text);
    }
    // rfind with start 0 can match only at the very beginning, so this tests a prefix and leaves
    // the figures behind the name open.
    EXPECT_EQ(b_rows[0].text.rfind("Karl Ott\t", 0), 0u);
    EXPECT_EQ(c_rows[1].text.rfind("Hans Meier\t", 0), 0u);
    EXPECT_TRUE(st::collect_rows_b(context, std::span<const std::uint16_t>{}).empty());
}

using testkit::kStatsMain;

// The rig gives its topics the caption ids 600 to 659, and none of them has a text here. A heading
// that matches in a test therefore comes from a text id the page itself uses, not from the topic's
// caption.
const std::map<std::uint16_t, std::string> kHistoryTexts = {
    {3014, "Historie"}, {2975, "Saisonelf"}, {4748, "Zaehler"},   {4745, "Namen A"},  {4754, "Namen B"},
    {3017, "Rang"},     {2976, "Ewige Elf"}, {4717, "Klubrang"},  {4755, "Werte A"},  {4756, "Werte B"},
    {3030, "Spiele"},   {3029, "Spiele 28"}, {3485, "Klubspiele"}, {3022, "Ewig"},    {3023, "Schnitt"},
    {4758, "Titel A"},  {4759, "Titel B"},   {3484, "Rekorde"},   {2667, "Stadien"},  {2643, "Kader"},
    {4736, "Liste"},    {5004, "Fussnote 1"}, {5005, "Fussnote 2"}, {1890, "n.V."},   {1029, "keiner"},
    {2000, "Kategorie"}};

// The routes of these pages, (category, page kind), with the heading each page shows.
std::vector<std::pair<std::pair<std::size_t, std::uint16_t>, std::string>> history_routes() {
    std::vector<std::pair<std::pair<std::size_t, std::uint16_t>, std::string>> routes = {
        {{3, 3}, "Saisonelf"},   {{2, 23}, "Zaehler"},   {{2, 24}, "Zaehler"},    {{2, 17}, "Namen A"},
        {{2, 18}, "Namen B"},    {{4, 57}, "Namen B"},   {{3, 4}, "Ewige Elf"},   {{3, 21}, "Klubrang"},
        {{4, 52}, "Werte A"},    {{4, 53}, "Werte B"},   {{4, 32}, "Spiele"},     {{4, 41}, "Klubspiele"},
        {{4, 42}, "Klubspiele"}, {{4, 35}, "Ewig"},      {{4, 36}, "Schnitt"},    {{4, 54}, "Ewig"},
        {{4, 55}, "Ewig"},       {{4, 58}, "Titel A"},   {{4, 59}, "Titel B"},    {{4, 43}, "Rekorde"},
        {{4, 44}, "Rekorde"},    {{5, 8}, "Stadien"},    {{6, 2}, "Kader"},       {{4, 50}, "Liste"},
        {{4, 23}, "Rang"}};
    // Ten page kinds of category 4 share this heading, which brings the list to 35 routes.
    for (std::uint16_t kind = 0; kind <= 9; ++kind) routes.push_back({{4, kind}, "Historie"});
    // The order is by category, then by page kind. The rig adds its topics in this order, and the
    // registry test finds a topic's row by counting the lower kinds of the same category, so an
    // unsorted list would make it click the wrong row.
    std::sort(routes.begin(), routes.end());
    return routes;
}

// The builder's block `name`, added empty when it has none yet.
std::vector<std::uint8_t>& history_block(testkit::WorldBuilder& b, const std::string& name) {
    // Found by name, so a block the builder already made is changed in place instead of being
    // added a second time. The reference points at the entry inside `blocks`; the tests finish
    // writing through one before they add another block.
    for (auto& [block_name, bytes] : b.blocks) {
        if (block_name == name) return bytes;
    }
    b.blocks.push_back({name, {}});
    return b.blocks.back().second;
}

// The statistics world (main country 3, leagues of 18 clubs; the human manages club 1), the
// newest kept season of the top league with 18 teams (slot k beats every lower slot 1:0 at
// home, slot 0 has a deduction; markers 1, 2, 2 and 4 for the last three) and `kept` - 1 older
// ones of 4 teams.
struct HistoryRig {
    // Shared with the Game, so data that a test changes here after the rig is built, as the demo
    // save test does with the country, is still meant to reach the pages.
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    // Points at entry 18 of `dialogs`, so that entry has to stay in place as long as the rig is
    // used.
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    testkit::WorldBuilder b;
    View view;

    // `played` is the number of match days played in the current season and `kept` the number of
    // finished seasons in the history. With `kept` 10 the places 0 to 9 are filled, with 2 only
    // the places 8 and 9.
    explicit HistoryRig(int played = 10, int kept = 10) : b(testkit::statistics_world_builder(played, 18, 3)) {
        using K = rch::ControlKind;
        dialogs[18] = testkit::DialogBuilder("Statistik")
                          .control(K::Combo{}, {10, 10, 150, 30}, 1283)
                          .control(K::List{}, {10, 40, 150, 400}, 1284)
                          .control(K::Spin{}, {200, 10, 400, 30}, 6319)
                          .control(K::Text{}, {410, 10, 600, 30}, 4780)
                          .control(K::TabText{}, {162, 34, 639, 52}, 1292)
                          .control(K::List{}, {162, 54, 639, 420}, 1285)
                          .build();
        const std::uint16_t bar[] = {0, 32};
        // The patch changes the dialog, so the template pointer and the view are taken after it; a
        // view made earlier would follow the unpatched controls.
        st::patch_dialog_18(dialogs, bar);
        d = &dialogs.at(18);
        view = View::make(*d, 18);
        testkit::HistorySeason h;
        h.country = static_cast<std::int16_t>(kStatsMain.country);
        h.teams = 18;
        for (std::uint8_t i = 0; i < 18; ++i) {
            h.clubs.push_back(i);
            h.flags.push_back(i == 0 ? 1 : 0);
            // Clubs and flags go by slot, but a marker belongs to a finishing place. Slot 0
            // finishes last and yet its index carries marker 1, which the test finds on the
            // winner's row.
            h.markers.push_back(i == 0 ? 1 : i <= 2 ? 2 : i >= 15 ? 4 : 0);
        }
        auto e = h.bytes();
        for (std::size_t k = 1; k < 18; ++k) {
            // Only the home match of the higher slot gets a result; the return match stays without
            // one. Slot k so has k wins and 17 - k defeats: slot 17 ends with 17 wins and 51
            // points, slot 1 with one win, 3 points and goals of 1:16.
            for (std::size_t j = 0; j < k; ++j) testkit::HistorySeason::put_result(e, k, j, 1, 0);
        }
        auto& history = history_block(b, single_block_name(statistics::kHistoryAddress));
        // Place 9 is the newest season. The copy overwrites bytes and does not lengthen the
        // vector, so the history block must already reach past the end of this season.
        std::copy(e.begin(), e.end(), history.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(0, 9)));
        testkit::HistorySeason small;
        small.country = h.country;
        small.teams = 4;
        small.clubs = {0, 1, 2, 3};
        small.flags = {0, 0, 0, 0};
        small.markers = {0, 0, 0, 0};
        const auto s = small.bytes();
        // Fills the places below the newest season, from 10 - kept up to 8. For `kept` 2 that is
        // place 8 alone, and for `kept` 1 the loop does not run.
        for (int season = 10 - kept; season < 9; ++season) {
            std::copy(s.begin(), s.end(),
                      history.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(0, season)));
        }
        CountryData country;
        // The country stands at index 0 of the data files but has nation id 3. The human manager
        // and the country arguments of the pages use the index, while club names and the stored
        // bytes use the nation id.
        country.nation_id = static_cast<std::uint16_t>(kStatsMain.country);
        base->data_files.countries.at(0) = std::move(country);
        // Nation ids index this list, so a stored 1 is shown as Aland, a 2 as Belor and a 0 as an
        // empty name.
        base->data_files.nation_names = {"", "Aland", "Belor"};
        for (const auto& [route, heading] : history_routes()) {
            // The page kind sits in the upper 16 bits of the third word. Kind 57, for example,
            // gives 0x390004, and the screen must report 57 again as the page_kind of the topic
            // shown.
            base->rules.statistics.groups[route.first].push_back(
                {0x8000u, static_cast<std::uint32_t>(600 + route.second), 4u | (std::uint32_t{route.second} << 16)});
        }
        // Made after the dialog is patched and the rules are filled, since both are handed over
        // here.
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, kHistoryTexts,
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        // The manager has club 1 of the country at index 0. Rows of that club are the ones the
        // tests expect in red.
        human.has_club = 1;
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);
    }

    // Bytes of the statistics block, to be written before finish(). The offsets the tests use,
    // such as 31500 or 78202, count from its start.
    std::vector<std::uint8_t>& stats() { return history_block(b, testkit::statistics_block_name()); }
    // Turns the builder into the world the pages read, so it comes after the last change to `b`. A
    // test that wants another value afterwards writes it into state.world.
    void finish() {
        state.world = b.world();
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
    }
    // Needs the world, so finish() or another assignment to state.world must come first. The
    // selection keeps its default value, which the tests use as the top league.
    st::StatisticsState top_league() const {
        st::StatisticsState s;
        s.leagues = st::selector_leagues(*state.world);
        return s;
    }
    // The context refers to the rig's own state. Clearing the humans or resetting the world later
    // is therefore seen through a context made before.
    ScreenContext context() { return ScreenContext{*game, *d, state}; }
    // The table of the view, which each page fills anew. A reference to its rows shows the page
    // built last, so the tests read it before they build the next one.
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    const widget::TabText& header() const { return *view.states[*screen::control_index(*d, 1292)].as<widget::TabText>(); }
    // `country` is a nation id here, 3 in the rig's world, and not the index in the data files.
    std::string club(std::uint8_t country, std::int16_t number) const { return game->club_name(country, number, &*state.world); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& row : table().rows) out.push_back(row.text);
        return out;
    }
};

TEST(StatisticsHistory, TheLeagueHistoryShowsTheKeptSeasonsNewestFirstWithTheirMarkers) {
    // Two kept seasons are enough to tell the newest, the one before it and a missing one apart.
    HistoryRig rig(10, 2);
    rig.finish();
    auto context = rig.context();
    auto s = rig.top_league();
    // The last argument counts seasons back from the newest: 0 reads the season of 18 teams, 1 the
    // season of four teams.
    ASSERT_TRUE(st::league_history_page(s, context, rig.view, 0));
    EXPECT_EQ(rig.header().text, "Historie");
    const auto& rows = rig.table().rows;
    ASSERT_EQ(rows.size(), 18u);
    // Club 17 won all its 17 home matches; club 0 none and lost three points.
    EXPECT_EQ(rows[0].text, "1.\t" + rig.club(3, 17) + "\t51\t17\t17\t:\t0");
    // No win gives 0 points, and the deduction leaves -3. The 17 defeats of 0:1 make the goal
    // difference -17 and the goals 0:17.
    EXPECT_EQ(rows[17].text, "18.\t" + rig.club(3, 0) + "\t-3\t-17\t0\t:\t17");
    for (std::size_t p = 0; p < rows.size(); ++p) {
        // The places 1 to 3 and 16 to 18 have a marker other than 0. The places between them must
        // stay without a background.
        const bool coloured = p == 0 || p == 1 || p == 2 || p >= 15;
        EXPECT_EQ(rows[p].marker != 0, coloured) << p;
        // Club 1 (the human's) finished 17th: red on its coloured row.
        EXPECT_EQ(rows[p].text_colour, p == 16 ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0})) << p;
    }
    EXPECT_EQ(rows[0].marker_colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(rows[1].marker_colour, (Rgb{128, 128, 0}));
    EXPECT_EQ(rows[16].marker_colour, (Rgb{255, 160, 160}));

    // One season further back: the season of four teams; no third season is kept.
    ASSERT_TRUE(st::league_history_page(s, context, rig.view, 1));
    EXPECT_EQ(rig.table().rows.size(), 4u);
    EXPECT_FALSE(st::league_history_page(s, context, rig.view, 2));
    EXPECT_EQ(rig.table().rows.size(), 4u);  // left as it was
    // The selection one past the last league selects nothing, and the page must refuse it.
    s.selection = s.leagues.size();
    EXPECT_FALSE(st::league_history_page(s, context, rig.view, 0));
}

TEST(StatisticsHistory, EachMarkerFromOneToSevenHasItsOwnBackground) {
    HistoryRig rig(10, 2);
    auto& history = history_block(rig.b, single_block_name(statistics::kHistoryAddress));
    // The markers start at byte 66 of a season and take two bytes for each finishing place.
    const std::size_t markers = testkit::history_season_offset(0, 9) + 66;
    // Besides the seven codes with a colour, the list holds 0, 8 and -1, which must give none. The
    // value -1 is stored as 0xFFFF and checks that a large unsigned number is not taken for a
    // code. The places from the eleventh on keep the rig's markers.
    const std::array<std::int16_t, 10> codes = {1, 2, 3, 4, 5, 6, 7, 0, 8, -1};
    for (std::size_t p = 0; p < codes.size(); ++p) le::put_u16(&history[markers + 2 * p], static_cast<std::uint16_t>(codes[p]));
    rig.finish();
    auto context = rig.context();
    auto s = rig.top_league();
    ASSERT_TRUE(st::league_history_page(s, context, rig.view, 0));
    const auto& rows = rig.table().rows;
    ASSERT_EQ(rows.size(), 18u);
    // The colours of the league tables' zones, by the code: yellow, olive, green, pink, light
    // green, red and teal.
    const std::array<Rgb, 7> colours = {
        {{255, 255, 0}, {128, 128, 0}, {0, 160, 0}, {255, 160, 160}, {0, 200, 0}, {200, 0, 0}, {0, 128, 128}}};
    for (std::size_t p = 0; p < colours.size(); ++p) {
        EXPECT_EQ(rows[p].marker, 255) << p;
        EXPECT_EQ(rows[p].marker_colour, colours[p]) << p;
    }
    // A marker of 0 means no background, so the colour of these rows is not looked at.
    for (std::size_t p = colours.size(); p < codes.size(); ++p) EXPECT_EQ(rows[p].marker, 0) << "code " << codes[p];
}

TEST(StatisticsHistory, CountersRankByTheGroupTotalAndNamesCentreOverThePlayedMatchDays) {
    // Run before the first match day and after ten, because the names page sets its centre limit
    // from the days played: 1 in the first run, 11 in the second.
    for (const int played : {0, 10}) {
        HistoryRig rig(played);
        // Room for 24 entries of 16 bytes: nation id at 0, club at 2, then counters in single
        // bytes from 4 on. The 21 entries left at zero must not give rows.
        std::vector<std::uint8_t> counters(384);
        // The wanted totals of the first and second counter group for the clubs 0, 1 and 2. Club 2
        // is last in the first group and first in the second, so mixing up the groups would show.
        const std::uint8_t totals[3][2] = {{12, 1}, {30, 2}, {12, 40}};
        for (std::size_t i = 0; i < 3; ++i) {
            le::put_u16(&counters[16 * i], 3);
            le::put_u16(&counters[16 * i + 2], static_cast<std::uint16_t>(i));
            // The first group is the sum of the bytes 4 to 9. Its total is split over the first
            // and the last of them, so 30 is stored as 28 and 2, and leaving out either end would
            // change the sum.
            counters[16 * i + 4] = static_cast<std::uint8_t>(totals[i][0] - 2);
            counters[16 * i + 9] = 2;
            counters[16 * i + 10] = totals[i][1];
        }
        rig.b.blocks.push_back({group_block_name(0xaed340, 0), counters});
        std::vector<std::uint8_t> names(260);
        le::put_u16(&names[0], 1);
        le::put_u16(&names[4], 1);
        // 0xFFFE is read as a signed 16-bit number and shown as -2.
        le::put_u16(&names[6], 0xFFFE);
        names[8] = 3;
        le::put_u16(&names[10], 1);
        rig.b.blocks.push_back({group_block_name(0xaee380, 0), names});
        rig.b.names = {"", "Weber"};
        rig.finish();
        auto context = rig.context();
        auto s = rig.top_league();
        ASSERT_TRUE(st::club_counters_page(s, context, rig.view, false));
        // The total comes first, then its six counters. Clubs 0 and 2 both have 12 and keep the
        // order of their entries.
        EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\t" + rig.club(3, 1) + "\t30\t28\t0\t0\t0\t0\t2",
                                                         "2.\t" + rig.club(3, 0) + "\t12\t10\t0\t0\t0\t0\t2",
                                                         "3.\t" + rig.club(3, 2) + "\t12\t10\t0\t0\t0\t0\t2"}));
        EXPECT_EQ(rig.table().rows[0].text_colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(rig.table().rows[1].text_colour, (Rgb{0, 0, 0}));
        ASSERT_TRUE(st::club_counters_page(s, context, rig.view, true));
        EXPECT_EQ(testkit::tab_cells(rig.table().rows[0].text)[1], rig.club(3, 2));  // the second group: 40 first

        ASSERT_TRUE(st::slot_names_page(s, context, rig.view, false));
        EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\tWeber\t" + rig.club(3, 1) + "\t-2"}));
        // One more than the match days played, so 1 in the first run and 11 in the second.
        EXPECT_EQ(rig.table().centre_limit, played + 1);
        EXPECT_EQ(rig.header().text, "Namen A");
        // The second list has no block: the heading and no rows.
        ASSERT_TRUE(st::slot_names_page(s, context, rig.view, true));
        EXPECT_EQ(rig.header().text, "Namen B");
        EXPECT_TRUE(rig.table().rows.empty());

        // No season team kept: the pitch without players.
        ASSERT_TRUE(st::season_team_page(s, context, rig.view));
        EXPECT_EQ(rig.header().text, "Saisonelf");
        EXPECT_TRUE(rig.table().primitives.empty());
    }
}

TEST(StatisticsHistory, CountryRankingClubRankingAndValueTables) {
    HistoryRig rig;
    // 30 ranked clubs, the fourth of a second block of country 0.
    std::vector<std::uint8_t> ranking(20 * 30);
    // Entries of 20 bytes with the nation id at 0 and the club at 2. The club numbers start again
    // after 17, since the league has 18 clubs.
    for (std::size_t i = 0; i < 30; ++i) {
        ranking[20 * i] = 3;
        le::put_u16(&ranking[20 * i + 2], static_cast<std::uint16_t>(i % 18));
        const float v = 1.25f;
        std::memcpy(&ranking[20 * i + 12], &v, 4);
    }
    rig.b.blocks.push_back({single_block_name(0xb080d8), ranking});
    // Both blocks are indexed by club number, with 8 bytes for a club in the first and 10 in the
    // second. Clubs whose value stays 0 must not appear in the tables.
    std::vector<std::uint8_t> first(8 * 108), second(10 * 108);
    le::put_u16(&first[8 * 4], 9);
    le::put_u16(&first[8 * 2], 11);
    le::put_u16(&second[10 * 5], 3);
    le::put_u16(&second[10 * 6], 4);
    rig.b.blocks.push_back({single_block_name(0xb06cd8), first});
    rig.b.blocks.push_back({single_block_name(0xb07558), second});
    rig.finish();
    World& w = *rig.state.world;
    // The season starting in 1999 is the last of the six in the heading, which therefore runs from
    // 94/95 to 99/00.
    w.globals.put_at<records::U16>(66, 1999, "season");
    const float total = 12.5f;
    // The ranking entry at 1568 holds the nation id in its first two bytes and the total as a
    // float at byte 4. Nation 2 with 12.5 must lead the table as Belor.
    le::put_u16(w.globals.bytes.data() + 1568, 2);
    std::memcpy(w.globals.bytes.data() + 1568 + 4, &total, 4);
    auto context = rig.context();
    ASSERT_TRUE(st::country_ranking_page(0, context, rig.view));
    // The doubled backslash in this literal means that the heading holds a backslash followed by
    // the letter t, not a tab character.
    EXPECT_EQ(rig.header().text, "Rang94/95\\t95/96\\t96/97\\t97/98\\t98/99\\t99/00");
    ASSERT_EQ(rig.table().rows.size(), 37u);
    EXPECT_EQ(rig.table().rows[0].text, "1.\tBelor\t12.50\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00");
    EXPECT_EQ(rig.table().rows[36].text.rfind("37.\t\t0.00", 0), 0u);

    ASSERT_TRUE(st::club_ranking_page(0, context, rig.view));
    // Of the 30 entries only the first 25 are shown.
    ASSERT_EQ(rig.table().rows.size(), 25u);
    EXPECT_EQ(rig.table().rows[1].text, "2.\t" + rig.club(3, 1) + "\t0.00\t0.00\t0.00\t1.25");  // values at 4, 8, 16, 12
    EXPECT_EQ(rig.table().rows[1].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(rig.table().centre_limit, 25);
    // Nation id 0 in the fourth entry ends the list. Three rows remain, not 29, so the entries
    // behind it are not read on.
    ranking[20 * 3] = 0;
    *w.block(single_block_name(0xb080d8)) = ranking;
    ASSERT_TRUE(st::club_ranking_page(0, context, rig.view));
    EXPECT_EQ(rig.table().rows.size(), 3u);

    ASSERT_TRUE(st::club_values_page(0, context, rig.view, false));
    // The larger value comes first: club 2 with 11 before club 4 with 9.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1\t" + rig.club(3, 2) + "\t11\t0\t0\t0",
                                                     "2\t" + rig.club(3, 4) + "\t9\t0\t0\t0"}));
    ASSERT_TRUE(st::club_values_page(0, context, rig.view, true));
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\t" + rig.club(3, 6) + "\t4\t0\t0\t0\t0",
                                                     "2.\t" + rig.club(3, 5) + "\t3\t0\t0\t0\t0"}));
    EXPECT_EQ(rig.header().text, "Werte B");
}

// A club match entry of the list at `start`.
void history_club_match(std::vector<std::uint8_t>& stats, std::size_t start, std::size_t i, std::uint8_t a,
                        std::uint8_t b, std::uint8_t flags) {
    // A list starts with a two-byte count, and its entries of 24 bytes follow.
    std::uint8_t* e = &stats[start + 2 + 24 * i];
    le::put_u16(e, static_cast<std::uint16_t>(1990 + i));
    // Nation id 1, which the match list shows as Aland.
    le::put_u16(e + 2, 1);
    // Two clubs follow, each as a nation id and a number: club 0 of nation 3 at the bytes 4 and 6,
    // club 1 of nation 3 at 8 and 10. Their goals are at 12 and 13.
    e[4] = 3;
    le::put_u16(e + 6, 0);
    e[8] = 3;
    le::put_u16(e + 10, 1);
    e[12] = a;
    e[13] = b;
    e[16] = flags;
}

TEST(StatisticsHistory, MatchListsNameTheWinnerFirst) {
    HistoryRig rig;
    auto& stats = rig.stats();
    le::put_u16(&stats[78202], 3);
    history_club_match(stats, 78202, 0, 1, 3, 0x20);
    // A draw: the first club goes in front only with more goals than the second, so 2:2 puts club
    // 1 first.
    history_club_match(stats, 78202, 1, 2, 2, 0x20);
    // Without the bit 0x20 the stored 4 and 0 count for nothing. Club 1 is named first, the goals
    // stay empty, and the mark adds the text "n.V.".
    history_club_match(stats, 78202, 2, 4, 0, 0x40);  // no result, mark 1
    le::put_u16(&stats[77720], 1);
    history_club_match(stats, 77720, 0, 3, 1, 0x20);
    rig.finish();
    auto context = rig.context();
    const std::string a = rig.club(3, 0), b = rig.club(3, 1);
    ASSERT_TRUE(st::club_matches_page(0, context, rig.view, false));
    // The entries are stored from 1990 to 1992 and shown newest first.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1992\tAland\t" + b + "\t-\t" + a + "\t\t\tn.V.",
                                                     "1991\tAland\t" + b + "\t-\t" + a + "\t2\t:2\t ",
                                                     "1990\tAland\t" + b + "\t-\t" + a + "\t3\t:1\t "}));
    ASSERT_TRUE(st::club_matches_page(0, context, rig.view, true));
    // In the second list the first club has more goals, 3:1, so the clubs keep their stored order.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1990\tAland\t" + a + "\t-\t" + b + "\t3\t:1\t "}));

    ASSERT_TRUE(st::country_matches_page(0, 0, context, rig.view));
    EXPECT_EQ(rig.header().text, "Spiele");
    EXPECT_EQ(rig.header().tab_stops.size(), 3u);
    // With 28 as the main country the same page takes another heading text and needs one more
    // column.
    rig.state.world->globals.put_at<records::I16>(40, 28, "main");
    ASSERT_TRUE(st::country_matches_page(0, 0, context, rig.view));
    EXPECT_EQ(rig.header().text, "Spiele 28");
    EXPECT_EQ(rig.header().tab_stops.size(), 4u);
    // The further countries' count is 1: index 5 (past the four places) is the main country.
    ASSERT_TRUE(st::country_matches_page(0, 5, context, rig.view));
    EXPECT_EQ(rig.header().text, "Spiele 28");
}

TEST(StatisticsHistory, AlltimeTablesHideClubsWithoutAMatchAndFootnoteCountry14) {
    HistoryRig rig(0);
    auto& stats = rig.stats();
    // Each club has 24 bytes, beginning with matches, points, goals scored and goals conceded as
    // two-byte numbers. The home figures follow at byte 8.
    le::put_u16(&stats[31500 + 24 * 0], 2);
    le::put_u16(&stats[31500 + 24 * 0 + 2], 6);
    le::put_u16(&stats[31500 + 24 * 0 + 4], 5);
    le::put_u16(&stats[31500 + 24 * 2], 3);
    le::put_u16(&stats[31500 + 24 * 2 + 2], 1);
    le::put_u16(&stats[31500 + 24 * 2 + 6], 4);
    le::put_u16(&stats[31500 + 24 * 1 + 8], 1);  // club 1's home table only
    rig.finish();
    auto context = rig.context();
    ASSERT_TRUE(st::alltime_table_page(0, 0, context, rig.view, 0, false));
    // Club 1 is missing because it has no match in the table of kind 0. Club 2 has goals of 0:4
    // and so a difference of -4.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\t" + rig.club(3, 0) + "\t2\t6\t5\t5\t:\t0",
                                                     "2.\t" + rig.club(3, 2) + "\t3\t1\t-4\t0\t:\t4"}));
    ASSERT_TRUE(st::alltime_table_page(0, 0, context, rig.view, 0, true));
    // Points are divided by matches: 6 / 2 gives 3.00 and 1 / 3 gives 0.33. The other columns stay
    // totals.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\t" + rig.club(3, 0) + "\t2\t3.00\t5\t5\t:\t0",
                                                     "2.\t" + rig.club(3, 2) + "\t3\t0.33\t-4\t0\t:\t4"}));
    EXPECT_EQ(rig.header().text, "Schnitt");
    ASSERT_TRUE(st::alltime_table_page(0, 0, context, rig.view, 1, false));
    // The table of kind 1 reads the figures at byte 8, where club 1 alone has a match; it is the
    // human's club and so red.
    ASSERT_EQ(rig.table().rows.size(), 1u);
    EXPECT_EQ(rig.table().rows[0].text_colour, (Rgb{255, 0, 0}));

    rig.state.world->globals.put_at<records::I16>(40, 14, "main");
    // With country 14 the footnotes belong to the plain table of kind 0 only. Neither the per-game
    // form nor kind 1 may show them.
    for (const auto& [kind, per_game, notes] :
         std::vector<std::tuple<std::uint8_t, bool, bool>>{{0, false, true}, {0, true, false}, {1, false, false}}) {
        ASSERT_TRUE(st::alltime_table_page(0, 0, context, rig.view, kind, per_game));
        std::vector<std::string> expected;
        if (notes) expected = {"Fussnote 1", "Fussnote 2"};
        EXPECT_EQ(rig.texts(), expected) << int{kind} << per_game;
    }
    ASSERT_TRUE(st::alltime_table_page(0, 0, context, rig.view, 0, false));
    // A footnote is one text across the table, so each row has a single column that starts at 0.
    for (const auto& row : rig.table().rows) EXPECT_EQ(row.column_words, (std::vector<std::uint32_t>{0}));
}

TEST(StatisticsHistory, RecordListsStadiumsSquadValuesAndNamedLists) {
    HistoryRig rig;
    auto& stats = rig.stats();
    // The low bits still say one entry and the entry has a year, so an empty page can come only
    // from bit 15.
    le::put_u16(&stats[77720], 0x8001);  // bit 15: no rows
    le::put_u16(&stats[77720 + 2], 1980);
    le::put_u16(&stats[78202], 2);
    for (std::size_t i = 0; i < 2; ++i) {
        std::uint8_t* e = &stats[78202 + 2 + 24 * i];
        le::put_u16(e, static_cast<std::uint16_t>(1990 + i));
        le::put_u16(e + 2, 1);
        // The person's part of an entry: the name index at 20, the nation id at 22 and the figure
        // at 23. Together they give "Abel (Belor)" with 7 or 8.
        le::put_u16(e + 20, 1);
        e[22] = 2;
        e[23] = static_cast<std::uint8_t>(7 + i);
    }
    // Two stadium pages: the main country's with the own club, the last with club 5.
    std::vector<std::uint8_t> pages(2400);
    le::put_u16(&pages[0], 3);
    le::put_u16(&pages[2], 1);
    le::put_u32(&pages[4], 500);
    le::put_u16(&pages[1200], 3);
    le::put_u16(&pages[1202], 5);
    le::put_u32(&pages[1204], 900);
    history_block(rig.b, single_block_name(statistics::kClubPagesAddress)) = pages;
    // Entries of 42 bytes: a number other than 0 when in use, the text from byte 2 and five
    // two-byte values from byte 32. The zeros already there end the text "Tor".
    std::vector<std::uint8_t> named(840);
    le::put_u16(&named[42], 1);  // entry 0 is empty
    std::memcpy(&named[42 + 2], "Tor", 3);
    for (std::size_t v = 0; v < 5; ++v) le::put_u16(&named[42 + 32 + 2 * v], static_cast<std::uint16_t>(v + 1));
    history_block(rig.b, group_block_name(0xaf7450, 0)) = named;
    // The own club's squad: the first two of equal value, the third worth more.
    rig.b.names = {"", "Abel", "Bode", "Cramer"};
    const auto squad = kStatsMain.team(rig.b, 1).squad();
    // Three players are written below, so a smaller squad has to stop the test here.
    ASSERT_GE(squad.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        testkit::put_u16(rig.b.players[squad[i]], 416, static_cast<std::uint16_t>(1 + i));
        // Offset 304 holds the figure the page sorts by. Abel and Bode have 50 and must keep their
        // squad order behind Cramer with 80.
        testkit::put_u16(rig.b.players[squad[i]], 304, i == 2 ? 80 : 50);
    }
    rig.finish();
    auto context = rig.context();

    ASSERT_TRUE(st::season_records_page(0, context, rig.view, true));
    EXPECT_TRUE(rig.table().rows.empty());
    ASSERT_TRUE(st::season_records_page(0, context, rig.view, false));
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1991\tAland\tAbel (Belor)\t8", "1990\tAland\tAbel (Belor)\t7"}));

    ASSERT_TRUE(st::stadium_list_page(0, 0, context, rig.view));
    ASSERT_EQ(rig.table().rows.size(), 1u);
    EXPECT_EQ(testkit::tab_cells(rig.table().rows[0].text)[2], "500");
    EXPECT_EQ(rig.table().rows[0].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(rig.table().centre_limit, 20);
    // One further country: index 2 lies past the countries and reads the last page.
    ASSERT_TRUE(st::stadium_list_page(0, 2, context, rig.view));
    ASSERT_EQ(rig.table().rows.size(), 1u);
    EXPECT_EQ(testkit::tab_cells(rig.table().rows[0].text)[2], "900");
    EXPECT_EQ(rig.table().rows[0].text_colour, (Rgb{0, 0, 0}));

    ASSERT_TRUE(st::squad_value_page(0, context, rig.view));
    const auto& rows = rig.table().rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(testkit::tab_cells(rows[0].text)[0].find("Cramer"), std::string::npos);
    EXPECT_NE(testkit::tab_cells(rows[1].text)[0].find("Abel"), std::string::npos);
    EXPECT_NE(testkit::tab_cells(rows[2].text)[0].find("Bode"), std::string::npos);

    ASSERT_TRUE(st::country_named_list_page(0, 0, context, rig.view));
    // The empty entry 0 does not use up a number, so the second entry is shown as "1.". The stored
    // values 1 to 5 come out as 1, 2, 3, 5, 4, because the last two change places.
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1.\tTor\t1\t2\t3\t5\t4"}));

    // From here on the pages lose their data step by step: without a human there is no squad to
    // show, and without a world the other pages refuse as well.
    rig.state.game->humans.clear();
    EXPECT_FALSE(st::squad_value_page(0, context, rig.view));
    rig.state.world.reset();
    EXPECT_FALSE(st::stadium_list_page(0, 0, context, rig.view));
    EXPECT_FALSE(st::title_holders_page(0, context, rig.view, false));
}

TEST(StatisticsHistory, TitleHoldersAndTheAlltimeEleven) {
    HistoryRig rig;
    // Twenty places of 12 bytes. Using the places 1 and 4 leaves gaps, which must not disturb the
    // numbering of the rows.
    std::vector<std::uint8_t> holders(240);
    for (const std::size_t e : {1u, 4u}) {
        le::put_u16(&holders[12 * e], 1);
        le::put_u16(&holders[12 * e + 2], 1);
        // The second holder has surname index 0, the empty name, and must appear as "Hans" without
        // a trailing blank.
        le::put_u16(&holders[12 * e + 4], static_cast<std::uint16_t>(e == 1 ? 2 : 0));
        holders[12 * e + 6] = 3;
        le::put_u16(&holders[12 * e + 8], 2);
        // The place also sets the figure: 10 - 1 gives 9 and 10 - 4 gives 6.
        le::put_u16(&holders[12 * e + 10], static_cast<std::uint16_t>(10 - e));
    }
    rig.b.blocks.push_back({single_block_name(0xb06a90), holders});
    // Each country has 44 bytes. The player ids stand at the start, and the bytes from 22 and from
    // 33 hold one figure for each place.
    std::vector<std::uint8_t> eleven(44 * 2);
    le::put_u16(&eleven[44 + 0], 5);  // the further country (slot 1): one place
    eleven[44 + 22] = 3;
    eleven[44 + 33] = 12;
    rig.b.blocks.push_back({single_block_name(0xa2e0d8), eleven});
    rig.b.names = {"", "Hans", "Meier"};
    rig.finish();
    auto context = rig.context();
    ASSERT_TRUE(st::title_holders_page(0, context, rig.view, true));
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"1\tHans Meier\t9\t" + rig.club(3, 2), "2\tHans\t6\t" + rig.club(3, 2)}));
    ASSERT_TRUE(st::title_holders_page(0, context, rig.view, false));
    EXPECT_TRUE(rig.table().rows.empty());
    EXPECT_EQ(rig.header().text, "Titel A");

    ASSERT_TRUE(st::alltime_eleven_page(1, context, rig.view));
    EXPECT_EQ(rig.header().text, "Ewige Elf");
    const auto& items = rig.table().primitives;
    // The label also carries the player's name, so the test looks only for the figure 12 in
    // brackets, taken from byte 33.
    const auto labelled = std::any_of(items.begin(), items.end(), [](const widget::ChartPrimitive& p) {
        const auto* label = std::get_if<widget::chart::Label>(&p);
        return label != nullptr && label->text.find(" (12)") != std::string::npos;
    });
    EXPECT_TRUE(labelled);
    // The slot of the main country was left at zero and must give an empty pitch.
    ASSERT_TRUE(st::alltime_eleven_page(0, context, rig.view));
    EXPECT_TRUE(rig.table().primitives.empty());
}

TEST(StatisticsHistory, TheDemoSaveHoldsASeasonCoefficientsAndTheSlotsLists) {
    HistoryRig rig;
    // Takes the place of finish(): the saved game is the world here and the rig's builder is not
    // used. The country and the human's club must then match the save, or no row would be red.
    rig.state.world = testkit::demo_game_world().world();
    CountryData country;
    country.nation_id = testkit::kSavedNation;
    rig.base->data_files.countries.at(0) = std::move(country);
    rig.state.game->humans[0].club = testkit::kSavedClub;
    auto context = rig.context();
    auto s = rig.top_league();
    const auto nation = static_cast<std::uint8_t>(testkit::kSavedNation);
    ASSERT_TRUE(st::league_history_page(s, context, rig.view, 0));
    const auto& rows = rig.table().rows;
    ASSERT_EQ(rows.size(), 4u);
    // Four teams play six matches each in a double round, and six wins give the 18 points.
    EXPECT_EQ(rows[0].text, "1.\t" + rig.club(nation, testkit::installation::kDemoHistoryChampion) + "\t18\t12\t12\t:\t0");
    EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(rows[0].marker_colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(rows[3].marker_colour, (Rgb{255, 160, 160}));
    EXPECT_FALSE(st::league_history_page(s, context, rig.view, 1));

    ASSERT_TRUE(st::country_ranking_page(0, context, rig.view));
    EXPECT_EQ(testkit::tab_cells(rig.table().rows[0].text)[2], "12.50");
    ASSERT_TRUE(st::club_counters_page(s, context, rig.view, false));
    ASSERT_EQ(rig.table().rows.size(), 3u);
    EXPECT_EQ(testkit::tab_cells(rig.table().rows[0].text)[2], "15");
    ASSERT_TRUE(st::slot_names_page(s, context, rig.view, false));
    EXPECT_EQ(rig.table().rows.size(), 2u);
}

// The registry's screen of dialog 18.
std::unique_ptr<DialogScreen> history_registry_screen() {
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    if (it == registry.end()) return nullptr;
    // The screen is moved out because the registry is a local variable and ends with this
    // function.
    return std::move(it->screen);
}

TEST(StatisticsHistory, TheRegistryScreenBuildsEveryRouteAndNotTheEmptyPage) {
    HistoryRig rig;
    rig.finish();
    const auto owned = history_registry_screen();
    // The pages and the chosen topic can be read only from the concrete screen type.
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    auto context = rig.context();
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    const auto routes = history_routes();
    for (const auto& [route, heading] : routes) {
        const auto& [category, kind] = route;
        EXPECT_TRUE(screen->pages().contains(route)) << category << "/" << kind;
        const auto& categories = screen->state().categories;
        // The combo lists categories by position, not by number, so the position has to be looked
        // up in the screen's own list.
        const auto item = std::find(categories.begin(), categories.end(), category);
        ASSERT_NE(item, categories.end()) << category;
        const auto position = static_cast<std::size_t>(item - categories.begin());
        rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
        screen->event(context, rig.view, ev::Row{index(1283), position}, false);
        std::size_t row = 0;
        // Topics are in ascending order of kind. For category 4 and kind 32 the kinds 0 to 9 and
        // 23 come before it, so the row is 11.
        for (const auto& other : routes) {
            if (other.first.first == category && other.first.second < kind) ++row;
        }
        screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, kind);
        // The empty page has an empty heading.
        EXPECT_EQ(rig.header().text.substr(0, heading.size()), heading) << category << "/" << kind;
    }
}

}  // namespace statistics_history_test
}  // namespace qz
