// The country's match list, season lists, league lists, named best and all-time records pages
// of the statistics dialog, and the lists behind them, on small worlds of the fixture kit.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/country_records.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/alltime_records.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/topics.hpp"
#include "support/cpu_time.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics_country.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace statistics_country_lists_test {

namespace st = screens::statistics;
namespace qs = statistics;

// Narrowed to a byte because the country field of the match, champion and squad entries is a
// single byte.
constexpr auto kMain = static_cast<std::uint8_t>(testkit::kStatsMain.country);
constexpr auto kFurther = static_cast<std::uint8_t>(testkit::kStatsFurther.country);

// Stores the low byte first. The index is unchecked, so the vector must already reach at + 2.
// Signed values are cast by the callers, which keeps their two's complement bits.
void country_lists_put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Every heading and caption the pages read, named by its number.
std::map<std::uint16_t, std::string> country_lists_texts() {
    // A text reads as its own number, so an expectation such as "T3031" states which text a page
    // looked up, whatever the real wording is.
    std::map<std::uint16_t, std::string> texts;
    for (const std::uint16_t id : {3031, 3020, 3021, 3027, 4757, 2927, 4744, 4746, 4751, 4752, 4753, 4741, 4742, 4743,
                                   2721, 4712, 4713, 4734, 1889, 1890}) {
        texts[id] = fmt::format("T{}", id);
    }
    texts[1997] = "%1.%2.%3";
    // The backslash and the t are two separate characters here. The weighted counts page is
    // expected to show a real tab in their place, giving "\thas 3" behind the club.
    texts[2085] = "%s\\thas %d";
    texts[2314] = "%d:%d against %s";
    // The emplace leaves a text that is already set alone, so 2314 keeps its format. Plain
    // assignment in this loop would turn it into "C2314". 2317 goes the other way: the loop fills
    // it first and the assignment below replaces it.
    for (std::uint16_t id = 2312; id <= 2335; ++id) texts.emplace(id, fmt::format("C{}", id));
    texts[2317] = "%d and %d";
    return texts;
}

// The human manages club 1 of the main country; the game knows every text the pages read.
struct CountryListsRig {
    testkit::StatisticsPagesRig rig{kMain, 1, kMain};
    // The tests edit this builder, not a world. The world the pages read comes into being with
    // finish().
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);

    explicit CountryListsRig(std::filesystem::path dir = {}) {
        // Replaces the rig's game by one that has the texts above and looks for its files in dir.
        // With the default empty path there is no records file, so the page of kind 30 comes out
        // empty.
        rig.game = std::make_unique<Game>(std::move(dir), rig.dialogs, rig.base, country_lists_texts(),
                                          std::map<std::uint16_t, std::string>{});
        // The position is the name number the records store: 1 and 2 together read "Anna Berg".
        // Number 0 is the empty name, so an entry with one of its two numbers 0 shows the other
        // name alone.
        b.names = {"", "Anna", "Berg", "Cora", "Dahl"};
    }

    // Finds a block by name or appends a zeroed one. The size counts only for a new block; one
    // that exists keeps its length. An append may move the other blocks, depending on the
    // container, so the tests fill one block before they ask for the next new one.
    std::vector<std::uint8_t>& block(const std::string& name, std::size_t size) {
        for (auto& [n, bytes] : b.blocks) {
            if (n == name) return bytes;
        }
        b.blocks.push_back({name, std::vector<std::uint8_t>(size, 0)});
        return b.blocks.back().second;
    }
    // Size 0 relies on the builder having made this block already. If it had not, the offsets
    // written by the tests would lie outside an empty vector.
    std::vector<std::uint8_t>& stats() { return block(testkit::statistics_block_name(), 0); }

    // Blocks are filled before this call. What a test changes later, it changes in rig.state.world
    // itself.
    void finish() { rig.state.world = b.world(); }

    // The rows of the route's page at the view index (the main country's top league for the
    // league pages).
    const std::vector<widget::TableRow>& page(std::size_t category, std::uint16_t kind, std::size_t selection = 0) {
        // Builds the world on first use and keeps one that is already there, so a test may put in
        // a world of its own, as the demo installation test does.
        if (!rig.state.world) finish();
        ScreenContext context{*rig.game, rig.d, rig.state};
        st::StatisticsState s;
        // The state is new for each call, so no selection carries over from an earlier page. The
        // league list still has to be filled in, because the league pages pick their league from
        // it by the selection.
        s.leagues = st::selector_leagues(*rig.state.world);
        s.selection = selection;
        // The lookup throws for a pair without a route, while a page that cannot be built returns
        // false and fails the expectation.
        EXPECT_TRUE(st::default_page_table().at({category, kind})(s, context, rig.view, st::page_argument(category, kind)))
            << category << "/" << kind;
        // This refers to the rows inside the view's table control, which the next call of page()
        // fills again. Callers compare or copy what they need before they build another page.
        return table().rows;
    }
    const widget::Table& table() const { return *screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId); }
    std::string header() const { return rig.view.states[rig.index(1292)].as<widget::TabText>()->text; }
    std::string club(std::uint8_t country, int number) const {
        return rig.game->club_name(country, static_cast<std::int16_t>(number), &*rig.state.world);
    }
};

// Copies the texts, so one comparison covers the number of rows, their order and their content.
std::vector<std::string> country_lists_texts_of(const std::vector<widget::TableRow>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.text);
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The routes on the registry's own dialog screen.

struct CountryListsRoute {
    // Category and kind together are the key into the page table; the header is the text expected
    // in the heading control.
    std::size_t category;
    std::uint16_t kind;
    std::string header;
};

// The order of the rows does not matter to the tests, which look up each route by its key. The two
// record pages, kinds 29 and 30, are expected to leave the heading empty.
const std::vector<CountryListsRoute>& country_lists_routes() {
    static const std::vector<CountryListsRoute> routes = {
        {2, 6, "T2721"},  {2, 10, "T2927"}, {2, 16, "T4744"}, {2, 19, "T4743"}, {2, 22, "T4746"}, {2, 25, "T4751"},
        {2, 26, "T4753"}, {2, 30, "T4741"}, {2, 31, "T4742"}, {3, 10, "T4712"}, {4, 25, "T3020"}, {4, 26, "T3021"},
        {4, 29, ""},      {4, 30, ""},      {4, 31, "T3027"}, {4, 40, "T3031"}, {4, 56, "T4757"}};
    return routes;
}

// Goes through the real dialog: it finds the screen registered for dialog 18, opens it, and picks
// each route by events on the category combo and the topic list. That checks the selection logic
// as well as the table of pages.
TEST(StatisticsCountryLists, TheRegistryScreenBuildsEveryRouteAndNotTheEmptyPage) {
    CountryListsRig r;
    r.finish();
    testkit::StatisticsPagesRig::offer_every_topic(*r.rig.state.world);
    // The registry owns the screens and the pointer taken below does not, so this variable has to
    // live until the end of the test.
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& e) {
        return std::find(e.dialogs.begin(), e.dialogs.end(), 18) != e.dialogs.end();
    });
    ASSERT_NE(it, registry.end());
    auto* screen = dynamic_cast<st::StatisticsScreen*>(it->screen.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    screen->open(context, r.rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(r.rig.d, id); };
    for (const auto& route : country_lists_routes()) {
        ASSERT_TRUE(screen->pages().contains({route.category, route.kind})) << route.category << "/" << route.kind;
        const auto& categories = screen->state().categories;
        const auto item = std::find(categories.begin(), categories.end(), route.category);
        ASSERT_NE(item, categories.end()) << route.category;
        // The combo counts the categories on offer, so the position has to be looked up and may
        // differ from the category number.
        const auto position = static_cast<std::size_t>(item - categories.begin());
        // The control's own selection is set along with the event, so that both name the same
        // category when the screen handles it.
        r.rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
        screen->event(context, r.rig.view, ev::Row{index(1283), position}, false);
        // The rig's topics of a category: its routed kinds and four unrouted ones, by kind.
        const auto& topics = r.rig.base->rules.statistics.groups[route.category];
        std::size_t row = 0;
        // The upper 16 bits of c hold the page kind. The topics are listed by rising kind, so the
        // number of smaller kinds is the row of the wanted one: with kinds 6, 10 and 16, kind 16
        // is in row 2.
        for (const auto& t : topics) row += (t.c >> 16) < route.kind ? 1 : 0;
        screen->event(context, r.rig.view, ev::Row{index(1284), row}, false);
        // Confirms that the computed row really hit the wanted topic. Without this, a wrong row
        // could pass wherever two pages share a heading, as kinds 29 and 30 do.
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, route.kind);
        // A click on the table that is listed as disabled is taken as the sign of the empty page,
        // so a routed page must not have it there.
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        EXPECT_EQ(std::find(r.rig.view.disabled.begin(), r.rig.view.disabled.end(), body), r.rig.view.disabled.end())
            << route.category << "/" << route.kind;
        EXPECT_EQ(r.header(), route.header) << route.category << "/" << route.kind;
    }
}

TEST(StatisticsCountryLists, EveryPageNeedsALoadedGame) {
    CountryListsRig r;
    r.finish();
    // The pages are called directly here, because page() of the rig would build a world again as
    // soon as it found none.
    r.rig.state.world.reset();
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    for (const auto& route : country_lists_routes()) {
        st::StatisticsState s;
        EXPECT_FALSE(st::default_page_table().at({route.category, route.kind})(s, context, r.rig.view, 0))
            << route.category << "/" << route.kind;
    }
}

// ---------------------------------------------------------------------------------------------
// The country's match list.

// Entry j of slot 0's match list: season, first club (country, number), second club, result.
void country_lists_match(std::vector<std::uint8_t>& stats, std::size_t j, std::int16_t season, std::uint8_t c1,
                         std::uint16_t k1, std::uint8_t c2, std::uint16_t k2, std::uint8_t flags) {
    // An entry takes 16 bytes and a slot has 20 of them, so entry 19 starts at 55960 + 304 = 56264
    // and slot 1 follows at 56280. A j of 20 or more therefore reaches the lists of later slots.
    const std::size_t at = 55960 + 16 * j;
    country_lists_put16(stats, at, static_cast<std::uint16_t>(season));
    stats[at + 2] = c1;
    country_lists_put16(stats, at + 4, k1);
    stats[at + 6] = c2;
    country_lists_put16(stats, at + 8, k2);
    // The results are the same in each entry, 2:1 and 0:3. Whether a row shows them depends on the
    // flags alone.
    stats[at + 10] = 2;
    stats[at + 11] = 1;
    stats[at + 12] = 0;
    stats[at + 13] = 3;
    // As the results page reads them, 0x20 shows the first result and 0x10 the second. 0x80 gives
    // the mark T1889, and together with 0x40 the mark T1890.
    stats[at + 14] = flags;
}

TEST(StatisticsCountryLists, TheMatchListReadsItsUsedEntriesFromTheEndNewestFirst) {
    // The number of used entries decides how many are read, and they are taken from the end
    // whichever entries were counted. With 17, 18 and 19 used that is three, from 1999 back to
    // 1997; with entry 0 alone used it is one, which is entry 19.
    struct Case {
        std::vector<std::size_t> used;
        std::vector<std::int16_t> seasons;
    };
    // Entry j holds season 1980 + j; only entry 0 used still gives entry 19 (unused, season 1999).
    const std::vector<Case> cases = {{{17, 18, 19}, {1999, 1998, 1997}}, {{0}, {1999}}, {{}, {}}};
    for (const auto& c : cases) {
        CountryListsRig r;
        auto& stats = r.stats();
        // Country 0 makes an entry unused, so all twenty start out unused but with a season that
        // tells them apart.
        for (std::size_t j = 0; j < 20; ++j) country_lists_match(stats, j, static_cast<std::int16_t>(1980 + j), 0, 0, 0, 0, 0);
        // The byte at +2 is the first club's country; setting it is enough to make the entry count
        // as used.
        for (const std::size_t j : c.used) stats[55960 + 16 * j + 2] = kMain;
        r.finish();
        std::vector<std::int16_t> seasons;
        for (const auto& e : qs::country_list_55960(*r.rig.state.world, kMain)) seasons.push_back(e.season);
        EXPECT_EQ(seasons, c.seasons) << c.used.size();
    }
}

TEST(StatisticsCountryLists, TheResultsPageShowsTheMatchesAndMarksTheHumansClubOnEitherSide) {
    CountryListsRig r;
    auto& stats = r.stats();
    // Newest: the human's club (1) second, with both results and mark 1; then one without a
    // result between other clubs; then the human's club first.
    country_lists_match(stats, 19, 1998, kMain, 5, kMain, 1, 0x20 | 0x10 | 0x40 | 0x80);
    // The second club has country 0, so its name stays blank although a club number is given.
    country_lists_match(stats, 18, 1997, kMain, 2, 0, 9, 0x80);
    country_lists_match(stats, 17, 1996, kMain, 1, kFurther, 3, 0x20);
    r.finish();
    // View 3 lies past the one further country: the main country.
    for (const std::size_t view : {std::size_t{0}, std::size_t{3}}) {
        const auto& rows = r.page(4, 40, view);
        EXPECT_EQ(country_lists_texts_of(rows),
                  (std::vector<std::string>{"1998\t" + r.club(kMain, 5) + "\t-\t" + r.club(kMain, 1) + "\t2\t:\t1\t0\t:\t3\tT1890",
                                            "1997\t" + r.club(kMain, 2) + "\t-\t\t\t\t\tT1889",
                                            "1996\t" + r.club(kMain, 1) + "\t-\t" + r.club(kFurther, 3) + "\t2\t:\t1\t "}))
            << view;
        // The row count is asserted before the rows are indexed, since a failed comparison above
        // does not end the test.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(rows[1].text_colour, (Rgb{0, 0, 0}));
        EXPECT_EQ(rows[2].text_colour, (Rgb{255, 0, 0}));
    }
    // Read before the next page is built, which writes the heading again.
    EXPECT_EQ(r.header(), "T3031");
    // The further country's list is empty: the heading over an empty table.
    EXPECT_TRUE(r.page(4, 40, 1).empty());
}

TEST(StatisticsCountryLists, AViewPastTheFurtherCountriesShowsTheMainCountrysMatches) {
    CountryListsRig r;
    // A second further country (slot 2), and one match in each country's list.
    constexpr testkit::StatsCountry second{.country = 9, .first_team = 80, .clubs = 10, .block_base = 60, .slot = 2,
                                           .main = false};
    // Has to come before the world is built, so that the world counts two further countries and
    // has data for slot 2.
    second.set_up(r.b);
    auto& stats = r.stats();
    country_lists_match(stats, 19, 1990, kMain, 2, kMain, 3, 0);
    // Slot 2's list starts 40 entries on; the first further country's list stays empty.
    country_lists_match(stats, 2 * 20 + 19, 1991, 9, 2, 9, 3, 0);
    r.finish();
    // View 2 is the second further country only if both were registered. With one, it would lie
    // past the end and show the main country instead.
    ASSERT_EQ(r.rig.state.world->globals.extra_country_count(), 2);
    // Reduces a page to the season of its first row, or to an empty string for an empty table, so
    // that each view is told by one value.
    const auto season_of = [&r](std::size_t view) {
        const auto& rows = r.page(4, 40, view);
        return rows.empty() ? std::string() : rows[0].text.substr(0, 4);
    };
    EXPECT_EQ(season_of(0), "1990");
    EXPECT_EQ(season_of(1), "");
    EXPECT_EQ(season_of(2), "1991");
    EXPECT_EQ(season_of(3), "1990");
}

TEST(StatisticsCountryLists, TheFrequencyPageKeepsTheTwentyLargestCellsInWalkOrderOfEqualCounts) {
    CountryListsRig r;
    // The block holds 256 counts of four bytes, then 256 values of two bytes, both as 16 rows of
    // 16 columns.
    auto& table = r.block("0x1a06008[0]", 1024 + 512);
    const auto cell = [&table](std::size_t row, std::size_t column, std::uint32_t count, std::uint16_t value) {
        // Cell (3, 1) is number 49, so its count lies at 196 and its value at 1024 + 98 = 1122.
        const std::size_t at = 4 * (16 * row + column);
        for (std::size_t i = 0; i < 4; ++i) table[at + i] = static_cast<std::uint8_t>(count >> (8 * i));
        country_lists_put16(table, 1024 + 2 * (16 * row + column), value);
    };
    // 25 cells: (3, 1) the largest, then 24 cells of count 5 from (4, 0) on.
    cell(3, 1, 12, 1997);
    // The cells fill row 4 and go on in row 5, with k = 17 at (5, 1). Together with (3, 1) that
    // makes 25, so the five with k from 19 to 23 fall outside the limit of twenty.
    for (std::size_t k = 0; k < 24; ++k) cell(4 + k / 16, k % 16, 5, static_cast<std::uint16_t>(k));
    r.finish();
    const auto cells = qs::slot_count_cells(*r.rig.state.world, kMain, 0);
    ASSERT_EQ(cells.size(), 20u);
    EXPECT_EQ(cells[0], (qs::CountCell{12, 3, 1, 1997}));
    // Equal counts must stay in row and column order: i = 1 is (4, 0), i = 17 is (5, 0) and the
    // last, i = 19, is (5, 2).
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_EQ(std::pair(cells[i].row, cells[i].column),
                  std::pair(static_cast<std::uint8_t>(4 + (i - 1) / 16), static_cast<std::uint8_t>((i - 1) % 16)))
            << i;
    }
    // The page has no route; built on its own it reads the cells in their columns.
    ScreenContext context{*r.rig.game, r.rig.d, r.rig.state};
    st::StatisticsState s;
    s.leagues = st::selector_leagues(*r.rig.state.world);
    ASSERT_TRUE(st::results_frequency_page(s, context, r.rig.view));
    ASSERT_EQ(r.table().rows.size(), 20u);
    EXPECT_EQ(r.table().rows[0].text, "1.\t3\t:\t1\t1997\t12");
    // One past the last league is the smallest selection without a league, and the page must
    // refuse it.
    s.selection = s.leagues.size();
    EXPECT_FALSE(st::results_frequency_page(s, context, r.rig.view));
}

// ---------------------------------------------------------------------------------------------
// The season pages of a country.

void country_lists_scorer(std::vector<std::uint8_t>& stats, std::size_t at, std::uint16_t first, std::uint16_t surname,
                          std::int16_t club, std::int16_t goals, std::int16_t season) {
    // A scorer takes 10 bytes: two name numbers, the club, the goals and the season. The country
    // is not stored; it follows from the slot in which the entry lies.
    country_lists_put16(stats, at, first);
    country_lists_put16(stats, at + 2, surname);
    country_lists_put16(stats, at + 4, static_cast<std::uint16_t>(club));
    country_lists_put16(stats, at + 6, static_cast<std::uint16_t>(goals));
    country_lists_put16(stats, at + 8, static_cast<std::uint16_t>(season));
}

TEST(StatisticsCountryLists, TheScorerPagesShowSeasonTextsTiedScorersAndTheHumansClub) {
    CountryListsRig r;
    auto& stats = r.stats();
    // Row 19 (newest): two tied scorers of 1999; row 18: one of 2008 of the human's club; row 0
    // is never shown.
    country_lists_scorer(stats, 57560 + 30 * 19, 1, 2, 4, 21, 1999);
    // Tied scorers share one 30 byte row, so the second one is 10 bytes on. Surname number 0
    // leaves "Cora" alone.
    country_lists_scorer(stats, 57560 + 30 * 19 + 10, 3, 0, 1, 21, 1999);
    country_lists_scorer(stats, 57560 + 30 * 18, 0, 4, 1, 19, 2008);
    country_lists_scorer(stats, 57560, 1, 1, 1, 30, 1970);
    // The best tallies: a free entry between two used ones.
    country_lists_scorer(stats, 49860, 1, 2, 1, 40, 1998);
    country_lists_scorer(stats, 49860 + 20, 3, 4, 2, 35, 2000);
    // The further country (slot 1) has a scorer of club 1 too: not the human's club.
    country_lists_scorer(stats, 57560 + 600 + 30 * 19, 1, 2, 1, 9, 2001);
    r.finish();
    const World& w = *r.rig.state.world;
    const auto& seasons = r.page(4, 25);
    EXPECT_EQ(r.header(), "T3020");
    // A season ends in two digits, as in 2008/09, except at the turn of the century, where 1999 is
    // written out as 1999/2000. Both tied scorers get a row of their own with the same season.
    EXPECT_EQ(country_lists_texts_of(seasons),
              (std::vector<std::string>{"1999/2000\t" + st::text_pair(w, 1, 2) + "\t" + r.club(kMain, 4) + "\t21",
                                        "1999/2000\tCora\t" + r.club(kMain, 1) + "\t21",
                                        "2008/09\tDahl\t" + r.club(kMain, 1) + "\t19"}));
    // The colours are collected now, because the page built next uses the same table.
    std::vector<bool> red;
    for (const auto& row : seasons) red.push_back(row.text_colour == Rgb{255, 0, 0});
    EXPECT_EQ(red, (std::vector<bool>{false, true, true}));
    const auto& best = r.page(4, 26);
    EXPECT_EQ(r.header(), "T3021");
    EXPECT_EQ(country_lists_texts_of(best),
              (std::vector<std::string>{"1998/99\tAnna Berg\t" + r.club(kMain, 1) + "\t40",
                                        "2000/01\tCora Dahl\t" + r.club(kMain, 2) + "\t35"}));
    const auto& further = r.page(4, 25, 1);
    // This scorer has club number 1 like the human's club but belongs to the other country. The
    // row must stay black, so the marking has to compare country and club.
    ASSERT_EQ(further.size(), 1u);
    EXPECT_EQ(further[0].text, "2001/02\tAnna Berg\t" + r.club(kFurther, 1) + "\t9");
    EXPECT_EQ(further[0].text_colour, (Rgb{0, 0, 0}));
}

TEST(StatisticsCountryLists, TheSeasonClubsAndPastSeasonsPagesShowTheirSeasons) {
    CountryListsRig r;
    auto& stats = r.stats();
    // Champions: entries 18 and 19 used.
    const auto champion = [&stats](std::size_t j, std::int16_t season, std::uint8_t country, std::int16_t club,
                                   std::int16_t value, std::int16_t gf, std::int16_t ga) {
        // The page works out the goal difference from the last two fields: 70 and 30 give 40,
        // while 40 and 45 give -5.
        const std::size_t at = 51960 + 12 * j;
        country_lists_put16(stats, at, static_cast<std::uint16_t>(season));
        stats[at + 2] = country;
        country_lists_put16(stats, at + 4, static_cast<std::uint16_t>(club));
        country_lists_put16(stats, at + 6, static_cast<std::uint16_t>(value));
        country_lists_put16(stats, at + 8, static_cast<std::uint16_t>(gf));
        country_lists_put16(stats, at + 10, static_cast<std::uint16_t>(ga));
    };
    champion(19, 1999, kMain, 1, 60, 70, 30);
    champion(18, 1998, kMain, 2, 55, 40, 45);
    // Room for 20 entries of 10 bytes, of which three are filled.
    auto& squads = r.block(single_block_name(qs::kBestSquadAddress), 200);
    const auto squad = [&squads](std::size_t i, std::int16_t season, std::uint8_t country, std::int16_t club,
                                 std::int16_t strength, std::int16_t size) {
        country_lists_put16(squads, 10 * i, static_cast<std::uint16_t>(season));
        squads[10 * i + 2] = country;
        country_lists_put16(squads, 10 * i + 4, static_cast<std::uint16_t>(club));
        country_lists_put16(squads, 10 * i + 6, static_cast<std::uint16_t>(strength));
        country_lists_put16(squads, 10 * i + 8, static_cast<std::uint16_t>(size));
    };
    squad(0, 2008, kMain, 1, 1234, 22);
    // Size 0 checks the average: 1234 over 22 players reads 56.1, and a squad without players must
    // read 0.0 with no division by zero.
    squad(1, 2009, kMain, 3, 700, 0);
    squad(2, 2010, kMain, 3, 700, 10);
    r.finish();
    World& w = *r.rig.state.world;
    // The difference of these two years is the number of finished seasons, here 2010 - 2008 = 2,
    // and it limits how many squads are shown.
    w.globals.put_at<records::U16>(66, 2010, "test");
    w.globals.put_at<records::U16>(68, 2008, "test");
    // Gives the indices 0 to 7, so the assignment below needs a main country number under 8.
    r.rig.base->data_files.nation_names.resize(8);
    r.rig.base->data_files.nation_names[kMain] = "Mainland";
    EXPECT_EQ(country_lists_texts_of(r.page(4, 31)),
              (std::vector<std::string>{"1999/2000\t" + r.club(kMain, 1) + "\t60\t40\t70\t:\t30",
                                        "1998/99\t" + r.club(kMain, 2) + "\t55\t-5\t40\t:\t45"}));
    // Two seasons finished: the third entry is not shown.
    const std::string nation(r.rig.base->nation_name(kMain));
    EXPECT_EQ(country_lists_texts_of(r.page(4, 56)),
              (std::vector<std::string>{"2008/09\t" + r.club(kMain, 1) + "\t" + nation + "\t1234\t22\t56.1",
                                        "2009/10\t" + r.club(kMain, 3) + "\t" + nation + "\t700\t0\t0.0"}));
    EXPECT_EQ(r.header(), "T4757");
}

// ---------------------------------------------------------------------------------------------
// The league lists.

TEST(StatisticsCountryLists, TheTeamValuesRankByTheExchangeOrder) {
    struct Case {
        std::vector<std::uint16_t> values;
        std::vector<std::uint16_t> clubs;  // the result's club numbers
    };
    // Equal values do not keep their order. Exchanging the first place with the larger 7 turns 5,
    // 5, 7 of clubs 10, 11, 12 into clubs 12, 11, 10, where a stable sort would give 12, 10, 11.
    // In the second case the 7 changes places with its neighbour, and club 10 stays ahead of club
    // 12.
    const std::vector<Case> cases = {{{5, 5, 7}, {12, 11, 10}}, {{5, 7, 5}, {11, 10, 12}}};
    for (const auto& c : cases) {
        CountryListsRig r;
        auto& stats = r.stats();
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // Each team has 4 bytes, the club number and then its value. The clubs are numbered
            // from 10, so a club number cannot be mistaken for a position in the list.
            country_lists_put16(stats, 76760 + 4 * i, static_cast<std::uint16_t>(10 + i));
            country_lists_put16(stats, 76760 + 4 * i + 2, c.values[i]);
        }
        r.finish();
        const auto list = qs::slot_team_values(*r.rig.state.world, kMain, 0);
        ASSERT_EQ(list.size(), 18u);  // every team of the league, values 0 included
        std::vector<std::uint16_t> clubs;
        for (std::size_t i = 0; i < 3; ++i) clubs.push_back(list[i].club);
        EXPECT_EQ(clubs, c.clubs);
        EXPECT_EQ(list[0].a, 7u);
    }
}

TEST(StatisticsCountryLists, TheSlotListsSkipFreeValuesStopAtCountryZeroAndKeepToTheTeamCount) {
    CountryListsRig r;
    // Record pairs: a free value, a used entry, country 0, then a filled entry never reached.
    auto& pairs = r.block("0xaec210[0]", 6 * 24);
    const auto pair = [&pairs](std::size_t e, std::uint16_t country, std::uint16_t club, std::uint16_t value) {
        country_lists_put16(pairs, 6 * e, country);
        country_lists_put16(pairs, 6 * e + 2, club);
        country_lists_put16(pairs, 6 * e + 4, value);
    };
    // Read as a signed 16 bit number this is -100, which marks a free value. The entry is skipped,
    // but the walk goes on to the next one.
    pair(0, kMain, 4, 0xFF9C);
    pair(1, kMain, 5, 12);
    pair(3, kMain, 6, 9);
    // 20 entries in the block of a league cut to 16 teams.
    auto& listed = r.block("0xaf1120[0]", 8 * 24);
    // More entries than the league has teams, each with a valid country, so nothing but the team
    // count can end this list at 16.
    for (std::size_t e = 0; e < 20; ++e) {
        country_lists_put16(listed, 8 * e, kMain);
        country_lists_put16(listed, 8 * e + 2, static_cast<std::uint16_t>(e));
    }
    auto& league = r.block(testkit::kStatsMain.league_name(0), 0);
    // The number of teams is at offset 48 of the league block.
    country_lists_put16(league, 48, 16);
    r.finish();
    const World& w = *r.rig.state.world;
    // A record pair has one value, so the second value of the entry is 0.
    EXPECT_EQ(qs::slot_record_pairs(w, kMain, 0), (std::vector<qs::SlotEntry>{{kMain, 5, 12, 0}}));
    EXPECT_EQ(qs::slot_list_af1120(w, kMain, 0).size(), 16u);
    // The page of kind 16 numbers its one row.
    EXPECT_EQ(country_lists_texts_of(r.page(2, 16)), (std::vector<std::string>{"1.\t" + r.club(kMain, 5) + "\t12"}));
}

TEST(StatisticsCountryLists, TheFourColumnKindsShowTheirValuesInTheirOrder) {
    CountryListsRig r;
    // Club 1 (the human's) with A = 3, B = 8 in each of the lists with two values.
    for (const char* name : {"0xaf0798[0]", "0xaf1120[0]", "0xae9830[0]", "0xaea1b8[0]", "0xaeab40[0]"}) {
        // Each list gets the same single entry, so the expected rows differ only in the order of
        // the columns: kind 25 puts B before A, the other four A before B. The zeroed second entry
        // ends the list after one row.
        auto& list = r.block(name, 8 * 24);
        country_lists_put16(list, 0, kMain);
        country_lists_put16(list, 2, 1);
        country_lists_put16(list, 4, 3);
        country_lists_put16(list, 6, 8);
    }
    r.finish();
    const std::string club = r.club(kMain, 1);
    for (const auto& [kind, text] : std::vector<std::pair<std::uint16_t, std::string>>{
             {25, "1.\t" + club + "\t8\t3"}, {26, "1.\t" + club + "\t3\t8"}, {30, "1.\t" + club + "\t3\t8"},
             {31, "1.\t" + club + "\t3\t8"}, {19, "1.\t" + club + "\t3\t8"}}) {
        const auto& rows = r.page(2, kind);
        ASSERT_EQ(rows.size(), 1u) << kind;
        EXPECT_EQ(rows[0].text, text) << kind;
        EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0})) << kind;
    }
    // The further country's league has none of these lists: kind 26 says so in one row without
    // stops, kind 22 shows an empty table.
    const auto& empty = r.page(2, 26, 2);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].text, "T4752");
    // A sentence in place of the list needs no columns, so the stops of the page shown before must
    // be gone as well.
    EXPECT_TRUE(r.table().column_words.empty());
    EXPECT_TRUE(r.page(2, 22, 2).empty());
}

TEST(StatisticsCountryLists, TheWeightedCountsScoreTheirCountsAndShowTheExtraEntry) {
    struct Case {
        std::int16_t divisor;
        std::uint16_t extra;
        std::vector<std::string> last_cells;  // the ratio of the two rows
        bool extra_rows;
    };
    // Club 1 scores 14, and 14 / 4 gives 3.50. With divisor 0 the ratio is infinite for 14 and not
    // a number for a score of 0; the expected texts are how the old Microsoft C runtime cuts
    // 1.#INF and -1.#IND to two decimals. The second text is compared only in the case with
    // divisor 0.
    const std::vector<Case> cases = {{4, 3, {"3.50", "-1.#J"}, true},
                                     {0, 0, {"1.#J", "-1.#J"}, false}};
    // The ratio of a zero score with a divisor shows 0.00.
    for (const auto& c : cases) {
        CountryListsRig r;
        auto& stats = r.stats();
        // Each club has four bytes, its number and three counts.
        const std::uint8_t counts[8] = {1, 1, 2, 3, 2, 0, 0, 0};  // club 1: 1, 2, 3; club 2: none
        std::copy(counts, counts + 8, stats.begin() + 28060);
        // The extra entry follows 24 club entries of 4 bytes, at +96: a club number and its value.
        // A value of 0 leaves out the blank row and the sentence.
        country_lists_put16(stats, 28060 + 96, 1);
        country_lists_put16(stats, 28060 + 98, c.extra);
        auto& league = r.block(testkit::kStatsMain.league_name(0), 0);
        // Two teams keep the table to the two clubs that were filled in.
        country_lists_put16(league, 48, 2);
        country_lists_put16(league, 70, static_cast<std::uint16_t>(c.divisor));
        r.finish();
        const auto& rows = r.page(2, 6);
        ASSERT_EQ(rows.size(), c.extra_rows ? 4u : 2u) << c.divisor;
        EXPECT_EQ(rows[0].text, "1.\t" + r.club(kMain, 1) + "\t14\t1\t2\t3\t" + c.last_cells[0]);
        EXPECT_EQ(rows[0].text_colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(rows[1].text, "2.\t" + r.club(kMain, 2) + "\t0\t0\t0\t0\t" + (c.divisor > 0 ? "0.00" : c.last_cells[1]));
        if (c.extra_rows) {
            EXPECT_EQ(rows[2].text, "");
            EXPECT_EQ(rows[3].text, r.club(kMain, 1) + "\thas 3");
            EXPECT_EQ(rows[3].text_colour, (Rgb{255, 0, 0}));
            // The sentence has one tab where the rows above have six, so it brings its own column
            // stops.
            ASSERT_TRUE(rows[3].column_words.has_value());
            EXPECT_EQ(rows[3].column_words->size(), 2u);
        }
    }
}

TEST(StatisticsCountryLists, TheNamedBestShowsTheLastThreeAndTheFirstThreeUsedEntries) {
    struct Case {
        std::vector<std::size_t> used;
        std::vector<std::string> texts;
    };
    // Number, name, value and average: 74 twentieths are 3.7.
    const auto entry = [](std::size_t p, const char* number) {
        return fmt::format("{}\tN{}\t{}\t3.7", number, p, p);
    };
    // The first part walks back from the end and the second forward from the start, both skipping
    // free entries, as 37 in the last case. With 3 and 4 used, both parts show them in opposite
    // order. With just 0, 1 and 2 used the first part stays empty, so the backward walk does not
    // take those three.
    const std::vector<Case> cases = {
        {{3, 4}, {"T4713", entry(4, "1."), entry(3, "2."), "T4734", entry(3, "1."), entry(4, "2.")}},
        {{0, 1, 2}, {"T4713", "T4734", entry(0, "1."), entry(1, "2."), entry(2, "3.")}},
        {{0, 1, 2, 3, 4, 36, 38, 39},
         {"T4713", entry(39, "1."), entry(38, "2."), entry(36, "3."), "T4734", entry(0, "1."), entry(1, "2."), entry(2, "3.")}}};
    for (const auto& c : cases) {
        CountryListsRig r;
        // The further country's list (slot 1): 40 entries.
        auto& list = r.block("0xb08364[1]", 36 * 40);
        for (const std::size_t p : c.used) {
            // A nonzero first word marks the entry as used.
            country_lists_put16(list, 36 * p, 1);
            const std::string name = fmt::format("N{}", p);
            // The name is copied without a terminator; the zeroed bytes behind it end it.
            std::copy(name.begin(), name.end(), list.begin() + static_cast<std::ptrdiff_t>(36 * p + 2));
            country_lists_put16(list, 36 * p + 32, static_cast<std::uint16_t>(p));
            country_lists_put16(list, 36 * p + 34, 74);
        }
        r.finish();
        EXPECT_EQ(country_lists_texts_of(r.page(3, 10, 1)), c.texts) << c.used.size();
    }
}

TEST(StatisticsCountryLists, TheNamedListReadsWholeEntriesAndTwentiethsAsTenths) {
    CountryListsRig r;
    auto& list = r.block("0xb08364[0]", 720);
    // With no zero byte inside the field, the reader has to stop at its width. Reading on would
    // take in the two bytes of the value at +32.
    std::fill(list.begin() + 2, list.begin() + 32, 'x');  // a name of all 30 bytes
    r.finish();
    const auto entries = qs::slot_block_by_slot(*r.rig.state.world, kMain);
    // The 720 bytes make 20 entries of 36, and free ones are returned too. Leaving those out is up
    // to the page.
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries[0].name, std::string(30, 'x'));
    EXPECT_EQ(st::float_text(70 / 20.0, 1), "3.5");
}

// ---------------------------------------------------------------------------------------------
// The all-time records.

// A record area: record 4 (kind 1) on 5.0.1999 without an initial, record 16 (kind 6) with the
// value 245, record 0 (kind 0) with 7 and 1 for the human's club, the others empty.
std::vector<std::uint8_t> country_lists_records(std::size_t size) {
    std::vector<std::uint8_t> b(size, 0);
    const auto head = [&b](std::size_t at, std::uint8_t day, std::uint8_t month, std::uint16_t year, const char* initial,
                           const char* name) {
        // The head is the same for each kind of record: day, month, year, the initial at 26 and
        // the name at 28. A day of 0 marks a record as empty, so a month of 0 does not hide one.
        b[at] = day;
        b[at + 1] = month;
        country_lists_put16(b, at + 2, year);
        std::copy(initial, initial + std::char_traits<char>::length(initial), b.begin() + static_cast<std::ptrdiff_t>(at + 26));
        std::copy(name, name + std::char_traits<char>::length(name), b.begin() + static_cast<std::ptrdiff_t>(at + 28));
    };
    head(0, 12, 3, 1998, "K", "Keller");
    // The values behind the head depend on the kind. This one has two numbers, then the opponent's
    // country as a byte and the club number.
    country_lists_put16(b, 48, 7);
    country_lists_put16(b, 50, 1);
    b[54] = kMain;
    country_lists_put16(b, 56, 1);
    head(232, 5, 0, 1999, "", "Ohne");
    // This kind keeps its two numbers as single bytes.
    b[232 + 44] = 4;
    b[232 + 45] = 2;
    head(812, 1, 2, 2001, "P", "Punkt");
    // Two name numbers, here Anna and Berg, come before the value. The value is in tenths, so 245
    // reads 24.5.
    country_lists_put16(b, 812 + 44, 1);
    country_lists_put16(b, 812 + 46, 2);
    country_lists_put16(b, 812 + 48, 245);
    return b;
}

std::vector<std::string> country_lists_expected_records(const CountryListsRig& r) {
    // A record gives two rows, its heading and its line. The month 0 is printed as it is, and an
    // empty initial still leaves its full stop.
    return {"C2312", "K. Keller\t12.3.1998\t7:1 against " + r.club(kMain, 1), "C2318", ". Ohne\t5.0.1999\t4 and 2",
            "C2330", "P. Punkt\t1.2.2001\t24.5 (Anna Berg)"};
}

TEST(StatisticsCountryLists, TheRunningGamesRecordsShowEveryRecordWithADay) {
    CountryListsRig r;
    const auto bytes = country_lists_records(1056);
    // The running game keeps its records inside the globals, from byte 404 on, in the same layout
    // as the file. The same bytes can therefore test both pages.
    std::copy(bytes.begin(), bytes.end(), r.b.globals.bytes.begin() + 404);
    r.finish();
    const auto& rows = r.page(4, 29);
    EXPECT_EQ(country_lists_texts_of(rows), country_lists_expected_records(r));
    ASSERT_EQ(rows.size(), 6u);
    // Headings are dark red and the lines below them black.
    EXPECT_EQ(rows[0].text_colour, (Rgb{170, 0, 0}));
    EXPECT_EQ(rows[1].text_colour, (Rgb{0, 0, 0}));
    // No file: the other topic's page is empty.
    EXPECT_TRUE(r.page(4, 30).empty());
}

TEST(StatisticsCountryLists, TheRecordsFileIsReadWholeOnlyFromItsFullSizeInAnyLetterCase) {
    struct Case {
        const char* name;
        std::size_t size;
        bool shown;
    };
    // 1055 bytes are one short, so nothing is shown, not even the records that lie whole within
    // them. A longer file is accepted and gives the same rows. The last case differs in one letter
    // of the extension, so the name must match apart from its case.
    const std::vector<Case> cases = {{"alltimes.saq", 1055, false}, {"alltimes.saq", 1056, true},
                                     {"ALLTIMES.SAQ", 1056, true},  {"AllTimes.Saq", 4000, true},
                                     {"alltimes.sav", 1056, false}};
    for (const auto& c : cases) {
        // Each case has a directory of its own; otherwise a file left by an earlier case could
        // answer for this one.
        testkit::ScratchDir dir;
        dir.write(c.name, country_lists_records(c.size));
        CountryListsRig r(dir.path());
        r.finish();
        const auto& rows = r.page(4, 30);
        EXPECT_EQ(country_lists_texts_of(rows), c.shown ? country_lists_expected_records(r) : std::vector<std::string>{})
            << c.name << " " << c.size;
        // The running game's records are empty.
        EXPECT_TRUE(r.page(4, 29).empty());
    }
}

// The page of a megabyte records file costs less than a plain pass over the file (a twentieth):
// a reader that took the file's size for its count of records would cost thousands.
constexpr double kCountryListsForgedPasses = 1;

TEST(StatisticsCountryLists, AForgedMegabyteRecordsFileStaysWithinTheBudget) {
    testkit::ScratchDir dir;
    // Each byte is nonzero, so no record looks empty and the page has the most rows it can have.
    const std::vector<std::uint8_t> forged(1 << 20, 0x41);
    dir.write("alltimes.saq", forged);
    // A dialog of its own for each of the timed rounds: a page once built is kept.
    std::vector<std::unique_ptr<CountryListsRig>> rigs;
    for (int k = 0; k < 3; ++k) rigs.emplace_back(std::make_unique<CountryListsRig>(dir.path()))->finish();
    std::size_t rows = 0;
    std::size_t round = 0;
    // Each timed round takes the next dialog, so no round finds a page that is already built. More
    // than three rounds would make at() throw.
    const double passes = testkit::cost_ratio_to_plain_pass(forged, [&] { rows = rigs.at(round++)->page(4, 30).size(); });
    EXPECT_LT(passes, kCountryListsForgedPasses);
    CountryListsRig& r = *rigs[0];
    // Every record is used; only the records' bytes are read, whatever the file's size.
    EXPECT_EQ(rows, 42u);
    EXPECT_EQ(st::alltime_file_bytes(*r.rig.game).size(), qs::kAlltimeRecordsSize);
}

TEST(StatisticsCountryLists, TheDemoInstallationHoldsARecordOfTheGameAndOneOfItsFile) {
    testkit::ScratchDir dir;
    const testkit::GameInstallationPlan plan = testkit::demo_game();
    for (const auto& [path, bytes] : plan.files) {
        // Only the records file is needed here, and it has to be written before the rig is set up
        // on the directory.
        if (path == st::kAlltimeRecordsFile) dir.write(path, bytes);
    }
    CountryListsRig r(dir.path());
    // Takes the place of finish(): page() finds a world and does not build one from the rig's
    // builder.
    r.rig.state.world = testkit::demo_game_world().world();
    // Record 6 (kind 2): the saved game's value 9, the file's 31.
    for (const auto& [kind, value] : std::vector<std::pair<std::uint16_t, std::string>>{{29, "9"}, {30, "31"}}) {
        const auto& rows = r.page(4, kind);
        ASSERT_EQ(rows.size(), 2u) << kind;
        EXPECT_EQ(rows[0].text, "C2320");
        EXPECT_EQ(rows[1].text, "M. Demo\t14.8.1997\t" + value) << kind;
        EXPECT_EQ(r.table().centre_limit, 2) << kind;  // centred on its rows
    }
}

TEST(StatisticsCountryLists, TheDemoInstallationsRecordsTopicIsRouted) {
    testkit::ScratchDir scratch;
    // The whole installation is written here and loaded by Game::load, so the topic comes from the
    // game's own files and not from a table made up by the rig.
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    const auto table = st::topic_table(*game);
    // Checked first, because the row is used as an index right after.
    ASSERT_GT(table[4].size(), testkit::installation::kDemoRecordsTopicRow);
    const st::StatisticsTopic& topic = table[4][testkit::installation::kDemoRecordsTopicRow];
    EXPECT_EQ(topic.page_kind, 29);
    // The caption is a text number, which the last expectation resolves through the loaded game.
    EXPECT_EQ(topic.caption, testkit::installation::kDemoRecordsTopicText);
    EXPECT_TRUE(st::default_page_table().contains({4, topic.page_kind}));
    EXPECT_EQ(game->text(testkit::installation::kDemoRecordsTopicText), "Rekorde");
}

}  // namespace statistics_country_lists_test
}  // namespace qz
