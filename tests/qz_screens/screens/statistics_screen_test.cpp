// The statistics dialog through the registry's screen: categories and topics offered, the
// selector's reset to the own league, the page routes and the empty page, and the return from a
// dialog the navigation bar opened.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/targets.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/league_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace statistics_screen_test {

namespace st = screens::statistics;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

StatisticsRecord screen_topic(std::int16_t min_level, std::uint16_t conditions, std::uint32_t caption,
                              std::uint16_t selector, std::uint16_t page) {
    return {static_cast<std::uint16_t>(min_level) | (std::uint32_t{conditions} << 16), caption,
            selector | (std::uint32_t{page} << 16)};
}

rch::DialogMap screen_dialogs() {
    using K = rch::ControlKind;
    rch::DialogMap map;
    map[18] = testkit::DialogBuilder("Statistik")
                  .control(K::Combo{}, {10, 10, 150, 30}, 1283)
                  .control(K::List{}, {10, 40, 150, 400}, 1284)
                  .control(K::Spin{}, {200, 10, 400, 30}, 6319)
                  .control(K::Text{}, {410, 10, 600, 30}, 4780)
                  .control(K::TabText{}, {162, 34, 639, 52}, 1292)
                  .control(K::List{}, {162, 54, 639, 420}, 1285)
                  .control(K::Button{}, {600, 440, 630, 470}, 1)
                  .build();
    const std::uint16_t bar[] = {0, 32, 64};
    st::patch_dialog_18(map, bar);
    return map;
}

// Country 3 is the main country with two league levels; the human manages club 1 (Team 21),
// which plays at level 1 (the two leagues are named "Oberliga" and "Unterliga"). Category 0 has
// nine topics (all shown), category 2 one that needs two countries, category 4 the three topics
// of page kinds 45..47.
struct ScreenRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs = screen_dialogs();
    const DialogTemplate& d = dialogs.at(18);
    std::unique_ptr<Game> game;
    SharedState state;
    std::unique_ptr<DialogScreen> owned;
    st::StatisticsScreen* screen = nullptr;
    View view = View::make(d, 18);
    std::vector<std::pair<std::uint16_t, std::int32_t>> built;  // (page kind, argument)
    bool page_result = true;
    // A page built with these leaves the table scrolled sideways to this column offset.
    std::optional<std::size_t> page_column;

    ScreenRig() {
        testkit::WorldBuilder b;
        put_i16(b.globals, 40, 3);
        put_u16(b.globals, 66, 2000);
        put_u16(b.globals, 5278 + 2 * 1, 1);
        put_u8(b.countries, 1654 + 3, 1);
        put_i16(b.countries, 718 + 2 * 3, 10);
        put_i16(b.countries, 952 + 2 * 3, 20);
        put_i16(b.countries, 1420 + 2 * 3, 2);
        for (int k = 0; k < 10; ++k) put_u8(b.teams[20 + k], 269, 3);
        put_u8(b.teams[21], 270, 1);
        b.blocks.push_back({testkit::league_block_name(0), testkit::LeagueBlockBuilder("Oberliga", {20}).bytes});
        b.blocks.push_back({testkit::league_block_name(1), testkit::LeagueBlockBuilder("Unterliga", {21}).bytes});
        state.world = b.world();
        CountryData country;
        country.nation_id = 3;
        base->data_files.countries[0] = std::move(country);
        auto& groups = base->rules.statistics.groups;
        for (std::uint16_t k = 0; k < 9; ++k) groups[0].push_back(screen_topic(0, 1, 600 + k, 4, k));
        groups[2] = {screen_topic(0, 0x2001, 620, 2, 1)};
        groups[3] = {screen_topic(0, 1, 630, 2, 17), screen_topic(0, 1, 631, 2, 0)};
        groups[4] = {screen_topic(0, 1, 640, 9, 45), screen_topic(0, 1, 641, 9, 46), screen_topic(0, 1, 642, 9, 47)};
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base,
                                      std::map<std::uint16_t, std::string>{{2000, "Liga"}, {2004, "Historie"},
                                                                           {600, "Tabelle"}, {3020, "A"}, {5069, "B"}},
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager h;
        h.has_club = 1;
        h.country = 0;
        h.club = 1;
        state.game->humans.push_back(h);

        auto registry = registry::screen_registry();
        const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
        });
        owned = std::move(it->screen);
        screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
        for (std::uint16_t kind : {0, 1, 8, 17, 45, 46, 47}) {
            const std::size_t category = kind >= 45 ? 4 : kind == 17 ? 3 : 0;
            screen->pages()[{category, kind}] = [this, kind](st::StatisticsState&, ScreenContext&, View& v,
                                                             std::int32_t argument) {
                built.emplace_back(kind, argument);
                if (page_column) {
                    auto* table = screen::control_state<widget::Table>(d, v, st::kTableId);
                    table->page = *page_column;
                    table->column_words = {0, 100, 200};
                }
                return page_result;
            };
        }
        // Topic 2 of category 0 stands for a topic without a page.
        screen->pages().erase({0, 2});
    }
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    void open() {
        ScreenContext context{*game, d, state};
        screen->open(context, view, args::Plain{});
    }
    Transition send(const UiEvent& event) {
        ScreenContext context{*game, d, state};
        return screen->event(context, view, event, false);
    }
    void choose_category(std::size_t item) {
        view.states[index(1283)].as<widget::Combo>()->selected = item;
        send(ev::Row{index(1283), item});
    }
    void choose_topic(std::size_t row) { send(ev::Row{index(1284), row}); }
    bool table_disabled() const {
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        return std::find(view.disabled.begin(), view.disabled.end(), body) != view.disabled.end();
    }
};

TEST(StatisticsScreen, TheRegistryServesDialog18AndOpensOnTheFirstTopic) {
    ScreenRig rig;
    ASSERT_NE(rig.screen, nullptr);
    rig.open();
    const auto* combo = rig.view.states[rig.index(1283)].as<widget::Combo>();
    EXPECT_EQ(combo->items, (std::vector<std::string>{"Liga", "", "Historie"}));  // category 2 needs two countries
    EXPECT_EQ(rig.screen->state().categories, (std::vector<std::size_t>{0, 3, 4}));
    const auto* list = rig.view.states[rig.index(1284)].as<widget::List>();
    ASSERT_EQ(list->items.size(), 9u);
    EXPECT_EQ(list->items[0], "Tabelle");
    EXPECT_EQ(rig.built, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{0, 0}}));
    // Two leagues of the main country; the club plays in the second.
    ASSERT_EQ(rig.screen->state().leagues.size(), 2u);
    EXPECT_EQ(rig.screen->state().selection, 1u);
    EXPECT_FALSE(rig.table_disabled());
}

TEST(StatisticsScreen, AnUnroutedOrFailedPageIsEmptyAndDisablesTheTableUntilTheNextPage) {
    ScreenRig rig;
    rig.open();
    rig.choose_topic(2);  // page kind 2 has no page yet
    EXPECT_TRUE(rig.table_disabled());
    EXPECT_EQ(rig.view.states[rig.index(1292)].as<widget::TabText>()->text, "");
    rig.choose_topic(1);
    EXPECT_FALSE(rig.table_disabled());
    rig.page_result = false;
    rig.choose_topic(8);
    EXPECT_TRUE(rig.table_disabled());
    rig.page_result = true;
    rig.choose_topic(0);
    EXPECT_FALSE(rig.table_disabled());
    // The shown topic again builds nothing.
    const std::size_t pages = rig.built.size();
    rig.choose_topic(0);
    EXPECT_EQ(rig.built.size(), pages);
}

TEST(StatisticsScreen, TheFirstCategoryAndItsFirstRowsResetTheSelectorToTheOwnLeague) {
    ScreenRig rig;
    rig.open();
    const auto set_selection = [&](std::int32_t v) {
        rig.view.states[rig.index(6319)].as<widget::Spin>()->value = v;
        rig.send(ev::SpinStep{rig.index(6319), 0});
    };
    set_selection(0);
    EXPECT_EQ(rig.screen->state().selection, 0u);
    EXPECT_EQ(rig.view.control_text(rig.index(4780)), "Oberliga");
    // The same category with its first topic shown: the own league again, on the selector, its
    // label and the page, so that the next step goes on from there.
    const std::size_t pages = rig.built.size();
    rig.choose_category(0);
    EXPECT_EQ(rig.screen->state().selection, 1u);
    EXPECT_EQ(rig.view.states[rig.index(6319)].as<widget::Spin>()->value, 1);
    EXPECT_EQ(rig.view.control_text(rig.index(4780)), "Unterliga");
    EXPECT_EQ(rig.built.size(), pages + 1);

    set_selection(0);
    rig.choose_topic(3);
    EXPECT_EQ(rig.screen->state().selection, 0u);  // between rows up to 7 it stays
    rig.choose_topic(8);
    set_selection(0);
    rig.choose_topic(7);
    EXPECT_EQ(rig.screen->state().selection, 1u);  // back from row 8 to row 7
}

TEST(StatisticsScreen, TheEmptyPageKeepsNoColumnOffsetOfThePageBefore) {
    ScreenRig rig;
    rig.page_column = 2;
    rig.open();
    const auto* table = rig.view.states[rig.index(st::kTableId)].as<widget::Table>();
    ASSERT_EQ(table->page, std::optional<std::size_t>(2));
    const auto scroll_targets = [&] {
        std::size_t n = 0;
        for (const auto& target : rig.view.targets(rig.d, classic_geometry()))
            n += std::holds_alternative<ev::ScrollPage>(target.key) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(scroll_targets(), 2u);
    rig.choose_topic(2);  // page kind 2 has no page: the empty page
    EXPECT_EQ(table->page, std::nullopt);
    EXPECT_TRUE(table->column_words.empty());
    EXPECT_EQ(scroll_targets(), 0u);
}

TEST(StatisticsScreen, AMainCountryPastTheCountryTablesListsNoLeagues) {
    // A damaged save: the dialog opens without reading past the Countries record.
    ScreenRig rig;
    put_i16(rig.state.world->globals, 40, 2700);
    rig.open();
    EXPECT_TRUE(rig.screen->state().leagues.empty());
    EXPECT_EQ(rig.screen->state().selection, 0u);
}

TEST(StatisticsScreen, PageKinds45To47OfCategory4PassTheirPosition) {
    ScreenRig rig;
    rig.open();
    rig.choose_category(2);
    rig.choose_topic(1);
    rig.choose_topic(2);
    EXPECT_EQ(rig.built, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{0, 0}, {45, 0}, {46, 1}, {47, 2}}));
    // Selector kind 9 offers two labels: the selection comes into range.
    EXPECT_EQ(rig.screen->state().selector_labels, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(rig.screen->state().selection, 1u);
    const auto* spin = rig.view.states[rig.index(6319)].as<widget::Spin>();
    EXPECT_EQ(spin->max, 1);
    EXPECT_EQ(spin->knob_length, 100);
    EXPECT_EQ(rig.view.control_text(rig.index(4780)), "B");
}

TEST(StatisticsScreen, AVerticalScrollRebuildsOnlyTheFixturesPage) {
    ScreenRig rig;
    rig.open();
    auto* table = rig.view.states[rig.index(st::kTableId)].as<widget::Table>();
    table->first_row = 4;
    rig.send(ev::ScrollRows{rig.index(st::kTableId), 0});
    EXPECT_EQ(rig.screen->state().first_row, 4u);
    EXPECT_EQ(rig.built.size(), 1u);  // the league page of the opening stays as it was

    rig.choose_category(1);  // category 3 opens on its fixtures page
    table->first_row = 6;
    rig.send(ev::ScrollRows{rig.index(st::kTableId), 0});
    EXPECT_EQ(rig.built, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{0, 0}, {17, 0}, {17, 1}}));
    EXPECT_EQ(rig.screen->state().first_row, 6u);
    // A horizontal step on a table without a column offset: first column 0, the page built anew.
    rig.send(ev::ScrollPage{rig.index(st::kTableId), 1});
    EXPECT_EQ(rig.screen->state().first_column, 0u);
    EXPECT_EQ(rig.built.back(), (std::pair<std::uint16_t, std::int32_t>{17, 0}));
}

TEST(StatisticsScreen, AClubLessOrGameLessOpeningOffersNothing) {
    ScreenRig rig;
    rig.state.game.reset();
    rig.open();
    EXPECT_TRUE(rig.view.states[rig.index(1283)].as<widget::Combo>()->items.empty());
    EXPECT_TRUE(rig.view.states[rig.index(1284)].as<widget::List>()->items.empty());
    EXPECT_TRUE(rig.built.empty());
}

TEST(StatisticsScreen, ReturningClosesOnlyAfterTheNavigationBarOpenedAChild) {
    ScreenRig rig;
    rig.open();
    ScreenContext context{*rig.game, rig.d, rig.state};
    const auto returned = [&](const CycleAnswer& answer) { return rig.screen->returned(context, rig.view, answer); };
    const Transition stay{transition::Stay{}};
    const Transition close{transition::Close{answer::Done{}}};
    // "Continue" without a training plan for the week opens the question dialog as a child.
    const auto bar_opens_a_child = [&] {
        const Transition t = rig.send(ev::Item{rig.index(screens::hub::kNavigationBarId), screens::hub::kContinueButton});
        ASSERT_TRUE(std::holds_alternative<transition::Open>(t));
    };
    EXPECT_EQ(returned(answer::Done{}), stay);  // no child of the bar
    bar_opens_a_child();
    EXPECT_EQ(returned(answer::Done{}), close);
    EXPECT_EQ(returned(answer::Done{}), stay);  // the flag went with the first return
    bar_opens_a_child();
    EXPECT_EQ(returned(answer::Cancel{}), stay);
    EXPECT_EQ(returned(answer::Done{}), stay);  // a cancelled child clears the flag too
}

}  // namespace statistics_screen_test
}  // namespace qz
