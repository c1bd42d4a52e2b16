#include "qz_screens/screens/office/club_marks.hpp"

#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace special_screen_test {

namespace special = screens::special;

rch::DialogTemplate special_dialog() {
    testkit::DialogBuilder b("Spezial");
    b.options({"Eins", "Zwei", "Drei"});
    b.list({0, 0, 200, 100}, 10);
    b.list({0, 0, 200, 100}, 10);
    b.check("Schalter A");
    b.check("Schalter B");
    b.button(1, 1272);
    b.button(2, 1260);
    rch::DialogTemplate d = b.build();
    const std::array<std::uint16_t, 5> ids = {special::kMenuId, special::kMarkAList, special::kMarkBList,
                                              special::kFirstSwitch, special::kSecondSwitch};
    for (std::size_t i = 0; i < ids.size(); ++i) d.controls[i].id = ids[i];
    rch::DialogMap dialogs{{386, d}};
    special::patch_dialog(dialogs);
    return dialogs.at(386);
}

std::shared_ptr<BaseData> special_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.lineup.second_place_kind_words = {0, 901, 902};
    return base;
}

// The human manages club (0, 1) with `players` squad players, the first `marked_a` of them with
// mark A; the settings list holds `marks` entries.
struct SpecialFixture {
    rch::DialogTemplate d = special_dialog();
    Game game{{}, {}, special_base(), {{901, "Tor"}, {902, "Abwehr"}}, {}};
    SharedState state;
    View view;
    special::SpecialScreen screen;

    SpecialFixture(std::size_t players, std::size_t marked_a, std::size_t marks, std::uint8_t permission = 1,
                   std::uint16_t word = 0) {
        testkit::WorldBuilder b;
        testkit::put_i16(b.globals, 20, 1);
        state.world = b.world();
        state.game.emplace();
        HumanManager h;
        h.has_club = 1;
        h.country = 0;
        h.club = 1;
        state.game->humans.push_back(h);
        ClubOverview o;
        for (std::size_t p = 0; p < players; ++p) {
            SquadEntry e;
            e.name = "Spieler" + std::to_string(p);
            e.other_name = "Karl";
            e.strength = static_cast<std::uint8_t>(50 + p);
            e.position_class = static_cast<std::uint8_t>(1 + p % 2);
            o.squad.push_back(e);
        }
        o.squad_marks.resize(marks);
        for (std::size_t p = 0; p < marked_a && p < marks; ++p) o.squad_marks[p].mark_a = 1;
        o.training_mode_permission = permission;
        o.extra_word_10244 = word;
        state.game->club_overviews[ClubKey{0, 1}] = o;
        open();
    }
    ClubOverview& club() { return state.game->club_overviews.at(ClubKey{0, 1}); }
    std::size_t at(std::uint16_t id) const { return *screen::control_index(d, id); }
    void open() {
        view = View::make(d, 386);
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    Transition event(const UiEvent& e) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, e, false);
    }
    // The view flips a check box before the screen sees the toggle.
    Transition toggle(std::uint16_t id) {
        auto* check = view.states[at(id)].as<widget::Check>();
        check->checked = !check->checked;
        return event(ev::CheckToggle{at(id)});
    }
    bool checked(std::uint16_t id) const { return view.states[at(id)].as<widget::Check>()->checked; }
    const widget::List& list(std::uint16_t id) const { return *view.states[at(id)].as<widget::List>(); }
};

TEST(SpecialDialog, PatchAndListRows) {
    const auto d = special_dialog();
    EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(special::kCaptionId));
    EXPECT_EQ(d.controls.front().text, "Spezial");
    EXPECT_EQ(d.controls.front().font, 3);

    SpecialFixture f(3, 1, 1);
    EXPECT_EQ(f.view.control_text(0), "Spezial");
    const std::vector<std::string> rows = {"Karl Spieler0\tTor\t50", "Karl Spieler1\tAbwehr\t51",
                                           "Karl Spieler2\tTor\t52"};
    EXPECT_EQ(special::squad_rows(f.game, f.club()), rows);
    for (std::uint16_t id : {special::kMarkAList, special::kMarkBList}) {
        EXPECT_EQ(f.list(id).items, rows);
        EXPECT_FALSE(f.list(id).selected.has_value());
    }
    // The settings list is shorter than the squad: the others show no mark.
    EXPECT_EQ(f.list(special::kMarkAList).marked, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(f.view.states[f.at(special::kMenuId)].as<widget::Options>()->locked);
}

TEST(SpecialDialog, MarkAForAtMostElevenPlayers) {
    SpecialFixture f(14, 11, 11);
    // A twelfth player: the notice, no mark.
    const Transition notice = transition::Open{CycleRequest{380, args::Text{4282}}};
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 12}), notice);
    EXPECT_EQ(f.club().squad_marks.size(), 14u);  // extended before counting
    EXPECT_EQ(f.club().squad_marks[12].mark_a, 0);
    // One of the eleven loses his mark; then the twelfth can have one.
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 3}), Transition{transition::Stay{}});
    EXPECT_EQ(f.club().squad_marks[3].mark_a, 0);
    EXPECT_FALSE(f.list(special::kMarkAList).marked[3]);
    f.event(ev::Row{f.at(special::kMarkAList), 12});
    EXPECT_EQ(f.club().squad_marks[12].mark_a, 1);
    EXPECT_TRUE(f.list(special::kMarkAList).marked[12]);
}

TEST(SpecialDialog, MarksExcludeEachOtherAndCountTheScroll) {
    SpecialFixture f(6, 0, 6);
    auto* list_b = f.view.states[f.at(special::kMarkBList)].as<widget::List>();
    list_b->first_row = 2;
    f.event(ev::Row{f.at(special::kMarkBList), 1});  // player 3
    EXPECT_EQ(f.club().squad_marks[3], (SquadMarks{0, 1}));
    f.event(ev::Row{f.at(special::kMarkAList), 3});
    EXPECT_EQ(f.club().squad_marks[3], (SquadMarks{1, 0}));
    f.event(ev::Row{f.at(special::kMarkBList), 1});
    EXPECT_EQ(f.club().squad_marks[3], (SquadMarks{0, 1}));
    // A row past the squad changes nothing.
    const auto before = f.club().squad_marks;
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 9}), Transition{transition::Stay{}});
    EXPECT_EQ(f.club().squad_marks, before);
}

TEST(SpecialDialog, SwitchesExcludeEachOtherAndAreStoredOnOk) {
    SpecialFixture f(1, 0, 1, 1, 0x0004);
    EXPECT_FALSE(f.checked(special::kFirstSwitch));
    EXPECT_TRUE(f.checked(special::kSecondSwitch));
    f.toggle(special::kFirstSwitch);
    EXPECT_TRUE(f.checked(special::kFirstSwitch));
    EXPECT_FALSE(f.checked(special::kSecondSwitch));
    EXPECT_EQ(f.club().extra_word_10244, 0x0004);  // not before OK
    EXPECT_EQ(f.event(ev::Click{f.at(1)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(f.club().extra_word_10244, 0x0002);
    EXPECT_EQ(f.state.world->extras[0].get_at<records::U16>(10244, "test"), 0x0002);

    // The other bits stay. Both switches open checked; 5338 is switched off.
    SpecialFixture g(1, 0, 1, 1, 0x00FF);
    EXPECT_TRUE(g.checked(special::kFirstSwitch));
    g.toggle(special::kFirstSwitch);
    EXPECT_TRUE(g.checked(special::kSecondSwitch));
    g.event(ev::Click{g.at(1)});
    EXPECT_EQ(g.club().extra_word_10244, 0x00FD);

    // Cancel is no button of this dialog.
    SpecialFixture h(1, 0, 1, 1, 0x0002);
    EXPECT_EQ(h.event(ev::Click{h.at(2)}), Transition{transition::Stay{}});
}

TEST(SpecialDialog, PermissionZeroDisablesBothSwitches) {
    SpecialFixture f(1, 0, 1, 0, 0x0006);
    EXPECT_FALSE(f.checked(special::kFirstSwitch));
    EXPECT_FALSE(f.checked(special::kSecondSwitch));
    for (std::uint16_t id : {special::kFirstSwitch, special::kSecondSwitch}) {
        const TargetKey key = ev::CheckToggle{f.at(id)};
        EXPECT_NE(std::find(f.view.disabled.begin(), f.view.disabled.end(), key), f.view.disabled.end());
        f.toggle(id);
        EXPECT_FALSE(f.checked(id));
    }
    f.event(ev::Click{f.at(1)});
    EXPECT_EQ(f.club().extra_word_10244, 0x0000);
}

TEST(SpecialDialog, MenuItemStoresTheSwitchesAndClosesWithTheItem) {
    SpecialFixture f(1, 0, 1, 1, 0x0010);
    f.toggle(special::kSecondSwitch);
    EXPECT_EQ(f.event(ev::Item{f.at(special::kMenuId), 2}), Transition{transition::Close{answer::Choice{2}}});
    EXPECT_EQ(f.club().extra_word_10244, 0x0014);
}

TEST(SpecialDialog, WithoutAClubEntryNothingIsFilledOrWritten) {
    SpecialFixture f(2, 0, 2, 1, 0x0002);
    f.state.game->club_overviews.clear();
    f.open();
    EXPECT_TRUE(f.list(special::kMarkAList).items.empty());
    EXPECT_FALSE(f.checked(special::kFirstSwitch));
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 0}), Transition{transition::Stay{}});
    EXPECT_EQ(f.event(ev::Click{f.at(1)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(f.state.world->extras[0].get_at<records::U16>(10244, "test"), 0);
}

}  // namespace special_screen_test
}  // namespace qz
