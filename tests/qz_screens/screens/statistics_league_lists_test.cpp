// The league bar chart, the league's player lists, the goals per match day and the fixture list
// of the statistics dialog on a small world, and every page of these and of the rankings chosen
// through the registry's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_core/statistics/goals.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/league_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_league_lists_test {

namespace st = screens::statistics;
using testkit::kStatsMain;

// (category, kind) and the caption text each page shows.
struct LeagueListsRoute {
    // Index into the rules' topic groups. It is not the position in the combo, which the tests
    // look up in the screen's state.
    std::size_t category;
    std::uint16_t kind;
    // Id of the heading text. It may repeat: the four bar charts share 2640, so the registry test
    // checks the page kind as well.
    std::uint16_t caption;
};
// Kinds ascend within each category, and the topics are added in this order. The registry test
// relies on that when it counts lower kinds to find a row: kind 12 of category 1 follows 0, 2, 3,
// 4 and 6 and so has row 5.
const std::vector<LeagueListsRoute> kLeagueListsRoutes = {
    {0, 10, 2640}, {0, 30, 2640}, {0, 31, 2640}, {0, 32, 2640}, {1, 0, 2413},  {1, 2, 3037},  {1, 3, 3038},
    {1, 4, 2406},  {1, 6, 2404},  {1, 12, 3036}, {1, 13, 2409}, {1, 14, 2405}, {1, 18, 2411}, {1, 21, 2408},
    {1, 28, 2412}, {2, 0, 2713},  {2, 1, 2715},  {2, 2, 2714},  {2, 3, 2717},  {2, 4, 2718},  {2, 5, 2719},
    {2, 8, 2716},  {2, 9, 2720},  {3, 11, 3700}, {3, 17, 4747},
};

// The statistics world (main country 3: leagues of 18 clubs, a double round robin of 34 match
// days, `played` of them played; the human's club 1 in slot 1 of the top league).
struct LeagueListsRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    // Points into `dialogs`, whose entry 18 must stay in place while the rig is in use.
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    testkit::WorldBuilder b;
    View view;

    explicit LeagueListsRig(int played = 5) : b(testkit::statistics_world_builder(played, 18, 1)) {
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
        // The template and the view are taken after the patch, so that both belong to the changed
        // dialog.
        st::patch_dialog_18(dialogs, bar);
        d = &dialogs.at(18);
        view = View::make(*d, 18);
        CountryData country;
        // Nation id 3 stands at index 0 of the data files. The human's `country` is the index,
        // while the stored league and the club names use the nation id.
        country.nation_id = static_cast<std::uint16_t>(kStatsMain.country);
        base->data_files.countries.at(0) = std::move(country);
        // The formats that the pages fill themselves: the day label takes a number and a string,
        // the average row takes two numbers with one decimal.
        std::map<std::uint16_t, std::string> texts = {{1529, "%d%s Spieltag"}, {3875, "Schnitt: %3.1f (%3.1f)"}};
        // One topic per route, each caption the page's own, in the routes' order within a category.
        for (const LeagueListsRoute& r : kLeagueListsRoutes) {
            // The upper 16 bits of the third word carry the page kind, so kind 10 is written as
            // 0xA0004.
            base->rules.statistics.groups[r.category].push_back(
                {0x8000u, static_cast<std::uint32_t>(r.caption), 4u | (std::uint32_t{r.kind} << 16)});
            // Each caption id gets its own number as text, so a wrong heading in a failed test
            // shows at once which id was used.
            texts[r.caption] = "Seite " + std::to_string(r.caption);
        }
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, texts,
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);
        // The indexes matter to the player lists: 1 and 2 make Uwe Seeler, 3 and 4 Gerd Müller,
        // and 0 and 5 are empty names for players without a first name.
        b.names = {"", "Uwe", "Seeler", "Gerd", "Müller", ""};
    }

    // The stored bytes of the top league. Changes to them count only before finish().
    std::vector<std::uint8_t>& top_league() { return testkit::builder_block(b, kStatsMain.league_name(0)); }
    std::vector<std::uint8_t>& store() { return testkit::builder_block(b, testkit::statistics_block_name()); }
    // Makes the world from the builder's blocks, so it is called after the last change to `b` and
    // before a state or a page is asked for.
    void finish() {
        state.world = b.world();
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
    }
    // `first_row` stands for a scroll position left by an earlier page. Some pages must keep it
    // and others replace it, so the tests pass a value that differs from the expected one where
    // that matters.
    st::StatisticsState top_league_state(std::size_t first_row = 0) {
        st::StatisticsState s;
        s.leagues = st::selector_leagues(*state.world);
        s.selection = 0;
        s.first_row = first_row;
        return s;
    }
    template <class Page>
    bool build(Page page, st::StatisticsState s) {
        ScreenContext context{*game, *d, state};
        return page(s, context, view);
    }
    // Shows the page built last, since the pages write into the one table of the view.
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    std::string header() const { return view.states[*screen::control_index(*d, 1292)].as<widget::TabText>()->text; }
    std::string club(int number) const {
        return game->club_name(3, static_cast<std::int16_t>(number), &*state.world);
    }
};

// Takes the first screen that serves dialog 18 out of a fresh registry, or gives nullptr if there
// is none. Moving it out lets it live on after the local registry ends; each call gives a new
// screen with its own state.
std::unique_ptr<DialogScreen> league_lists_registry_screen() {
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    if (it == registry.end()) return nullptr;
    return std::move(it->screen);
}

TEST(StatisticsLeagueLists, TheRegistryScreenBuildsEveryRouteOfTheseAndTheRankingPages) {
    LeagueListsRig rig;
    rig.finish();
    const auto owned = league_lists_registry_screen();
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    for (const LeagueListsRoute& route : kLeagueListsRoutes) {
        const auto& categories = screen->state().categories;
        const auto item = std::find(categories.begin(), categories.end(), route.category);
        ASSERT_NE(item, categories.end()) << route.category;
        // The combo works with positions in the list of offered categories, so the category number
        // is first turned into such a position.
        const auto position = static_cast<std::size_t>(item - categories.begin());
        rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
        screen->event(context, rig.view, ev::Row{index(1283), position}, false);
        std::size_t row = 0;
        // The row is the number of topics of this category with a lower kind. It is counted from
        // the same table the rig filled the rules from.
        for (const LeagueListsRoute& r : kLeagueListsRoutes) {
            if (r.category == route.category && r.kind < route.kind) ++row;
        }
        screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, route.kind);
        // For a page that was built, clicks on the table must not be among the view's disabled
        // events.
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), body), rig.view.disabled.end())
            << route.category << "/" << route.kind;
        EXPECT_EQ(rig.header(), "Seite " + std::to_string(route.caption)) << route.category << "/" << route.kind;
    }
}

TEST(StatisticsLeagueLists, BarChartRanksTheClubsAgainstAScaleOfTwentyFives) {
    struct Case {
        int played;
        std::int32_t kind;
    };
    // Without a match day the figures are 0, which tests the smallest scale. Five days bring
    // negative goal differences for kind 31, and kind 32 is checked after twelve.
    for (const Case& c : {Case{0, 10}, Case{0, 31}, Case{5, 10}, Case{5, 30}, Case{5, 31}, Case{12, 32}}) {
        LeagueListsRig rig(c.played);
        rig.finish();
        const auto page = [&c](st::StatisticsState& s, ScreenContext& ctx, View& v) {
            return st::league_bar_chart_page(s, ctx, v, c.kind);
        };
        // The state comes with first row 3, but the chart must start at row 0.
        ASSERT_TRUE(rig.build(page, rig.top_league_state(3)));
        EXPECT_EQ(rig.header(), "Seite 2640");
        const widget::Table& t = rig.table();
        EXPECT_TRUE(std::holds_alternative<widget::BarChart>(t.layout));
        ASSERT_EQ(t.rows.size(), 18u);
        ASSERT_EQ(t.bar_values.size(), 18u);
        EXPECT_EQ(t.first_row, 0u);
        EXPECT_TRUE(t.column_words.empty());
        // Each tick stands for 25, so the tick count gives the full length of the scale.
        const std::int32_t scale = 25 * t.tick_count;
        std::vector<std::int32_t> figures;
        bool negative = false;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const std::string& text = t.rows[i].text;
            // The figure is the last bracket of the row's text. Searching from the end keeps a
            // bracket in a club name from being taken for it, and stoi stops at the closing one.
            const std::size_t open = text.rfind('(');
            ASSERT_NE(open, std::string::npos) << text;
            const std::int32_t v = std::stoi(text.substr(open + 1));
            figures.push_back(v);
            negative = negative || v < 0;
            // A full scale is 376 long, and the length is rounded to the nearest whole number.
            // With a scale of 25 and a figure of 10 it is 150.4 and becomes 150. The sign is
            // dropped here and shown by the colour, green below zero.
            const auto expected = static_cast<std::int32_t>(376.0f / static_cast<float>(scale) *
                                                                static_cast<float>(std::abs(v)) + 0.5f);
            EXPECT_EQ(t.bar_values[i].first, expected) << text;
            EXPECT_EQ(t.bar_values[i].second, v < 0 ? (Rgb{0, 255, 0}) : (Rgb{0, 0, 0})) << text;
        }
        // Sorted when read from the end, which means the figures fall from the first row to the
        // last.
        EXPECT_TRUE(std::is_sorted(figures.rbegin(), figures.rend())) << c.kind;
        // The scale: the largest figure raised to a multiple of 25, at least 25.
        EXPECT_GE(scale, std::max(figures.front(), 1));
        // Together with the check above this allows one multiple of 25: a largest figure of 26
        // needs 50, and one of 0 still gets 25.
        EXPECT_LT(scale, std::max(figures.front(), 1) + 25);
        if (c.played == 0) {
            EXPECT_EQ(t.tick_count, 1);
            for (const auto& bar : t.bar_values) EXPECT_EQ(bar.first, 0);
        }
        // After five match days somebody has a negative goal difference.
        if (c.played == 5 && c.kind == 31) {
            EXPECT_TRUE(negative);
        }
        // One red row, the managed club's (slot 1), with its figure.
        const auto block = league_blocks::league_block(*rig.state.world, 3, 0);
        const auto totals = statistics::team_goal_totals(*block);
        // Kind 10 reads column 0 of the totals, and the kinds 30, 31 and 32 read the columns 1, 2
        // and 3.
        const auto column = static_cast<std::size_t>(c.kind == 10 ? 0 : c.kind - 29);
        std::vector<std::int32_t> red;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            if (t.rows[i].text_colour == Rgb{255, 0, 0}) red.push_back(figures[i]);
        }
        // Comparing the whole list also proves that there is exactly one red row. The cast to a
        // signed 16-bit number brings back a negative goal difference.
        EXPECT_EQ(red, (std::vector<std::int32_t>{static_cast<std::int16_t>(totals[1][column])})) << c.kind;
    }
}

TEST(StatisticsLeagueLists, PlayerListsShowTheirNameFormFiguresAndTheManagedClubsColour) {
    LeagueListsRig rig;
    // Slot 0 (the main country's top league): a scorer of the managed club and one of club 4.
    testkit::put_scorer(rig.store(), 0, 0, {7, 1, 2, 1, 12});
    // The first name index 5 is an empty name, so this scorer must be shown as "Müller" without a
    // comma and initial.
    testkit::put_scorer(rig.store(), 0, 1, {8, 5, 4, 4, 9});
    // List b (12-byte entries at 18062): the same two players.
    auto& s = rig.store();
    // Writes one entry: the first name index at 0, the surname index at 2, the club at 4 and the
    // figures from byte 5 on. The caller gives the start, because the two lists use entries of
    // different length.
    const auto put_entry = [&s](std::size_t at, std::uint16_t first, std::uint16_t surname, std::uint8_t club,
                                std::initializer_list<std::uint8_t> values) {
        le::put_u16(&s[at], first);
        le::put_u16(&s[at + 2], surname);
        s[at + 4] = club;
        std::size_t i = 5;
        for (const std::uint8_t v : values) s[at + i++] = v;
    };
    put_entry(18062, 1, 2, 1, {5, 4, 3, 2, 1});
    put_entry(18062 + 12, 3, 4, 4, {9, 8, 7, 6, 5});
    // List a (10-byte entries at 16062), full names.
    put_entry(16062, 1, 2, 1, {3, 4});
    // First name index 0 is empty, so the full name is the surname alone, without a leading blank.
    put_entry(16062 + 10, 0, 4, 4, {6, 7});
    rig.finish();
    struct Case {
        std::int32_t kind;
        std::vector<std::string> first;
        std::vector<std::string> second;
        Rgb managed;
        std::int32_t centre;
    };
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    // The managed club is blue in the lists 0 and 2 but red in list 1. List 2 writes names in full
    // and has a centre limit of -1, where the other two have 2.
    const Case cases[] = {
        {0, {"1.", "Seeler, U", rig.club(1), "12", "0", "0", "0", "0", "0"},
         {"2.", "Müller", rig.club(4), "9", "0", "0", "0", "0", "0"}, blue, 2},
        {1, {"1.", "Seeler, U", rig.club(1), "5", "4", "3", "2", "1"},
         {"2.", "Müller, G", rig.club(4), "9", "8", "7", "6", "5"}, red, 2},
        {2, {"1.", "Uwe Seeler", rig.club(1), "3", "4"}, {"2.", "Müller", rig.club(4), "6", "7"}, blue, -1},
    };
    for (const Case& c : cases) {
        const auto page = [&c](st::StatisticsState& st_, ScreenContext& ctx, View& v) {
            return st::league_list_page(st_, ctx, v, c.kind);
        };
        ASSERT_TRUE(rig.build(page, rig.top_league_state(1))) << c.kind;
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), 2u) << c.kind;
        EXPECT_EQ(testkit::tab_cells(t.rows[0].text), c.first) << c.kind;
        EXPECT_EQ(testkit::tab_cells(t.rows[1].text), c.second) << c.kind;
        EXPECT_EQ(t.rows[0].text_colour, c.managed) << c.kind;
        EXPECT_EQ(t.rows[1].text_colour, (Rgb{0, 0, 0})) << c.kind;
        EXPECT_EQ(t.centre_limit, c.centre) << c.kind;
        // Unlike the bar chart, a list keeps the row it was scrolled to.
        EXPECT_EQ(t.first_row, 1u);
        // One column entry for each cell, so a column added to the text without its position fails
        // here.
        EXPECT_EQ(t.column_words.size(), c.first.size()) << c.kind;
    }
    // An empty list is a page with its header and no rows; a kind that is no list is none.
    const auto list = [](std::int32_t kind) {
        return [kind](st::StatisticsState& st_, ScreenContext& ctx, View& v) {
            return st::league_list_page(st_, ctx, v, kind);
        };
    };
    ASSERT_TRUE(rig.build(list(9), rig.top_league_state()));
    EXPECT_EQ(rig.header(), "Seite 2720");
    EXPECT_TRUE(rig.table().rows.empty());
    // A kind that is no list must be refused, while the empty list before it still counts as a
    // page.
    EXPECT_FALSE(rig.build(list(6), rig.top_league_state()));
    st::StatisticsState past = rig.top_league_state();
    // One past the last league, which selects nothing.
    past.selection = past.leagues.size();
    EXPECT_FALSE(rig.build(list(0), past));
}

TEST(StatisticsLeagueLists, GoalsPerMatchDayWithTheirAverageRow) {
    for (const int played : {0, 3}) {
        LeagueListsRig rig(played);
        rig.finish();
        ASSERT_TRUE(rig.build(st::goals_per_round_page, rig.top_league_state()));
        EXPECT_EQ(rig.header(), "Seite 3700");
        const widget::Table& t = rig.table();
        // Before the first match day there is not even an average row, and so no division by zero
        // days.
        if (played == 0) {
            EXPECT_TRUE(t.rows.empty());
            continue;
        }
        // One row for each of the three days played and one for the average.
        ASSERT_EQ(t.rows.size(), 4u);
        const auto block = league_blocks::league_block(*rig.state.world, 3, 0);
        ASSERT_TRUE(block);
        unsigned sum = 0;
        for (int day = 0; day < played; ++day) {
            unsigned goals = 0;
            for (const LeagueResult& r : block->matchday_results(day)) {
                // A result keeps the goals of the two sides in its two lowest bytes: 0x0102 is 2
                // and 1, together 3 goals. Matches without a result are left out.
                if (r.played) goals += (r.cell & 0xFFu) + ((r.cell >> 8) & 0xFFu);
            }
            sum += goals;
            const auto cells = testkit::tab_cells(t.rows[static_cast<std::size_t>(day)].text);
            ASSERT_EQ(cells.size(), 3u);
            EXPECT_EQ(cells[0], std::to_string(day + 1) + ".");
            EXPECT_EQ(cells[1], std::to_string(goals));
            // Eighteen clubs play nine matches a day, so the third cell is the goals per match.
            EXPECT_EQ(cells[2], st::float_text(goals / 9.0, 1));
            EXPECT_FALSE(t.rows[static_cast<std::size_t>(day)].column_words);
        }
        // The average is per match day, not per match. Both numbers of the format come out the
        // same in this world.
        const std::string average = st::float_text(sum / 3.0, 1);
        EXPECT_EQ(t.rows[3].text, "Schnitt: " + average + " (" + average + ")");
        ASSERT_TRUE(t.rows[3].column_words);
        // The average row alone has columns of its own, because it is one long text and not three
        // cells.
        EXPECT_EQ(*t.rows[3].column_words, (std::vector<std::uint32_t>{300u << 16, 300u}));
    }
}

TEST(StatisticsLeagueLists, FixturesShowTwoMatchDaysAPageFromTheLatestPlayed) {
    struct Case {
        int played;
        int teams;
        std::size_t page;
        std::int32_t height;
    };
    // The page holds the latest played day: after day 5 it is page 2 with the days 5 and 6, after
    // day 34 page 16, and before the season page 0. With 22 teams the rows shrink from 16 to 14.
    for (const Case& c : {Case{5, 18, 2, 16}, Case{0, 18, 0, 16}, Case{5, 22, 2, 14}, Case{34, 18, 16, 16}}) {
        LeagueListsRig rig(c.played);
        // Overwrites the number of teams in the stored league. The pairings still come from a
        // league of 18, so the club names are compared only without this change.
        if (c.teams != 18) le::put_u16(&rig.top_league()[48], static_cast<std::uint16_t>(c.teams));
        rig.finish();
        const auto page = [](st::StatisticsState& s, ScreenContext& ctx, View& v) {
            return st::fixtures_page(s, ctx, v, false);
        };
        // The first row 7 given here must be replaced by the page of the latest day.
        ASSERT_TRUE(rig.build(page, rig.top_league_state(7)));
        EXPECT_EQ(rig.header(), "Seite 4747");
        const widget::Table& t = rig.table();
        const auto* chart = std::get_if<widget::ScrolledBarChart>(&t.layout);
        ASSERT_NE(chart, nullptr);
        // 34 match days make 17 pages, numbered 0 to 16.
        EXPECT_EQ(chart->scroll_maximum, 16u);
        EXPECT_EQ(t.first_row, c.page) << c.played;
        EXPECT_TRUE(t.rows.empty());
        EXPECT_TRUE(t.bar_values.empty());
        const std::size_t pairs = static_cast<std::size_t>(c.teams / 2);
        // For each of two days there is one day label and three labels for each pairing: home
        // club, dash and away club. Nine pairings give 56, eleven give 68.
        ASSERT_EQ(t.primitives.size(), 2 * (1 + 3 * pairs));
        std::vector<const widget::chart::Label*> labels;
        for (const auto& p : t.primitives) {
            labels.push_back(std::get_if<widget::chart::Label>(&p));
            ASSERT_NE(labels.back(), nullptr);
            EXPECT_EQ(labels.back()->colour, (Rgb{0, 0, 0}));
        }
        // The day labels, numbered from 1; the second day starts one row height below the last
        // fixture of the first.
        const std::size_t second = 1 + 3 * pairs;
        EXPECT_EQ(labels[0]->text, std::to_string(2 * c.page + 1) + ". Spieltag");
        EXPECT_EQ(labels[second]->text, std::to_string(2 * c.page + 2) + ". Spieltag");
        EXPECT_EQ(labels[0]->y, 0);
        EXPECT_EQ(labels[1]->y, 20);
        // The first fixture lies at 20. With nine pairings of height 16 the second day starts at
        // 20 + 10 * 16 = 180, with eleven of height 14 at 188.
        EXPECT_EQ(labels[second]->y, 20 + static_cast<std::int32_t>(pairs + 1) * c.height);
        // Steps through the first day three labels at a time; the bound ends it before the second
        // day's label.
        for (std::size_t i = 1; i + 3 <= second; i += 3) {
            EXPECT_EQ(labels[i]->y, 20 + static_cast<std::int32_t>((i - 1) / 3) * c.height);
            EXPECT_EQ((std::vector<std::int32_t>{labels[i]->x, labels[i + 1]->x, labels[i + 2]->x}),
                      (std::vector<std::int32_t>{0, 130, 150}));
            EXPECT_EQ(labels[i + 1]->text, "-");
        }
        // The home and away clubs of the first pairing of the page's first day.
        if (c.teams == 18) {
            const auto block = league_blocks::league_block(*rig.state.world, 3, 0);
            // pairings() counts days from 0, so page 2 starts with index 4, the fifth day. It
            // gives slots, which team_at turns into club numbers.
            const auto pairing = block->pairings(static_cast<int>(2 * c.page)).front();
            EXPECT_EQ(labels[1]->text, rig.club(block->team_at(pairing.home)));
            EXPECT_EQ(labels[3]->text, rig.club(block->team_at(pairing.away)));
        }
    }
}

TEST(StatisticsLeagueLists, ScrollingTheFixturesShowsTheNextPageAndOtherPagesAreNotRebuilt) {
    LeagueListsRig rig;
    rig.finish();
    const auto owned = league_lists_registry_screen();
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    // A copy of the list, so the position stays right while the events below change the screen.
    const auto categories = screen->state().categories;
    const auto position = static_cast<std::size_t>(std::find(categories.begin(), categories.end(), 3) - categories.begin());
    rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
    screen->event(context, rig.view, ev::Row{index(1283), position}, false);
    screen->event(context, rig.view, ev::Row{index(1284), 1}, false);  // category 3's kind 17
    ASSERT_EQ(screen->state().shown_topic()->page_kind, 17);
    // Five days are played, so the screen opens on page 2, and its first label is day 2 * 2 + 1 =
    // 5.
    ASSERT_EQ(rig.table().first_row, 2u);
    const auto first_label = [&] { return std::get<widget::chart::Label>(rig.table().primitives.front()).text; };
    EXPECT_EQ(first_label(), "5. Spieltag");
    auto* table = screen::control_state<widget::Table>(*rig.d, rig.view, st::kTableId);
    // The table moves first and the event follows, as the screen reads the new position from the
    // table. The screen must then store page 3 and draw the days 7 and 8.
    table->scroll_rows(1);
    screen->event(context, rig.view, ev::ScrollRows{index(st::kTableId), 0}, false);
    EXPECT_EQ(screen->state().first_row, 3u);
    EXPECT_EQ(rig.table().first_row, 3u);
    EXPECT_EQ(first_label(), "7. Spieltag");
    // The table stops at the last page: days 33 and 34.
    for (int step = 0; step < 20; ++step) {
        // The table is looked up again in each step, since the event before it has rebuilt the
        // page. Twenty steps from page 3 go well beyond page 16, so the limit is reached.
        screen::control_state<widget::Table>(*rig.d, rig.view, st::kTableId)->scroll_rows(1);
        screen->event(context, rig.view, ev::ScrollRows{index(st::kTableId), 0}, false);
    }
    EXPECT_EQ(rig.table().first_row, 16u);
    EXPECT_EQ(first_label(), "33. Spieltag");
    // Built anew (the selector moves), the page of the latest played day again.
    screen->page_dispatch(context, rig.view);
    // A new build drops the scroll position, so page 16 gives way to page 2.
    EXPECT_EQ(rig.table().first_row, 2u);
}

}  // namespace statistics_league_lists_test
}  // namespace qz
