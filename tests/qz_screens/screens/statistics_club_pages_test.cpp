// The own club's squad queries and its squad pages of the statistics dialog, built through the
// dialog's own routes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/statistics/squad_queries.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/club_pages.hpp"
#include "support/league_builder.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"

namespace qz {
namespace statistics_club_pages_test {

namespace st = screens::statistics;

// Players 1.. get the first names at the given indexes of `names` and the surname "x"; the
// squad of team 0 is `squad`.
World club_pages_squad_world(const std::vector<std::string>& names, const std::vector<std::uint16_t>& first_names,
                            const std::vector<std::uint16_t>& squad) {
    testkit::WorldBuilder b;
    b.names = names;
    b.names.push_back("x");
    const auto surname = static_cast<std::uint16_t>(b.names.size() - 1);
    for (std::size_t k = 0; k < first_names.size(); ++k) {
        testkit::put_u16(b.players.at(k + 1), 414, first_names[k]);
        testkit::put_u16(b.players.at(k + 1), 416, surname);
    }
    b.teams.at(0).set_squad(squad);
    return b.world();
}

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
        const World world = club_pages_squad_world(c.names, c.first_names, c.squad);
        EXPECT_EQ(statistics::squad_player_rows(world, world.teams[0]), c.expected) << c.what;
    }
}

TEST(StatisticsClubPages, OnlyTheFirstFiftySquadIdsAreSorted) {
    std::vector<std::uint16_t> squad(50, 2);
    squad.push_back(1);  // the 51st id is never listed
    World world = club_pages_squad_world({"", "A", "B"}, {1, 2}, squad);
    testkit::put_u16(world.teams[0], 242, 51);
    const auto ids = statistics::squad_player_rows(world, world.teams[0]);
    EXPECT_EQ(ids, std::vector<std::uint16_t>(50, 2));
}

// The human's club is club 1 of the main country (team 11); its squad is replaced by players
// 1.. named by the first names given (surname "x").
struct ClubPagesRig {
    testkit::StatisticsPagesRig rig{static_cast<std::uint16_t>(testkit::kStatsMain.country), 1};
    Team* club = nullptr;

    ClubPagesRig(const std::vector<std::string>& first_names, const std::vector<std::uint16_t>& squad,
                 std::map<std::uint16_t, std::string> texts = {}) {
        testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 3);
        b.names = {""};
        for (const std::string& n : first_names) b.names.push_back(n);
        b.names.push_back("x");
        for (std::size_t k = 0; k < first_names.size(); ++k) {
            testkit::put_u16(b.players.at(k + 1), 414, static_cast<std::uint16_t>(k + 1));
            testkit::put_u16(b.players.at(k + 1), 416, static_cast<std::uint16_t>(first_names.size() + 1));
        }
        testkit::kStatsMain.team(b, 1).set_squad(squad);
        World w = b.world();
        testkit::StatisticsPagesRig::offer_every_topic(w);
        rig.state.world = std::move(w);
        club = &rig.state.world->teams[static_cast<std::size_t>(testkit::kStatsMain.first_team + 1)];
        rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, std::move(texts),
                                          std::map<std::uint16_t, std::string>{});
        // The routes are the ones of the dialog the registry serves.
        auto registry = registry::screen_registry();
        const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& s) {
            return std::find(s.dialogs.begin(), s.dialogs.end(), 18) != s.dialogs.end();
        });
        auto* served = it != registry.end() ? dynamic_cast<st::StatisticsScreen*>(it->screen.get()) : nullptr;
        if (served != nullptr) rig.screen.pages() = served->pages();
        EXPECT_NE(served, nullptr);
    }

    ScreenContext context() { return ScreenContext{*rig.game, rig.d, rig.state}; }
    widget::Table& table() { return *screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId); }
    std::string header() { return rig.view.control_text(rig.index(st::kHeaderLine)); }

    // Opens the dialog and chooses the topic of (category, page kind) as a user would.
    void choose(std::size_t category, std::uint16_t kind) {
        ScreenContext c = context();
        rig.view = View::make(rig.d, 18);
        rig.screen.open(c, rig.view, args::Plain{});
        const auto& categories = rig.screen.state().categories;
        const auto at = std::find(categories.begin(), categories.end(), category);
        ASSERT_NE(at, categories.end());
        auto* combo = rig.view.states[rig.index(st::kCategoryCombo)].as<widget::Combo>();
        combo->selected = static_cast<std::size_t>(at - categories.begin());
        rig.screen.event(c, rig.view, ev::Row{rig.index(st::kCategoryCombo), *combo->selected}, false);
        const auto* list = rig.view.states[rig.index(st::kTopicList)].as<widget::List>();
        for (std::size_t r = 0; r < list->row_values.size(); ++r) {
            const auto topic = static_cast<std::size_t>(list->row_values[r]);
            if (rig.screen.state().table[category][topic].page_kind != kind) continue;
            rig.screen.event(c, rig.view, ev::Row{rig.index(st::kTopicList), r}, false);
            break;
        }
        ASSERT_NE(rig.screen.state().shown_topic(), nullptr);
        ASSERT_EQ(rig.screen.state().shown_topic()->page_kind, kind);
    }
};

// The row text of player `id` as the name cells build it, for comparing orders.
std::string club_pages_name_row(ClubPagesRig& r, std::uint16_t id) {
    const st::PlayerRowContext rows{*r.rig.state.world, *r.rig.game, r.rig.base->rules.screen_texts.ids_8a8550, {}, {}};
    return st::player_name_cells(rows, id)->text;
}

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
    EXPECT_EQ(table.rows[0].text.substr(0, 4), "A x\t");
    EXPECT_EQ(table.centre_limit, 6);  // the squad count, the nameless id included
    EXPECT_EQ(table.width, 456);
    const std::vector<std::uint32_t> stops = {0, 140 | 1u << 14 | 30u << 16, 170 | 1u << 15 | 25u << 16, 210};
    EXPECT_EQ(table.column_words, stops);
}

TEST(StatisticsClubPages, SquadNamesPageOfAnEmptySquadIsAnEmptyTable) {
    ClubPagesRig r({}, {});
    r.choose(1, 29);
    EXPECT_TRUE(r.table().rows.empty());
    EXPECT_EQ(r.table().centre_limit, 0);
}

TEST(StatisticsClubPages, SquadOutlookPageGroupsThePlayersByOutlook) {
    ClubPagesRig r({"A", "B", "C", "D"}, {1, 2, 0, 3, 4},
                   {{2421, "Ausblick"}, {2149, "gleich"}, {2150, "besser"}});
    World& w = *r.rig.state.world;
    // Without a birth date every player is 0 years old. Players 1..3: strength above 9 on
    // outlook kind 2 leaves no gain and no loss (class 2); player 4 may still grow (class 3).
    struct Setup {
        std::uint8_t strength, position, kind, bits_593;
        std::int16_t total;
        std::uint8_t matches;
    };
    const Setup setups[] = {{10, 3, 2, 0, 243, 10}, {10, 1, 2, 0, 0, 0}, {12, 3, 2, 0x40, 0, 0}, {5, 3, 0, 0, 0, 0}};
    for (std::size_t k = 0; k < 4; ++k) {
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
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "gleich");
    EXPECT_EQ(table.rows[0].text_colour, (Rgb{170, 0, 0}));
    EXPECT_EQ(texts[4], "besser");
    const ScreenContext c = r.context();
    const auto position = [&](std::uint16_t id) {
        return screens::hub::position_text(c.game, static_cast<std::uint8_t>(w.players[id].position()));
    };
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
    return static_cast<std::uint8_t>(mark << 2 | (counted ? 0x40 : 0));
}

TEST(StatisticsClubPages, SquadMarksPageAveragesTheCountedMarksBestFirst) {
    ClubPagesRig r({"A", "B", "C", "D"}, {2, 4, 1, 0, 3}, {{3043, "Noten"}});
    // The league's 34 match days on weekly days of the season.
    CalendarTemplate calendar = testkit::empty_calendar();
    calendar.first_row[testkit::kStatsMain.country] = 3;
    const auto days = testkit::weekly_days(20, 34);
    for (std::size_t k = 0; k < days.size(); ++k) calendar.rows[3][days[k]] = static_cast<std::uint32_t>(k + 1);
    r.rig.base->calendar = calendar;
    World& w = *r.rig.state.world;
    const auto fixtures = league_blocks::league_fixtures_of_team(w, calendar, *r.club);
    std::vector<std::size_t> home, away;
    for (std::size_t i = 0; i < fixtures.size(); ++i) (fixtures[i].home ? home : away).push_back(i);
    ASSERT_GE(home.size(), 2u);
    ASSERT_GE(away.size(), 1u);
    const auto set_mark = [&](std::uint16_t player, std::size_t match, std::uint8_t byte) {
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
    ASSERT_EQ(rows.size(), 5u);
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
    EXPECT_EQ(table.centre_limit, 5);
}

TEST(StatisticsClubPages, SquadMarksOfALeagueTheCalendarDoesNotPlaceAreEmpty) {
    ClubPagesRig r({"A"}, {1});
    auto marks = r.rig.state.world->players[1].matchday_marks();
    marks.fill(club_pages_mark(9, true));
    r.rig.state.world->players[1].write_matchday_marks(marks);
    r.choose(1, 15);
    ASSERT_EQ(r.table().rows.size(), 1u);
    EXPECT_EQ(r.table().rows[0].text, "A x\t-\t-\t0\t-\t0");
}

TEST(StatisticsClubPages, PagesWithoutTheHumansClubBuildNothing) {
    ClubPagesRig r({"A"}, {1});
    r.rig.state.game->humans[0].has_club = 0;
    ScreenContext c = r.context();
    r.table().rows.push_back({});
    EXPECT_FALSE(st::squad_names_page(0, c, r.rig.view));
    EXPECT_FALSE(st::squad_outlook_page(0, c, r.rig.view));
    EXPECT_FALSE(st::squad_marks_page(0, c, r.rig.view));
    EXPECT_EQ(r.table().rows.size(), 1u);  // left as it was
    r.rig.state.game.reset();
    EXPECT_FALSE(st::squad_names_page(0, c, r.rig.view));
}

}  // namespace statistics_club_pages_test
}  // namespace qz
