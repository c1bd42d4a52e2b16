// The pages of the active human's own club in the statistics dialog: goals, fixtures, opponents,
// player moves, chronicle, comparison, the season's results and values, and the run-in, chosen
// through the dialog's own routes on the registry's dialog.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/statistics/own_club.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/own_club_pages.hpp"
#include "support/league_builder.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_own_club_pages_test {

namespace st = screens::statistics;

// Every heading text of the pages, so that a chosen route shows which page it built.
std::map<std::uint16_t, std::string> own_pages_texts() {
    // The templates keep backslash and t as two characters, as in "A\\t%d", and the pages must
    // turn them into real tabs. Texts 1779 to 1785 are the weekdays from Sunday on, read as 1779
    // plus the day modulo 7. The headings that the route test compares differ from each other;
    // "Gegner" is used twice, but only for a chart title and a curve.
    return {{2414, "Tore"},          {3041, "Spielplan"},  {3039, "Beste"},      {3040, "Schlechteste"},
            {4709, "Chronik"},       {2416, "Ergebnisse"}, {2656, "Auswaerts"},  {2654, "Heim"},
            {2628, "Wechsel"},       {2956, "Vergleich"},  {3042, "Endspurt"},   {2708, "Heimspiele"},
            {2709, "Auswaertsspiele"}, {2710, "Alle"},      {2711, "Keine schlechten"}, {2712, "Keine guten"},
            {1776, "%1, %2.%3.%4"},  {1779, "So"},         {1780, "Mo"},         {1781, "Di"},
            {1782, "Mi"},            {1783, "Do"},         {1784, "Fr"},         {1785, "Sa"},
            {1997, "%1.%2.%3"},      {2703, "ablösefrei"}, {2704, "Jugend"},     {3492, "ohne Verein"},
            {3035, "-"},             {2086, "Bilanz: %s"}, {3690, "Keine Wechsel"}, {2695, "Kauf"},
            {2696, "Verkauf"},       {2700, "Aufstieg"},   {2417, "A\\t%d\\tB\\t%d"}, {2418, "C\\t%d\\tD\\t%d"},
            {2652, "in 1000"},       {2657, "Gegner"},     {2655, "Gegner daheim"}, {2152, "gegen %s"},
            {2153, "bei %s"},        {2974, "%d\\t%2.1f\\t%d\\t"}, {2959, "Alter\\t"}, {2957, "Name\\t"},
            {2419, "Kurven"},        {3044, "Eigene"},     {3045, "Gegner"}};
}

// The human's club is club 1 of the main country (team 11, slot 1 of the first league) and owns
// Extra record 1; the league's match days lie on weekly days from day 20. `edit` changes the
// world before it is built.
struct OwnPagesRig {
    testkit::StatisticsPagesRig rig{static_cast<std::uint16_t>(testkit::kStatsMain.country), 1};
    // Points into the world held by rig.state, so replacing that world or its team list leaves it
    // dangling.
    Team* club = nullptr;

    // `played` is the number of match days already played and `days` the number in the calendar.
    // With the defaults 30 of 34 are played, which leaves four for the run-in.
    explicit OwnPagesRig(int played = 30, const std::function<void(testkit::WorldBuilder&)>& edit = {}, int days = 34) {
        testkit::WorldBuilder b = testkit::statistics_world_builder(played, 18, 3);
        // Byte 149 of the team holds the number of its Extra record. It counts from 1, so record 1
        // is extras[0], the one extra() returns.
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
        // The manager's country and club must name the same club as the rig's human, here club 1
        // of the main country.
        testkit::put_u16(b.managers[0], 30, static_cast<std::uint16_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.managers[0], 32, 1);
        for (int k = 0; k < testkit::kStatsMain.clubs; ++k) {
            // Every club gets its own name, so a name found in a row identifies exactly one club.
            testkit::put_text(testkit::kStatsMain.team(b, k), 0, fmt::format("Club {}", k));
        }
        // Runs after the defaults and before the world is built, so an edit can overwrite whatever
        // was set above.
        if (edit) edit(b);
        World w = b.world();
        testkit::StatisticsPagesRig::offer_every_topic(w);
        rig.state.world = std::move(w);
        // Taken only after the world has been moved to its final place, since a pointer taken
        // before would not belong to rig.state.
        club = &rig.state.world->teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
        rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, own_pages_texts(),
                                          std::map<std::uint16_t, std::string>{});
        CalendarTemplate calendar = testkit::empty_calendar();
        calendar.first_row[testkit::kStatsMain.country] = 3;
        const auto weekly = testkit::weekly_days(20, days);
        // Calendar row 3 is the one first_row names for this country. Each weekly day stores its
        // match-day number counted from 1, so the first entry is 1 and not 0.
        for (std::size_t k = 0; k < weekly.size(); ++k) calendar.rows[3][weekly[k]] = static_cast<std::uint32_t>(k + 1);
        rig.base->calendar = calendar;
        rig.state.game->season_year = 2000;
        // Day 40 is the current day of the game, from which the comparison test derives its birth
        // dates.
        rig.state.game->day = 40;
        auto registry = registry::screen_registry();
        // Finds the registered screen that serves dialog 18, so the tests use the routes the
        // program registers and not a list of their own.
        const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& s) {
            return std::find(s.dialogs.begin(), s.dialogs.end(), 18) != s.dialogs.end();
        });
        auto* served = it != registry.end() ? dynamic_cast<st::StatisticsScreen*>(it->screen.get()) : nullptr;
        // The pages are carried over to the rig's own screen because the registry ends with this
        // constructor. The null check lets a missing screen show up as a failed expectation
        // instead of a crash.
        if (served != nullptr) rig.screen.pages() = served->pages();
        EXPECT_NE(served, nullptr);
    }

    ScreenContext context() { return ScreenContext{*rig.game, rig.d, rig.state}; }
    World& world() { return *rig.state.world; }
    Extra& extra() { return rig.state.world->extras[0]; }
    widget::Table& table() { return *screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId); }
    std::string header() { return rig.view.control_text(rig.index(st::kHeaderLine)); }
    // Collects the row texts as a copy, so a list taken earlier keeps its content when another
    // page is chosen.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& row : table().rows) out.push_back(row.text);
        return out;
    }
    std::string name(std::int64_t club_number) {
        return rig.game->club_name(static_cast<std::uint8_t>(testkit::kStatsMain.country),
                                   static_cast<std::int16_t>(club_number), &world());
    }
    // Asks the world for the club's season directly, which gives the tests something to compare
    // the rows with that does not pass through a page.
    std::vector<league_blocks::SeasonFixture> fixtures() {
        return league_blocks::league_fixtures_of_team(world(), rig.base->calendar, *club);
    }

    // Opens the dialog and chooses the topic of (category, page kind) as a user would.
    void choose(std::size_t category, std::uint16_t kind) {
        ScreenContext c = context();
        // A fresh view for each choice keeps rows, header and stops of an earlier page out of the
        // next check.
        rig.view = View::make(rig.d, 18);
        rig.screen.open(c, rig.view, args::Plain{});
        const auto& categories = rig.screen.state().categories;
        // The combo holds positions within the offered categories, not category numbers, so the
        // category is looked up first and its distance from the start is selected.
        const auto at = std::find(categories.begin(), categories.end(), category);
        ASSERT_NE(at, categories.end());
        auto* combo = rig.view.states[rig.index(st::kCategoryCombo)].as<widget::Combo>();
        combo->selected = static_cast<std::size_t>(at - categories.begin());
        // Setting `selected` alone would not reach the screen. The event makes it switch the
        // category, and the topic list is read only afterwards.
        rig.screen.event(c, rig.view, ev::Row{rig.index(st::kCategoryCombo), *combo->selected}, false);
        const auto* list = rig.view.states[rig.index(st::kTopicList)].as<widget::List>();
        for (std::size_t r = 0; r < list->row_values.size(); ++r) {
            // A list row carries the index of its topic in row_values, which need not equal the
            // row number. The page kind is then read from the table at that index.
            const auto topic = static_cast<std::size_t>(list->row_values[r]);
            if (rig.screen.state().table[category][topic].page_kind != kind) continue;
            rig.screen.event(c, rig.view, ev::Row{rig.index(st::kTopicList), r}, false);
            break;
        }
        // If no topic had the wanted kind, the loop ends without an event and these checks report
        // it. A failed ASSERT here leaves only this helper, so the calling test goes on.
        ASSERT_NE(rig.screen.state().shown_topic(), nullptr);
        ASSERT_EQ(rig.screen.state().shown_topic()->page_kind, kind);
    }
};

// Goes through the dialog for every route and tells the pages apart by their header. Kinds repeat
// between categories: {1, 1} is "Tore" and {5, 1} is "Auswaerts".
TEST(StatisticsOwnClubPages, EveryRouteOfTheRegistryBuildsItsPage) {
    struct Route {
        std::size_t category;
        std::uint16_t kind;
        const char* header;
    };
    const std::vector<Route> routes = {
        {1, 25, "Spielplan"}, {1, 9, "Schlechteste"}, {1, 10, "Beste"}, {3, 18, "Chronik"},
        {1, 22, "Ergebnisse"}, {5, 1, "Auswaerts"}, {5, 5, "Heim"},    {1, 1, "Tore"},
        {1, 8, "Wechsel"},    {3, 5, "Vergleich"},  {1, 26, "Endspurt"}, {1, 23, "Kurven"},
    };
    OwnPagesRig r;
    for (const Route& route : routes) {
        // Adds the route to each failure message, including those raised inside choose(), which
        // does not know the expected header.
        SCOPED_TRACE(route.header);
        r.choose(route.category, route.kind);
        EXPECT_EQ(r.header(), route.header);
    }
}

TEST(StatisticsOwnClubPages, GoalListRowsAndTheirCentring) {
    // No entry: the sentence alone, no stops, centring 1.
    OwnPagesRig empty;
    empty.choose(1, 1);
    ASSERT_EQ(empty.texts().size(), 1u);
    // This sentence is not among own_pages_texts, so the page does not depend on that map for it.
    EXPECT_EQ(empty.texts()[0], "Keiner Ihrer Spieler hat bisher unter Ihrer Leitung ein Tor erzielt!");
    EXPECT_TRUE(empty.table().column_words.empty());
    EXPECT_EQ(empty.table().centre_limit, 1);

    // Twelve entries: goals a + b + c over matches with one decimal, or empty for 0 matches.
    OwnPagesRig r;
    struct Goals {
        std::uint16_t a, b, c;
        std::int16_t matches;
        const char* per_match;
    };
    // The three patterns give 7 / 3 = "2.3", 6 / 4 = "1.5", and an empty cell where dividing by 0
    // matches would be needed.
    const std::vector<Goals> goals = {{3, 2, 2, 3, "2.3"}, {6, 0, 0, 4, "1.5"}, {1, 0, 0, 0, ""}};
    for (std::size_t i = 0; i < 12; ++i) {
        const Goals g = goals[i % goals.size()];
        // Goal entries are 22 bytes long and start at 5520. The three goal counts lie at 10, 12
        // and 14 in the entry, the matches at 16 as a signed number.
        const auto at = static_cast<std::int64_t>(5520 + 22 * i);
        r.extra().put_at<records::U8>(at + 1, 1, "test");
        r.extra().put_at<records::U16>(at + 10, g.a, "test");
        r.extra().put_at<records::U16>(at + 12, g.b, "test");
        r.extra().put_at<records::U16>(at + 14, g.c, "test");
        r.extra().put_at<records::I16>(at + 16, g.matches, "test");
    }
    r.choose(1, 1);
    ASSERT_EQ(r.texts().size(), 12u);
    // The limit is the number of entries plus 1: 13 for twelve entries, just as the page without
    // entries has 1.
    EXPECT_EQ(r.table().centre_limit, 13);
    EXPECT_EQ(r.table().column_words.size(), 11u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto cells = testkit::tab_cells(r.texts()[i]);
        ASSERT_EQ(cells.size(), 11u);
        // Places follow the order of the entries, since row i is compared with pattern i although
        // the second pattern has fewer goals than the first.
        EXPECT_EQ(cells[0], std::to_string(i + 1) + ".");
        EXPECT_EQ(cells[4], goals[i].per_match) << i;
    }
    EXPECT_EQ(testkit::tab_cells(r.texts()[0])[2], "7");
}

TEST(StatisticsOwnClubPages, FixturesSplitTheSeasonInTwoHalves) {
    OwnPagesRig r;
    r.choose(1, 25);
    const auto fixtures = r.fixtures();
    ASSERT_EQ(fixtures.size(), 34u);
    const auto texts = r.texts();
    // The 34 matches and one blank row make 35 rows. The blank one has index 17, behind the 17
    // matches of the first half.
    ASSERT_EQ(texts.size(), 35u);
    EXPECT_EQ(texts[17], "");
    EXPECT_EQ(r.table().centre_limit, 35);
    // A played match has its result; the dates split at the comma.
    const auto first = testkit::tab_cells(texts[0]);
    // A fixture stores a day number, and the world's globals turn it into a date. The same number
    // modulo 7 selects the weekday text.
    const Date date = *r.world().globals.date_after(static_cast<std::int16_t>(fixtures[0].day));
    const std::string weekday = own_pages_texts()[static_cast<std::uint16_t>(1779 + fixtures[0].day % 7)];
    EXPECT_EQ(first[0], weekday + ",");
    EXPECT_EQ(first[1], fmt::format("{}.{}.{}", date.day, date.month, date.year));
    const std::string own = r.name(1);
    // The home side stands in cell 2 and the away side in cell 4, so the own club's cell depends
    // on the venue.
    EXPECT_EQ(fixtures[0].home ? first[2] : first[4], own);
    EXPECT_EQ(first[3], "-");
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[6], ":");
    // Match 33 is not played yet: no result cells.
    EXPECT_EQ(testkit::tab_cells(texts[34]).size(), 6u);
}

TEST(StatisticsOwnClubPages, DateCellsOfTheFixtures) {
    struct Case {
        std::string text;
        std::string first, second;
    };
    for (const Case& c : {Case{"Sa, 12.8.2000", "Sa,", "12.8.2000"}, Case{"12.8.2000", "12.8.2000", ""},
                          Case{"Sa,", "Sa,", ""}, Case{"Sa,x", "Sa,", ""}}) {
        EXPECT_EQ(st::fixture_date_cells(c.text), std::make_pair(c.first, c.second)) << c.text;
    }
}

TEST(StatisticsOwnClubPages, OpponentsPageListsSectionsWithoutTheOwnClub) {
    OwnPagesRig r;
    for (const bool worst : {false, true}) {
        // Kind 9 is the worst view and kind 10 the best. Both must follow the same rules for
        // headings, cells and the missing own club.
        r.choose(1, worst ? 9 : 10);
        const auto& rows = r.table().rows;
        ASSERT_FALSE(rows.empty());
        // The dark red (170, 0, 0) marks section headings. The loop below uses this colour to tell
        // them from club rows.
        EXPECT_EQ(rows[0].text_colour, (Rgb{170, 0, 0}));
        ASSERT_TRUE(rows[0].column_words.has_value());
        std::size_t listed = 0;
        for (const auto& row : rows) {
            // Headings and blank rows have no club cells, so they are skipped before the seven
            // cells are expected.
            if (row.text_colour == Rgb{170, 0, 0} || row.text.empty()) continue;
            ++listed;
            const auto cells = testkit::tab_cells(row.text);
            ASSERT_EQ(cells.size(), 7u);
            EXPECT_NE(cells[0], r.name(1));
            // The second cell is the number of matches played, so an opponent the club has not met
            // yet must not be listed.
            EXPECT_GE(std::stoi(cells[1]), 1);
        }
        // Without this a page with headings alone would pass, as the checks in the loop would
        // never run.
        EXPECT_GT(listed, 0u);
        EXPECT_LE(listed, 15u);
    }
}

TEST(StatisticsOwnClubPages, OpponentSelectionOfTheBestAndWorstViews) {
    // Records in their order; club 1 is the own club, with a record of its own.
    const auto rec = [](std::int16_t club, std::int16_t played, std::int16_t points, std::int16_t against) {
        return statistics::OpponentRecord{club, played, points, against, 0, 0, 0};
    };
    std::vector<statistics::OpponentRecord> records;
    // Fills all 14 places with a neutral record of one match and one point, which neither view
    // lists. Place k holds club k + 2 until the lines below replace some of them.
    for (std::int16_t k = 0; k < 14; ++k) records.push_back(rec(static_cast<std::int16_t>(k + 2), 1, 1, 1));
    records[0] = rec(1, 2, 6, 0);     // the own club: never listed
    records[1] = rec(2, 1, 3, 0);     // place 2: the best view lists it
    records[11] = rec(13, 1, 3, 0);   // place 12: beyond the best view's ten
    records[12] = rec(14, 1, 0, 3);   // place 13: the worst view lists it
    records[13] = rec(15, 0, 0, 0);   // never played
    // Only club 2 remains: the own club is left out in spite of its six points, and club 13 has
    // three points but stands too far down.
    EXPECT_EQ(st::select_opponents(records, 1, false), (std::vector<std::int16_t>{2}));
    records[13] = rec(15, 1, 0, 3);
    records[11] = rec(13, 1, 0, 3);  // place 12 for the worst view, from the last one
    // The worst view starts at the end of the records, so the result runs backwards: 15, 14, 13.
    // Clubs with one point are not taken.
    EXPECT_EQ(st::select_opponents(records, 1, true), (std::vector<std::int16_t>{15, 14, 13}));
}

TEST(StatisticsOwnClubPages, PlayerMovesShowTheLastNinetyAndTheirBalance) {
    OwnPagesRig r;
    const auto move = [&](std::size_t i, std::uint8_t number, std::uint8_t kind, std::uint8_t country, std::int32_t amount) {
        // A move takes 20 bytes from 3520 on: year at 0, number at 2, kind at 3, country at 8,
        // club at 10 and the amount at 16. The club number is 2 in every move of this test.
        const auto at = static_cast<std::int64_t>(3520 + 20 * i);
        r.extra().put_at<records::I16>(at, static_cast<std::int16_t>(1990 + i % 10), "test");
        r.extra().put_at<records::U8>(at + 2, number, "test");
        r.extra().put_at<records::U8>(at + 3, kind, "test");
        r.extra().put_at<records::U8>(at + 8, country, "test");
        r.extra().put_at<records::I16>(at + 10, 2, "test");
        r.extra().put_at<records::I32>(at + 16, amount, "test");
    };
    // 100 moves: entries 0..9 (buys of 1000 each) are not shown and not counted.
    for (std::size_t i = 0; i < 100; ++i) move(i, 4, 1, 3, 1000);
    // 255 means no number and is shown as "-". Other numbers are shown one higher, so 0 reads "1"
    // and 4 reads "5".
    move(10, 255, 2, 3, 500);  // a sale of 500
    move(11, 0, 1, 0, 200);    // a buy without another club
    // Kind 6 must read "Jugend" although a country and a club are set, so the kind is considered
    // before the club. The amount 0 reads "ablösefrei".
    move(12, 0, 6, 3, 0);      // kind 6 with a country, no amount
    // Overwrites the remaining buys with moves of amount 0, so that only entries 10 and 11 can
    // affect the balance.
    for (std::size_t i = 13; i < 100; ++i) move(i, 4, 7, 3, 0);
    // The count at 3518 makes the page show entries 10 to 99. Row 0 is therefore entry 10, whose
    // year is 1990 + 10 % 10 = 1990.
    r.extra().put_at<records::I16>(3518, 100, "test");
    r.choose(1, 8);
    const auto texts = r.texts();
    ASSERT_EQ(texts.size(), 91u);
    const auto sale = testkit::tab_cells(texts[0]);
    EXPECT_EQ(sale[0], "1990");
    EXPECT_EQ(sale[1], "-");
    EXPECT_EQ(sale[2], "Verkauf");
    EXPECT_EQ(sale[4], r.name(2));
    const auto buy = testkit::tab_cells(texts[1]);
    EXPECT_EQ(buy[1], "1");
    EXPECT_EQ(buy[4], "ohne Verein");
    const auto youth = testkit::tab_cells(texts[2]);
    EXPECT_EQ(youth[4], "Jugend");
    EXPECT_EQ(youth[7], "ablösefrei");
    EXPECT_EQ(testkit::tab_cells(texts[3])[1], "5");
    // The sale of 500 less the buy of 200 leaves 300, and amounts are in thousands, so 300000 is
    // printed. Counting the ten hidden buys would take off another 10000.
    EXPECT_EQ(texts.back(), "Bilanz: " + money_text(*r.rig.game, 300000));
    // The balance is a single text and not a row of cells, so it brings its own stop list with a
    // lone 0.
    EXPECT_EQ(r.table().rows.back().column_words, (std::vector<std::uint32_t>{0}));

    // A club without moves: an empty row and text 3690.
    OwnPagesRig none;
    none.choose(1, 8);
    // Without moves there is no balance row either; both rows stand in its place.
    EXPECT_EQ(none.texts(), (std::vector<std::string>{"", "Keine Wechsel"}));
}

TEST(StatisticsOwnClubPages, MovesBalanceIsWideEnoughForEveryAmount) {
    OwnPagesRig r;
    for (std::size_t i = 0; i < 90; ++i) {
        const auto at = static_cast<std::int64_t>(3520 + 20 * i);
        r.extra().put_at<records::U8>(at + 3, 2, "test");
        // Ninety sales of 2,000,000,000 add up to 180,000,000,000, far beyond a 32-bit integer.
        // The sum and its multiplication by 1000 must both be done in 64 bits.
        r.extra().put_at<records::I32>(at + 16, 2000000000, "test");
    }
    r.extra().put_at<records::I16>(3518, 90, "test");
    r.choose(1, 8);
    EXPECT_EQ(r.texts().back(), "Bilanz: " + money_text(*r.rig.game, std::int64_t{180000000000} * 1000));
}

TEST(StatisticsOwnClubPages, ChronicleGivesTwoRowsPerEntry) {
    const auto chronicle_block = [](std::size_t entries) {
        // The block has a two-byte count followed by entries of 196 bytes: day, month, a two-byte
        // year, and two texts at 4 and 100 within the entry.
        std::vector<std::uint8_t> bytes(2 + 196 * entries);
        bytes[0] = static_cast<std::uint8_t>(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            bytes[2 + 196 * i] = static_cast<std::uint8_t>(i + 1);
            bytes[3 + 196 * i] = 9;
            // The year is stored with its low byte first: 0xD1 and 0x07 make 0x07D1, which is
            // 2001.
            bytes[4 + 196 * i] = 0xD1;
            bytes[5 + 196 * i] = 0x07;
            bytes[6 + 196 * i] = 'A';
            bytes[102 + 196 * i] = 'B';
        }
        return bytes;
    };
    OwnPagesRig r(30, [&](testkit::WorldBuilder& b) { b.blocks.push_back({statistics::kChronicleBlock, chronicle_block(3)}); });
    r.choose(3, 18);
    // The second row of an entry begins with a tab, so its text stands below the first text and
    // the date column stays empty.
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"1.9.2001\tA", "\tB", "2.9.2001\tA", "\tB", "3.9.2001\tA", "\tB"}));
    EXPECT_EQ(r.table().column_words.size(), 2u);
    // No block, or one too short to hold its count: one empty row, no stops.
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{7}}) {
        OwnPagesRig short_block(30, [&](testkit::WorldBuilder& b) { b.blocks.push_back({statistics::kChronicleBlock, bytes}); });
        short_block.choose(3, 18);
        EXPECT_EQ(short_block.texts(), (std::vector<std::string>{""}));
        EXPECT_TRUE(short_block.table().column_words.empty());
    }
}

TEST(StatisticsOwnClubPages, ComparisonPartnerAmongTheOtherHumans) {
    using Pair = std::pair<std::uint8_t, std::uint16_t>;
    const std::vector<Pair> four = {{3, 1}, {3, 4}, {3, 5}, {3, 6}};
    // The own club is taken out first, which leaves clubs 4, 5 and 6. The number then wraps around
    // them: 5 % 3 = 2 selects club 6.
    EXPECT_EQ(st::comparison_partner(four, {3, 1}, 5), (Pair{3, 6}));
    EXPECT_EQ(st::comparison_partner(four, {3, 1}, 0), (Pair{3, 4}));
    EXPECT_EQ(st::comparison_partner(four, {3, 5}, 1), (Pair{3, 4}));
    // A second human with the same club is no partner, so nobody is left and the result is empty.
    // This also rules out a remainder by 0.
    EXPECT_EQ(st::comparison_partner({{3, 1}, {3, 1}}, {3, 1}, 0), std::nullopt);
    EXPECT_EQ(st::comparison_partner({}, {3, 1}, 0), std::nullopt);
    // Each value is cut to thousands before the sum.
    EXPECT_EQ(st::squad_money_value(std::vector<std::int64_t>{1999, 2001}), 3000);
}

TEST(StatisticsOwnClubPages, ComparisonShowsOneColumnPerClub) {
    // Two humans: clubs 1 and 4 of the main country; the own squad's ages 25, 25, 25, 25, 27.
    OwnPagesRig r(30, [](testkit::WorldBuilder& b) {
        // The globals hold the number of humans at 122 and their clubs in steps of 8 bytes:
        // country at 90 and club at 92 for the first, 98 and 100 for the second.
        testkit::put_i16(b.globals, 122, 2);
        testkit::put_u8(b.globals, 90, static_cast<std::uint8_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.globals, 92, 1);
        testkit::put_u8(b.globals, 98, static_cast<std::uint8_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.globals, 100, 4);
    });
    const Date today = calendar::current_date(*r.rig.state.game);
    const auto squad = r.club->squad();
    ASSERT_GE(squad.size(), 3u);
    const std::vector<std::int32_t> ages = {25, 25, 27};
    std::vector<std::uint16_t> five;
    // Repeats the first three players, giving the order 0, 1, 2, 0, 1. Two of them stand in the
    // squad twice, which makes the average depend on counting places and not people.
    for (std::size_t k = 0; k < 5; ++k) five.push_back(squad[k % 3]);
    for (std::size_t k = 0; k < 3; ++k) {
        Player& p = r.world().players[squad[k]];
        p.put_at<records::U8>(328, today.day, "test");
        p.put_at<records::U8>(329, today.month, "test");
        // The birthday is set to today's day and month, so the age is exactly the difference in
        // years and does not depend on the date in the game.
        p.put_at<records::U16>(330, static_cast<std::uint16_t>(today.year - ages[k]), "test");
    }
    // Every place counts: ages 25, 25, 27, 25, 25 make 254.
    r.club->set_squad(five);
    r.choose(3, 5);
    const auto texts = r.texts();
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(r.table().centre_limit, 18);
    const auto names = testkit::tab_cells(texts[0]);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1], r.club->name());
    EXPECT_EQ(names[2], r.world().teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 4)].name());
    // The ages add up to 127, and 127 / 5 = 25.4. Counting each player once would give 77 / 3,
    // about 25.7.
    EXPECT_EQ(testkit::tab_cells(texts[2])[1], "25.4");
    // Rows carry their own stops because their cell counts differ: row 11 needs seven where row 2
    // manages with three.
    EXPECT_EQ(r.table().rows[11].column_words->size(), 7u);
    EXPECT_EQ(r.table().rows[2].column_words->size(), 3u);

    // The same club twice leaves one column.
    ScreenContext c = r.context();
    // Moves the second human to club 1, so comparison_partner finds no one. The name row shrinks
    // from four cells to three.
    testkit::put_u16(r.world().globals, 100, 1);
    ASSERT_TRUE(st::statistics_comparison_page(0, 0, c, r.rig.view));
    EXPECT_EQ(testkit::tab_cells(r.texts()[0]).size(), 3u);
}

TEST(StatisticsOwnClubPages, ResultsListTheHomeMatchesInRedAndSumTheValues) {
    OwnPagesRig r;
    const auto fixtures = r.fixtures();
    for (int i = 0; i < 46; ++i) {
        // 135 is 128 + 7. The high bit flags the match and is not part of the value, so the page
        // shows 7 and puts it into the flagged sum too.
        r.extra().put_at<records::U8>(2692 + i, i == 0 ? 135 : 4, "test");
        // The opponents' 46 bytes follow directly behind the club's own 46, since 2692 + 46 =
        // 2738.
        r.extra().put_at<records::U8>(2738 + i, 2, "test");
    }
    r.choose(1, 22);
    const auto rows = r.table().rows;
    ASSERT_EQ(rows.size(), 32u);  // 30 played matches and the two sums
    EXPECT_EQ(r.table().centre_limit, 36);
    const std::string own = r.name(1);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto cells = testkit::tab_cells(rows[i].text);
        ASSERT_EQ(cells.size(), 7u);
        const std::string own_value = i == 0 ? "7" : "4";
        // Red marks a home match here, whatever the result. The home side's value stands in cell 3
        // and the other, with its colon, in cell 4, so the own value changes cells with the venue.
        if (fixtures[i].home) {
            EXPECT_EQ(cells[0], own);
            EXPECT_EQ(rows[i].text_colour, (Rgb{255, 0, 0}));
            EXPECT_EQ(cells[3], own_value);
            EXPECT_EQ(cells[4], ":2");
        } else {
            EXPECT_EQ(cells[2], own);
            EXPECT_EQ(rows[i].text_colour, (Rgb{0, 0, 0}));
            EXPECT_EQ(cells[3], "2");
            EXPECT_EQ(cells[4], ":" + own_value);
        }
    }
    // S1 all own values, S2 those flagged; S3 the opponents' flagged, S4 the others.
    EXPECT_EQ(rows[30].text, fmt::format("A\t{}\tB\t{}", 7 + 29 * 4, 7));
    EXPECT_EQ(rows[31].text, fmt::format("C\t{}\tD\t{}", 2, 29 * 2));
    EXPECT_EQ(rows[31].column_words->size(), 5u);
}

TEST(StatisticsOwnClubPages, BarScaleOfTheLargestValue) {
    struct Case {
        std::int64_t largest;
        std::int32_t unit, steps, bar;
    };
    // There is one step more than whole units: 2400 has two thousands and gets 3 steps, 1900 has
    // 19 hundreds and gets 20. The lengths fit an axis of 370: 2400 / 3000 * 370 = 296, and 1900 /
    // 2000 * 370 = 351.5, rounded to 352.
    for (const Case c : {Case{2400, 1000, 3, 296}, Case{35500, 10000, 4, 328}, Case{1900, 100, 20, 352},
                         Case{0, 0, 0, 0}, Case{-5, 0, 0, 0}}) {
        const st::BarScale s = st::bar_scale(c.largest);
        EXPECT_EQ(s.unit, c.unit) << c.largest;
        EXPECT_EQ(s.steps, c.steps) << c.largest;
        EXPECT_EQ(st::bar_length(c.largest, s), c.bar) << c.largest;
    }
    // A value far above its scale stops at the largest 32-bit number instead of overflowing.
    EXPECT_EQ(st::bar_length(std::numeric_limits<std::int64_t>::max(), st::bar_scale(1)),
              std::numeric_limits<std::int32_t>::max());
}

// The human's league with 24 clubs playing 46 match days (23 away matches of the club).
void own_pages_big_league(testkit::WorldBuilder& b) {
    // Twenty-four clubs play twice against each other, 2 * 23 = 46 match days. The club thus has
    // 23 away matches, three more than the chart shows.
    std::vector<std::uint16_t> clubs;
    for (std::uint16_t i = 0; i < 24; ++i) clubs.push_back(i);
    testkit::kStatsMain.place(b, 0, clubs);
    testkit::LeagueBlockBuilder l("Liga", clubs);
    l.round_robin().play_through(46, 5);
    testkit::league_rules(l, testkit::kStatsMain.country, 3, 3);
    // The bytes of the existing league block are exchanged in place, so the world does not end up
    // with two blocks of the same name.
    for (auto& [name, bytes] : b.blocks) {
        if (name == testkit::kStatsMain.league_name(0)) bytes = l.bytes;
    }
}

TEST(StatisticsOwnClubPages, ValueChartsKeepTwentyBarsAndNeedAPositiveLargest) {
    OwnPagesRig r(30, own_pages_big_league, 46);
    for (std::size_t i = 0; i < 23; ++i) {
        // The away values are 32-bit numbers from 888 on. They rise from 100 to 2300, so each bar
        // can be traced to its match.
        r.extra().put_at<records::I32>(static_cast<std::int64_t>(888 + 4 * i), static_cast<std::int32_t>(100 * (i + 1)), "test");
    }
    // Set to 23 to match the number of away values written above.
    r.club->put_at<records::U8>(577, 23, "test");
    r.choose(5, 1);
    const widget::Table& t = r.table();
    EXPECT_TRUE(std::holds_alternative<widget::BarChart>(t.layout));
    ASSERT_EQ(t.rows.size(), 20u);
    ASSERT_EQ(t.bar_values.size(), 20u);
    // Largest 2 300: unit 1000, 3 steps.
    EXPECT_EQ(t.tick_count, 3);
    EXPECT_EQ(t.axis_caption, "in 1000");
    EXPECT_EQ(t.title, "Gegner");
    // The first bar belongs to the first value: 100 on an axis reaching 3000 is about 12 long.
    EXPECT_EQ(t.bar_values[0].first, st::bar_length(100, st::bar_scale(2300)));
    std::size_t away = 0;
    for (const auto& f : r.fixtures()) {
        if (f.home) continue;
        // Row 0 must name the opponent of the first away match, so home matches are passed over
        // and the loop stops after one comparison.
        EXPECT_EQ(t.rows[0].text, fmt::format("{} ( 100 )", r.name(f.opponent)));
        ++away;
        break;
    }
    // Confirms that the comparison inside the loop was made at all, since a season without an away
    // match would skip it silently.
    EXPECT_EQ(away, 1u);

    // Home values all 0: no bars, 0 steps, the heading and the axis text still set.
    r.choose(5, 5);
    EXPECT_EQ(r.header(), "Heim");
    EXPECT_TRUE(r.table().bar_values.empty());
    EXPECT_TRUE(r.table().rows.empty());
    EXPECT_EQ(r.table().tick_count, 0);
    // With a largest value of 0 the unit is 0 as well, and it replaces the 1000 in text 2652. The
    // caption therefore follows the scale and is not the text as stored.
    EXPECT_EQ(r.table().axis_caption, "in 0");
}

TEST(StatisticsOwnClubPages, CurvesRepeatTheirFirstValueAndTurnBytesIntoHeights) {
    OwnPagesRig r;
    // Without any bytes each curve is the single point 300, the height that belongs to value 0.
    const auto empty = st::club_curve_series(*r.rig.game, {});
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].values, (std::vector<std::int32_t>{300}));
    EXPECT_EQ(empty[1].values, (std::vector<std::int32_t>{300}));
    EXPECT_EQ(empty[0].name, "Eigene");
    EXPECT_EQ(empty[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(empty[1].colour, (Rgb{255, 255, 255}));
    // 300 - 2.5 b, cut: 2 gives 295, 3 gives 292 (292.5), 255 gives -337 (-337.5).
    const auto series = st::club_curve_series(*r.rig.game, {{2, 3, 255}, {0}});
    // Three bytes give four points because the first height stands twice. Cutting goes towards
    // zero, so -337.5 becomes -337 and not -338.
    EXPECT_EQ(series[0].values, (std::vector<std::int32_t>{295, 295, 292, -337}));
    EXPECT_EQ(series[1].values, (std::vector<std::int32_t>{300, 300}));

    // The page draws the two series of the club's Extra record as a line chart.
    for (int i = 0; i < 46; ++i) r.extra().put_at<records::U8>(2784 + i, static_cast<std::uint8_t>(i), "test");
    r.choose(1, 23);
    EXPECT_EQ(r.header(), "Kurven");
    // The curves are drawn as primitives, so a page without rows is right here and the primitives
    // are what proves it was built.
    EXPECT_TRUE(r.table().rows.empty());
    EXPECT_FALSE(r.table().primitives.empty());
    EXPECT_EQ(r.table().width, 456);
    EXPECT_EQ(r.table().centre_limit, -1);
}

TEST(StatisticsOwnClubPages, RunInWindowAroundTheClub) {
    struct Case {
        std::optional<std::size_t> own;
        std::size_t size;
        std::size_t first;
    };
    // The window holds six places and starts three above the club: place 8 gives 5. It is kept
    // within the table, so 17 of 18 gives 18 - 6 = 12 and place 1 gives 0. A table of four, or a
    // club that is not found, starts at 0.
    for (const Case c : {Case{17, 18, 12}, Case{1, 18, 0}, Case{std::nullopt, 18, 0}, Case{8, 18, 5}, Case{2, 4, 0}}) {
        EXPECT_EQ(st::run_in_first_place(c.own, c.size), c.first) << c.size;
    }
}

TEST(StatisticsOwnClubPages, RunInOnlyInTheLastSixMatchDays) {
    // After 27 of 34 match days seven are left, one too many, and after 34 none. These are the
    // nearest cases on either side of the allowed range.
    for (const int played : {27, 34}) {
        OwnPagesRig r(played);
        ScreenContext c = r.context();
        r.table().rows.emplace_back().text = "kept";
        // The page returns true although it writes nothing. Outside the run-in it counts as
        // handled, unlike a page without a club, which returns false.
        EXPECT_TRUE(st::run_in_page(0, c, r.rig.view)) << played;
        EXPECT_EQ(r.texts(), (std::vector<std::string>{"kept"}));
    }
    // Four days left: six teams, each with four fixtures and an empty row.
    OwnPagesRig r(30);
    r.choose(1, 26);
    // Each block is a team row, four fixtures and a blank row, so six teams give 36 rows.
    EXPECT_EQ(r.texts().size(), 6u * 6u);
}

TEST(StatisticsOwnClubPages, RunInGivesOneRowFewerForADayWithoutAMatch) {
    // On match day index 31 the club's pair is replaced by another pair of two other clubs.
    OwnPagesRig r(30, [](testkit::WorldBuilder& b) {
        for (auto& [name, bytes] : b.blocks) {
            if (name != testkit::kStatsMain.league_name(0)) continue;
            testkit::LeagueBlockBuilder l;
            // The builder takes over the finished league's bytes, so only this one day changes and
            // the results already played stay.
            l.bytes = bytes;
            const LeagueBlock block{l.bytes};
            const auto pairs = block.pairings(l.row_of(31));
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                if (pairs[i].home == 1 || pairs[i].away == 1) {
                    // The club's pair is overwritten with the next pair of the day, and the
                    // remainder wraps from the last pair to the first. Day index 31 is one of the
                    // four still open, 30 to 33.
                    const auto other = pairs[(i + 1) % pairs.size()];
                    l.pair(l.row_of(31), static_cast<int>(i), other.home, other.away);
                }
            }
            bytes = l.bytes;
        }
    });
    r.choose(1, 26);
    const auto texts = r.texts();
    const std::string own = r.name(1);
    // Looks for the name followed by a tab, which only the team row has. Fixture rows begin with
    // "gegen" or "bei".
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(own + "\t", 0) == 0; });
    ASSERT_NE(at, texts.end());
    // A blank row closes each team's block, so the distance to it counts the rows of this team
    // alone.
    const auto end = std::find(at, texts.end(), std::string());
    EXPECT_EQ(end - at, 1 + 3);  // the team row and three fixtures
}

TEST(StatisticsOwnClubPages, RunInShowsTheHumansClubInRedWhereverItIsNamed) {
    OwnPagesRig r(30);
    r.choose(1, 26);
    const std::string own = r.name(1);
    std::size_t team_rows = 0, fixture_rows = 0;
    for (const widget::TableRow& row : r.table().rows) {
        const bool team_row = row.text.rfind(own + "\t", 0) == 0;
        // Compares the complete text, because "Club 1" is also the beginning of "Club 10" and a
        // search for the name would match the wrong club.
        const bool fixture_row = row.text == "gegen " + own || row.text == "bei " + own;
        team_rows += team_row ? 1 : 0;
        fixture_rows += fixture_row ? 1 : 0;
        // No box under the text: a black one would hide the black name.
        EXPECT_EQ(row.marker, 0) << row.text;
        // Works in both directions: rows that name the club must be red, and all others must stay
        // black.
        EXPECT_EQ(row.text_colour, team_row || fixture_row ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0})) << row.text;
    }
    // Its own row, and a neighbour in the table that still plays it.
    EXPECT_EQ(team_rows, 1u);
    // How often the neighbours still meet the club depends on the schedule, so only a lower limit
    // is set.
    EXPECT_GE(fixture_rows, 1u);
}

TEST(StatisticsOwnClubPages, PagesWithoutTheHumansClubBuildNothing) {
    OwnPagesRig r;
    // Takes the club away from the human while the game keeps running. Each page of the own club
    // has to notice this itself, as the calls below go past the dialog.
    r.rig.state.game->humans[0].has_club = 0;
    ScreenContext c = r.context();
    r.table().rows.emplace_back().text = "kept";
    EXPECT_FALSE(st::statistics_club_goals_page(0, c, r.rig.view));
    EXPECT_FALSE(st::statistics_club_fixtures_page(0, c, r.rig.view));
    EXPECT_FALSE(st::statistics_opponents_page(0, c, r.rig.view, true));
    EXPECT_FALSE(st::statistics_player_moves_page(0, c, r.rig.view));
    EXPECT_FALSE(st::statistics_comparison_page(0, 0, c, r.rig.view));
    EXPECT_FALSE(st::club_results_page(c, r.rig.view, 0));
    EXPECT_FALSE(st::away_values_page(c, r.rig.view, 0));
    EXPECT_FALSE(st::home_values_page(c, r.rig.view, 0));
    EXPECT_FALSE(st::run_in_page(0, c, r.rig.view));
    // The chronicle needs only a running game.
    EXPECT_TRUE(st::statistics_chronicle_page(0, c, r.rig.view));
    // The context was made from rig.state, and the second chronicle call must see that the game is
    // gone and return false.
    r.rig.state.game.reset();
    EXPECT_FALSE(st::statistics_chronicle_page(0, c, r.rig.view));
}

}  // namespace statistics_own_club_pages_test
}  // namespace qz
