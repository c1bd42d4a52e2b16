// The team and market menu (dialog 218) over a dialog made here: base-data country 0 (nation 3)
// with four clubs from team 10; the current human manages club 1.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/team_menu.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace team_menu_test {

namespace hub = screens::hub;

// The country number and the club count match the nation 3 and the four clubs that menu_base()
// lays down; the two descriptions have to stay in step.
constexpr testkit::StatsCountry kMenuCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
// Nineteen positions 33 apart, from 0 to 18 * 33 = 594. The same vector goes into the dialog patch
// and into the rules of the base data, so both see one bar.
const std::vector<std::uint16_t> kMenuBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                             330, 363, 396, 429, 462, 495, 528, 561, 594};

// Rows lie 16 apart and are 14 high: item 3 spans y 48 to 62 and reads "Punkt 3", the text the
// opening test looks for.
rch::ControlKind::Options menu_items(std::size_t n) {
    rch::ControlKind::Options options;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        options.items.push_back(rch::OptionItem{"Punkt " + std::to_string(i), {0, y, 100, y + 14}, {}});
    }
    return options;
}

// Returns the dialog as the screen sees it, after the patch has removed button 1, put the caption
// first and the bar last. The squad group has 7 items and the market group 8, so items 7 and 8 in
// the tests lie one past the end of their group.
rch::DialogTemplate menu_dialog() {
    testkit::DialogBuilder b("Team");
    b.button(1, 1272);
    b.control(menu_items(7), {20, 40, 140, 160}, hub::kSquadMenu);
    b.control(menu_items(8), {200, 40, 320, 180}, hub::kMarketMenu);
    // The patch looks dialogs up by number in a map, so the template passes through a map with the
    // single entry 218.
    rch::DialogMap map;
    map[218] = b.build();
    hub::patch_dialog_218(map, kMenuBar);
    return map[218];
}

std::shared_ptr<BaseData> menu_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kMenuBar;
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    // Only the club of the current human needs a name, since the caption shows it.
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

// Holds everything one menu needs and opens it on construction. The dialog and the game come from
// the member initialisers, so they are ready when the constructor body builds the state and the
// view.
struct MenuRig {
    rch::DialogTemplate d = menu_dialog();
    Game game{{}, {}, menu_base(), {{2520, "Team"}, {4628, "Keine Jugend"}, {1997, "%1.%2.%3"}}, {}};
    SharedState state;
    View view;
    hub::TeamMenuScreen screen;

    // The defaults refuse nothing. Bit 0x80 of the flags stands for the youth department: 0x7F
    // sets every bit below it and still counts as none. A service value of 1 lets market items 6
    // and 7 open, while 0 and 2 bring a message.
    explicit MenuRig(std::uint16_t youth_flags = 0x80, std::uint8_t service = 1) {
        state.game.emplace();
        state.game->season_year = 1999;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
        testkit::WorldBuilder b;
        kMenuCountry.set_up(b);
        // Both values go into the record of club 1, the club the human manages; in another club's
        // record they would not reach the menu.
        testkit::put_u16(kMenuCountry.team(b, 1), 2130, youth_flags);
        testkit::put_u8(kMenuCountry.team(b, 1), 2106, service);
        state.world = b.world();
        view = View::make(d, 218);
        ScreenContext c{game, d, state};
        // Opening comes last because it fills the caption and the item texts from the state and
        // world set above.
        screen.open(c, view, args::Plain{});
    }
    // Events name a control by its position, the tests by its id. An unknown id records a failure
    // and gives position 0, so the test runs on instead of stopping here.
    std::size_t index(std::uint16_t id) const {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    // Goes straight to the screen without asking the view first, so an item past the end of a
    // group reaches the screen's own check.
    Transition choose(std::uint16_t id, std::size_t item) {
        ScreenContext c{game, d, state};
        return screen.event(c, view, ev::Item{index(id), item}, false);
    }
    Transition answer(CycleAnswer a) {
        ScreenContext c{game, d, state};
        return screen.returned(c, view, a);
    }
    // The id must be that of an option group, as the result is dereferenced unchecked.
    widget::Options& group(std::uint16_t id) { return *view.states[index(id)].as<widget::Options>(); }
};

Transition menu_opens(std::uint16_t dialog) { return transition::Open{CycleRequest{dialog, args::Plain{}}}; }
// Messages are dialog 380 with the number of their text.
Transition menu_message(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

TEST(TeamMenuPatch, CaptionFirstBarLastOkGone) {
    const rch::DialogTemplate d = menu_dialog();
    EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(hub::kTeamMenuCaptionId));
    EXPECT_EQ(d.controls.back().id, std::optional<std::uint16_t>(hub::kNavigationBarId));
    for (const auto& c : d.controls) EXPECT_NE(c.id, std::optional<std::uint16_t>(1));
}

TEST(TeamMenu, OpeningFillsCaptionAndMenus) {
    MenuRig rig;
    // "Team Otto Rehm (Bonn" is exactly 20 characters; what the caption says after the club name
    // is left open here.
    EXPECT_EQ(rig.view.control_text(0).substr(0, 20), "Team Otto Rehm (Bonn");
    EXPECT_EQ(rig.group(hub::kSquadMenu).texts[3], "Punkt 3");
    EXPECT_EQ(rig.group(hub::kSquadMenu).selected, -1);
    rig.group(hub::kSquadMenu).choose(2);
    EXPECT_EQ(rig.group(hub::kSquadMenu).selected, -1);  // a menu: choosing marks nothing
}

// Without the department, item 3 of the squad group only changes its text, while item 3 of the
// market group is refused with a message.
TEST(TeamMenu, WithoutYouthDepartment) {
    MenuRig rig(0x7F);
    EXPECT_EQ(rig.group(hub::kSquadMenu).texts[3], "Keine Jugend");
    EXPECT_EQ(rig.choose(hub::kMarketMenu, 3), menu_message(4698));
    EXPECT_EQ(rig.choose(hub::kSquadMenu, 3), menu_opens(427));  // the squad group still opens its page

    MenuRig with_youth(0x80);
    EXPECT_EQ(with_youth.choose(hub::kMarketMenu, 3), menu_opens(107));
}

TEST(TeamMenu, WhatEachItemOpens) {
    struct Case {
        std::uint16_t group;
        std::size_t item;
        std::uint8_t service;
        Transition expected;
    };
    // A case with service 1 shows the page an item opens; the same item with 0 or 2 shows the
    // refusal. Items one past the end must leave the menu as it is.
    const Case cases[] = {
        {hub::kSquadMenu, 0, 1, menu_opens(216)},   {hub::kSquadMenu, 6, 1, menu_opens(217)},
        {hub::kSquadMenu, 7, 1, transition::Stay{}}, {hub::kMarketMenu, 0, 1, menu_opens(287)},
        {hub::kMarketMenu, 5, 1, menu_opens(462)},  {hub::kMarketMenu, 6, 1, menu_opens(154)},
        {hub::kMarketMenu, 7, 1, menu_opens(156)},  {hub::kMarketMenu, 6, 0, menu_message(4443)},
        {hub::kMarketMenu, 7, 2, menu_message(4443)}, {hub::kMarketMenu, 8, 1, transition::Stay{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " item " << c.item << " service " << int{c.service});
        // A new rig for each case keeps the child dialog opened by one case from affecting the
        // next.
        MenuRig rig(0x80, c.service);
        EXPECT_EQ(rig.choose(c.group, c.item), c.expected);
    }
}

// The same Done answer has two meanings: after page 216 the menu stays, after the continue
// question it closes. The screen therefore has to remember which child it opened last.
TEST(TeamMenu, OnlyTheContinueQuestionClosesTheMenu) {
    MenuRig rig;
    EXPECT_EQ(rig.choose(hub::kSquadMenu, 0), menu_opens(216));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});  // back from 216

    const Transition question = rig.choose(hub::kNavigationBarId, hub::kContinueButton);
    EXPECT_TRUE(std::holds_alternative<transition::Open>(question));
    EXPECT_EQ(rig.answer(answer::Cancel{}), Transition{transition::Stay{}});
    // The cancelled question is no longer pending, so it is asked again before Done can close the
    // menu.
    rig.choose(hub::kNavigationBarId, hub::kContinueButton);
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Close{answer::Done{}}});

    EXPECT_EQ(rig.choose(hub::kNavigationBarId, 10), Transition{transition::Stay{}});  // its own button
    // Another button of the bar closes the menu with the number of the dialog to go to, here 439.
    EXPECT_EQ(rig.choose(hub::kNavigationBarId, 13), Transition{transition::Close{answer::Switch{439}}});
}

TEST(TeamMenu, NothingIsRefusedWithoutAClubRecord) {
    MenuRig rig(0);
    // The flags were written as 0, so a youth department is missing as well; with the world gone,
    // even that must not lead to a refusal.
    rig.state.world.reset();
    ScreenContext c{rig.game, rig.d, rig.state};
    EXPECT_EQ(hub::squad_action_block(c, 3), (std::pair<bool, std::uint16_t>{false, 0}));
    EXPECT_EQ(hub::squad_action_block(c, 6), (std::pair<bool, std::uint16_t>{false, 0}));
}

}  // namespace team_menu_test
}  // namespace qz
