#include "qz_screens/screens/office/club_marks.hpp"

#include <gtest/gtest.h>

#include "qz_core/players/refit.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/squad_list.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"
#include "youth_rig.hpp"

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
// mark A; the club entry holds rows for the first `marks` of them. Squad player p is player
// p + 1 of the world.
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
        o.squad_contracts.resize(marks);
        for (std::size_t p = 0; p < marks; ++p) {
            o.squad_contracts[p].person_link = static_cast<std::uint16_t>(p + 1);
            o.squad_contracts[p].bit_593_5 = p < marked_a;
        }
        o.training_mode_permission = permission;
        o.extra_word_10244 = word;
        state.game->club_overviews[ClubKey{0, 1}] = o;
        open();
    }
    ClubOverview& club() { return state.game->club_overviews.at(ClubKey{0, 1}); }
    // Squad player p's (mark A, mark B) as his row holds them and as his record holds them.
    std::pair<bool, bool> marks(std::size_t p) {
        const PlayerContractView& row = club().squad_contracts.at(p);
        return {row.bit_593_5, row.bit_593_4};
    }
    std::pair<bool, bool> record_marks(std::size_t p) const {
        const std::uint8_t bits = state.world->players[p + 1].bits_593();
        return {(bits & 0x20) != 0, (bits & 0x10) != 0};
    }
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
    EXPECT_EQ(f.club().squad_contracts.size(), 14u);  // extended before counting
    EXPECT_FALSE(f.marks(12).first);
    // One of the eleven loses his mark; then the twelfth can have one.
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 3}), Transition{transition::Stay{}});
    EXPECT_FALSE(f.marks(3).first);
    EXPECT_FALSE(f.list(special::kMarkAList).marked[3]);
    f.event(ev::Row{f.at(special::kMarkAList), 12});
    EXPECT_TRUE(f.marks(12).first);
    EXPECT_TRUE(f.list(special::kMarkAList).marked[12]);
}

TEST(SpecialDialog, MarksExcludeEachOtherAndCountTheScroll) {
    SpecialFixture f(6, 0, 6);
    auto* list_b = f.view.states[f.at(special::kMarkBList)].as<widget::List>();
    list_b->first_row = 2;
    f.event(ev::Row{f.at(special::kMarkBList), 1});  // player 3
    EXPECT_EQ(f.marks(3), std::make_pair(false, true));
    f.event(ev::Row{f.at(special::kMarkAList), 3});
    EXPECT_EQ(f.marks(3), std::make_pair(true, false));
    f.event(ev::Row{f.at(special::kMarkBList), 1});
    EXPECT_EQ(f.marks(3), std::make_pair(false, true));
    // A row past the squad changes nothing.
    const auto before = f.club().squad_contracts;
    EXPECT_EQ(f.event(ev::Row{f.at(special::kMarkAList), 9}), Transition{transition::Stay{}});
    EXPECT_EQ(f.club().squad_contracts, before);
}

// The marks are the player's bits 5 ("preferred") and 4 ("set aside") of byte 593: a row that
// holds one opens marked, and every toggle goes into his record as well, the byte's other bits
// kept.
TEST(SpecialDialog, TheMarksAreThePlayersOwnStatusBits) {
    SpecialFixture f(3, 0, 3);
    f.club().squad_contracts[2].bit_593_4 = true;
    f.open();
    EXPECT_EQ(f.list(special::kMarkBList).marked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(f.list(special::kMarkAList).marked, (std::vector<bool>{false, false, false}));

    f.state.world->players[2].set_bits_593(0xC3);
    f.event(ev::Row{f.at(special::kMarkAList), 1});
    EXPECT_EQ(f.record_marks(1), std::make_pair(true, false));
    EXPECT_EQ(f.state.world->players[2].bits_593(), 0xE3);
    f.event(ev::Row{f.at(special::kMarkBList), 1});
    EXPECT_EQ(f.record_marks(1), std::make_pair(false, true));
    EXPECT_EQ(f.state.world->players[2].bits_593(), 0xD3);
    f.event(ev::Row{f.at(special::kMarkBList), 1});
    EXPECT_EQ(f.state.world->players[2].bits_593(), 0xC3);
    // Another player's record is left alone.
    EXPECT_EQ(f.state.world->players[1].bits_593(), 0);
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

// One attack zone in the pitch's corner, where every attacker suits his place fully.
LineupRules special_attack_corner() {
    LineupRules r;
    r.x_boundaries = {0};
    r.y_boundaries = {0};
    r.zones.push_back(PitchZone{0, 0, 0, 0, 10});
    r.zone_place_kinds.push_back(10);
    for (std::uint8_t k = 0; k < 21; ++k) r.place_classes.push_back(k);
    return r;
}

// The attacker whom the refit puts on the one attack place, between two equal ones.
std::optional<std::uint64_t> special_refit_choice(const ClubOverview& club) {
    refit::GroupBlock block{refit::kAttack};
    block.coordinates[0] = PitchPoint{10, 10};
    block.known = 1;
    const std::vector<std::uint64_t> candidates{0, 1};
    refit::fill_group(special_attack_corner(), club, block, 1, candidates, false);
    return block.chosen[0];
}

// What the manager marks in the dialog is what the club's line-up and squad list go by: the
// refit puts a "preferred" player before an equal one and a "set aside" one after him, and the
// office's squad list shows the mark's picture.
TEST(SpecialDialog, AMarkChangesTheRefitAndTheSquadListPicture) {
    SpecialFixture f(2, 0, 2);
    for (SquadEntry& e : f.club().squad) {
        e.position_class = 10;
        e.strength = 60;
    }
    for (PlayerContractView& row : f.club().squad_contracts) row.contract_years_left = 2;
    // The picture in the office's squad list (dialog 147), none for an unmarked player.
    const auto picture = [&f](std::size_t p) -> std::optional<std::uint16_t> {
        const auto status = screens::hub::squad_status(f.club().squad_contracts[p]);
        const auto at = screens::hub::status_picture(147, status, false);
        if (!at) return std::nullopt;
        return screens::hub::kStatusPictures.at(*at);
    };
    EXPECT_EQ(special_refit_choice(f.club()), std::optional<std::uint64_t>{0});
    EXPECT_EQ(picture(1), std::nullopt);

    f.event(ev::Row{f.at(special::kMarkAList), 1});
    EXPECT_EQ(special_refit_choice(f.club()), std::optional<std::uint64_t>{1});
    EXPECT_EQ(picture(1), std::optional<std::uint16_t>{1286});  // preferred

    f.event(ev::Row{f.at(special::kMarkAList), 1});
    f.event(ev::Row{f.at(special::kMarkBList), 0});
    EXPECT_EQ(picture(1), std::nullopt);
    EXPECT_EQ(special_refit_choice(f.club()), std::optional<std::uint64_t>{1});
    EXPECT_EQ(picture(0), std::optional<std::uint16_t>{1285});  // set aside
}

// On the demo's running game: a mark set in the dialog is in the player's record, so a save and
// a load keep it, and the dialog opens on the loaded game with the player marked.
TEST(SpecialDialog, AMarkOutlastsASaveAndALoad) {
    youth_rig::YouthScreenRig rig;
    ASSERT_GE(rig.overview().squad.size(), 3u);
    for (const std::size_t p : {0, 2}) {
        ASSERT_FALSE(rig.overview().squad_contracts[p].bit_593_5 || rig.overview().squad_contracts[p].bit_593_4);
    }
    rig.open(special::kDialog);
    ASSERT_EQ(rig.event(ev::Row{rig.at(special::kMarkAList), 0}), Transition{transition::Stay{}});
    ASSERT_EQ(rig.event(ev::Row{rig.at(special::kMarkBList), 2}), Transition{transition::Stay{}});
    const std::uint16_t preferred = rig.overview().squad_contracts[0].person_link;
    const std::uint16_t set_aside = rig.overview().squad_contracts[2].person_link;

    auto bytes = rig.world().to_save().encode();
    ASSERT_TRUE(bytes);
    auto save = QtxSave::parse(*bytes);
    ASSERT_TRUE(save);
    auto loaded = World::from_save(std::move(*save));
    ASSERT_TRUE(loaded);
    youth_rig::YouthScreenRig again;
    again.state.world = std::move(*loaded);
    again.state.game =
        cycle::game_state_from_world(*again.state.world, *again.game.base(), 1, 2, default_start_steps());
    EXPECT_EQ(again.world().players[preferred].bits_593() & 0x30, 0x20);
    EXPECT_EQ(again.world().players[set_aside].bits_593() & 0x30, 0x10);
    EXPECT_TRUE(again.overview().squad_contracts[0].bit_593_5);
    EXPECT_TRUE(again.overview().squad_contracts[2].bit_593_4);

    again.open(special::kDialog);
    const auto& marked_a = again.state_of<widget::List>(special::kMarkAList).marked;
    const auto& marked_b = again.state_of<widget::List>(special::kMarkBList).marked;
    ASSERT_GE(marked_a.size(), 3u);
    EXPECT_TRUE(marked_a[0]);
    EXPECT_FALSE(marked_a[2]);
    EXPECT_TRUE(marked_b[2]);
    EXPECT_FALSE(marked_b[0]);
}

}  // namespace special_screen_test
}  // namespace qz
