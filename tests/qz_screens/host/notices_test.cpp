/*
 * Opens the notice screens on templates built in memory and reads back the control texts, the
 * animation states and the transitions. The two template functions fix the order of the controls,
 * and the tests address controls by that order in control_text, states and ev::Click. Opening
 * writes into the View, so the table-driven tests make a new template, state and view for each
 * case while one screen object serves them all. The last test looks at the real registry instead
 * and pins the positions of both notices.
 */
#include "qz_screens/host/notices.hpp"

#include <gtest/gtest.h>

#include "qz_screens/host/registry.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::DialogBuilder;

// Done and Cancel both close the dialog and differ only in the answer they carry, so the tests
// compare whole transitions to tell one from the other.
const Transition kNoticeStay = transition::Stay{};
const Transition kNoticeDone = transition::Close{answer::Done{}};
const Transition kCancel = transition::Close{answer::Cancel{}};

// A patched notice: the caption 9924 in front, the name control, an animation with id 1336.
rch::DialogTemplate name_dialog(std::uint16_t name_id, std::string text) {
    // The order of the builder calls is the index order: 0 caption, 1 name control, 2 animation, 3
    // button. A control added further up would shift the indexes used below. The caption starts
    // empty, so any text found there later was put in afterwards.
    rch::DialogTemplate d = DialogBuilder("Spielername")
                                .text("", 9924)
                                .text(std::move(text), name_id)
                                .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 1336)
                                .button(1, 1272)
                                .build();
    return d;
}

// Player 7 is known by the single name "Zico".
SharedState state_with_player() {
    testkit::WorldBuilder b;
    b.names = {"", "Zico"};
    // Only bit 31 of the word at offset 404 is set. The literal is unsigned, hence the cast to the
    // signed type for put_i32.
    testkit::put_i32(b.players[7], 404, static_cast<std::int32_t>(0x80000000u));
    // The 1 at offset 418 matches the place of "Zico" in names, whose entry 0 is an empty name.
    testkit::put_u16(b.players[7], 418, 1);
    SharedState state;
    state.world = b.world();
    return state;
}

// Only the first "%s" is replaced: "%s wird gesperrt: %s" becomes "Zico wird gesperrt: %s" and the
// second marker stays. Arguments without a number leave the template text alone, while a number
// that leads to no name replaces the marker with nothing.
TEST(PlayerNameNotice, FillsCaptionNameAndAnimation) {
    struct Case {
        std::uint16_t dialog;
        std::uint16_t name_id;
        DialogArgs args;
        bool with_world;
        std::string text;
    };
    const std::vector<Case> cases = {
        {86, 1869, args::Number{7}, true, "Zico wird gesperrt: %s"},
        {87, 1871, args::Plain{}, true, "%s hat Geburtstag"},       // template text kept
        {87, 1871, args::Number{0}, true, " hat Geburtstag"},      // no player: "%s" disappears
        {88, 1873, args::Number{7}, false, " hat Geburtstag"},     // no world
        {88, 1873, args::Number{7}, true, "Zico hat Geburtstag"},
    };
    // Runs parallel to cases: templates[k] is the text of the name control before opening in case
    // k, so both lists must grow together.
    const std::vector<std::string> templates = {"%s wird gesperrt: %s", "%s hat Geburtstag", "%s hat Geburtstag",
                                                "%s hat Geburtstag", "%s hat Geburtstag"};
    Game game({}, {}, nullptr, {}, {});
    notices::PlayerNameNotice screen;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // The index is traced, not the dialog number, because dialogs 87 and 88 each occur twice.
        SCOPED_TRACE(k);
        rch::DialogTemplate d = name_dialog(c.name_id, templates[k]);
        SharedState state = c.with_world ? state_with_player() : SharedState{};
        ScreenContext context{game, d, state};
        View view = View::make(d, c.dialog);
        screen.open(context, view, c.args);
        // The template's title, copied into the caption control that was built empty.
        EXPECT_EQ(view.control_text(0), "Spielername");
        EXPECT_EQ(view.control_text(1), c.text);
        EXPECT_TRUE(view.states[2].as<widget::Anim>()->playing);
    }
}

// Dialog 86 looks for control 1869. The world and player 7 are both valid here, so the marker
// stays only because the id present is 1871.
TEST(PlayerNameNotice, AnotherDialogsNameControlIsNotTouched) {
    Game game({}, {}, nullptr, {}, {});
    rch::DialogTemplate d = name_dialog(1871, "%s");  // the control of dialog 87 in dialog 86
    SharedState state = state_with_player();
    ScreenContext context{game, d, state};
    View view = View::make(d, 86);
    notices::PlayerNameNotice screen;
    screen.open(context, view, args::Number{7});
    EXPECT_EQ(view.control_text(1), "%s");
}

// Control 1 is the name text and no button, yet a click on it closes the notice with Done. An Item
// event on the same control does not.
TEST(PlayerNameNotice, ClosesOnAnyClick) {
    Game game({}, {}, nullptr, {}, {});
    rch::DialogTemplate d = name_dialog(1869, "%s");
    SharedState state;
    ScreenContext context{game, d, state};
    View view = View::make(d, 86);
    notices::PlayerNameNotice screen;
    EXPECT_EQ(screen.event(context, view, ev::Click{1}, false), kNoticeDone);
    EXPECT_EQ(screen.event(context, view, ev::Item{1, 0}, false), kNoticeStay);
}

// Controls: 0 caption, 1 text 3378, 2 and 4 animations, 3 OK picture, 5 Cancel picture with id 1,
// 6 Cancel picture without id, 7 a plain picture with id 2, 8 another picture, 9 a text button id 1.
rch::DialogTemplate training_dialog() {
    // Buttons are given as id, then picture. The mix of pictures 1272, 1260 and 500 with ids 1, 2
    // and none lets the click test tell which of the two decides. Only the second animation has an
    // id, so the first can't be found by one.
    return DialogBuilder("Training")
        .text("", 9924)
        .text("Vorlage", 3378)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20})
        .button(std::nullopt, 1272)
        .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 4)
        .button(1, 1260)
        .button(std::nullopt, 1260)
        .button(2, 500)
        .button(std::nullopt, 500)
        .text_button(1)
        .build();
}

// The flag changes the caption alone in 241 but caption and text in 242. Without it the caption is
// the dialog's title, "Training", and the text control keeps "Vorlage". Plain arguments count as a
// flag that is not set.
TEST(TrainingNotice, TextsByDialogAndFlag) {
    struct Case {
        std::uint16_t dialog;
        DialogArgs args;
        std::string caption;
        std::string text;
    };
    const std::vector<Case> cases = {
        {241, args::TrainingFlag{true}, "Text 3671", "Vorlage"},
        {241, args::TrainingFlag{false}, "Training", "Vorlage"},
        {242, args::TrainingFlag{true}, "Text 3670", "Text 3669"},
        {242, args::Plain{}, "Training", "Vorlage"},
        {243, args::TrainingFlag{true}, "Training", "Vorlage"},  // 243 ignores the flag
    };
    Game game({}, {}, nullptr, {{3669, "Text 3669"}, {3670, "Text 3670"}, {3671, "Text 3671"}}, {});
    notices::TrainingNotice screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        rch::DialogTemplate d = training_dialog();
        SharedState state;
        ScreenContext context{game, d, state};
        View view = View::make(d, c.dialog);
        // Set before open, so the check at the end of the loop shows that starting the animation
        // does not rewind it to frame 0.
        view.states[4].as<widget::Anim>()->current = 3;
        screen.open(context, view, c.args);
        EXPECT_EQ(view.control_text(0), c.caption);
        EXPECT_EQ(view.control_text(1), c.text);
        for (std::size_t i : {2u, 4u}) {
            const auto* anim = view.states[i].as<widget::Anim>();
            EXPECT_TRUE(anim->playing);
            EXPECT_EQ(anim->frames, std::vector<std::uint16_t>(notices::training_frames().begin(),
                                                               notices::training_frames().end()));
        }
        EXPECT_EQ(view.states[4].as<widget::Anim>()->current, 3u);  // the frame stays
    }

    // With the flag set but no texts loaded, both controls become empty. The notice does not fall
    // back to the title or to the template's "Vorlage".
    Game no_texts({}, {}, nullptr, {}, {});
    rch::DialogTemplate d = training_dialog();
    SharedState state;
    ScreenContext context{no_texts, d, state};
    View view = View::make(d, 242);
    screen.open(context, view, args::TrainingFlag{true});
    EXPECT_EQ(view.control_text(0), "");
    EXPECT_EQ(view.control_text(1), "");
}

// The id is weighed together with the picture: control 5 shows the Cancel picture but has id 1 and
// answers Done, and control 7 has the plain picture 500 but id 2 and answers Cancel. Without an id
// the picture decides, as for controls 3 and 6. Id 1 on a text button closes nothing, and index 99
// must be handled without reading past the controls.
TEST(TrainingNotice, OnlyOkAndCancelPicturesClose) {
    Game game({}, {}, nullptr, {}, {});
    rch::DialogTemplate d = training_dialog();
    SharedState state;
    ScreenContext context{game, d, state};
    View view = View::make(d, 241);
    notices::TrainingNotice screen;
    const std::vector<std::pair<UiEvent, Transition>> cases = {
        {ev::Click{3}, kNoticeDone},
        {ev::Click{5}, kNoticeDone},  // Cancel picture, but id 1
        {ev::Click{6}, kCancel},
        {ev::Click{7}, kCancel},
        {ev::Click{8}, kNoticeStay},
        {ev::Click{9}, kNoticeStay},   // not a picture button
        {ev::Click{1}, kNoticeStay},
        {ev::Click{99}, kNoticeStay},  // past the controls
        {ev::ControlClick{3}, kNoticeStay},
    };
    for (const auto& [event, expected] : cases) EXPECT_EQ(screen.event(context, view, event, false), expected);
}

// Positions 19 and 35 are literal, so an entry inserted before them in the registry fails here.
// The null checks matter because an entry can list its dialogs without having a screen.
TEST(SmallScreens, RegisteredAtTheirPositions) {
    const ScreenRegistry registry = registry::screen_registry();
    ASSERT_NE(registry[19].screen, nullptr);
    EXPECT_EQ(registry[19].dialogs, (std::vector<std::uint16_t>{241, 242, 243}));
    ASSERT_NE(registry[35].screen, nullptr);
    EXPECT_EQ(registry[35].dialogs, (std::vector<std::uint16_t>{86, 87, 88}));
}

}  // namespace
}  // namespace qz
