/*
 * Tests the office menu screen: which menu entries are closed on a given day, which texts the
 * screen fills in and which dialog a choice leads to. Small builders supply a dialog, two clubs
 * with a single match, a manager's state and a world, and MenuRig joins them into an opened
 * screen. Tests add the world themselves before opening, since some texts depend on it. Events can
 * go through the view or past it, so the view's disabled targets and the screen's own refusal are
 * checked separately.
 */
#include "qz_screens/screens/office/menu_text.hpp"

#include <gtest/gtest.h>

#include "qz_core/finances/stock.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/office_base.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace menu_text_test {

namespace menu_text = screens::menu_text;
using Kind = rch::ControlKind;

// A control that looks like a menu but has no entries behind it, to show how the screen treats
// items it cannot resolve.
constexpr std::uint16_t kMenuWithoutEntries = 7000;

// The menus with their item counts, a menu control without entries, the texts and the buttons.
rch::DialogTemplate menu_dialog() {
    testkit::DialogBuilder b("Menue");
    b.control(Kind::Text{}, {0, 0, 600, 20}, menu_text::kCaptionLine, "Kopf");
    b.control(Kind::Text{}, {0, 20, 60, 40}, menu_text::kStanding, "? %");
    b.control(Kind::Text{}, {0, 40, 300, 60}, menu_text::kMatch, "Spiel");
    b.control(Kind::Text{}, {0, 60, 300, 80}, menu_text::kStrengths, "- : -");
    // The order matters: DisabledItemsOfOneControl reaches 6308 by counting six controls on from
    // 6302. The items do not run in entry order either; 6306, for example, holds entry 13 before
    // 12.
    const std::pair<std::uint16_t, std::size_t> menus[] = {{6302, 6}, {6303, 2}, {6304, 1}, {6305, 3},
                                                            {6306, 2}, {6307, 2}, {6308, 1}, {kMenuWithoutEntries, 2}};
    float x = 0;
    for (const auto& [id, count] : menus) {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < count; ++i) items.push_back(fmt::format("{}/{}", id, i));
        b.control(testkit::option_items(items), {x, 100, x + 70, 300}, id);
        x += 75;
    }
    b.button(menu_text::kHubButton, 3000);
    b.button(menu_text::kAnnouncementButton, 3001);
    b.button(menu_text::kContinueButton, 3002);
    return b.build();
}

// The pair with a number is used when the club's state byte can be read from the world, the plain
// pair when there is no world. H and A tell home from away.
std::map<std::uint16_t, std::string> menu_texts() {
    return {{1997, "%1.%2.%3"}, {3664, "%s (H)"}, {3665, "%s (A)"}, {4242, "%s [%d] (H)"}, {4243, "%s [%d] (A)"}};
}

// Country 0 with "Aue" (0) and "Bonn" (1), whose one match (Aue at home to Bonn) falls on
// `match_day`; managers without a club may not use entry 1.
std::shared_ptr<BaseData> menu_base(std::uint64_t match_day) {
    auto base = testkit::two_club_base(match_day);
    // All entries are first opened to managers without a club, so that a test without one finds
    // exactly entry 1 closed.
    base->rules.navigation_bar.needs_club.assign(19, false);
    base->rules.navigation_bar.needs_club[1] = true;
    return base;
}

// A running game on `day` whose manager coaches Bonn and may use entry 15.
SharedState menu_state(std::uint64_t day, std::uint8_t season_flag = 0, bool club = true) {
    SharedState state;
    state.game.emplace();
    state.game->day = day;
    state.game->season_year = 1998;
    state.game->season_change = season_flag;
    HumanManager h;
    h.has_club = club ? 1 : 0;
    h.country = 0;
    h.club = 1;
    h.first_name = "Otto";
    h.last_name = "Rehm";
    h.national_team = 1;
    state.game->humans.push_back(h);
    return state;
}

// Bonn's team: area strengths summing to 1234; Aue's: 400 and state byte 5.
World menu_world() {
    // Bonn's four values are 300 + 300 + 300 + 334 = 1234, shown as 123 because the screen drops
    // the last digit; Aue's 4 * 100 = 400 shows as 40.
    testkit::WorldBuilder b;
    const std::int16_t bonn[] = {300, 300, 300, 334};
    for (std::int64_t i = 0; i < 4; ++i) {
        b.teams[1].put_at<records::I16>(152 + 2 * i, bonn[i], "test");
        b.teams[0].put_at<records::I16>(152 + 2 * i, 100, "test");
    }
    b.teams[0].put_at<records::U8>(274, 5, "test");
    b.globals.set_human_slots(1);  // the manager of slot 0 is the first human
    return b.world();
}

struct MenuRig : testkit::ScreenRig {
    // The match day goes into the base and the current day comes with the state, so a test chooses
    // whether the match is still ahead.
    MenuRig(std::uint64_t match_day, SharedState s)
        : ScreenRig(std::make_unique<menu_text::MenuTextScreen>(), menu_dialog(), menu_base(match_day), menu_texts()) {
        state = std::move(s);
    }
    std::string text(std::uint16_t id) { return view.control_text(index_of(id)); }
    std::vector<bool> disabled(std::uint16_t id) { return state_of<widget::Options>(id).disabled; }
    // Straight to the screen, past the view's own refusal of disabled items.
    Transition to_screen(const UiEvent& event) {
        ScreenContext context{game, dialog_template(), state};
        return screen->event(context, view, event, false);
    }
    Transition item(std::uint16_t id, std::size_t i) { return to_screen(ev::Item{index_of(id), i}); }
    Transition click(std::uint16_t id) { return to_screen(ev::Click{index_of(id)}); }
};

Transition switch_to(std::uint16_t dialog) { return transition::Close{answer::Switch{dialog}}; }

TEST(MenuText, EntryChecks) {
    struct Case {
        const char* name;
        SharedState state;
        std::vector<std::uint8_t> blocked;
    };
    const auto without_entry_15 = [] {
        SharedState s = menu_state(3);
        s.game->humans[0].national_team = 0;
        return s;
    };
    // There is one manager, at index 0, so index 1 finds nobody. The screen must treat that like a
    // missing game and close everything.
    const auto other_human = [] {
        SharedState s = menu_state(3);
        s.game->current_human = 1;
        return s;
    };
    const std::vector<std::uint8_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    std::vector<Case> cases;
    cases.push_back({"an ordinary day", menu_state(3), {}});
    // The last day of a week is one whose remainder by 7 is 6, so days 6 and 13 close entries 3
    // and 5, while day 3 does not.
    cases.push_back({"last day of the first week", menu_state(6), {3, 5}});
    cases.push_back({"last day of the second week", menu_state(13), {3, 5}});
    cases.push_back({"season flag 1", menu_state(3, 1), {8, 9, 10, 11, 12, 13, 15}});
    cases.push_back({"season flag 2 counts as set", menu_state(3, 2), {8, 9, 10, 11, 12, 13, 15}});
    cases.push_back({"entry 15 not allowed", without_entry_15(), {15}});
    cases.push_back({"without a club", menu_state(3, 0, false), {1}});
    cases.push_back({"no running game", SharedState{}, all});
    cases.push_back({"no current human", other_human(), all});
    // The match on day 999 lies far beyond the days used here, so it has no part in the results.
    const Game game({}, {}, menu_base(999), {}, {});
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same check.
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> blocked;
        for (std::uint8_t n = 0; n < 18; ++n) {
            if (menu_text::entry_blocked(game, c.state, n)) blocked.push_back(n);
        }
        EXPECT_EQ(blocked, c.blocked);
    }
}

TEST(MenuText, PatchInsertsTheEmptyCaptionFirst) {
    rch::DialogMap dialogs;
    dialogs[501] = menu_dialog();
    menu_text::patch_dialog(dialogs);
    const auto& c = dialogs.at(501).controls;
    // The caption goes in at the front and moves every other control up by one, so positions taken
    // before the patch no longer fit.
    ASSERT_EQ(c.size(), menu_dialog().controls.size() + 1);
    EXPECT_EQ(c.front().id, std::optional<std::uint16_t>(menu_text::kCaptionId));
    EXPECT_EQ(c.front().kind.id(), ControlKindId::Text);
    EXPECT_EQ(c.front().text, "");
    EXPECT_EQ(c.front().font, 3);
    rch::DialogMap none;
    // A map without the menu dialog has to stay empty; the patch must not create the dialog just
    // by looking it up.
    menu_text::patch_dialog(none);
    EXPECT_TRUE(none.empty());
}

TEST(MenuText, OpenShowsTheMatchWithBothStrengths) {
    MenuRig rig(20, menu_state(6));
    rig.state.world = menu_world();
    rig.open();
    // Day 6 of the 1998 season is 12 July, so day 0 is 6 July.
    EXPECT_EQ(rig.text(menu_text::kCaptionLine), "Menue Otto Rehm (Bonn), 12.7.1998");
    // The manager's own club comes first even when it plays away.
    EXPECT_EQ(rig.text(menu_text::kMatch), "Bonn (A) - Aue [5] (H)");
    EXPECT_EQ(rig.text(menu_text::kStrengths), "123 : 40");  // 1234 shows as 123
    EXPECT_EQ(rig.text(menu_text::kStanding),
              fmt::format("{} %", stock::human_standing(*rig.state.world, 0)));

    // Without a match: the own club's name, and the strengths keep the file's text.
    MenuRig later(2, menu_state(6));
    // The match on day 2 is already over on day 6, so no opponent is left to show.
    later.state.world = menu_world();
    later.open();
    EXPECT_EQ(later.text(menu_text::kMatch), "Bonn");
    EXPECT_EQ(later.text(menu_text::kStrengths), "- : -");
    // Without a world there is no opponent's strength.
    MenuRig bare(20, menu_state(6));
    bare.open();
    // Standing, state byte and strengths all come from the world. Without it the file's own texts
    // stay, and Aue appears without its number.
    EXPECT_EQ(bare.text(menu_text::kStanding), "? %");
    EXPECT_EQ(bare.text(menu_text::kMatch), "Bonn (A) - Aue (H)");
    EXPECT_EQ(bare.text(menu_text::kStrengths), "- : -");
}

TEST(MenuText, BlockedEntriesAreDisabledAndIgnored) {
    MenuRig rig(20, menu_state(6));
    rig.open();
    EXPECT_EQ(rig.disabled(6302), (std::vector<bool>{false, false, false, true, false, true}));
    EXPECT_EQ(rig.disabled(kMenuWithoutEntries), (std::vector<bool>{false, false}));
    // Sent straight to the screen, so this Stay is the screen's own refusal. The send() below goes
    // through the view instead.
    EXPECT_EQ(rig.item(6302, 3), testkit::kStay);
    EXPECT_EQ(rig.item(6302, 5), testkit::kStay);
    EXPECT_EQ(rig.send(ev::Item{rig.index_of(6302), 3}), testkit::kStay);

    // Day 5 is one day before the end of the week, and the same two items now lead to their
    // dialogs.
    MenuRig other_day(20, menu_state(5));
    other_day.open();
    EXPECT_EQ(other_day.disabled(6302), (std::vector<bool>(6, false)));
    EXPECT_EQ(other_day.item(6302, 3), switch_to(345));
    EXPECT_EQ(other_day.item(6302, 5), switch_to(347));
    EXPECT_EQ(other_day.item(6306, 1), switch_to(404));
    EXPECT_EQ(other_day.click(menu_text::kHubButton), switch_to(302));

    // The season flag closes entries 8 to 13 and 15, which spread over four menus; 14 and 16 in
    // menu 6307 stay open.
    MenuRig season(20, menu_state(5, 1));
    season.open();
    EXPECT_EQ(season.disabled(6305), (std::vector<bool>{true, true, true}));  // 8, 9, 11
    EXPECT_EQ(season.disabled(6306), (std::vector<bool>{true, true}));        // 13, 12
    EXPECT_EQ(season.disabled(6304), (std::vector<bool>{true}));              // 10
    EXPECT_EQ(season.disabled(6308), (std::vector<bool>{true}));              // 15
    EXPECT_EQ(season.disabled(6307), (std::vector<bool>{false, false}));      // 14, 16
    EXPECT_EQ(season.item(6305, 0), testkit::kStay);
}

TEST(MenuText, Entry15AndTheAnnouncementAreNoTargets) {
    MenuRig rig(20, menu_state(5));
    rig.open();
    // Looks the target up in the view's disabled list, which is separate from the disabled flags
    // of the menu widget. The menu without entries shows the difference: its flags are all false,
    // yet its items are no targets.
    const auto off = [&](const TargetKey& key) {
        return std::find(rig.view.disabled.begin(), rig.view.disabled.end(), key) != rig.view.disabled.end();
    };
    EXPECT_TRUE(off(ev::Item{rig.index_of(6308), 0}));
    EXPECT_TRUE(off(ev::Click{rig.index_of(menu_text::kAnnouncementButton)}));
    EXPECT_TRUE(off(ev::Item{rig.index_of(kMenuWithoutEntries), 0}));
    EXPECT_FALSE(off(ev::Item{rig.index_of(6302), 0}));
    EXPECT_FALSE(off(ev::Item{rig.index_of(6307), 1}));
    EXPECT_FALSE(off(ev::Click{rig.index_of(menu_text::kHubButton)}));
    EXPECT_FALSE(off(ev::Click{rig.index_of(menu_text::kContinueButton)}));
    // Should their events reach the screen anyway, it stays.
    EXPECT_EQ(rig.item(6308, 0), testkit::kStay);
    EXPECT_EQ(rig.click(menu_text::kAnnouncementButton), testkit::kStay);
}

TEST(MenuText, AManagerWithoutAClubSeesNoTextsButClosedEntriesStayClosed) {
    MenuRig rig(20, menu_state(6, 0, false));
    rig.open();
    EXPECT_EQ(rig.text(menu_text::kCaptionLine), "Kopf");
    EXPECT_EQ(rig.text(menu_text::kMatch), "Spiel");
    // Without a club the menu flags are left unset, so item 1 looks available. The check is made
    // again on the choice itself, which is why the item still leads nowhere.
    const auto flags = rig.disabled(6302);
    EXPECT_TRUE(std::none_of(flags.begin(), flags.end(), [](bool b) { return b; }));
    EXPECT_EQ(rig.item(6302, 1), testkit::kStay);
    EXPECT_EQ(rig.item(6302, 0), switch_to(147));
}

TEST(MenuText, ContinueWithoutPlanEntriesAsks) {
    MenuRig rig(20, menu_state(5));
    rig.open();
    // With nothing planned the screen asks first instead of leaving. Cancel in that dialog returns
    // to the menu, and the other answer carries on and closes it.
    EXPECT_EQ(rig.click(menu_text::kContinueButton), (Transition{transition::Open{CycleRequest{384, args::Text{3238}}}}));
    ScreenContext context{rig.game, rig.dialog_template(), rig.state};
    EXPECT_EQ(rig.screen->returned(context, rig.view, answer::Cancel{}), testkit::kStay);
    EXPECT_EQ(rig.screen->returned(context, rig.view, answer::Done{}), testkit::kDone);
}

TEST(MenuText, DisabledItemsOfOneControl) {
    const auto controls = menu_dialog().controls;
    const Game game({}, {}, menu_base(999), {}, {});
    const SharedState state = menu_state(13);
    std::size_t first_menu = 0;
    while (controls[first_menu].id != std::optional<std::uint16_t>(6302)) ++first_menu;
    // Asks for eight flags although the menu has six items. Day 13 closes entries 3 and 5, and the
    // two surplus items resolve to no entry and count as not disabled.
    EXPECT_EQ(menu_text::disabled_items(game, state, controls, first_menu, 8),
              (std::vector<bool>{false, false, false, true, false, true, false, false}));  // 6, 7: no entry
    EXPECT_EQ(menu_text::entry_of(controls, first_menu + 6, 0), std::optional<std::uint8_t>(15));
    // Menu 6308 has a single item, so the second has no entry. Control 0 is a text and no menu,
    // with the same result.
    EXPECT_EQ(menu_text::entry_of(controls, first_menu + 6, 1), std::nullopt);
    EXPECT_EQ(menu_text::entry_of(controls, 0, 0), std::nullopt);
}

}  // namespace menu_text_test
}  // namespace qz
