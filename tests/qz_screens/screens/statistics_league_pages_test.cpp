// The league pages of the statistics dialog on a small world: the latest match day's results, the
// attendance table, the clubs by crowd figure, the totals per match day and the cross tables
// of past seasons, each through the registry's screen and on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/league_pages.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_league_pages_test {

namespace st = screens::statistics;
using testkit::kStatsMain;

// The pages look their headers up here by id. Text 3034 has two %d that take the same number, so
// four seasons back reads "Kreuztabelle vor 4 Jahren (4)".
const std::map<std::uint16_t, std::string> kLeaguePagesTexts = {
    {3530, "Spieltag"}, {2658, "Zuschauer"}, {3546, "Auslastung"},          {2666, "Tage"},
    {3033, "Kreuztabelle"}, {3034, "Kreuztabelle vor %d Jahren (%d)"}, {2000, "Kategorie"},
    {2924, "Tabelle"},  {2923, "Teiltabelle"}, {609, "Ergebnisse"}, {2631, "Prognose"}};

// The routes of these pages, (category, page kind).
std::vector<std::pair<std::size_t, std::uint16_t>> league_pages_routes() {
    // The five single routes and the two loops give 5 + 9 + 10 = 24 routes. Kinds 2, 6 and 7 occur
    // in two categories, so a kind alone does not identify a route.
    std::vector<std::pair<std::size_t, std::uint16_t>> routes = {{0, 9}, {3, 6}, {5, 2}, {5, 7}, {5, 13}};
    for (std::uint16_t kind = 0; kind <= 8; ++kind) routes.emplace_back(0, kind);
    for (std::uint16_t kind = 10; kind <= 19; ++kind) routes.emplace_back(4, kind);
    // Sorting makes a topic's row in its category equal to the number of smaller kinds there. That
    // puts (0, 9), listed first above, in row 9 of category 0, and the tests choose topics by that
    // row.
    std::sort(routes.begin(), routes.end());
    return routes;
}

// One archived season of the main country's top league (slot 0) in which slot k beats every
// lower slot 1:0 at home: the final table runs from club 17 down to club 0.
std::vector<std::uint8_t> league_pages_season() {
    testkit::HistorySeason h;
    h.country = kStatsMain.country;
    h.teams = 18;
    // The three lists take one entry per club, in slot order, so slot number and club number are
    // the same in this season.
    for (std::uint8_t i = 0; i < 18; ++i) {
        h.clubs.push_back(i);
        h.flags.push_back(0);
        h.markers.push_back(0);
    }
    // The block is serialised first, because the results are written straight into its bytes
    // afterwards.
    auto e = h.bytes();
    // k is the home side and j the visitor, which gives 17 * 18 / 2 = 153 home wins. The return
    // matches are not written, so the cross table shows those cells empty.
    for (std::size_t k = 1; k < 18; ++k) {
        for (std::size_t j = 0; j < k; ++j) testkit::HistorySeason::put_result(e, k, j, 1, 0);
    }
    return e;
}

// The statistics world (main country 3: leagues of 18 clubs, the human's club 1 in slot 1 of the
// top league), with `seasons` archived seasons of the top league, newest last.
struct LeaguePagesRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    // Points into dialogs and is set only after dialog 18 has been patched.
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    // Tests change league bytes and team records through this builder first. finish() then makes
    // the world that the pages read.
    testkit::WorldBuilder b;
    View view;

    // played is the number of match days already played, so the default of 5 means 5 * 9 = 45
    // matches. seasons may be at most 10, since the copy loop starts at season index 10 - seasons.
    explicit LeaguePagesRig(int played = 5, int seasons = 10) : b(testkit::statistics_world_builder(played, 18, 1)) {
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
        // The patch has to come before d, view and game are set up, so that all three work from
        // the patched dialog.
        st::patch_dialog_18(dialogs, bar);
        d = &dialogs.at(18);
        view = View::make(*d, 18);
        auto& history = testkit::builder_block(b, single_block_name(statistics::kHistoryAddress));
        const auto season = league_pages_season();
        // Index 9 is the newest season. With seasons = 4 the loop fills indices 6 to 9, so a cross
        // table can go back four seasons and finds nothing at the fifth.
        for (int s = 10 - seasons; s < 10; ++s) {
            std::copy(season.begin(), season.end(),
                      history.begin() + static_cast<std::ptrdiff_t>(testkit::history_season_offset(0, s)));
        }
        // The main country, nation 3, sits at position 0 of the country list. That is why the
        // human below has country 0 while club keys and club names use 3.
        CountryData country;
        country.nation_id = static_cast<std::uint16_t>(kStatsMain.country);
        base->data_files.countries.at(0) = std::move(country);
        // One topic per route, every one offered, in the order of the routes within a category.
        for (const auto& [category, kind] : league_pages_routes()) {
            // The page kind travels in the upper 16 bits of the third word: kind 9 gives 9 << 16 |
            // 4. The second word for that kind is 609, the id of "Ergebnisse" in the text map.
            base->rules.statistics.groups[category].push_back(
                {0x8000u, static_cast<std::uint32_t>(600 + kind), 4u | (std::uint32_t{kind} << 16)});
        }
        // Built after the country and the topic groups have been put into base, so the game starts
        // with them in place.
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, kLeaguePagesTexts,
                                      std::map<std::uint16_t, std::string>{});
        // The human manages club 1 of the top league. The tests rely on this when they look for
        // the one row in red.
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);
    }

    // Both accessors reach into the builder, so changes made through them belong before finish().
    Team& team(int club) { return kStatsMain.team(b, club); }
    std::vector<std::uint8_t>& top_league() { return testkit::builder_block(b, kStatsMain.league_name(0)); }
    void finish() {
        // The last step of the setup: without it state.world is unset, and top_league_state() and
        // the pages dereference it.
        state.world = b.world();
        // Set on the finished world rather than the builder. The route tests need all the topics
        // in the lists, or the row numbers they count would shift.
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
    }

    st::StatisticsState top_league_state(std::size_t first_column = 0) {
        st::StatisticsState s;
        // The league list comes from the finished world, so finish() must have run. Selection 0 is
        // the top league.
        s.leagues = st::selector_leagues(*state.world);
        s.selection = 0;
        s.first_column = first_column;
        return s;
    }
    // Builds one page on the top league; the table control's rows after it.
    template <class Page>
    bool build(Page page, st::StatisticsState s) {
        // The state arrives by value, so whatever a page changes in it is lost to the caller. The
        // view is the rig's own and carries over from one build to the next. The result is false
        // when the page has nothing to build.
        ScreenContext context{*game, *d, state};
        return page(s, context, view);
    }
    // Returns a reference into the view, so a later build changes what it shows. A test that
    // compares two builds must copy the rows of the first.
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    std::string header() const { return view.states[*screen::control_index(*d, 1292)].as<widget::TabText>()->text; }
};

// The registry's screen of dialog 18.
std::unique_ptr<DialogScreen> league_pages_registry_screen() {
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    // A null result also fails the callers' ASSERT_NE, because dynamic_cast of a null pointer is
    // null.
    if (it == registry.end()) return nullptr;
    // The screen is moved out because the registry is a local that ends with this function.
    return std::move(it->screen);
}

// Drives the screen through events: a category in the combo box, then a topic in the list, then
// checks on the page kind, the table and the header.
TEST(StatisticsLeaguePages, TheRegistryScreenBuildsEveryLeagueRouteAndNotTheEmptyPage) {
    LeaguePagesRig rig;
    rig.finish();
    const auto owned = league_pages_registry_screen();
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    // Keyed by kind alone, which works because the categories that reach this map, 3 and 5, share
    // no kind. Kinds 2, 6 and 7 of category 0 are answered before the lookup.
    const std::map<std::uint16_t, std::string> headers = {
        {6, "Spieltag"}, {2, "Zuschauer"}, {13, "Auslastung"}, {7, "Tage"}};
    const auto expected_header = [&](std::size_t category, std::uint16_t kind) -> std::string {
        if (category == 0) return kind == 9 ? "Ergebnisse" : kind == 8 ? "Prognose" : kind == 0 || kind == 7 ? "Tabelle" : "Teiltabelle";
        // Kind 10 is the newest archived season and has no number in its header. From kind 11 on
        // the number is kind - 9, so kind 13 reads "vor 4 Jahren (4)".
        if (category == 4) return kind == 10 ? "Kreuztabelle" : fmt::format("Kreuztabelle vor {0} Jahren ({0})", kind - 9);
        return headers.at(kind);
    };
    std::size_t shown = 0;
    for (const auto& [category, kind] : league_pages_routes()) {
        const auto& categories = screen->state().categories;
        const auto item = std::find(categories.begin(), categories.end(), category);
        ASSERT_NE(item, categories.end()) << category;
        // The combo box works with positions in the screen's category list, not with category
        // numbers. The two can differ, as the routes use only categories 0, 3, 4 and 5.
        const auto position = static_cast<std::size_t>(item - categories.begin());
        // The selection is set on the widget as well as sent in the event, so that both name the
        // same category.
        rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
        screen->event(context, rig.view, ev::Row{index(1283), position}, false);
        std::size_t row = 0;
        // Counts the smaller kinds of the same category to get the list row. For (5, 7) only kind
        // 2 is smaller, so the row is 1.
        for (const auto& [c, k] : league_pages_routes()) {
            if (c == category && k < kind) ++row;
        }
        screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, kind);
        // A click on the table must not be among the view's disabled events; with the header check
        // this tells a built page from the empty one.
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), body), rig.view.disabled.end())
            << category << "/" << kind;
        EXPECT_EQ(rig.header(), expected_header(category, kind)) << category << "/" << kind;
        ++shown;
    }
    EXPECT_EQ(shown, league_pages_routes().size());
}

TEST(StatisticsLeaguePages, FixtureGridScrollsSidewaysOneOpponentAStepUpToTheLastTen) {
    LeaguePagesRig rig;
    rig.finish();
    const auto owned = league_pages_registry_screen();
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    screen->event(context, rig.view, ev::Row{index(1284), 9}, false);  // category 0's topic of kind 9
    ASSERT_EQ(screen->state().shown_topic()->page_kind, 9);
    // Counts the played matches on show. The first cell of a row holds the club, so counting
    // starts at the second.
    const auto filled = [](const widget::Table& t) {
        std::size_t n = 0;
        for (const auto& row : t.rows) {
            const auto cells = testkit::tab_cells(row.text);
            n += static_cast<std::size_t>(std::count_if(cells.begin() + 1, cells.end(),
                                                        [](const std::string& c) { return !c.empty(); }));
        }
        return n;
    };
    {
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), 18u);
        // One column for the club and ten for opponents.
        EXPECT_EQ(t.column_words.size(), 11u);
        EXPECT_EQ(t.page, std::optional<std::size_t>(0));
        // Its own column is never played, yet keeps its tab.
        EXPECT_EQ(testkit::tab_cells(t.rows[0].text).size(), 11u);
        EXPECT_EQ(testkit::tab_cells(t.rows[0].text)[1], "");
    }
    // Taken now, because scrolling replaces the table's content.
    const std::size_t first_ten = filled(rig.table());
    for (int step = 0; step < 9; ++step) {
        // The widget is scrolled first and the screen is then told through the event, so the
        // table's page and the state's first column move together.
        screen::control_state<widget::Table>(*rig.d, rig.view, st::kTableId)->scroll_page(1);
        screen->event(context, rig.view, ev::ScrollPage{index(st::kTableId), 1}, false);
    }
    // Nine steps, but the offset stops at 18 - 10: opponents 9..18.
    const widget::Table& t = rig.table();
    EXPECT_EQ(screen->state().first_column, 8u);
    EXPECT_EQ(t.page, std::optional<std::size_t>(8));
    EXPECT_EQ(t.column_words.size(), 11u);
    EXPECT_EQ(t.width, 477);
    // Columns 0..9 and then 8..17: the two overlapping columns counted twice make up the whole
    // grid of 5 match days of 9 matches.
    std::size_t overlap = 0;
    // The second view starts at opponent 8, so its cells 1 and 2 are opponents 8 and 9, which the
    // first view showed in its last two columns.
    for (const auto& row : t.rows) {
        const auto cells = testkit::tab_cells(row.text);
        overlap += (cells[1].empty() ? 0 : 1) + (cells[2].empty() ? 0 : 1);
    }
    // A match fills one cell, in the home club's row, so 5 days of 9 matches give 45.
    EXPECT_EQ(first_ten + filled(t) - overlap, 45u);
}

TEST(StatisticsLeaguePages, LeagueTablesShowTheEarlierPlaceOnlyFromTwoMatchDaysAndMarkZones) {
    struct Case {
        int played;
        std::int32_t kind;
        std::size_t cells;
        bool place;
    };
    // Kinds 0 and 7 have a cell for the earlier place, filled after five match days and empty
    // after one. Kind 1 has no such column, hence 11 cells instead of 12.
    for (const Case& c : {Case{1, 0, 12, false}, Case{1, 7, 12, false}, Case{5, 0, 12, true}, Case{5, 7, 12, true},
                          Case{5, 1, 11, false}}) {
        LeaguePagesRig rig(c.played);
        // Each slot has a 46-byte record from offset 176, with a place byte per match day: slot 2
        // after five days is byte 176 + 92 + 5 = 273 and gets 3. The byte is also set for one day
        // played, so an empty cell there does not come from missing data.
        for (int slot = 0; slot < 18; ++slot) rig.top_league()[176 + 46 * slot + c.played] = static_cast<std::uint8_t>(slot + 1);
        le::put_u16(&rig.top_league()[6712], 1);  // first place: zone 1
        rig.finish();
        const auto page = [&c](st::StatisticsState& s, ScreenContext& ctx, View& v) {
            return st::league_table_page(s, ctx, v, c.kind);
        };
        ASSERT_TRUE(rig.build(page, rig.top_league_state()));
        EXPECT_EQ(rig.header(), c.kind == 1 ? "Teiltabelle" : "Tabelle");
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), 18u);
        EXPECT_EQ(t.column_words.size(), c.kind == 1 ? 11u : 12u);
        for (const auto& row : t.rows) {
            const auto cells = testkit::tab_cells(row.text);
            ASSERT_EQ(cells.size(), c.cells) << row.text;
            if (c.kind == 1) continue;
            EXPECT_EQ(!cells[1].empty(), c.place) << c.played << "/" << c.kind << ": " << row.text;
        }
        EXPECT_EQ(t.rows[0].text.substr(0, 3), "1.\t");
        EXPECT_EQ(t.rows[0].marker_colour, (Rgb{255, 255, 0}));
        EXPECT_EQ(t.rows[1].marker, 0);
        // The managed club is the one row in red, wherever it stands in the table.
        const auto red = std::count_if(t.rows.begin(), t.rows.end(),
                                       [](const widget::TableRow& r) { return r.text_colour == Rgb{255, 0, 0}; });
        EXPECT_EQ(red, 1);
    }
}

// Two builds from the same state must give the same text row by row. The state asks for row 7 at
// the top, yet the table has to open at row 0.
TEST(StatisticsLeaguePages, TheForecastOfOneMatchDayIsTheSameEachTimeAndOpensAtTheTop) {
    LeaguePagesRig rig(20);
    rig.finish();
    st::StatisticsState s = rig.top_league_state();
    s.first_row = 7;
    ASSERT_TRUE(rig.build(st::forecast_page, s));
    EXPECT_EQ(rig.header(), "Prognose");
    // A copy, since the second build writes to the same table.
    const std::vector<widget::TableRow> first = rig.table().rows;
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ(rig.table().first_row, 0u);
    EXPECT_EQ(rig.table().width, 408);
    ASSERT_TRUE(rig.build(st::forecast_page, s));
    ASSERT_EQ(rig.table().rows.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(rig.table().rows[i].text, first[i].text) << i;
    EXPECT_EQ(testkit::tab_cells(first[0].text).size(), 10u);
}

TEST(StatisticsLeaguePages, CrossTableShowsTenOpponentsFromTheFirstColumnInFinalTableOrder) {
    LeaguePagesRig rig;
    rig.finish();
    const auto page = [](st::StatisticsState& s, ScreenContext& c, View& v) { return st::cross_table_page(s, c, v, 10); };
    ASSERT_TRUE(rig.build(page, rig.top_league_state(0)));
    EXPECT_EQ(rig.header(), "Kreuztabelle");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 18u);
    ASSERT_EQ(t.column_words.size(), 11u);
    // The low 14 bits hold the column's position. The opponents' columns are 31 apart, so the
    // tenth stands at 139 + 9 * 31 = 418.
    EXPECT_EQ(t.column_words[1], 139u | 1u << 14 | 30u << 16);
    EXPECT_EQ(t.column_words[10], 418u | 1u << 14 | 30u << 16);
    EXPECT_EQ(t.width, 477);
    EXPECT_EQ(t.page, std::optional<std::size_t>(0));
    // The champion (club 17) first: itself unplayed, then its home wins over the next nine.
    const auto top = testkit::tab_cells(t.rows[0].text);
    ASSERT_EQ(top.size(), 11u);
    EXPECT_EQ(top[0].substr(0, 2), "1 ");
    EXPECT_EQ(top[1], "");
    for (std::size_t j = 2; j <= 10; ++j) EXPECT_EQ(top[j], "1:0") << j;
    // The last never won at home: every cell empty, each still a column.
    EXPECT_EQ(testkit::tab_cells(t.rows[17].text), (std::vector<std::string>{t.rows[17].text.substr(0, t.rows[17].text.find('\t')), "", "", "", "", "", "", "", "", "", ""}));
    // The managed club 1 finished 17th.
    EXPECT_EQ(t.rows[16].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(t.rows[0].text_colour, (Rgb{0, 0, 0}));
}

TEST(StatisticsLeaguePages, CrossTableFromColumn12HasSixColumnsAndKindsCountSeasonsBack) {
    LeaguePagesRig rig(5, 4);  // only the latest four seasons archived
    rig.finish();
    const auto kind = [](std::int32_t k) {
        // k is captured by value because the returned lambda outlives the call that made it.
        return [k](st::StatisticsState& s, ScreenContext& c, View& v) { return st::cross_table_page(s, c, v, k); };
    };
    ASSERT_TRUE(rig.build(kind(13), rig.top_league_state(12)));
    EXPECT_EQ(rig.header(), "Kreuztabelle vor 4 Jahren (4)");
    const widget::Table& t = rig.table();
    // From column 12 there are 18 - 12 = 6 opponents left, plus the club's column. The last one
    // stands at 139 + 5 * 31 = 294.
    ASSERT_EQ(t.column_words.size(), 7u);
    EXPECT_EQ(t.column_words.back() & 0x3FFFu, 294u);
    EXPECT_EQ(t.page, std::optional<std::size_t>(12));
    EXPECT_EQ(t.first_row, 0u);
    // Columns 12..17 of the champion's row: clubs 5 down to 0, all beaten.
    const auto top = testkit::tab_cells(t.rows[0].text);
    EXPECT_EQ(std::vector<std::string>(top.begin() + 1, top.end()), std::vector<std::string>(6, "1:0"));
    // Five seasons back is not archived: the empty page.
    EXPECT_FALSE(rig.build(kind(14), rig.top_league_state()));
    // A selection past the leagues builds nothing.
    st::StatisticsState past = rig.top_league_state();
    past.selection = past.leagues.size();
    EXPECT_FALSE(rig.build(kind(10), past));
}

TEST(StatisticsLeaguePages, BeforeTheFirstMatchDayTheResultsPageListsDayOneUnplayed) {
    LeaguePagesRig rig(0);
    rig.finish();
    ASSERT_TRUE(rig.build(st::matchday_results_page, rig.top_league_state()));
    EXPECT_EQ(rig.header(), "Spieltag");
    const widget::Table& t = rig.table();
    // Eighteen clubs make nine matches.
    ASSERT_EQ(t.rows.size(), 9u);
    for (const auto& row : t.rows) {
        const auto cells = testkit::tab_cells(row.text);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[0].back(), ' ');  // no place before two match days
        EXPECT_EQ(cells[0].find('('), std::string::npos);
        EXPECT_EQ(cells[1].substr(0, 2), "- ");
        // A score byte of 255 stands for a match not yet played, and the page prints it as a plain
        // number in all four score cells.
        EXPECT_EQ((std::vector<std::string>{cells[2], cells[3], cells[4], cells[5]}),
                  (std::vector<std::string>{"255", ":255", "(255", ":255)"}));
        EXPECT_EQ(cells[6], "0");
    }
    EXPECT_EQ(t.column_words.size(), 7u);
}

TEST(StatisticsLeaguePages, ResultRowsShowPlacesScoresAndTheHomeAttendanceGrouped) {
    struct Case {
        std::int32_t attendance;
        const char* text;
    };
    // The cases sit around the grouping of digits: 999 takes no dot, 1000 takes the first, seven
    // digits take two, and a negative number keeps its sign.
    for (const Case& c : {Case{999, "999"}, Case{1000, "1.000"}, Case{45000, "45.000"}, Case{1234567, "1.234.567"},
                          Case{-5, "-5"}}) {
        LeaguePagesRig rig(3);
        Team& home = rig.team(1);
        testkit::put_u8(home, 576, 2);
        // The attendance is read from the home team's record, since the result itself carries just
        // the clubs and the scores.
        testkit::put_i32(home, 584, c.attendance);
        // Places after the previous match day: slot 1 third, slot 4 none.
        rig.top_league()[176 + 46 * 1 + 3] = 3;
        rig.top_league()[176 + 46 * 4 + 3] = 0;
        rig.finish();
        const auto block = league_blocks::league_block(*rig.state.world, 3, 0);
        ASSERT_TRUE(block);
        // The score is packed a byte at a time from the low end: 2, 1, 1, 0 become "2", ":1", "(1"
        // and ":0)", with the second pair in brackets.
        const std::vector<LeagueResult> results = {{1, 4, true, 2u | 1u << 8 | 1u << 16 | 0u << 24}};
        std::vector<widget::TableRow> rows;
        // The key names the managed club, nation 3 and club 1. It is the home side here, so the
        // row comes out red.
        st::matchday_result_rows(results, *block, 3, *rig.state.world, *rig.game, st::ClubKey{3, 1}, rows);
        ASSERT_EQ(rows.size(), 1u);
        const auto cells = testkit::tab_cells(rows[0].text);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[0].substr(cells[0].size() - 5), " (3.)");
        EXPECT_EQ(cells[1].back(), ' ');
        EXPECT_EQ((std::vector<std::string>{cells[2], cells[3], cells[4], cells[5]}),
                  (std::vector<std::string>{"2", ":1", "(1", ":0)"}));
        EXPECT_EQ(cells[6], c.text);
        EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0}));
    }
}

TEST(StatisticsLeaguePages, AttendanceTableOrdersByAverageAsTheExchangeSortLeavesTies) {
    LeaguePagesRig rig;
    auto& attendance = testkit::builder_block(rig.b, single_block_name(statistics::kAttendanceAddress));
    // Slots 0 and 1 average 10, slot 2 averages 20; slot 3 has no home match.
    const std::array<std::pair<std::uint32_t, std::uint16_t>, 4> entries = {{{20, 2}, {30, 3}, {40, 2}, {5000, 0}}};
    for (std::size_t s = 0; s < entries.size(); ++s) {
        // Three arrays with room for 24 slots follow one another: totals of 4 bytes from 0, match
        // counts of 2 bytes from 96, and from 144 the percentages, where 50 is shown as "50%".
        le::put_u32(&attendance[4 * s], entries[s].first);
        le::put_u16(&attendance[96 + 2 * s], entries[s].second);
        le::put_u16(&attendance[144 + 2 * s], 50);
    }
    rig.finish();
    ASSERT_TRUE(rig.build(st::league_attendance_page, rig.top_league_state()));
    EXPECT_EQ(rig.header(), "Zuschauer");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 18u);
    const auto club_of = [&](int club) {
        return rig.game->club_name(3, static_cast<std::int16_t>(club), &*rig.state.world);
    };
    // Slot 2 swapped to the front puts slot 0 behind slot 1: not the slot order of the tie.
    const auto first = testkit::tab_cells(t.rows[0].text);
    // The sort compares slot 0 with slot 1 (10 and 10, no swap), then with slot 2 (10 and 20,
    // swap), which leaves 2, 1, 0. A stable sort would give 2, 0, 1.
    EXPECT_EQ(first, (std::vector<std::string>{club_of(2), "2", "40", "20", "50%"}));
    EXPECT_EQ(testkit::tab_cells(t.rows[1].text)[0], club_of(1));
    EXPECT_EQ(testkit::tab_cells(t.rows[2].text)[0], club_of(0));
    // No home match: average 0, the total still shown.
    const auto none = std::find_if(t.rows.begin(), t.rows.end(),
                                   [](const widget::TableRow& r) { return r.text.find("5.000") != std::string::npos; });
    ASSERT_NE(none, t.rows.end());
    EXPECT_EQ(testkit::tab_cells(none->text)[3], "0");
    // The managed club (slot 1) in red, without the marker box.
    EXPECT_EQ(t.rows[1].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(t.rows[1].marker, 0);
    EXPECT_EQ(t.rows[0].text_colour, (Rgb{0, 0, 0}));
}

// Unlike the attendance table, ties here stay in slot order: clubs 3 and 7 share the figure 700,
// and 3 must come first.
TEST(StatisticsLeaguePages, CrowdsPageRanksByFigureKeepsSlotOrderOfTiesAndCentresTheLeague) {
    LeaguePagesRig rig;
    testkit::put_i32(rig.team(5), 1776, 900);
    testkit::put_i32(rig.team(3), 1776, 700);
    testkit::put_i32(rig.team(7), 1776, 700);
    rig.finish();
    ASSERT_TRUE(rig.build(st::league_crowds_page, rig.top_league_state()));
    EXPECT_EQ(rig.header(), "Auslastung");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 18u);
    EXPECT_EQ(t.centre_limit, 18);
    const auto club_of = [&](int club) {
        return rig.game->club_name(3, static_cast<std::int16_t>(club), &*rig.state.world);
    };
    // No ground in this world: capacity 0 and 0%.
    EXPECT_EQ(testkit::tab_cells(t.rows[0].text), (std::vector<std::string>{"1.", club_of(5), "900", "0", "0%"}));
    EXPECT_EQ(testkit::tab_cells(t.rows[1].text)[1], club_of(3));
    EXPECT_EQ(testkit::tab_cells(t.rows[2].text)[1], club_of(7));
    // The rest (figure 0) in slot order: 0, 1, 2, 4 ...
    EXPECT_EQ(testkit::tab_cells(t.rows[3].text)[1], club_of(0));
    // The order is 5, 3, 7, 0, 1, so the managed club 1 is in row 4.
    EXPECT_EQ(t.rows[4].text_colour, (Rgb{255, 0, 0}));
}

TEST(StatisticsLeaguePages, MatchDayTotalsListThePlayedDaysAtMost24WithTheBestInRed) {
    struct Case {
        int played;
        std::size_t rows;
    };
    // Thirty match days exceed the 24 totals the block is filled with, so the list ends at 24.
    // With none played the page still builds, with an empty table.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{30, 24}}) {
        LeaguePagesRig rig(c.played);
        // Fills the 4-byte totals from offset 6476 with 1000 to 1004 in turn. The next line raises
        // the second day to 5000, so the maximum is unique and just one row may be red.
        for (std::size_t k = 0; k < 24; ++k) le::put_u32(&rig.top_league()[6476 + 4 * k], static_cast<std::uint32_t>(1000 + k % 5));
        le::put_u32(&rig.top_league()[6476 + 4 * 1], 5000);
        rig.finish();
        ASSERT_TRUE(rig.build(st::matchday_values_page, rig.top_league_state()));
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), c.rows) << c.played;
        // The checks below index rows 0 and 1, which an empty table does not have.
        if (c.rows == 0) continue;
        EXPECT_EQ(t.rows[0].text, "1.\t1.000");
        EXPECT_EQ(t.rows[1].text, "2.\t5.000");
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            EXPECT_EQ(t.rows[i].text_colour, i == 1 ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0})) << i;
        }
    }
}

}  // namespace statistics_league_pages_test
}  // namespace qz
