// The further relation dialogs 493, 66, 166 and 398 through the real registry over a small
// world: country 3 (simulation slot 1) with four clubs from team 10; the current human (manager
// slot 0) manages club 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/relations.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

#include "registry_dialog_rig.hpp"

namespace qz {
namespace relation_dialogs_test {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
namespace contacts = screens::contacts;

// Drives four dialogs through the real registry and checks what the view shows, which transition
// comes back and which bytes of the world have changed. A test writes raw manager and team bytes
// into the builder, opens a dialog number on a small template made here, sends events and then
// reads the world. The world is built inside open unless the test has set it already, so builder
// writes must come before open and later checks must read the built world.
constexpr testkit::StatsCountry kRelationCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 4, .slot = 1};
// Team record of the human's club: first record 10 plus club 1. It has to move along with
// first_team above.
constexpr std::size_t kRelationTeam = 11;

// Stacks n items in one column, 16 apart and 14 high, so that neighbours do not overlap: item 1
// spans y 16 to 30.
rch::ControlKind::Options relation_options(int n) {
    rch::ControlKind::Options options;
    for (int i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        options.items.push_back(rch::OptionItem{"Wahl", {0, y, 100, y + 14}, {}});
    }
    return options;
}

// Builds a template with little more than the controls the tests address by id. A number without a
// case of its own gets just button 1.
rch::DialogTemplate relation_dialog(std::uint16_t number) {
    testkit::DialogBuilder b("Beziehung " + std::to_string(number));
    b.button(1, 1272);
    switch (number) {
        case 493: b.control(relation_options(4), {10, 10, 200, 80}, contacts::kActionOptions); break;
        case 66: b.control(rch::ControlKind::Anim{}, {10, 10, 100, 100}, 1336); break;
        case 166:
            b.control(rch::ControlKind::Slider{}, {0, 0, 100, 10}, contacts::kBudgetCount1);
            b.control(rch::ControlKind::Slider{}, {0, 20, 100, 30}, contacts::kBudgetCount2);
            for (std::uint16_t id = 2790; id <= 2794; ++id) b.control(rch::ControlKind::Text{}, {0, 40, 50, 50}, id);
            // Five separate groups of one item each stand for the five categories. The category is
            // the id less 2314, so 2318 is category 4.
            for (std::uint16_t id = 2314; id <= 2318; ++id) b.control(relation_options(1), {0, 60, 50, 80}, id);
            b.button(2, 1260);
            break;
        case 398:
            b.control(rch::ControlKind::Combo{}, {10, 10, 200, 30}, contacts::kPersonCombo);
            b.button(2, 1260);
            break;
        default: break;
    }
    rch::DialogMap map;
    map[number] = b.build();
    // The patch works on a whole dialog map, so the single template is wrapped in one and read
    // back from it afterwards.
    screens::hub::patch_dialog_404(map, {});
    return map[number];
}

// team() and manager() give the builder's bytes, which count until the world is built;
// world_team() and world_manager() give the built world and need open, or a world set by hand,
// first.
struct RelationRig : registry_dialog_rig::DialogRig {
    RelationRig()
        : DialogRig(4, {{1092, "niemand"}, {2156, "%c%d.%03d"}, {2157, "%c%d"}, {2155, "%c%d,%02d Mio"}}, 9) {
        kRelationCountry.set_up(b);
        put_u16(b.globals, 20, 1);
        // Person blocks refer to names by index: 1 is "Eva", 2 is "Roth".
        b.names = {"", "Eva", "Roth"};
    }
    Team& team() { return b.teams.at(kRelationTeam); }
    Manager& manager() { return b.managers.at(0); }
    void open(std::uint16_t dialog) { DialogRig::open(dialog, relation_dialog(dialog), args::Plain{}); }
    Manager& world_manager() { return state.world->managers[0]; }
    Team& world_team() { return state.world->teams.at(kRelationTeam); }
};

// The transition expected when an action answers with a message: dialog 380 opened on that text
// number.
Transition relation_text(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

// Byte 376 at zero disables item 0 alone. With the byte set, byte 377 decides: 0 leads to dialog
// 66, 2 leads to message 3207.
TEST(RelationActions, TheFirstActionNeedsByte376) {
    RelationRig rig;
    rig.open(493);
    const auto* options = rig.view.states[rig.index(contacts::kActionOptions)].as<widget::Options>();
    EXPECT_EQ(options->disabled, (std::vector<bool>{true, false, false, false}));
    // The group is one of actions: a chosen item is not left with a mark.
    EXPECT_TRUE(options->hide_selected_mark);
    const TargetKey first{ev::Item{rig.index(contacts::kActionOptions), 0}};
    for (const auto& target : rig.view.targets(rig.d, classic_geometry())) {
        if (target.key == first) {
            EXPECT_NE(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), first), rig.view.disabled.end());
        }
    }
    // The event goes straight to the screen, past the view's own handling, so Stay is the screen's
    // own answer to a disabled item. The context sits behind a pointer because event needs an
    // lvalue, and it lives until the end of the full expression.
    EXPECT_EQ(rig.screen->event(*std::make_unique<ScreenContext>(ScreenContext{rig.game, rig.d, rig.state}), rig.view,
                                ev::Item{rig.index(contacts::kActionOptions), 0}, false),
              (Transition{transition::Stay{}}));

    RelationRig offered;
    put_u8(offered.manager(), 376, 1);
    put_u8(offered.manager(), 295, 3);
    put_i16(offered.manager(), 388, 7);
    offered.open(493);
    EXPECT_EQ(offered.send(ev::Item{offered.index(contacts::kActionOptions), 0}),
              (Transition{transition::Open{CycleRequest{66, args::Plain{}}}}));
    // Cancel is what dialog 66 closes with when its picture is clicked, so this plays the return
    // from it. Byte 377 is then 1 and both standings are lowered.
    EXPECT_EQ(offered.answer(answer::Cancel{}), (Transition{transition::Stay{}}));
    EXPECT_EQ(offered.world_manager().byte_at(377), 1);
    EXPECT_EQ(offered.world_manager().byte_at(295), 0);  // 3 becomes 0
    EXPECT_EQ(offered.world_manager().word_at(388), 0);  // below 10: 0

    RelationRig refused;
    put_u8(refused.manager(), 376, 1);
    put_u8(refused.manager(), 377, 2);
    refused.open(493);
    EXPECT_EQ(refused.send(ev::Item{refused.index(contacts::kActionOptions), 0}), (Transition{relation_text(3207)}));
}

// Talk drops by 5 and the standing by 10, and both results are then held within 0 to 100.
TEST(RelationActions, TheAnimationLowersTheStandingsWithinTheirRanges) {
    struct Case {
        std::uint8_t talk;
        std::uint16_t standing;
        std::uint8_t talk_after;
        std::uint16_t standing_after;
    };
    // Below the range: 3 - 5 and 7 - 10 give 0. Above it: 110 - 5 = 105 and 150 - 10 = 140 give
    // 100. Inside it: 50 becomes 45 and 60 becomes 50.
    const Case cases[] = {{3, 7, 0, 0}, {110, 150, 100, 100}, {50, 60, 45, 50}};
    for (const Case& c : cases) {
        RelationRig rig;
        put_u8(rig.manager(), 295, c.talk);
        put_u16(rig.manager(), 388, c.standing);
        // No dialog is opened here, so the world must be built by hand before grant_contacts can
        // change it.
        rig.state.world = rig.b.world();
        contacts::grant_contacts(rig.state);
        EXPECT_EQ(rig.world_manager().byte_at(295), c.talk_after);
        EXPECT_EQ(rig.world_manager().word_at(388), c.standing_after);
    }
    RelationRig rig;
    rig.open(66);
    const auto* anim = rig.view.states[rig.index(1336)].as<widget::Anim>();
    // The sampled frames fit a run up from 1745 to 1753 and back down to 1746: nine pictures and
    // then seven, without a second 1745 at the end.
    ASSERT_EQ(anim->frames.size(), 16u);
    EXPECT_EQ(anim->frames.front(), 1745);
    EXPECT_EQ(anim->frames[8], 1753);
    EXPECT_EQ(anim->frames.back(), 1746);
    EXPECT_EQ(rig.send(ev::Click{rig.index(1336)}), (Transition{transition::Close{answer::Cancel{}}}));
}

// Items 1 and 2 lead to the same action. Success answers 4953 and uses it up; failure answers 4952
// and leaves it open for another try.
TEST(RelationActions, TheOneTimeActionSucceedsFromEightThousandAndOnlyOnce) {
    struct Case {
        std::int16_t ability;
        std::uint8_t talk;
        std::uint16_t first;
    };
    // (4h + 80) v: 80 x 100 = 8000 succeeds; 80 x 99 = 7920 fails; 84 x 95 = 7980 fails.
    const Case cases[] = {{0, 100, 4953}, {0, 99, 4952}, {1, 95, 4952}, {5, 80, 4953}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talk);
        RelationRig rig;
        put_u8(rig.manager(), 35, 3);
        // Byte 35 holds 3, and the ability h goes into the word 7 * 3 places after offset 52,
        // which is byte 94.
        put_i16(rig.manager(), 52 + 2 * (7 * 3), c.ability);
        put_u8(rig.manager(), 296, c.talk);
        rig.open(493);
        EXPECT_EQ(rig.send(ev::Item{rig.index(contacts::kActionOptions), 2}), (Transition{relation_text(c.first)}));
        EXPECT_EQ(rig.view.states[rig.index(contacts::kActionOptions)].as<widget::Options>()->selected, -1);
        // The second try goes through the other item: 4288 after a success, but 4952 again after a
        // failure, since nothing was used up.
        const std::uint16_t again = c.first == 4953 ? 4288 : 4952;
        EXPECT_EQ(rig.send(ev::Item{rig.index(contacts::kActionOptions), 1}), (Transition{relation_text(again)}));
    }
    // A state without game and world gets the same answer as an action already used.
    SharedState none;
    EXPECT_EQ(contacts::one_time_action(none), 4288);
}

// The five groups behave as one choice: picking an item in 2318 clears the mark in 2314. OK writes
// category and counts to the world.
TEST(RelationBudget, PricesByCategoryAndOkKeepsTheChoice) {
    RelationRig rig;
    put_u8(rig.team(), 2104, 200);  // negative: category 0
    put_u16(rig.manager(), 8040, 14);
    put_i32(rig.team(), 1292, 5000);
    rig.open(166);
    EXPECT_EQ(rig.text(9935), "Beziehung 166");
    // The stored count of 14 lies past the slider's end, so the slider stands at 10 while text
    // 2793 still shows 14.
    EXPECT_EQ(rig.view.states[rig.index(contacts::kBudgetCount1)].as<widget::Slider>()->value, 10);
    EXPECT_EQ(rig.text(2793), "14");
    EXPECT_EQ(rig.text(2791), money_text(rig.game, 5000));
    // 140000 is 14 times 10000, so the total goes by the stored count and not by the slider's 10.
    EXPECT_EQ(rig.text(contacts::kBudgetTotal), money_text(rig.game, 140000));
    EXPECT_EQ(rig.view.states[rig.index(2314)].as<widget::Options>()->selected, 0);
    rig.send(ev::Item{rig.index(2318), 0});
    // The slider already stands at 10, yet setting it matters: the count falls from 14 to 10, as
    // word 8040 shows after OK.
    rig.send(ev::SetValue{rig.index(contacts::kBudgetCount1), 10});
    rig.send(ev::SetValue{rig.index(contacts::kBudgetCount2), 10});
    EXPECT_EQ(rig.text(contacts::kBudgetTotal), money_text(rig.game, 2500000));
    EXPECT_EQ(rig.view.states[rig.index(2314)].as<widget::Options>()->selected, -1);
    EXPECT_EQ(rig.view.states[rig.index(2318)].as<widget::Options>()->selected, 0);
    EXPECT_EQ(rig.send(ev::Click{rig.index(1)}), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.world_team().get_at<records::U8>(2104, "t"), 4);
    EXPECT_EQ(rig.world_manager().word_at(8040), 10);
    EXPECT_EQ(rig.world_manager().word_at(8042), 10);

    // Category 2 is picked and then cancelled, so byte 2104 keeps its 0.
    RelationRig cancel;
    cancel.open(166);
    cancel.send(ev::Item{cancel.index(2316), 0});
    EXPECT_EQ(cancel.send(ev::Click{cancel.index(2)}), (Transition{transition::Close{answer::Cancel{}}}));
    EXPECT_EQ(cancel.world_team().get_at<records::U8>(2104, "t"), 0);
}

// Entry 0 is nobody and entry i is person 40 + i, so entry 3 is person 43. Nobody and the 40
// persons of the slot make 41 entries.
TEST(RelationPerson, ChoicesOfTheSlotAndADrawOnlyForANewPerson) {
    struct Case {
        std::uint16_t current;
        std::size_t chosen;
        std::uint16_t stored;
        std::size_t draws;
    };
    // Slot 1: persons 41..80.
    const Case cases[] = {{0, 3, 43, 1}, {43, 3, 43, 0}, {43, 0, 0, 0}, {43, 5, 45, 1}, {7, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.chosen);
        RelationRig rig;
        put_u16(rig.team(), 2312, c.current);
        // The block of person 43 holds two name indices, which the list joins to "Eva Roth".
        std::vector<std::uint8_t> person(4);
        le::put_u16(person.data(), 1);
        le::put_u16(person.data() + 2, 2);
        rig.b.blocks.push_back({group_block_name(0x19f4ed8, 43), person});
        rig.open(398);
        const auto* combo = rig.view.states[rig.index(contacts::kPersonCombo)].as<widget::Combo>();
        ASSERT_EQ(combo->items.size(), 41u);
        EXPECT_EQ(combo->items[0], "niemand");
        EXPECT_EQ(combo->items[3], "Eva Roth");
        EXPECT_EQ(combo->selected, std::optional<std::size_t>(c.current == 43 ? 3 : 0));
        // Only the current person carries the mark; "nobody" never does.
        std::vector<bool> marks(41, false);
        if (c.current == 43) marks[3] = true;
        EXPECT_EQ(combo->item_marks, marks);
        rig.view.states[rig.index(contacts::kPersonCombo)].as<widget::Combo>()->selected = c.chosen;
        // Recording starts after open, so that just the draws made by OK are counted, and it is
        // switched off again before the next case.
        DrawLog::set_recording(true);
        EXPECT_EQ(rig.send(ev::Click{rig.index(1)}), (Transition{transition::Close{answer::Done{}}}));
        const auto draws = DrawLog::take();
        DrawLog::set_recording(false);
        EXPECT_EQ(draws.size(), c.draws);
        if (!draws.empty()) {
            EXPECT_EQ(draws[0].n, 2u);
        }
        EXPECT_EQ(rig.world_team().get_at<records::U16>(2312, "t"), c.stored);
    }
}

}  // namespace relation_dialogs_test
}  // namespace qz
