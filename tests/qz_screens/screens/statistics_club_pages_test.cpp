// The own club's squad queries and its squad pages of the statistics dialog, built through the
// dialog's own routes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"
#include "qz_screens/screens/statistics/club_lists.hpp"
#include "qz_screens/screens/statistics/club_pages.hpp"
#include "support/extra_lists.hpp"
#include "support/league_builder.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_club_pages_test {

namespace st = screens::statistics;

// Players 1.. get the first names at the given indexes of `names` and the surname "x"; the
// squad of team 0 is `squad`.
World club_pages_squad_world(const std::vector<std::string>& names, const std::vector<std::uint16_t>& first_names,
                            const std::vector<std::uint16_t>& squad) {
    // The names vector goes in unchanged, so the indexes in `first_names` refer to the caller's
    // own list. The shared surname is appended behind it, which leaves those indexes valid.
    testkit::WorldBuilder b;
    b.names = names;
    b.names.push_back("x");
    const auto surname = static_cast<std::uint16_t>(b.names.size() - 1);
    for (std::size_t k = 0; k < first_names.size(); ++k) {
        // Words 414 and 416 of a player record hold the indexes of the first name and the surname.
        // Entry k goes to player k + 1, and player 0 is not written, which lets tests put id 0
        // into a squad as the one without a name. As all named players share one surname, their
        // order comes from the first names alone.
        testkit::put_u16(b.players.at(k + 1), 414, first_names[k]);
        testkit::put_u16(b.players.at(k + 1), 416, surname);
    }
    b.teams.at(0).set_squad(squad);
    return b.world();
}

// The expected ids follow from a sort that swaps a smaller later entry straight into the current
// place. For B, B, A in squad 1, 2, 3, player 3 is swapped with player 1, which gives 3, 2, 1, and
// the two equal names then stay as they are. A stable sort would give 3, 1, 2 and fail the first
// case.
TEST(StatisticsClubPages, SquadNamesFollowTheExchangeSortOfTheirBytes) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::uint16_t> first_names;
        std::vector<std::uint16_t> squad;
        std::vector<std::uint16_t> expected;
    };
    const std::vector<Case> cases = {
        // Equal names do not keep their squad order: B, B, A gives 3, 2, 1, not 3, 1, 2.
        {"equal names", {"", "B", "A"}, {1, 1, 2}, {1, 2, 3}, {3, 2, 1}},
        // "Ä" is byte 0xC4 in Windows-1252, after every plain letter; id 0 has the empty name.
        {"umlaut and nameless", {"", "\xC3\x84rger", "Zorn", "Adam"}, {1, 2, 3}, {1, 0, 2, 3}, {0, 3, 2, 1}},
        {"prefix first", {"", "Ann", "An"}, {1, 2}, {1, 2}, {2, 1}},
        {"empty squad", {""}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so names and squads of one case cannot leak into the
        // next. The query returns bare ids, and `what` names the case when a comparison fails.
        const World world = club_pages_squad_world(c.names, c.first_names, c.squad);
        EXPECT_EQ(statistics::squad_player_rows(world, world.teams[0]), c.expected) << c.what;
    }
}

// The 51st id is player 1, "A", who sorts before the fifty entries of player 2, "B". If the query
// read one id too many, the result would begin with 1 and be one longer, so the comparison notices
// both a wrong limit and a cut made after sorting.
TEST(StatisticsClubPages, OnlyTheFirstFiftySquadIdsAreSorted) {
    std::vector<std::uint16_t> squad(50, 2);
    squad.push_back(1);  // the 51st id is never listed
    World world = club_pages_squad_world({"", "A", "B"}, {1, 2}, squad);
    // The count word at 242 is written by hand on the finished world so that it says 51, the full
    // length of the list. The limit of fifty then has to come from the query and not from a
    // smaller count in the record.
    testkit::put_u16(world.teams[0], 242, 51);
    const auto ids = statistics::squad_player_rows(world, world.teams[0]);
    EXPECT_EQ(ids, std::vector<std::uint16_t>(50, 2));
}

// The human's club is club 1 of the main country (team 11); its squad is replaced by players
// 1.. named by the first names given (surname "x").
struct ClubPagesRig {
    // The rig is told the same country and club number that `club` below is looked up with. Both
    // have to change together, or the pages would show a different club from the one the tests
    // prepare.
    testkit::StatisticsPagesRig rig{static_cast<std::uint16_t>(testkit::kStatsMain.country), 1};
    // Points into the world held by the rig's state. It stays valid while that world is in place
    // and must not be used after a test resets or replaces it.
    Team* club = nullptr;

    // `adjust` changes the world's parts before the world is made of them.
    ClubPagesRig(const std::vector<std::string>& first_names, const std::vector<std::uint16_t>& squad,
                 std::map<std::uint16_t, std::string> texts = {},
                 const std::function<void(testkit::WorldBuilder&)>& adjust = {}) {
        testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 3);
        // Name 0 is the empty string, so first name k of the argument lands at index k + 1, the
        // same number as the player who gets it. With two names the list is "", first, second,
        // "x", and the surname index is 2 + 1 = 3.
        b.names = {""};
        for (const std::string& n : first_names) b.names.push_back(n);
        b.names.push_back("x");
        for (std::size_t k = 0; k < first_names.size(); ++k) {
            testkit::put_u16(b.players.at(k + 1), 414, static_cast<std::uint16_t>(k + 1));
            testkit::put_u16(b.players.at(k + 1), 416, static_cast<std::uint16_t>(first_names.size() + 1));
        }
        testkit::kStatsMain.team(b, 1).set_squad(squad);
        // Runs after the names and the squad are set, so it can override them, and before
        // b.world() below, which makes the world from the builder's parts. A change to the builder
        // after that call would come too late.
        if (adjust) adjust(b);
        World w = b.world();
        // Done on the local world before it is moved into the state. The choose() method finds its
        // topic in the dialog's list, so the topics have to be on offer there.
        testkit::StatisticsPagesRig::offer_every_topic(w);
        rig.state.world = std::move(w);
        // Taken after the move, since the address has to be that of the team inside the state's
        // world, not of one in the local `w`. The index is the country's first team plus the club
        // number 1.
        club = &rig.state.world->teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
        rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, std::move(texts),
                                          std::map<std::uint16_t, std::string>{});
        // The routes are the ones of the dialog the registry serves.
        auto registry = registry::screen_registry();
        // The screen is searched by the dialog number 18 it serves, the number choose() opens the
        // view with. The tests thereby run through the pages that are really registered for the
        // dialog and not through a table written for the tests.
        const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& s) {
            return std::find(s.dialogs.begin(), s.dialogs.end(), 18) != s.dialogs.end();
        });
        // The pointer is null both when no registered screen serves dialog 18 and when the one
        // found has another type, so one check covers both cases.
        auto* served = it != registry.end() ? dynamic_cast<st::StatisticsScreen*>(it->screen.get()) : nullptr;
        // The pages are assigned to the rig's own screen because `registry` is a local variable
        // and its screens go away with it when the constructor ends.
        if (served != nullptr) rig.screen.pages() = served->pages();
        // An EXPECT is used since GoogleTest's fatal assertions cannot stand in a constructor.
        // After a failure here the test goes on, and its later failures are likely to follow from
        // this one.
        EXPECT_NE(served, nullptr);
    }

    // Built anew on each call from the rig's parts. The context refers to the state and does not
    // hold a snapshot: a test can keep one, reset the world, and see the page react to that.
    ScreenContext context() { return ScreenContext{*rig.game, rig.d, rig.state}; }
    // The result refers into the current view. As choose() puts a new view in place, the table has
    // to be fetched again after every choose(). The pointer is not checked, so the view must have
    // a table state under this control id.
    widget::Table& table() { return *screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId); }
    std::string header() { return rig.view.control_text(rig.index(st::kHeaderLine)); }

    // Opens the dialog and chooses the topic of (category, page kind) as a user would.
    void choose(std::size_t category, std::uint16_t kind) {
        // The path is the one of a user: open the dialog, pick the category, pick the topic. The
        // page is built on the last step, so a test has to finish its changes to the world, the
        // calendar and the game before it calls choose().
        ScreenContext c = context();
        // A new view on each call, so a test can visit several pages in a row without rows, bars
        // or lines left over from the page before.
        rig.view = View::make(rig.d, 18);
        rig.screen.open(c, rig.view, args::Plain{});
        const auto& categories = rig.screen.state().categories;
        // A combo row is a position in the list of offered categories, not the category number
        // itself, so the number has to be looked up first.
        const auto at = std::find(categories.begin(), categories.end(), category);
        // A failed ASSERT leaves only this method. The calling test goes on with whatever the view
        // then holds, so the first failure reported is the one to look at.
        ASSERT_NE(at, categories.end());
        auto* combo = rig.view.states[rig.index(st::kCategoryCombo)].as<widget::Combo>();
        // The widget's own selection is set before the event is sent, and the event carries the
        // same row. Screen and widget then agree, as they do after a real click.
        combo->selected = static_cast<std::size_t>(at - categories.begin());
        rig.screen.event(c, rig.view, ev::Row{rig.index(st::kCategoryCombo), *combo->selected}, false);
        // Fetched after the category event, so that the rows are those of the category just
        // chosen.
        const auto* list = rig.view.states[rig.index(st::kTopicList)].as<widget::List>();
        for (std::size_t r = 0; r < list->row_values.size(); ++r) {
            // A list row carries the index of its topic within the category, and the row number
            // may differ from it. The page kind is therefore read from the topic table by that
            // index.
            const auto topic = static_cast<std::size_t>(list->row_values[r]);
            if (rig.screen.state().table[category][topic].page_kind != kind) continue;
            rig.screen.event(c, rig.view, ev::Row{rig.index(st::kTopicList), r}, false);
            // Stops at the first topic of the wanted kind. That also keeps the loop from reading
            // `list` again after the event has had a chance to change the view.
            break;
        }
        // These two checks catch a kind that no row offers: the loop then ends without an event,
        // and there is either no shown topic or one of another kind.
        ASSERT_NE(rig.screen.state().shown_topic(), nullptr);
        ASSERT_EQ(rig.screen.state().shown_topic()->page_kind, kind);
    }
};

// The row text of player `id` as the name cells build it, for comparing orders.
std::string club_pages_name_row(ClubPagesRig& r, std::uint16_t id) {
    // The context is filled from the same world, game and text ids the rig's pages use, with the
    // last two members left empty. The result is dereferenced without a check, so the id must be
    // one that gets a name row; id 0 does not.
    const st::PlayerRowContext rows{*r.rig.state.world, *r.rig.game, r.rig.base->rules.screen_texts.ids_8a8550, {}, {}};
    return st::player_name_cells(rows, id)->text;
}

// Traced with swaps into the current place, squad 1, 2, 4, 0, 5, 3: the empty name of id 0 changes
// places with player 1, then "A" with player 2. After the remaining swaps the order is 0, 3, 1, 2,
// 5, 4. Dropping id 0 leaves the five rows expected below. Here the equal names 1 and 2 end in
// squad order, which a different squad order need not give.
TEST(StatisticsClubPages, SquadNamesPageListsTheSquadInNameOrder) {
    // Players 1, 2, 3 "B", "B", "A"; 4 "Ärger" sorts after the plain letters; id 0 has no row.
    // In this squad order the exchange leaves the two "B" in their squad order.
    ClubPagesRig r({"B", "B", "A", "\xC3\x84rger", "Zorn"}, {1, 2, 4, 0, 5, 3}, {{4739, "Name\tPos"}});
    r.choose(1, 29);
    EXPECT_EQ(r.header(), "Name\tPos");
    const widget::Table& table = r.table();
    ASSERT_EQ(table.rows.size(), 5u);
    const std::vector<std::uint16_t> order = {3, 1, 2, 5, 4};
    for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(table.rows[k].text, club_pages_name_row(r, order[k])) << k;
    // Pins the visible name itself, first name, blank, surname, because the loop above compares
    // against the same cell builder the page could be using. The cells behind the tab are left
    // open.
    EXPECT_EQ(table.rows[0].text.substr(0, 4), "A x\t");
    EXPECT_EQ(table.centre_limit, 6);  // the squad count, the nameless id included
    EXPECT_EQ(table.width, 456);
    // A column word packs a position in its low bits, a flag in bit 14 or 15, and a second number
    // from bit 16 up. The second stop is position 140 with 30, the third 170 with 25. Shifts bind
    // tighter than |, so no brackets are needed.
    const std::vector<std::uint32_t> stops = {0, 140 | 1u << 14 | 30u << 16, 170 | 1u << 15 | 25u << 16, 210};
    EXPECT_EQ(table.column_words, stops);
}

// With no squad at all the limit is 0, the squad count, and not the -1 that the achievements page
// and the position chart leave there.
TEST(StatisticsClubPages, SquadNamesPageOfAnEmptySquadIsAnEmptyTable) {
    ClubPagesRig r({}, {});
    r.choose(1, 29);
    EXPECT_TRUE(r.table().rows.empty());
    EXPECT_EQ(r.table().centre_limit, 0);
}

TEST(StatisticsClubPages, SquadOutlookPageGroupsThePlayersByOutlook) {
    ClubPagesRig r({"A", "B", "C", "D"}, {1, 2, 0, 3, 4},
                   {{2421, "Ausblick"}, {2149, "gleich"}, {2150, "besser"}});
    // The records are changed in the finished world, which works because the page is only built by
    // choose() further down.
    World& w = *r.rig.state.world;
    // Without a birth date every player is 0 years old. Players 1..3: strength above 9 on
    // outlook kind 2 leaves no gain and no loss (class 2); player 4 may still grow (class 3).
    struct Setup {
        std::uint8_t strength, position, kind, bits_593;
        std::int16_t total;
        std::uint8_t matches;
    };
    // One row for each of players 1 to 4. Player 1 has a total of 243 over 10 matches, which
    // becomes 24.3; player 2 is the goalkeeper (position 1) without a match; player 3 has bit 6 of
    // byte 593 set, which hides his strength behind "?"; player 4 belongs to the second group.
    const Setup setups[] = {{10, 3, 2, 0, 243, 10}, {10, 1, 2, 0, 0, 0}, {12, 3, 2, 0x40, 0, 0}, {5, 3, 0, 0, 0, 0}};
    for (std::size_t k = 0; k < 4; ++k) {
        // Setup k belongs to player k + 1, as in the rig's constructor. Player 0, who is also in
        // the squad, is left alone and gets no row on the page.
        Player& p = w.players[k + 1];
        testkit::put_u8(p, 508, setups[k].strength);
        testkit::put_u8(p, 509, setups[k].position);
        testkit::put_u8(p, 514, setups[k].kind);
        testkit::put_u8(p, 593, setups[k].bits_593);
        testkit::put_i16(p, 448, setups[k].total);
        testkit::put_u8(p, 603, setups[k].matches);
    }
    r.choose(1, 7);
    EXPECT_EQ(r.header(), "Ausblick");
    const widget::Table& table = r.table();
    std::vector<std::string> texts;
    for (const auto& row : table.rows) texts.push_back(row.text);
    // Splits a row at its tabs. The last cell is pushed after the loop, so a caption without a tab
    // gives one cell and a row ending in a tab gives an empty last cell. The at() call throws for
    // a row that does not exist instead of reading past the end.
    const auto cells = [&](std::size_t row) {
        std::vector<std::string> out;
        std::string cell;
        for (const char ch : texts.at(row)) {
            if (ch == '\t') {
                out.push_back(cell);
                cell.clear();
            } else {
                cell += ch;
            }
        }
        out.push_back(cell);
        return out;
    };
    // Two captions and four players. The first group fills rows 1 to 3 under the caption in row 0,
    // the second fills row 5 under the caption in row 4. This check also guards the fixed indexes
    // used below.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "gleich");
    EXPECT_EQ(table.rows[0].text_colour, (Rgb{170, 0, 0}));
    EXPECT_EQ(texts[4], "besser");
    const ScreenContext c = r.context();
    const auto position = [&](std::uint16_t id) {
        return screens::hub::position_text(c.game, static_cast<std::uint8_t>(w.players[id].position()));
    };
    // The last cell is copied from the row itself, so this comparison fixes the first six cells
    // and the number of cells, seven. What the seventh has to be is checked on its own in the next
    // lines. The grade and the position text are computed, since they depend on code outside the
    // page.
    const std::vector<std::string> first = {"A x", "0", position(1), "10", std::to_string(w.players[1].form_grade()),
                                            "24.3", cells(1)[6]};
    EXPECT_EQ(cells(1), first);
    EXPECT_NE(cells(1)[6], "-");  // a field player below strength 12 has a gap
    EXPECT_EQ(table.rows[1].text_colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(cells(2)[6], "-");  // the goalkeeper
    EXPECT_EQ(cells(2)[5], "10.0");  // no counted match yet
    EXPECT_EQ(cells(3)[3], "?");
    EXPECT_EQ(cells(3)[6], "-");  // strength 12
    EXPECT_EQ(cells(5)[0], "D x");
    EXPECT_EQ(table.centre_limit, 6);  // the captions count
}

// A mark byte: the mark in bits 2..5, counted when `counted` (bit 6) is set.
std::uint8_t club_pages_mark(std::uint8_t mark, bool counted) {
    // Mark 12 is 12 << 2 = 0x30, and 0x70 with the counted bit. Those are the two literals the
    // marks test writes for player 2.
    return static_cast<std::uint8_t>(mark << 2 | (counted ? 0x40 : 0));
}

// Follows the marks from the raw bytes to the page: first the sums the query returns in squad
// order, then the averages the page sorts and prints.
TEST(StatisticsClubPages, SquadMarksPageAveragesTheCountedMarksBestFirst) {
    ClubPagesRig r({"A", "B", "C", "D"}, {2, 4, 1, 0, 3}, {{3043, "Noten"}});
    // The league's 34 match days on weekly days of the season.
    CalendarTemplate calendar = testkit::empty_calendar();
    // The country is pointed at calendar row 3, and that row gets the match day numbers 1 to 34 on
    // the chosen days. Without this link the marks of the league would not be counted, as the next
    // test shows.
    calendar.first_row[testkit::kStatsMain.country] = 3;
    const auto days = testkit::weekly_days(20, 34);
    for (std::size_t k = 0; k < days.size(); ++k) calendar.rows[3][days[k]] = static_cast<std::uint32_t>(k + 1);
    r.rig.base->calendar = calendar;
    World& w = *r.rig.state.world;
    // The fixtures tell which matches were at home and which away. Their indexes also serve as the
    // positions of the mark bytes, so the test need not know the schedule the builder made.
    const auto fixtures = league_blocks::league_fixtures_of_team(w, calendar, *r.club);
    std::vector<std::size_t> home, away;
    for (std::size_t i = 0; i < fixtures.size(); ++i) (fixtures[i].home ? home : away).push_back(i);
    // The marks below use home[0], home[1] and away[0]. These checks keep a changed schedule from
    // turning into a read past the end of a vector.
    ASSERT_GE(home.size(), 2u);
    ASSERT_GE(away.size(), 1u);
    const auto set_mark = [&](std::uint16_t player, std::size_t match, std::uint8_t byte) {
        // The whole array is read, one byte is changed and the array is written back. Repeated
        // calls for the same player therefore add marks and do not wipe the earlier ones.
        auto marks = w.players[player].matchday_marks();
        marks[match] = byte;
        w.players[player].write_matchday_marks(marks);
    };
    set_mark(1, home[0], club_pages_mark(4, true));  // A: 4 and 8 at home
    set_mark(1, home[1], club_pages_mark(8, true));
    set_mark(2, away[0], 0x70);                       // B: mark 12 counted away...
    set_mark(2, home[0], 0x30);                       // ...and a mark 12 that does not count
    set_mark(4, away[0], club_pages_mark(12, true));  // D: the same average as B

    const auto rows = statistics::player_rows_of_club(w, *r.rig.base, *r.club);
    // The query keeps squad order 2, 4, 1, 0, 3 and gives id 0 a row of zeros. Leaving that row
    // out is the work of the page.
    ASSERT_EQ(rows.size(), 5u);
    // The fields are the id, home sum and count, away sum and count, and the sum of both. Player 2
    // has 12 from one away match; his uncounted home mark of 12 appears nowhere. Player 1 has 4 +
    // 8 = 12 from two home matches.
    EXPECT_EQ(rows[0], (statistics::MarksRow{2, 0, 0, 12, 1, 12}));
    EXPECT_EQ(rows[2], (statistics::MarksRow{1, 12, 2, 0, 0, 12}));
    EXPECT_EQ(rows[3], (statistics::MarksRow{0, 0, 0, 0, 0, 0}));

    r.choose(1, 15);
    EXPECT_EQ(r.header(), "Noten");
    const widget::Table& table = r.table();
    std::vector<std::string> texts;
    for (const auto& row : table.rows) texts.push_back(row.text);
    // Keys 12 (B), 12 (D), 6 (A): the exchange puts D before B; id 0 has no row; C, without a
    // counted mark, comes last.
    const std::vector<std::string> expected = {"A x\t3.0\t3.0\t2\t-\t0", "D x\t6.0\t-\t0\t6.0\t1",
                                               "B x\t6.0\t-\t0\t6.0\t1", "C x\t-\t-\t0\t-\t0"};
    EXPECT_EQ(texts, expected);
    // Five, not the four rows shown: as on the names page the limit is the squad count, id 0
    // included.
    EXPECT_EQ(table.centre_limit, 5);
}

TEST(StatisticsClubPages, SquadMarksOfALeagueTheCalendarDoesNotPlaceAreEmpty) {
    ClubPagesRig r({"A"}, {1});
    auto marks = r.rig.state.world->players[1].matchday_marks();
    // Every mark byte is set to a counted 9, so the dashes below cannot come from missing marks.
    // They come from the calendar, which this test leaves without match days for the league.
    marks.fill(club_pages_mark(9, true));
    r.rig.state.world->players[1].write_matchday_marks(marks);
    r.choose(1, 15);
    ASSERT_EQ(r.table().rows.size(), 1u);
    EXPECT_EQ(r.table().rows[0].text, "A x\t-\t-\t0\t-\t0");
}

TEST(StatisticsClubPages, PagesWithoutTheHumansClubBuildNothing) {
    ClubPagesRig r({"A"}, {1});
    // The human is still there and only his club is gone, so the pages have to check the flag and
    // not just the presence of a running game.
    r.rig.state.game->humans[0].has_club = 0;
    ScreenContext c = r.context();
    // A row put there by hand as a marker. If a page cleared or filled the table before finding
    // out that it has no club, the row count checked below would differ from 1.
    r.table().rows.push_back({});
    EXPECT_FALSE(st::squad_names_page(0, c, r.rig.view));
    EXPECT_FALSE(st::squad_outlook_page(0, c, r.rig.view));
    EXPECT_FALSE(st::squad_marks_page(0, c, r.rig.view));
    EXPECT_EQ(r.table().rows.size(), 1u);  // left as it was
    // Goes one step further, with no running game at all. The page has to notice this before it
    // reads the list of humans.
    r.rig.state.game.reset();
    EXPECT_FALSE(st::squad_names_page(0, c, r.rig.view));
}

// A league of 18 clubs (numbers 0..17 in slots 0..17, as the statistics world places them) whose
// schedule the test sets pair by pair; `days` match days, every cell unplayed until a result.
testkit::LeagueBlockBuilder club_pages_league(int days) {
    std::vector<std::uint16_t> clubs;
    for (std::uint16_t k = 0; k < 18; ++k) clubs.push_back(k);
    // Club numbers and slots are the same here, so pair(0, 0, 1, 5) means club 1 at home to club 5
    // whichever of the two is meant.
    testkit::LeagueBlockBuilder league("Liga", clubs);
    league.matchday_count(days);
    return league;
}

// Replaces the main country's first league with `league`.
void club_pages_put_league(testkit::WorldBuilder& b, const testkit::LeagueBlockBuilder& league) {
    // Looks the block up by its name and overwrites all of its bytes. If no block has the name,
    // nothing changes and nothing fails, and the test would go on with the league of the
    // statistics world.
    for (auto& [name, bytes] : b.blocks) {
        if (name == testkit::kStatsMain.league_name(0)) bytes = league.bytes;
    }
}

// Gives the human's club (club 1 of the main country) an Extra record with the chances of its
// first match days.
void club_pages_chances(testkit::WorldBuilder& b, const std::vector<std::uint8_t>& own,
                        const std::vector<std::uint8_t>& theirs) {
    // Byte 149 links the club to its Extra record; while it is 0 the club counts as a computer
    // club. The value 1 used here goes with extras[0].
    testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
    // One byte for each match day: the club's own chances start at 2200, the opponents' at 2246.
    // The two lists are 46 bytes apart, so a longer `own` would be overwritten by `theirs`.
    for (std::size_t k = 0; k < own.size(); ++k) testkit::put_u8(b.extras[0], 2200 + k, own[k]);
    for (std::size_t k = 0; k < theirs.size(); ++k) testkit::put_u8(b.extras[0], 2246 + k, theirs[k]);
}

// The same schedule is read twice, first for a club without an Extra record and then with one, so
// the two results may differ in the chances alone.
TEST(StatisticsClubPages, MatchDayRowsSkipUnplayedDaysAndReadTheChances) {
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 3);
    testkit::LeagueBlockBuilder league = club_pages_league(3);
    league.pair(0, 0, 1, 5).result(0, 0, 2, 1);  // day 1: at home to club 5
    league.pair(1, 0, 7, 1);                      // day 2: not played yet
    league.pair(2, 0, 3, 1).result(2, 0, 0, 3);  // day 3: away at club 3
    club_pages_put_league(b, league);
    // Made before the chances are written, so this world holds the computer club, whose rows show
    // 0 for both chances.
    const World computer = b.world();
    const Team& computer_club = computer.teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
    using Row = statistics::MatchdayRow;
    // A row holds the match day, the opponent, own and opposing chances, home goals, away goals
    // and whether the club was at home. Day 2 has no row, yet the next one keeps its number 3. The
    // goals stay home : away even in the away match, so 0, 3 is a win for club 1.
    EXPECT_EQ(statistics::team_round_rows(computer, computer_club),
              (std::vector<Row>{{1, 5, 0, 0, 2, 1, true}, {3, 3, 0, 0, 0, 3, false}}));
    // The 99s belong to the unplayed day 2. They would turn up in the second row if the chances
    // were read by row number and not by match day; the right values for day 3 are 9 and 2.
    club_pages_chances(b, {7, 99, 9}, {4, 99, 2});
    const World human = b.world();
    const Team& human_club = human.teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
    EXPECT_EQ(statistics::team_round_rows(human, human_club),
              (std::vector<Row>{{1, 5, 7, 4, 2, 1, true}, {3, 3, 9, 2, 0, 3, false}}));
    // A club of a league the save does not hold has no rows.
    Team stray = human_club;
    testkit::put_u8(stray, 270, 9);
    EXPECT_TRUE(statistics::team_round_rows(human, stray).empty());
}

// Fills the fields one by one with values at, above and below their thresholds. The comments name
// the text each field leads to, and the expected rows come in the order of those text numbers.
TEST(StatisticsClubPages, AchievementsShowWhatReachesItsThresholdOnce) {
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 3);
    Team& club = testkit::kStatsMain.team(b, 1);
    EXPECT_TRUE(statistics::club_detail_rows(b.world(), club).empty());  // a computer club
    testkit::put_u8(club, 149, 1);
    Extra& extra = b.extras[0];
    // The figures start at byte 3432 of the Extra record, and `e` turns a position within them
    // into a record offset. Positions 0 to 5 are written as single bytes, those from 10 on as
    // two-byte words.
    const auto e = [&](std::size_t k) { return 3432 + k; };
    testkit::put_u8(extra, e(0), 7);     // 2929: 7
    testkit::put_u8(extra, e(4), 7);     // 2932 would repeat E[0]: hidden although 7 >= 5
    testkit::put_u8(extra, e(1), 3);     // 2930: the threshold itself
    testkit::put_u8(extra, e(2), 5);     // 2931
    testkit::put_u8(extra, e(3), 5);     // 2933 repeats E[2]: hidden
    testkit::put_u8(extra, e(5), 2);     // 2934 below its threshold
    // Read without a sign these two bytes would be 65236 and pass the threshold of 200, so the row
    // would appear.
    testkit::put_i16(extra, e(10), -300);  // 2938: signed, never reaches 200
    testkit::put_i16(extra, e(12), 360);   // 2939
    // The three words of a pair are a, b and the club. For the pair at 42 the first word is not
    // written, though b and the club are, so filled later words alone must not bring up the row.
    testkit::put_u16(extra, e(44), 5);     // the pair at 42 has no games: left out
    testkit::put_u16(extra, e(46), 9);
    testkit::put_u16(extra, e(52), 2);     // the pair at 52: a 2, b 1 against club 7
    testkit::put_u16(extra, e(54), 1);
    testkit::put_u16(extra, e(56), 7);
    const World world = b.world();
    using Row = statistics::AchievementRow;
    // The first number tells the two forms apart: 0 for a single figure, 1 for a pair, which
    // leaves the value 0 and gives the club, a and b after it. The pair at 52 becomes club 7 with
    // 2 and 1.
    const std::vector<Row> expected = {{0, 2929, 7},   {0, 2930, 3},        {0, 2931, 5},
                                       {0, 2939, 360}, {1, 2953, 0, 7, 2, 1}};
    EXPECT_EQ(statistics::club_detail_rows(world, club), expected);
}

TEST(StatisticsClubPages, AchievementsPageWritesTheSentences) {
    ClubPagesRig r({"A"}, {1}, {{2928, "Erfolge"}, {2929, "%d Siege in Folge"}, {2953, "Gegen %s: %d:%d"}},
                   [](testkit::WorldBuilder& b) {
                       // Without this link the club would count as a computer club and the page
                       // would have no sentences. The figures after it fill one single value, 4,
                       // and one pair, 3 : 1 against club 5.
                       testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
                       testkit::put_u8(b.extras[0], 3432, 4);
                       testkit::put_u16(b.extras[0], 3432 + 52, 3);
                       testkit::put_u16(b.extras[0], 3432 + 54, 1);
                       testkit::put_u16(b.extras[0], 3432 + 56, 5);
                   });
    r.choose(3, 1);
    EXPECT_EQ(r.header(), "Erfolge");
    const ScreenContext c = r.context();
    // The name comes from the game itself, as its wording depends on the generated world. The test
    // then fixes only how the name is put into the sentence.
    const std::string opponent = c.game.club_name(static_cast<std::uint8_t>(testkit::kStatsMain.country), 5, &*r.rig.state.world);
    ASSERT_EQ(r.table().rows.size(), 2u);
    EXPECT_EQ(r.table().rows[0].text, "4 Siege in Folge");
    EXPECT_EQ(r.table().rows[1].text, "Gegen " + opponent + ": 3:1");
    // Whole sentences need no columns, and a limit of -1 goes with them, unlike the squad pages,
    // which set a count.
    EXPECT_TRUE(r.table().column_words.empty());
    EXPECT_EQ(r.table().centre_limit, -1);
}

// The texts of the season page's summary rows, with the "\t" sequences the classic texts hold.
std::map<std::uint16_t, std::string> club_pages_season_texts() {
    // In these strings "\\t" is a backslash followed by the letter t, two characters and not a
    // tab. The page has to turn them into real tabs, which the expected rows contain. The texts
    // end without a percent sign; the page adds it, also after "keine".
    return {{2410, "Spieltage"},        {2091, "Chancen:\\t%d"}, {2087, "\\tverwertet %3.1f"},
            {2088, "\\tkeine"},         {2092, "Gegner:\\t%d"},  {2089, "\\tverwertet %3.1f"},
            {2090, "Gegner\\tkeine"}};
}

TEST(StatisticsClubPages, SeasonPageListsTheMatchDaysAndTheChancesTurnedIntoGoals) {
    // The league and the chances are put in by one `adjust` call. Own chances are 12 and 8, the
    // opponents' 4 and 6, in match day order and from the club's point of view, whether it plays
    // at home or away.
    ClubPagesRig r({"A"}, {1}, club_pages_season_texts(), [](testkit::WorldBuilder& b) {
        testkit::LeagueBlockBuilder league = club_pages_league(2);
        league.pair(0, 0, 1, 5).result(0, 0, 3, 1);  // at home: 12 chances to 4
        league.pair(1, 0, 7, 1).result(1, 0, 2, 0);  // away: 8 chances to 6
        club_pages_put_league(b, league);
        club_pages_chances(b, {12, 8}, {4, 6});
    });
    r.choose(1, 20);
    EXPECT_EQ(r.header(), "Spieltage");
    const ScreenContext c = r.context();
    const World& w = *r.rig.state.world;
    const auto name = [&](std::int16_t club) {
        return c.game.club_name(static_cast<std::uint8_t>(testkit::kStatsMain.country), club, &w);
    };
    const widget::Table& table = r.table();
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].text, "1.\t" + name(1) + "\t-\t" + name(5) + "\t12\t: 4\t3\t: 1");
    EXPECT_EQ(table.rows[0].text_colour, (Rgb{250, 0, 0}));
    // Away: the opponent first, the chances swapped, the goals still home : away.
    EXPECT_EQ(table.rows[1].text, "2.\t" + name(7) + "\t-\t" + name(1) + "\t6\t: 8\t2\t: 0");
    EXPECT_EQ(table.rows[1].text_colour, (Rgb{0, 0, 0}));
    // An empty row separates the match days from the two summary rows.
    EXPECT_EQ(table.rows[2].text, "");
    // 20 chances, 3 goals: 15.0; 10 chances against, 3 goals against: 30.0.
    EXPECT_EQ(table.rows[3].text, "Chancen:\t20\tverwertet 15.0%");
    EXPECT_EQ(table.rows[4].text, "Gegner:\t10\tverwertet 30.0%");
    // Each word is a position and, from bit 16 up, a width: 0 and 120, 120 and 40, 175 and 120,
    // 295 and 40. The summary rows carry their own columns because the eight columns of the match
    // day rows do not fit their texts.
    const std::vector<std::uint32_t> summary = {0 | 120u << 16, 120 | 40u << 16, 175 | 120u << 16, 295 | 40u << 16};
    EXPECT_EQ(table.rows[3].column_words, summary);
    // No value means that the row uses the columns of the table, which is different from a row
    // with an empty list of its own.
    EXPECT_FALSE(table.rows[0].column_words.has_value());
    // Two match days and the three rows below them.
    EXPECT_EQ(table.centre_limit, 5);
    EXPECT_EQ(table.column_words.size(), 8u);
}

// Neither case has an Extra record, so both show no chances. With one match played the limit is 1
// + 3 = 4, but with none it is 0, although the table still has the empty row and the two summary
// rows.
TEST(StatisticsClubPages, SeasonPageOfAComputerClubAndBeforeTheFirstMatchDay) {
    struct Case {
        const char* what;
        bool played;
        std::size_t day_rows;
        std::int32_t centre;
    };
    const std::vector<Case> cases = {{"computer club", true, 1, 4}, {"before match day 1", false, 0, 0}};
    for (const Case& k : cases) {
        ClubPagesRig r({"A"}, {1}, club_pages_season_texts(), [&](testkit::WorldBuilder& b) {
            testkit::LeagueBlockBuilder league = club_pages_league(1);
            league.pair(0, 0, 1, 5);
            if (k.played) league.result(0, 0, 2, 2);
            club_pages_put_league(b, league);
        });
        r.choose(1, 20);
        const widget::Table& table = r.table();
        ASSERT_EQ(table.rows.size(), k.day_rows + 3) << k.what;
        EXPECT_EQ(table.rows[k.day_rows].text, "") << k.what;
        // No chances: the count 0 and the no-chances texts.
        EXPECT_EQ(table.rows[k.day_rows + 1].text, "Chancen:\t0\tkeine%") << k.what;
        // With no chances against, text 2090 replaces the whole line, label included. That is why
        // this row has no count, while the club's own row keeps its "0".
        EXPECT_EQ(table.rows[k.day_rows + 2].text, "Gegner\tkeine%") << k.what;
        EXPECT_EQ(table.centre_limit, k.centre) << k.what;
    }
}

// Two chart items alike: the same kind, place, colour and text.
bool club_pages_same_item(const widget::ChartPrimitive& a, const widget::ChartPrimitive& b) {
    // Comparing the index first means that the std::get calls below ask for the kind `b` really
    // holds. With another kind they would throw.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<widget::chart::Line>(&a)) {
        const auto& y = std::get<widget::chart::Line>(b);
        return std::tie(x->x0, x->y0, x->x1, x->y1, x->colour) == std::tie(y.x0, y.y0, y.x1, y.y1, y.colour);
    }
    if (const auto* x = std::get_if<widget::chart::FilledRect>(&a)) {
        const auto& y = std::get<widget::chart::FilledRect>(b);
        return std::tie(x->x, x->y, x->w, x->h, x->colour) == std::tie(y.x, y.y, y.w, y.h, y.colour);
    }
    if (const auto* x = std::get_if<widget::chart::Label>(&a)) {
        const auto& y = std::get<widget::chart::Label>(b);
        return std::tie(x->text, x->x, x->y, x->colour) == std::tie(y.text, y.x, y.y, y.colour);
    }
    // Items of any other kind count as different, even from themselves. If the chart starts to use
    // a new kind, it needs a branch here or the comparisons fail.
    return false;
}

TEST(StatisticsClubPages, PositionChartDrawsThePlacesOfTheHumansClubs) {
    // Three human clubs: club 1 of the main league (18 clubs), club 20 of its second league, made
    // a league of 20, and club 2 of the further country (whose leagues count 18): 19 places below
    // the top.
    ClubPagesRig r({"A"}, {1}, {{3055, "Tabellenplatz"}, {3056, "Spieltag"}}, [](testkit::WorldBuilder& b) {
        std::vector<std::uint16_t> twenty;
        // Clubs 18 to 37 make the league of twenty, which contains club 20. The largest league
        // sets the scale: twenty places are 19 steps.
        for (std::uint16_t k = 18; k < 38; ++k) twenty.push_back(k);
        // The main country keeps its leagues' sizes.
        testkit::put_u8(b.countries, static_cast<std::size_t>(testkit::kStatsMain.country), 1);
        for (auto& [name, bytes] : b.blocks) {
            if (name == testkit::kStatsMain.league_name(1)) bytes = testkit::LeagueBlockBuilder("Liga", twenty).bytes;
        }
        const std::array<std::pair<int, int>, 3> clubs = {{{testkit::kStatsMain.country, 1},
                                                          {testkit::kStatsMain.country, 20},
                                                          {testkit::kStatsFurther.country, 2}}};
        // Word 122 is the number of human clubs. Their entries start at byte 90 and take 8 bytes
        // each, with the country at the start and the club number 2 bytes later. Four entries fit
        // before the count at 122.
        testkit::put_i16(b.globals, 122, 3);
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            testkit::put_u8(b.globals, 90 + 8 * i, static_cast<std::uint8_t>(clubs[i].first));
            testkit::put_u16(b.globals, 92 + 8 * i, static_cast<std::uint16_t>(clubs[i].second));
        }
        // Places 1 and 3; none yet (the second club); place 2.
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 682, 1);
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 683, 3);
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 685, 9);  // after the first 0: not read
        testkit::put_u8(testkit::kStatsFurther.team(b, 2), 682, 2);
    });
    r.choose(1, 27);
    EXPECT_EQ(r.header(), "Tabellenplatz");
    const ScreenContext c = r.context();
    const World& w = *r.rig.state.world;
    const auto name = [&](int country, std::int16_t club) {
        return c.game.club_name(static_cast<std::uint8_t>(country), club, &w);
    };
    // A chart of 310 pixels in 19 steps of 310 / 19: place p stands trunc(310 / 19 * (p - 1))
    // below the top, trunc(310 / 19 * 19) = 309. The empty series keeps its colour number.
    const std::vector<st::ChartSeries> series = {
        {{309, 309 - 32}, name(testkit::kStatsMain.country, 1), {255, 0, 0}},
        {{}, name(testkit::kStatsMain.country, 20), {0, 0, 0}},
        {{309 - 16}, name(testkit::kStatsFurther.country, 2), {0, 255, 0}}};
    const auto& rect = r.rig.d.controls[r.rig.index(st::kTableId)].rect;
    const st::ChartFrame frame{static_cast<std::int32_t>(rect.right - rect.left),
                               static_cast<std::int32_t>(rect.bottom - rect.top), 310, 0, 19};
    const widget::Table& table = r.table();
    // The expected items come from the same layout function, so the loop below checks the series,
    // the frame and the captions the page hands over. How the layout draws a curve is only touched
    // by the check of the red line.
    const auto expected = st::statistics_chart_layout(c.game, frame, series, "Spieltag", "");
    ASSERT_EQ(table.primitives.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(club_pages_same_item(table.primitives[k], expected[k])) << k;
    // The first club's curve climbs down from place 1 to place 3: two steps of 16.3 pixels.
    std::vector<const widget::chart::Line*> red;
    for (const auto& item : table.primitives) {
        const auto* line = std::get_if<widget::chart::Line>(&item);
        if (line != nullptr && line->colour == Rgb{255, 0, 0}) red.push_back(line);
    }
    // Two places give a single piece of line. A third point, such as the 9 behind the gap, would
    // add another.
    ASSERT_EQ(red.size(), 1u);
    // Screen coordinates grow downwards, so the fall from place 1 to place 3 is a positive
    // difference.
    EXPECT_EQ(red[0]->y1 - red[0]->y0, 32);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_TRUE(table.column_words.empty());
    EXPECT_EQ(table.centre_limit, -1);
}

TEST(StatisticsClubPages, PositionChartWithoutHumanClubsIsEmptyAndClubPagesNeedTheirClub) {
    ClubPagesRig r({"A"}, {1}, {{3055, "Tabellenplatz"}});
    // The list entries stay in place and only their count becomes 0, so the chart has to go by the
    // count.
    testkit::put_i16(r.rig.state.world->globals, 122, 0);
    r.choose(1, 27);
    EXPECT_EQ(r.header(), "Tabellenplatz");
    EXPECT_TRUE(r.table().primitives.empty());
    // Takes away the club but leaves the world. The two club pages then refuse, while the chart,
    // which takes its clubs from the world's list, is still built.
    r.rig.state.game->humans[0].has_club = 0;
    ScreenContext c = r.context();
    EXPECT_FALSE(st::club_achievements_page(0, c, r.rig.view));
    EXPECT_FALSE(st::league_season_page(0, c, r.rig.view));
    EXPECT_TRUE(st::position_chart_page(c, r.rig.view));  // needs no running game
    // The context `c` was made before this line and still notices the change, since it refers to
    // the rig's state.
    r.rig.state.world.reset();
    EXPECT_FALSE(st::position_chart_page(c, r.rig.view));
}

// The cells of a row.

TEST(StatisticsClubPages, HomeMatchesPastTheTwentyThirdShowNoAttendanceAndNoIncome) {
    ClubPagesRig r({"A"}, {1}, {{2659, "Heimspiele"}}, [](testkit::WorldBuilder& b) {
        // 30 match days, the club at home on every one of them.
        testkit::LeagueBlockBuilder league = club_pages_league(30);
        // The opponents run from 2 to 17 and begin again after 16 match days, so club 1 never
        // meets itself. Match day 16 has club 2 once more.
        for (int m = 0; m < 30; ++m) league.pair(m, 0, 1, 2 + m % 16);
        club_pages_put_league(b, league);
        Team& club = testkit::kStatsMain.team(b, 1);
        // The record says 23 home matches and holds 23 attendances of 4 bytes from 580 on. The
        // other seven matches exist in the schedule only, which is the case under test.
        testkit::put_u8(club, 576, 23);
        for (std::size_t j = 0; j < 23; ++j) {
            // The second match gets 0 on purpose. It lies inside the 23 stored ones, so its row
            // must look like a match without spectators and not be dropped.
            club.put_at<records::I32>(static_cast<std::int64_t>(580 + 4 * j), j == 1 ? 0 : static_cast<std::int32_t>(1000 * (j + 1)),
                                      "test");
        }
        // The incomes are the managing human's: his Extra record, found by his club.
        testkit::put_u16(b.managers.at(0), 30, static_cast<std::uint16_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.managers.at(0), 32, 1);
        for (std::size_t j = 0; j < 23; ++j) {
            b.extras[0].put_at<records::I32>(static_cast<std::int64_t>(1072 + 4 * j), static_cast<std::int32_t>(500 * (j + 1)),
                                             "test");
        }
    });
    // The calendar belongs to the rig's base and can only be replaced once the rig exists. This
    // has to happen before choose(), which builds the page.
    CalendarTemplate calendar = testkit::empty_calendar();
    calendar.first_row[testkit::kStatsMain.country] = 3;
    const auto days = testkit::weekly_days(20, 30);
    for (std::size_t k = 0; k < days.size(); ++k) calendar.rows[3][days[k]] = static_cast<std::uint32_t>(k + 1);
    r.rig.base->calendar = calendar;
    r.choose(5, 3);
    EXPECT_EQ(r.header(), "Heimspiele");
    const ScreenContext c = r.context();
    const World& w = *r.rig.state.world;
    const widget::Table& table = r.table();
    ASSERT_EQ(table.rows.size(), 30u);
    for (std::size_t j = 0; j < 30; ++j) {
        // Match j has (j + 1) thousand spectators and 500 * (j + 1) in income, so row 5 shows
        // 6.000 and the income 3000. From row 23 on both are 0, while the opponent still comes
        // from the schedule.
        const std::int64_t attendance = j >= 23 ? 0 : j == 1 ? 0 : 1000 * static_cast<std::int64_t>(j + 1);
        const std::int64_t income = j >= 23 ? 0 : 500 * static_cast<std::int64_t>(j + 1);
        const std::string opponent =
            c.game.club_name(static_cast<std::uint8_t>(testkit::kStatsMain.country), static_cast<std::int16_t>(2 + j % 16), &w);
        EXPECT_EQ(table.rows[j].text, opponent + "\t" + thousands_text(attendance) + "\t" + money_text(c.game, income)) << j;
    }
    EXPECT_EQ(testkit::tab_cells(table.rows[1].text)[1], "0");  // a home match nobody came to keeps its row
    EXPECT_EQ(testkit::tab_cells(table.rows[5].text)[1], "6.000");
}

TEST(StatisticsClubPages, ShirtRankingShowsTheTwentyLargestOfThirty) {
    ClubPagesRig r({"A"}, {1}, {{3013, "Trikots"}}, [](testkit::WorldBuilder& b) {
        for (int i = 0; i < 30; ++i) {
            // An entry takes 8 bytes: the player id as a word at the start and the value as four
            // bytes at offset 4. As 11 and 30 share no factor, the thirty values are all
            // different, 0 to 290, and the expected order does not depend on how ties are handled.
            b.trikot_blocks[0].put_at<records::I16>(8 * i, static_cast<std::int16_t>(i + 1), "test");
            b.trikot_blocks[0].put_at<records::I32>(8 * i + 4, ((i * 11) % 30) * 10, "test");
        }
    });
    r.choose(6, 7);
    EXPECT_EQ(r.header(), "Trikots");
    const World& w = *r.rig.state.world;
    const widget::Table& table = r.table();
    ASSERT_EQ(table.rows.size(), 20u);
    // Values 290, 280, ... 100: entry i holds (11 i mod 30) * 10, so value v is entry 11 v mod 30.
    for (std::size_t k = 0; k < 20; ++k) {
        const int value = 290 - 10 * static_cast<int>(k);
        // Undoes the mapping used to fill the block. It works with the same factor since 11 * 11 =
        // 121 leaves 1 when divided by 30. The value 290 gives 11 * 29 = 319, which leaves 19, and
        // entry 19 holds 209 mod 30 = 29 tens.
        const int entry = (11 * (value / 10)) % 30;
        EXPECT_EQ(table.rows[k].text, lookups::player_name(w, static_cast<std::uint16_t>(entry + 1)).value_or("") + "\t" +
                                          std::to_string(value))
            << k;
    }
    // The limit counts the entries of the block, not the twenty rows shown.
    EXPECT_EQ(table.centre_limit, 30);
    // A club whose shirt block the save does not hold has no page.
    r.rig.state.world->trikot_blocks.clear();
    ScreenContext c = r.context();
    EXPECT_FALSE(st::statistics_trikot_ranking_page(0, c, r.rig.view));
}

TEST(StatisticsClubPages, PersonListNumbersTheShownPersons) {
    ClubPagesRig r({"Anna", "Berg"}, {1}, {{2407, "Personen"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
        // The arguments 1 and 2 are indexes into the world's names, here "Anna" and "Berg", and
        // the six numbers in braces become the last six cells of the row. The last of them can be
        // negative.
        testkit::put_extra_person(b.extras[0], 0, 4, 1, 2, {3, 1, 0, 2, 5, -9});
        testkit::put_extra_person(b.extras[0], 1, -1, 2, 1, {1, 1, 1, 1, 1, 1});  // counted, not shown
        testkit::put_extra_person(b.extras[0], 2, 1, 0, 2, {0, 0, 0, 0, 0, 7});
    });
    r.choose(1, 5);
    EXPECT_EQ(r.header(), "Personen");
    const widget::Table& table = r.table();
    const World& w = *r.rig.state.world;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].text, "1.\t" + st::text_pair(w, 1, 2) + "\t3\t1\t0\t2\t5\t-9");
    // The third stored person gets number 2: the numbers run over the rows shown, so the hidden
    // person leaves no gap. The limit below still counts all three. Name index 0 is the empty
    // name.
    EXPECT_EQ(table.rows[1].text, "2.\t" + st::text_pair(w, 0, 2) + "\t0\t0\t0\t0\t0\t7");
    EXPECT_EQ(table.centre_limit, 3);
}

TEST(StatisticsClubPages, SeasonsPageShowsTheRunningSeasonThenThePastOnesNewestFirst) {
    struct Case {
        const char* what;
        std::uint8_t place;
        std::vector<std::string> standing;  // place, mark, points, goals for, ":", goals against
    };
    const std::vector<Case> cases = {
        {"no place yet", 0, {"-", "", "-", "-", "", "-"}},
        {"fifth", 5, {"5", "", "points", "42", ":", "31"}},
    };
    for (const Case& k : cases) {
        ClubPagesRig r({"A"}, {1}, {{2642, "Saisons"}}, [&](testkit::WorldBuilder& b) {
            // The year the running season began. It is shown as "99/00", and the past seasons are
            // written in the same way from their own years.
            testkit::put_u16(b.globals, 66, 1999);
            Team& club = testkit::kStatsMain.team(b, 1);
            testkit::put_u8(club, 274, k.place);
            // The points are not stored ready made. The first byte is multiplied by a figure of
            // the country and the second is added, which the expected text below repeats as word *
            // 10 + 2.
            testkit::put_u8(club, 180, 10);
            testkit::put_u8(club, 181, 2);
            // Both goal figures share one word: 42 in the low byte, 31 in the high byte.
            testkit::put_u16(club, 202, 42 | 31 << 8);
            testkit::put_u16(club, 160, 612);
            testkit::put_u8(club, 149, 1);
            Extra& extra = b.extras[0];
            // The number of past seasons, with the records of 24 bytes each starting 4 bytes
            // later.
            testkit::put_i16(extra, 7720, 2);
            // year, level, place (bit 7 the mark), points, goals for and against, strength, money
            const std::array<std::array<std::int32_t, 8>, 2> seasons = {
                {{1996, 1, 0x83, 41, 48, 30, 610, 1250000}, {2009, 0, 9, 38, 40, 44, 655, 2400000}}};
            for (std::size_t s = 0; s < seasons.size(); ++s) {
                const std::size_t at = 7724 + 24 * s;
                const auto& v = seasons[s];
                testkit::put_i16(extra, at, static_cast<std::int16_t>(v[0]));
                // Fields 1 to 5 are single bytes at offsets 2 to 6, directly behind the two bytes
                // of the year. The strength follows at 8 and the money at 12.
                for (std::size_t f = 1; f <= 5; ++f) testkit::put_u8(extra, at + 1 + f, static_cast<std::uint8_t>(v[f]));
                testkit::put_i16(extra, at + 8, static_cast<std::int16_t>(v[6]));
                extra.put_at<records::I32>(static_cast<std::int64_t>(at + 12), v[7], "test");
            }
        });
        r.choose(6, 0);
        EXPECT_EQ(r.header(), "Saisons") << k.what;
        const ScreenContext c = r.context();
        const World& w = *r.rig.state.world;
        const widget::Table& table = r.table();
        ASSERT_EQ(table.rows.size(), 3u) << k.what;
        std::vector<std::string> running = {"99/00", "1"};
        for (std::string cell : k.standing) {
            // The word "points" in a case is only a marker. The real figure depends on the
            // country's value in this world and can be computed only here. The loop variable is a
            // copy, so the case itself stays unchanged.
            if (cell == "points") {
                cell = std::to_string(
                    lookups::slot_country_word(w, static_cast<std::uint8_t>(testkit::kStatsMain.country)) * 10 + 2);
            }
            running.push_back(cell);
        }
        running.push_back("612");  // no line-up of the running game: the stored strength
        running.push_back(screens::finances::money_words(c.game, finances::current_figure_worth(*r.club)));
        EXPECT_EQ(testkit::tab_cells(table.rows[0].text), running) << k.what;
        // The seasons are stored oldest first and shown the other way round, so 2009 comes before
        // 1996. Level 0 is written as league 1 and level 1 as league 2. The place 0x83 splits into
        // place 3 and the mark "*"; the plain 9 leaves that cell empty.
        EXPECT_EQ(table.rows[1].text, "09/10\t1\t9\t\t38\t40\t:\t44\t655\t" + money_text(c.game, 2400000)) << k.what;
        EXPECT_EQ(table.rows[2].text, "96/97\t2\t3\t*\t41\t48\t:\t30\t610\t" + money_text(c.game, 1250000)) << k.what;
        EXPECT_EQ(table.column_words.size(), 10u);
    }
}

TEST(StatisticsClubPages, SeasonLeagueCountsLevelsOnlyInTheMainCountry) {
    struct Case {
        std::uint8_t country;
        std::int32_t main;
        std::uint8_t level;
        std::int32_t league;
    };
    // In the main country the league is the level plus 1, held at 4 for country 16 and at 3 for
    // country 3: level 4 gives 4 and 3. For a country that is not the main one the result is 1,
    // even at level 4.
    const std::vector<Case> cases = {{16, 16, 4, 4}, {3, 3, 4, 3}, {3, 3, 0, 1}, {16, 16, 2, 3}, {5, 3, 4, 1}, {16, 3, 0, 1}};
    for (const Case& k : cases) {
        EXPECT_EQ(st::club_season_league(k.country, k.main, k.level), k.league)
            << int{k.country} << " " << k.main << " " << int{k.level};
    }
}

TEST(StatisticsClubPages, EveryOwnClubRouteBuildsItsPage) {
    struct Route {
        std::size_t category;
        std::uint16_t kind;
        std::uint16_t header;
    };
    const std::vector<Route> routes = {{3, 1, 2928}, {1, 20, 2410}, {1, 27, 3055}, {5, 3, 2659},
                                       {6, 7, 3013}, {6, 3, 2644}, {1, 5, 2407}, {6, 0, 2642}};
    std::map<std::uint16_t, std::string> texts;
    // Each route's header text carries its own number, so a header proves which page was built. A
    // swapped route would show the number of another one.
    for (const Route& route : routes) texts[route.header] = fmt::format("page {}", route.header);
    ClubPagesRig r({"A", "B"}, {1, 2}, texts);
    // One rig serves all routes. This works because choose() opens a new view each time.
    for (const Route& route : routes) {
        r.choose(route.category, route.kind);
        // The empty page has an empty header.
        EXPECT_EQ(r.header(), fmt::format("page {}", route.header)) << route.category << ", " << route.kind;
    }
}

// Home fixtures on the first `days` match days (the club at home on each) on weekly days of
// the calendar, and the club's attendance list.
void club_pages_home_days(testkit::WorldBuilder& b, int days, const std::vector<std::int32_t>& attendances,
                          std::int32_t base_attendance) {
    testkit::LeagueBlockBuilder league = club_pages_league(days);
    // The opponents are clubs 2 to 17 in turn, so the club never plays itself, and row j of a page
    // can be expected to name club 2 + j % 16.
    for (int m = 0; m < days; ++m) league.pair(m, 0, 1, 2 + m % 16);
    club_pages_put_league(b, league);
    Team& club = testkit::kStatsMain.team(b, 1);
    // The number of attendances is stored apart from the schedule and may differ from `days`. It
    // has to fit into one byte.
    testkit::put_u8(club, 576, static_cast<std::uint8_t>(attendances.size()));
    for (std::size_t j = 0; j < attendances.size(); ++j) {
        club.put_at<records::I32>(static_cast<std::int64_t>(580 + 4 * j), attendances[j], "test");
    }
    // The base figure is a value of its own at 888, outside the list. The attendance page shows it
    // as the last bar.
    club.put_at<records::I32>(888, base_attendance, "test");
}

void club_pages_calendar(ClubPagesRig& r, int days) {
    // Must run before choose(), as the page reads the calendar while it is built. It replaces the
    // whole calendar of the rig, so dates set earlier are lost.
    CalendarTemplate calendar = testkit::empty_calendar();
    calendar.first_row[testkit::kStatsMain.country] = 3;
    const auto on = testkit::weekly_days(20, days);
    for (std::size_t k = 0; k < on.size(); ++k) calendar.rows[3][on[k]] = static_cast<std::uint32_t>(k + 1);
    r.rig.base->calendar = calendar;
}

// The largest figure, rounded up to whole thousands, decides the unit. 12500 gives 13 steps of
// 1000, 1500 gives 2 thousands shown as 20 steps of 100, and 45000 gives 5 steps of 10000. A bar
// is its share of 370 pixels, rounded: 1500 of 2000 is 277.5 and becomes 278.
TEST(StatisticsClubPages, AttendanceBarsScaleToTheLargestAttendance) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> attendances;
        std::int32_t base;
        std::int32_t steps;
        const char* axis;
        std::vector<std::int32_t> bars;
    };
    const std::vector<Case> cases = {
        // 370 / 13 pixels a thousand; the match nobody came to has no bar.
        {"thousands", {8000, 12500, 0}, 9000, 13, "Zuschauer in 1000", {228, 356, 256}},
        {"hundreds", {1500, 700, 900}, 0, 20, "Zuschauer in 100", {278, 130, 167}},
        {"ten thousands", {45000, 20000, 3000}, 0, 5, "Zuschauer in 10000", {333, 148, 22}},
        {"nobody", {0, 0, 0}, 0, 0, "Zuschauer in 100", {}},
        // Every figure below zero, the largest within a thousand of it: still no scale.
        {"none above zero", std::vector<std::int32_t>(23, -400), -400, 0, "Zuschauer in 100", {}},
    };
    for (const Case& k : cases) {
        ClubPagesRig r({"A"}, {1},
                       {{2651, "Zuschauer"}, {3373, "Schnitt %s, %s"}, {3066, "Basis %i"}, {2652, "Zuschauer in 1000"}},
                       [&](testkit::WorldBuilder& b) { club_pages_home_days(b, 3, k.attendances, k.base); });
        club_pages_calendar(r, 3);
        r.choose(5, 0);
        const widget::Table& table = r.table();
        EXPECT_EQ(table.tick_count, k.steps) << k.what;
        EXPECT_EQ(table.axis_caption, k.axis) << k.what;
        std::vector<std::int32_t> bars;
        // The colours are not looked at here. A figure of 0 gives no bar at all, so the list can
        // be shorter than the number of matches.
        for (const auto& [length, colour] : table.bar_values) bars.push_back(length);
        EXPECT_EQ(bars, k.bars) << k.what;
        EXPECT_EQ(table.top_margin, 10) << k.what;
        EXPECT_TRUE(std::holds_alternative<widget::BarChart>(table.layout)) << k.what;
    }
    ClubPagesRig r({"A"}, {1}, {{2651, "Zuschauer"}, {3373, "Schnitt %s, %s"}, {3066, "Basis %i"}},
                   [&](testkit::WorldBuilder& b) { club_pages_home_days(b, 3, {8000, 12500, 0}, 9000); });
    club_pages_calendar(r, 3);
    r.choose(5, 0);
    // The average is (8000 + 12500 + 0) / 3 = 6833, so the match without spectators counts in it
    // although it has no bar.
    EXPECT_EQ(r.header(), "Zuschauer Schnitt 6833, 0%");
    const ScreenContext c = r.context();
    const World& w = *r.rig.state.world;
    const auto name = [&](std::int16_t club) {
        return c.game.club_name(static_cast<std::uint8_t>(testkit::kStatsMain.country), club, &w);
    };
    ASSERT_EQ(r.table().rows.size(), 3u);
    EXPECT_EQ(r.table().rows[0].text, name(2) + " ( 8000 )");
    EXPECT_EQ(r.table().rows[1].text, name(3) + " ( 12500 )");
    // The base figure takes the third row. The third match has none, so rows and bars stay matched
    // one to one.
    EXPECT_EQ(r.table().rows[2].text, "Basis 9000");
}

// The table area of the rig's dialog.
st::ChartFrame club_pages_frame(ClubPagesRig& r, std::int32_t chart_height, std::int32_t zero, std::int32_t steps) {
    // The size is read from the dialog's own control, so expected charts follow a changed dialog
    // layout without new numbers in the tests.
    const auto& rect = r.rig.d.controls[r.rig.index(st::kTableId)].rect;
    return {static_cast<std::int32_t>(rect.right - rect.left), static_cast<std::int32_t>(rect.bottom - rect.top), chart_height,
            zero, steps};
}

// The lines of one colour.
std::vector<widget::chart::Line> club_pages_lines(const widget::Table& table, Rgb colour) {
    std::vector<widget::chart::Line> out;
    for (const auto& item : table.primitives) {
        const auto* line = std::get_if<widget::chart::Line>(&item);
        // The lines are copied into the result, so it stays usable after another choose() has
        // replaced the view.
        if (line != nullptr && line->colour == colour) out.push_back(*line);
    }
    return out;
}

TEST(StatisticsClubPages, ByteCurvesTakeOneAndAHalfPixelsAByte) {
    ClubPagesRig r({"A"}, {1}, {{2420, "Verlauf"}, {3047, "Woche"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
        // Two entries give one piece of line: from 200 * 1.5 = 300 pixels above the zero line down
        // to the zero line itself.
        const std::array<std::uint8_t, 2> bytes = {200, 0};
        testkit::put_extra_byte_list(b.extras[0], 2, bytes);
        const std::array<std::array<std::uint8_t, 7>, 3> rows = {
            {{10, 20, 30, 40, 50, 60, 70}, {12, 22, 32, 42, 52, 62, 72}, {15, 25, 35, 45, 55, 65, 75}}};
        testkit::put_extra_seven_list(b.extras[0], 3, rows);
    });
    r.choose(1, 17);
    EXPECT_EQ(r.header(), "Verlauf");
    // Byte 200 stands 300 pixels above the zero line at 309: the chart's full height.
    const auto red = club_pages_lines(r.table(), {255, 0, 0});
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].y0, 309 - 1 - 300);
    EXPECT_EQ(red[0].y1, 309 - 1);
    // Kind 16: six curves of the 7-byte list; the sixth leaves out the first entry.
    r.choose(1, 16);
    // Three stored rows give two pieces of line for a full curve. The yellow curve starts at the
    // second row and has one piece.
    for (const Rgb colour : {Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{0, 255, 0}, Rgb{128, 128, 128}}) {
        EXPECT_EQ(club_pages_lines(r.table(), colour).size(), 2u);
    }
    EXPECT_EQ(club_pages_lines(r.table(), {255, 255, 0}).size(), 1u);
    EXPECT_TRUE(r.table().rows.empty());
}

TEST(StatisticsClubPages, SignedCurvesStepByAPowerOfTen) {
    ClubPagesRig r({"A"}, {1}, {{2398, "Geld"}, {2648, "Kontostand"}, {2649, "Saison"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u16(b.managers.at(0), 30, static_cast<std::uint16_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.managers.at(0), 32, 1);
        // The count of 2, followed by the two values of 4 bytes each. They have different signs,
        // so the zero line must stand inside the chart.
        testkit::put_i16(b.extras[0], 8772, 2);
        b.extras[0].put_at<records::I32>(8776, -120000, "test");
        b.extras[0].put_at<records::I32>(8780, 480000, "test");
    });
    r.choose(6, 1);
    EXPECT_EQ(r.header(), "Geld");
    const ScreenContext c = r.context();
    // Range 600,000: six steps of 100,000; 310 mod 6 = 4 leaves 287 pixels for it, so -120,000
    // lifts the zero line trunc(0.5 + 57.4) = 57 pixels.
    const std::vector<st::ChartSeries> series = {{{-56, 230}, "Kontostand", {0, 0, 255}}};
    const auto expected =
        st::statistics_chart_layout(c.game, club_pages_frame(r, 306, 57, 6), series, "Saison", money_text(c.game, 100000));
    const widget::Table& table = r.table();
    ASSERT_EQ(table.primitives.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(club_pages_same_item(table.primitives[k], expected[k])) << k;
    // All values 0 (the plain list is empty): an empty table.
    r.choose(6, 5);
    EXPECT_TRUE(r.table().primitives.empty());
    EXPECT_TRUE(r.table().rows.empty());
    EXPECT_TRUE(std::holds_alternative<widget::GridLayout>(r.table().layout));
}

TEST(StatisticsClubPages, EveryOwnClubChartRouteBuildsItsPage) {
    struct Route {
        std::size_t category;
        std::uint16_t kind;
        std::uint16_t header;
    };
    const std::vector<Route> routes = {{5, 0, 2651}, {1, 16, 3495}, {1, 17, 2420}, {1, 24, 3496}, {6, 1, 2398},
                                       {6, 5, 2400}, {6, 6, 2401}, {6, 4, 2402}, {5, 6, 2663}, {5, 4, 2660}};
    std::map<std::uint16_t, std::string> texts;
    for (const Route& route : routes) texts[route.header] = fmt::format("page {}", route.header);
    ClubPagesRig r({"A"}, {1}, texts);
    for (const Route& route : routes) {
        r.choose(route.category, route.kind);
        const std::string page = fmt::format("page {}", route.header);
        // Only the start is compared, since a page may add to its header. The attendance page, for
        // one, writes the average behind it.
        EXPECT_EQ(r.header().substr(0, page.size()), page) << route.category << ", " << route.kind;
    }
}

// The bar lengths and colours of a bar chart.
std::vector<std::pair<std::int32_t, Rgb>> club_pages_bars(const widget::Table& table) { return table.bar_values; }

TEST(StatisticsClubPages, FigureChartStepsByTensUpToTheLargestValue) {
    ClubPagesRig r({"A"}, {1}, {{2401, "Umsatz"}, {2645, "Geld"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u16(b.globals, 66, 1999);
        Team& club = testkit::kStatsMain.team(b, 1);
        testkit::put_u8(club, 149, 1);
        // Two past seasons in entries of 8 bytes from 8372, with the year first and the figure 4
        // bytes later. The figure for 1996 is not written, which is what leaves that season
        // without a row.
        testkit::put_i16(b.extras[0], 8368, 2);
        testkit::put_u16(b.extras[0], 8372, 1996);  // a season without a figure has no row
        testkit::put_u16(b.extras[0], 8380, 1997);
        b.extras[0].put_at<records::I32>(8384, 25, "test");
        // The running season's figure is the sum of these three, 4 + 3 + 3 = 10, as the first row
        // shows.
        club.put_at<records::U32>(1356, 4, "test");
        club.put_at<records::U32>(1360, 3, "test");
        club.put_at<records::U32>(1364, 3, "test");
    });
    r.choose(6, 6);
    EXPECT_EQ(r.header(), "Umsatz");
    const ScreenContext c = r.context();
    const widget::Table& table = r.table();
    // Largest 25: a unit of 10, three steps, 384 pixels.
    EXPECT_EQ(table.tick_count, 3);
    EXPECT_EQ(table.top_margin, 5);
    EXPECT_EQ(table.axis_caption, "Geld");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].text, "1999 (" + money_text(c.game, 10) + ")");
    EXPECT_EQ(table.rows[1].text, "1997 (" + money_text(c.game, 25) + ")");
    // The largest value itself fills the 384 pixels, not the top of the scale at 30. The 10 of the
    // running season gives 384 * 10 / 25 = 153.6, rounded to 154.
    EXPECT_EQ(club_pages_bars(table), (std::vector<std::pair<std::int32_t, Rgb>>{{154, {0, 0, 0}}, {384, {0, 0, 0}}}));
}

// The running season and twenty stored ones make 21, one more than the chart shows, so the season
// of 1970 has to drop out.
TEST(StatisticsClubPages, BalanceChartShowsTheNewestTwentySeasons) {
    ClubPagesRig r({"A"}, {1}, {{2402, "Bilanz"}, {2647, "ausgeglichen"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u16(b.globals, 66, 1999);
        Team& club = testkit::kStatsMain.team(b, 1);
        testkit::put_u8(club, 149, 1);
        club.put_at<records::I32>(1200, 250000, "test");
        testkit::put_i16(b.extras[0], 8204, 20);
        for (int i = 0; i < 20; ++i) {
            // The two newest stored seasons get the special cases, 0 for 1989 and a loss for 1988.
            // The others rise by 100,000 a year, so the largest, 1,800,000, is that of 1987.
            const std::int32_t value = i == 19 ? 0 : i == 18 ? -500000 : 100000 * (i + 1);
            testkit::put_u16(b.extras[0], static_cast<std::size_t>(8208 + 8 * i), static_cast<std::uint16_t>(1970 + i));
            b.extras[0].put_at<records::I32>(8212 + 8 * i, value, "test");
        }
    });
    r.choose(6, 4);
    EXPECT_EQ(r.header(), "Bilanz");
    const ScreenContext c = r.context();
    const widget::Table& table = r.table();
    ASSERT_EQ(table.rows.size(), 20u);
    ASSERT_EQ(table.bar_values.size(), 20u);
    EXPECT_EQ(table.rows[0].text, "1999 ( " + money_text(c.game, 250000) + " )");
    EXPECT_EQ(table.bar_values[0].second, (Rgb{150, 0, 0}));
    // A balance of exactly 0 replaces the whole text, year included. Its bar has length 0 but is
    // still in the list, which keeps bars and rows in step.
    EXPECT_EQ(table.rows[1].text, "ausgeglichen");
    EXPECT_EQ(table.bar_values[1], (std::pair<std::int32_t, Rgb>{0, {0, 0, 0}}));
    EXPECT_EQ(table.rows[2].text, "1988 ( " + money_text(c.game, -500000) + " )");
    // The colour tells the sign: the loss has another one than the gain in the first row.
    EXPECT_EQ(table.bar_values[2].second, (Rgb{0, 255, 0}));
    // The oldest stored season is left out.
    EXPECT_EQ(table.rows[19].text, "1971 ( " + money_text(c.game, 200000) + " )");
    // Largest 1,800,000: a unit of 100,000 in 18 steps, 378 pixels.
    EXPECT_EQ(table.tick_count, 18);
    // Row 3 is 1987 with the largest value, so its bar has the full length: 18 steps of 21 pixels.
    EXPECT_EQ(table.bar_values[3].first, 378);
}

TEST(StatisticsClubPages, LevelChartScalesTheLargestValueToTenThousands) {
    ClubPagesRig r({"A"}, {1}, {{2663, "Stufen"}, {3067, "Liga %d: %d"}, {2664, "Extra"}}, [](testkit::WorldBuilder& b) {
        testkit::put_u16(b.managers.at(0), 30, static_cast<std::uint16_t>(testkit::kStatsMain.country));
        testkit::put_u16(b.managers.at(0), 32, 1);
        testkit::put_i16(b.extras[0], 9180, 1);
        // The single past season starts at 9184, with its value at offset 8 and its level at
        // offset 13. The level 1 is written as "Liga 2".
        b.extras[0].put_at<records::I32>(9184 + 8, 45000, "test");
        testkit::put_u8(b.extras[0], 9184 + 13, 1);
        Team& club = testkit::kStatsMain.team(b, 1);
        club.put_at<records::I32>(1776, 20000, "test");
        club.put_at<records::I32>(892, 3000, "test");
    });
    r.choose(5, 6);
    EXPECT_EQ(r.header(), "Stufen");
    const widget::Table& table = r.table();
    // 45 thousands: five steps of 10,000, 7.4 pixels a thousand.
    EXPECT_EQ(table.tick_count, 5);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].text, "Liga 2: 45000");
    EXPECT_EQ(table.rows[1].text, "Liga 1: 20000");
    EXPECT_EQ(table.rows[2].text, "Extra (3000)");
    std::vector<std::int32_t> bars;
    for (const auto& [length, colour] : table.bar_values) bars.push_back(length);
    // With 50 thousands on 370 pixels, 45 * 7.4 = 333, 20 * 7.4 = 148, and 3 * 7.4 = 22.2, which
    // becomes 22.
    EXPECT_EQ(bars, (std::vector<std::int32_t>{333, 148, 22}));
}

TEST(StatisticsClubPages, LevelChartStepsFollowTheLargestValueInThousandsRoundedUp) {
    struct Case {
        std::int32_t largest;
        std::int32_t steps;
    };
    // Without past seasons the running season's value and the extra value are all there is.
    for (const Case c : {Case{-1, 0}, Case{-999, 0}, Case{-1000, 0}, Case{-250000, 0}, Case{0, 0}, Case{1, 10},
                         Case{2000, 20}, Case{2001, 3}, Case{3000, 3}, Case{31000, 4}}) {
        const auto values = [&](testkit::WorldBuilder& b) {
            Team& club = testkit::kStatsMain.team(b, 1);
            // The same value goes into both fields, so the largest one is known. With a 0 left in
            // one of them the negative cases would have 0 as their largest value and test nothing
            // new.
            club.put_at<records::I32>(1776, c.largest, "test");
            club.put_at<records::I32>(892, c.largest, "test");
        };
        ClubPagesRig r({"A"}, {1}, {{2663, "Stufen"}, {3067, "Liga %d: %d"}, {2664, "Extra"}}, values);
        r.choose(5, 6);
        EXPECT_EQ(r.table().tick_count, c.steps) << c.largest;
    }
}

// Even without data the page is built: it sets its header and leaves an empty table in the grid
// layout, not a chart without lines.
TEST(StatisticsClubPages, TwoLineChartWithoutSeasonsIsEmpty) {
    ClubPagesRig r({"A"}, {1}, {{2660, "Zuschauer"}},
                   [](testkit::WorldBuilder& b) { testkit::put_u8(testkit::kStatsMain.team(b, 1), 576, 0); });
    r.choose(5, 4);
    EXPECT_EQ(r.header(), "Zuschauer");
    EXPECT_TRUE(r.table().primitives.empty());
    EXPECT_TRUE(std::holds_alternative<widget::GridLayout>(r.table().layout));
}

}  // namespace statistics_club_pages_test
}  // namespace qz
