#include "qz_screens/host/patches.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using testkit::DialogBuilder;

// Left edges of the navigation bar's buttons. Each button is 32 wide, so 40 gives a button from 40
// to 72.
const std::vector<std::uint16_t> kPatchesBar = {0, 40, 600};

// The pass's steps with every screen module's patch replaced by one that only notes its name and
// the bar it was given.
struct Recorder {
    std::vector<std::string> calls;
    // Overwritten by each recorded step, so after a pass it holds the bar given to the last module
    // step.
    std::vector<std::uint16_t> last_bar;
};

// Works on a copy of the step list, so the shared list keeps its real functions. Order, names and
// the pass's own edits stay as they are; only steps marked as module are replaced.
std::vector<patches::PatchStep> recorded_steps(const std::shared_ptr<Recorder>& recorder) {
    std::vector<patches::PatchStep> steps(patches::patch_steps().begin(), patches::patch_steps().end());
    for (auto& step : steps) {
        if (!step.module) continue;
        // Cleared so that the recording function below is the only one left in the step.
        step.run_with_base = nullptr;
        // The shared pointer is captured by value, which keeps the recorder alive as long as any
        // step that writes to it.
        step.run = [recorder, name = step.name](rch::DialogMap&, std::span<const std::uint16_t> bar) {
            recorder->calls.emplace_back(name);
            // The span does not own its elements, so they are copied out for checks made after the
            // pass.
            recorder->last_bar.assign(bar.begin(), bar.end());
        };
    }
    return steps;
}

// Takes the map by value: a caller that passes its own variable keeps the unpatched dialogs and
// can compare against them. The base data is filled in only as far as the pass needs it for the
// bar positions.
Game game_of(rch::DialogMap dialogs) {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kPatchesBar;
    return Game({}, std::move(dialogs), base, {}, {});
}

// A dialog with a text, an OK button (id 1), a list and a second OK button at the end.
rch::DialogTemplate classic(std::string title) {
    // Indexes before the pass: 0 the text with id 77, 1 the first OK button, 2 the list, 3 the
    // second OK button. With OK buttons on both sides of the list, a removal that stopped at the
    // first match would be noticed.
    return DialogBuilder(std::move(title)).text("Zeile", 77).button(1, 1272).list({10, 10, 200, 100}).button(1).build();
}

// The recorder is dropped afterwards; here it only keeps the module patches from touching the
// dialogs.
void run_pass(Game& game) {
    auto recorder = std::make_shared<Recorder>();
    const auto steps = recorded_steps(recorder);
    patches::patch_dialogs(game, steps);
}

// Looks at control 0, since a caption belongs in front of everything else. The rectangle is left,
// top, right, bottom. A failed ASSERT leaves only this helper, and the calling test goes on.
void expect_caption(const rch::DialogTemplate& d, std::uint16_t id, const std::string& text, rch::Rect rect) {
    ASSERT_FALSE(d.controls.empty());
    const DialogControl& c = d.controls[0];
    EXPECT_EQ(c.kind.id(), ControlKindId::Text);
    EXPECT_EQ(c.id, std::optional<std::uint16_t>(id));
    EXPECT_EQ(c.text, text);
    EXPECT_EQ(c.rect, rect);
    EXPECT_EQ(c.font, 3);
    EXPECT_EQ(c.align, 0);
    EXPECT_EQ(c.colour, rch::Rgb{});
}

// Old control i must be found at i + 1 with the same id and kind, so four controls become five.
// Code that addresses these dialogs by index has to count the caption. The OK buttons stay in
// these four dialogs.
TEST(DialogPatches, CaptionsGoInFrontAndShiftEveryIndex) {
    rch::DialogMap dialogs;
    for (std::uint16_t n : {241, 242, 243, 489}) dialogs[n] = classic("Titel " + std::to_string(n));
    Game game = game_of(dialogs);
    run_pass(game);
    for (std::uint16_t n : {241, 242, 243, 489}) {
        SCOPED_TRACE(n);
        const auto& d = *game.dialog(n);
        expect_caption(d, patches::kCaptionId, "Titel " + std::to_string(n), {8, 2, 640, 20});
        ASSERT_EQ(d.controls.size(), dialogs[n].controls.size() + 1);
        for (std::size_t i = 0; i < dialogs[n].controls.size(); ++i) {
            EXPECT_EQ(d.controls[i + 1].id, dialogs[n].controls[i].id);
            EXPECT_EQ(d.controls[i + 1].kind.id(), dialogs[n].controls[i].kind.id());
        }
    }
}

TEST(DialogPatches, CaptionRectangleFollowsThePopUp) {
    struct Case {
        std::optional<rch::Rect> frame;
        rch::Rect caption;
    };
    // The caption starts 8 right of and 2 below the frame's corner, ends at the frame's right edge
    // and has its bottom 20 below the frame's top: {100, 50, 540, 430} gives 108, 52, 540, 70.
    // Without a frame the corner is 0, 0 and the right edge 640. For the frame 4 wide, left 8
    // would lie beyond right 4, so the two are exchanged.
    const std::vector<Case> cases = {
        {std::nullopt, {8, 2, 640, 20}},
        {rch::Rect{100, 50, 540, 430}, {108, 52, 540, 70}},
        {rch::Rect{0, 0, 4, 10}, {4, 2, 8, 20}},  // narrower than the indent: left and right swap
    };
    for (const auto& c : cases) {
        rch::DialogTemplate d = DialogBuilder("T").build();
        d.frame = c.frame;
        EXPECT_EQ(patches::caption_control(d, 9924, "x").rect, c.caption);
    }
}

// The three dialogs get different edits. 349 loses both OK buttons and gains caption and bar, 4 -
// 2 + 2 = 4 controls; 417 keeps them, 4 + 2 = 6; 271 loses them and gains only the bar, 4 - 2 + 1
// = 3. The finance captions are empty even though the templates have titles.
TEST(DialogPatches, FinanceDialogsGetAnEmptyCaptionAndTheBar) {
    rch::DialogMap dialogs;
    dialogs[349] = classic("Finanzen");
    dialogs[417] = classic("Bilanz");
    dialogs[271] = classic("Taktik");
    Game game = game_of(dialogs);
    run_pass(game);

    const auto& d349 = *game.dialog(349);
    expect_caption(d349, patches::kFinanceCaptionId, "", {8, 2, 640, 20});
    // Both OK buttons are gone, wherever they stood.
    ASSERT_EQ(d349.controls.size(), 4u);
    EXPECT_EQ(d349.controls[1].id, std::optional<std::uint16_t>(77));
    EXPECT_EQ(d349.controls[2].kind.id(), ControlKindId::List);
    EXPECT_EQ(d349.controls[3].id, std::optional<std::uint16_t>(screens::hub::kNavigationBarId));

    const auto& d417 = *game.dialog(417);  // keeps its OK buttons
    expect_caption(d417, patches::kFinanceCaptionId, "", {8, 2, 640, 20});
    ASSERT_EQ(d417.controls.size(), 6u);
    EXPECT_EQ(d417.controls[2].id, std::optional<std::uint16_t>(1));
    EXPECT_EQ(d417.controls.back().id, std::optional<std::uint16_t>(screens::hub::kNavigationBarId));

    const auto& d271 = *game.dialog(271);  // no caption, no OK button, the bar last
    ASSERT_EQ(d271.controls.size(), 3u);
    EXPECT_EQ(d271.controls[0].id, std::optional<std::uint16_t>(77));
    EXPECT_EQ(d271.controls[1].kind.id(), ControlKindId::List);
    EXPECT_EQ(d271.controls[2].id, std::optional<std::uint16_t>(screens::hub::kNavigationBarId));
}

TEST(DialogPatches, NavigationBarHasOneButtonPerPosition) {
    rch::DialogTemplate d = DialogBuilder("T").text("a").build();
    screens::hub::add_navigation_bar(d, kPatchesBar);
    ASSERT_EQ(d.controls.size(), 2u);
    const DialogControl& bar = d.controls[1];
    EXPECT_EQ(bar.kind.id(), ControlKindId::Bar);
    EXPECT_EQ(bar.id, std::optional<std::uint16_t>(9930));
    EXPECT_EQ(bar.rect, (rch::Rect{0, 448, 640, 480}));
    EXPECT_TRUE(bar.text.empty());
    const auto& parts = bar.kind.get<rch::ControlKind::Bar>()->parts;
    ASSERT_EQ(parts.size(), 3u);
    using Corners = std::array<std::array<float, 2>, 2>;
    // Corners are relative to the bar, not to the screen: the bar's top is at 448 while its parts
    // start at 0. Position 600 gives 600 to 632, which still fits the width of 640.
    EXPECT_EQ(parts[0], (Corners{{{0, 0}, {32, 32}}}));
    EXPECT_EQ(parts[1], (Corners{{{40, 0}, {72, 32}}}));
    EXPECT_EQ(parts[2], (Corners{{{600, 0}, {632, 32}}}));

    rch::DialogTemplate empty = DialogBuilder("T").build();
    // Without positions the bar control is still added, just with no parts, so the number of
    // controls does not depend on the base data.
    screens::hub::add_navigation_bar(empty, {});
    ASSERT_EQ(empty.controls.size(), 1u);
    EXPECT_TRUE(empty.controls[0].kind.get<rch::ControlKind::Bar>()->parts.empty());
}

// The caption follows the frame: 80 + 8 = 88, 40 + 2 = 42 and 40 + 20 = 60, with the right edge at
// 560. The version text is appended to the dialog's own title. Caption and picture area both go in
// front and the OK buttons stay, hence two controls more than before.
TEST(DialogPatches, HelpDialogGetsVersionCaptionAndPictureArea) {
    rch::DialogMap dialogs;
    dialogs[423] = classic("Hilfe");
    dialogs[423].frame = rch::Rect{80, 40, 560, 440};
    Game game = game_of(dialogs);
    run_pass(game);
    const auto& d = *game.dialog(423);
    expect_caption(d, patches::kHelpCaptionId, "Hilfe Version 1.40/1.30", {88, 42, 560, 60});
    ASSERT_EQ(d.controls.size(), dialogs[423].controls.size() + 2);
    const DialogControl& picture = d.controls[1];
    EXPECT_EQ(picture.kind.id(), ControlKindId::Static);
    EXPECT_EQ(picture.id, std::optional<std::uint16_t>(9960));
    EXPECT_EQ(picture.rect, (rch::Rect{21, 64, 455, 461}));
    EXPECT_TRUE(picture.text.empty());
    EXPECT_EQ(d.controls[2].id, std::optional<std::uint16_t>(77));  // two higher than in the file
}

TEST(DialogPatches, TitleBarButtonByFlagWord) {
    struct Case {
        std::uint32_t flags;
        std::optional<rch::Rect> frame;
        std::optional<std::uint16_t> id;
        std::uint16_t picture, hover;
        rch::Rect rect;
    };
    // Bit 0 chooses button 5417 and is tested ahead of bit 1, which chooses 3945. The button ends
    // 2 short of the right edge and starts 2 below the top: in the frame {100, 50, 540, 430} the
    // right side is 540 - 2 = 538, the left 538 - 40 = 498, the top 52 and the bottom 52 + 21 =
    // 73. Button 5417 is 30 wide instead of 40.
    const std::vector<Case> cases = {
        {0, std::nullopt, std::nullopt, 0, 0, {}},
        {1, std::nullopt, 5417, 2446, 2447, {608, 2, 638, 23}},
        {3, std::nullopt, 5417, 2446, 2447, {608, 2, 638, 23}},  // both bits: only the help button
        {2, std::nullopt, 3945, 3378, 3379, {598, 2, 638, 23}},
        {2, rch::Rect{100, 50, 540, 430}, 3945, 3378, 3379, {498, 52, 538, 73}},
        {0xFC, std::nullopt, std::nullopt, 0, 0, {}},  // other bits choose nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        rch::DialogTemplate d = DialogBuilder("T").text("a").build();
        d.extra = c.flags;
        d.frame = c.frame;
        patches::add_title_button(d);
        // No id expected means that no button may be added, so only the text control is left.
        if (!c.id) {
            EXPECT_EQ(d.controls.size(), 1u);
            continue;
        }
        ASSERT_EQ(d.controls.size(), 2u);
        const DialogControl& b = d.controls[1];
        EXPECT_EQ(b.id, c.id);
        ASSERT_NE(b.kind.get<rch::ControlKind::Button>(), nullptr);
        EXPECT_EQ(b.kind.get<rch::ControlKind::Button>()->picture, c.picture);
        EXPECT_EQ(b.kind.get<rch::ControlKind::Button>()->hover_picture, c.hover);
        EXPECT_EQ(b.rect, c.rect);
        EXPECT_TRUE(b.text.empty());
    }
}

// The title button step must run after every module, because a module can add dialogs to the map
// during the pass. Dialog 1000 does not exist at the start and still has to get its button.
TEST(DialogPatches, TitleButtonsComeLastAndReachDialogsTheModulesMade) {
    rch::DialogMap dialogs;
    dialogs[241] = classic("Training");
    dialogs[241].extra = 1;
    dialogs[2] = classic("Kalender");
    Game game = game_of(dialogs);
    std::vector<patches::PatchStep> steps(patches::patch_steps().begin(), patches::patch_steps().end());
    for (auto& step : steps) {
        if (!step.module) continue;
        step.run_with_base = nullptr;
        if (step.name == "calendar::patch_dialogs") {
            // Stands in for the calendar: a dialog made from classic dialog 2, with the help flag.
            step.run = [](rch::DialogMap& d, std::span<const std::uint16_t>) {
                d[1000] = d.at(2);
                d[1000].extra = 1;
            };
        } else {
            // The other modules do nothing, so dialog 241 shows only the pass's own caption in
            // front and title button at the end.
            step.run = [](rch::DialogMap&, std::span<const std::uint16_t>) {};
        }
    }
    patches::patch_dialogs(game, steps);
    const auto& d241 = *game.dialog(241);
    EXPECT_EQ(d241.controls.front().id, std::optional<std::uint16_t>(9924));
    EXPECT_EQ(d241.controls.back().id, std::optional<std::uint16_t>(5417));
    EXPECT_EQ(game.dialog(1000)->controls.back().id, std::optional<std::uint16_t>(5417));
    EXPECT_EQ(game.dialog(2)->controls.size(), dialogs[2].controls.size());  // no flag, no button
}

// Just dialog 271 is in the map, yet every module step must be called: the pass does not skip a
// module whose dialogs are absent.
TEST(DialogPatches, StepsRunInTheirOrderEachOnceWithTheBar) {
    rch::DialogMap dialogs;
    dialogs[271] = classic("Taktik");
    Game game = game_of(dialogs);
    auto recorder = std::make_shared<Recorder>();
    const auto steps = recorded_steps(recorder);
    patches::patch_dialogs(game, steps);

    std::vector<std::string> expected;
    for (const auto& step : patches::patch_steps()) {
        if (step.module) expected.emplace_back(step.name);
    }
    EXPECT_EQ(recorder->calls, expected);
    // The expected names come from the same list that the pass runs, so a step dropped from that
    // list would go unnoticed by the comparison above. The fixed count and the fixed first and
    // last names catch it. A new module step means raising this number.
    EXPECT_EQ(recorder->calls.size(), 66u);
    EXPECT_EQ(recorder->calls.front(), "calendar::patch_dialogs");
    EXPECT_EQ(recorder->calls.back(), "start::patch_start_menu");
    EXPECT_EQ(recorder->last_bar, kPatchesBar);

    // The pass's own edits stand between the modules' in the order of the pass.
    std::vector<std::string> names;
    for (const auto& step : patches::patch_steps()) names.emplace_back(step.name);
    // Gives the position of a step in the list, or names.size() if the name is not there.
    auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // The + 1 demands direct succession: each of the pass's own edits runs straight after the step
    // named on the right, with no other step in between.
    EXPECT_EQ(at("dialog 271"), at("talk::patch_dialogs") + 1);
    EXPECT_EQ(at("dialogs 241, 242, 243"), at("licence::patch_dialog") + 1);
    EXPECT_EQ(at("dialog 489"), at("doping::patch_dialog_158") + 1);
    EXPECT_EQ(at("dialog 349"), at("year::patch_dialog") + 1);
    EXPECT_EQ(at("dialog 417"), at("dialog 349") + 1);
    EXPECT_EQ(at("bank::patch_dialogs"), at("dialog 417") + 1);
    EXPECT_EQ(at("dialog 423"), at("start::patch_start_menu") + 1);
    EXPECT_EQ(names.back(), "title-bar buttons");
}

// The map must still be empty afterwards, so an edit has to look a dialog up without creating an
// entry for it. Missing base data is a separate case: the bar is added all the same, with no
// buttons.
TEST(DialogPatches, MissingDialogsAreSkipped) {
    Game game = game_of({});
    run_pass(game);
    EXPECT_TRUE(game.dialogs().empty());

    Game no_base({}, {{271, classic("Taktik")}}, nullptr, {}, {});
    run_pass(no_base);  // no base data: the bar has no buttons
    const auto& bar = no_base.dialog(271)->controls.back();
    ASSERT_NE(bar.kind.get<rch::ControlKind::Bar>(), nullptr);
    EXPECT_TRUE(bar.kind.get<rch::ControlKind::Bar>()->parts.empty());
}

// The start-up pass runs the pass's own edits and the patches of the screens that exist; the
// patches of screens still to build are left out, so no placeholder is reached.
TEST(DialogPatches, StartUpPassLeavesOutScreensStillToBuild) {
    rch::DialogMap dialogs;
    dialogs[9] = DialogBuilder("Hauptmenue").button(1).build();
    dialogs[271] = classic("Taktik");
    Game game = game_of(dialogs);
    // Called without a step list, so the pass chooses the steps itself and the real module patches
    // run, not the recorders.
    patches::patch_dialogs(game);
    EXPECT_TRUE(game.dialogs_patched());
    ASSERT_FALSE(game.dialog(9)->controls.empty());
    EXPECT_EQ(game.dialog(9)->controls.front().text, "Hauptmenue");  // the start menu's caption
    EXPECT_NE(game.dialog(271)->controls.back().kind.get<rch::ControlKind::Bar>(), nullptr);

    // Starts as false and is set only when the name is found, so a renamed or removed start menu
    // step fails the test as well.
    bool start_menu_built = false;
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "start::patch_start_menu") start_menu_built = step.built;
        // The pass's own edits belong to no screen and must be marked as built, or the start-up
        // pass would leave them out.
        if (!step.module) {
            EXPECT_TRUE(step.built) << step.name;
        }
    }
    EXPECT_TRUE(start_menu_built);
}

// A second pass would insert the captions and bars again and shift every index once more, so the
// program ends instead. The threadsafe style starts the test anew in a child process, which
// repeats the set-up and the first pass before it reaches the fatal call.
TEST(DialogPatchesDeathTest, SecondPassEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    rch::DialogMap dialogs;
    dialogs[241] = classic("Training");
    Game game = game_of(dialogs);
    EXPECT_FALSE(game.dialogs_patched());
    run_pass(game);
    EXPECT_TRUE(game.dialogs_patched());
    const std::size_t count = game.dialog(241)->controls.size();
    // The statement runs in the child process, which must end with this message; the parent's game
    // is not passed through it.
    EXPECT_DEATH(run_pass(game), "the dialog patches ran twice");
    EXPECT_EQ(game.dialog(241)->controls.size(), count);
}

TEST(DialogPatches, RemoveOkControls) {
    struct Case {
        std::vector<std::optional<std::uint16_t>> ids;
        std::vector<std::optional<std::uint16_t>> after_ok_button;
        std::vector<std::optional<std::uint16_t>> after_ok_controls;
    };
    // remove_ok_button takes out every control with id 1, not just the first, and
    // remove_ok_controls takes out id 1285 as well. Controls without an id stay, and the rest keep
    // their order: {1, 2, none, 1285, 1} becomes {2, none, 1285} or {2, none}. An empty list and
    // one without matches come back unchanged.
    const std::vector<Case> cases = {
        {{1, 2, std::nullopt, 1285, 1}, {2, std::nullopt, 1285}, {2, std::nullopt}},
        {{}, {}, {}},
        {{5, 6}, {5, 6}, {5, 6}},
    };
    for (const auto& c : cases) {
        std::vector<DialogControl> controls;
        for (auto id : c.ids) {
            DialogControl control;
            control.id = id;
            controls.push_back(control);
        }
        auto ids_of = [](const std::vector<DialogControl>& cs) {
            std::vector<std::optional<std::uint16_t>> ids;
            for (const auto& x : cs) ids.push_back(x.id);
            return ids;
        };
        // Both functions edit the list in place, so each gets its own copy of the same input.
        auto a = controls;
        patches::remove_ok_button(a);
        EXPECT_EQ(ids_of(a), c.after_ok_button);
        auto b = controls;
        patches::remove_ok_controls(b);
        EXPECT_EQ(ids_of(b), c.after_ok_controls);
    }
}

}  // namespace
}  // namespace qz
