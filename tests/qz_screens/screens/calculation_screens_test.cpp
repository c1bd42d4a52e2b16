// The calculation dialogs' shared model (index, paging, caption, common events, patch, texts)
// and the account-row screen of 446, 448, 450, 451, 457 and 458, served by the real registry.
#include <gtest/gtest.h>

#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace calculation_screens_test {

namespace kalk = screens::kalkulation;
using finance_rig::Rig;
using testkit::put_i32;
using testkit::put_i64;
using testkit::put_u8;

// A calculation dialog as the file has it, patched: OK, the navigation slider and the row
// controls of the dialog.
rch::DialogTemplate calculation_dialog(std::uint16_t number, std::initializer_list<std::uint16_t> ids) {
    testkit::DialogBuilder b("Kalkulation " + std::to_string(number));
    b.button(1, 1272);
    b.control(rch::ControlKind::Slider{}, {0, 0, 120, 20}, kalk::kNavigationSlider);
    for (std::uint16_t id : ids) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    rch::DialogMap map;
    // The patch takes a whole map keyed by dialog number, so the single template goes in under its
    // own number and is read back from there. The patch puts a caption in front of the other
    // controls, which moves their positions by one; tests on this dialog therefore find controls
    // by id through rig.index.
    map[number] = b.build();
    kalk::patch_dialogs(map);
    return map[number];
}

// 5672 and 5674 are in the list because opening 446 has to hide them, and 5673 because it has to
// stay visible.
rch::DialogTemplate dialog_446() { return calculation_dialog(446, {5669, 5670, 5672, 5673, 5674, 5675}); }

// Each case takes one step from an index and then looks up the dialog of the index reached, so the
// wrap at both ends (12 to 0, 0 to 12), the skip and the choice of dialog are checked together.
TEST(CalculationIndex, PagesRoundTheThirteenDialogsAndSkipsThePartnerMerchandise) {
    // {Team i8 at 2049, Team byte 2130, index, choice, stepped index, its dialog}
    struct Case {
        // Stored as an unsigned byte but judged as a signed one: 0xff stands for -1 and behaves
        // like 0, while 1 makes the step leave out index 4.
        std::uint8_t merchandise;
        // Decides between two dialogs at index 8: 0x80 leads to 454 and 0 to 453. It has no effect
        // on the stepped index.
        std::uint8_t youth;
        std::uint64_t index;
        std::uint64_t choice;
        std::uint64_t stepped;
        std::uint16_t dialog;
    };
    const std::vector<Case> cases = {
        {0, 0x80, 12, kalk::kNext, 0, 137},      // right from 446
        {0, 0x80, 0, kalk::kPrevious, 12, 446},  // left from 137
        {0, 0x80, 3, kalk::kNext, 4, 115},       // own merchandise is visited
        {0xff, 0x80, 3, kalk::kNext, 4, 115},    // a negative kind counts as own
        {1, 0x80, 3, kalk::kNext, 5, 451},       // partner merchandise is skipped
        {1, 0x80, 5, kalk::kPrevious, 3, 125},
        {0, 0x80, 7, kalk::kNext, 8, 454},
        {0, 0x00, 7, kalk::kNext, 8, 453},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so the bytes set for one case cannot reach the next.
        auto world = finance_rig::builder();
        put_u8(world.teams.at(finance_rig::kTeam), 2049, c.merchandise);
        put_u8(world.teams.at(finance_rig::kTeam), 2130, c.youth);
        // The rig stands on 446 in every case. The start of the step is the index passed in, not
        // the dialog that is open.
        Rig rig(dialog_446(), 446, world);
        const ScreenContext context = rig.context();
        const std::uint64_t stepped = kalk::step_calculation(context, c.index, c.choice);
        EXPECT_EQ(stepped, c.stepped) << c.index << " " << c.choice;
        EXPECT_EQ(kalk::calculation_dialog(context, stepped), c.dialog) << c.index << " " << c.choice;
    }

    // Paging skips index 4 under partner merchandise, yet the index keeps a dialog of its own. A
    // direct lookup must give 130 instead of the 115 of own merchandise.
    auto world = finance_rig::builder();
    put_u8(world.teams.at(finance_rig::kTeam), 2049, 1);
    Rig rig(dialog_446(), 446, world);
    EXPECT_EQ(kalk::calculation_dialog(rig.context(), 4), 130);  // what button 5771 opens
}

// The last argument of the rig is false here, so the merchandise byte set to 1 must have no
// influence: index 4 gives 115 and not 130, and the step from 3 goes to 4 and not to 5.
TEST(CalculationIndex, WithoutTheClubTheFirstDialogOfARowAndThePlainStep) {
    auto world = finance_rig::builder();
    put_u8(world.teams.at(finance_rig::kTeam), 2049, 1);
    Rig rig(dialog_446(), 446, world, {}, false);
    const ScreenContext context = rig.context();
    EXPECT_EQ(kalk::calculation_dialog(context, 4), 115);
    EXPECT_EQ(kalk::calculation_dialog(context, 8), 454);
    EXPECT_EQ(kalk::step_calculation(context, 3, kalk::kNext), 4u);
    // The valid indices are 0 to 12, so 13 is the first one past the end. It must abort with this
    // message rather than wrap; the death test runs the call in a child process.
    EXPECT_DEATH(kalk::calculation_dialog(context, 13), "calculation index");
}

TEST(CalculationEvents, OkAndCancelGoByPictureAndIdAndTheSliderPages) {
    // This template is not patched, so the numbers in the events below are simply the order in
    // which the controls are added, from 0 to 8.
    testkit::DialogBuilder b("Kalkulation");
    b.button(std::nullopt, 1260);  // a Cancel picture without id
    b.button(7, 1272);            // an OK picture with another id
    b.button(std::nullopt, 1272);
    b.button(1, 0);
    // Id 2 closes with Cancel even on a text, whereas id 1 needs a button. The two texts stand
    // here to hold that difference.
    b.text("Zwei", 2);
    b.text("Eins", 1);
    b.button(std::nullopt, 0);
    b.control(rch::ControlKind::Slider{}, {0, 0, 120, 20}, kalk::kNavigationSlider);
    // Carries the slider's id without being a slider, which shows what paging does when there is
    // no slider state to read.
    b.control(rch::ControlKind::Text{}, {0, 0, 120, 20}, kalk::kNavigationSlider);
    const rch::DialogTemplate d = b.build();
    View view = View::make(d, 446);
    const Transition done = transition::Close{answer::Done{}};
    const Transition cancel = transition::Close{answer::Cancel{}};
    const Transition next = transition::Close{answer::Choice{kalk::kNext}};
    const Transition previous = transition::Close{answer::Choice{kalk::kPrevious}};

    EXPECT_FALSE(kalk::common_event(d, view, ev::Click{0}));
    EXPECT_EQ(kalk::common_event(d, view, ev::Click{1}), done);
    EXPECT_EQ(kalk::common_event(d, view, ev::Click{2}), done);
    EXPECT_EQ(kalk::common_event(d, view, ev::Click{3}), done);
    EXPECT_EQ(kalk::common_event(d, view, ev::Click{4}), cancel);
    EXPECT_FALSE(kalk::common_event(d, view, ev::Click{5}));  // id 1 on a text closes nothing
    EXPECT_FALSE(kalk::common_event(d, view, ev::Click{6}));

    // The second number of a step is its direction: 1 pages forward, 0 pages back.
    EXPECT_EQ(kalk::common_event(d, view, ev::Step{7, 1}), next);
    EXPECT_EQ(kalk::common_event(d, view, ev::Step{7, 0}), previous);
    // The value is written into the slider's state before the event is sent, because the direction
    // is taken from that state. Control 8 shows it: it has no slider state, and the 2 in its event
    // still does not page forward.
    view.states[7].as<widget::Slider>()->value = 2;
    EXPECT_EQ(kalk::common_event(d, view, ev::SetValue{7, 2}), next);
    view.states[7].as<widget::Slider>()->value = 0;
    EXPECT_EQ(kalk::common_event(d, view, ev::SetValue{7, 0}), previous);
    EXPECT_EQ(kalk::common_event(d, view, ev::SetValue{8, 2}), previous);  // not a slider
    EXPECT_FALSE(kalk::common_event(d, view, ev::Item{0, 0}));
}

TEST(CalculationPatch, InsertsTheCaptionWithTheTitleOnlyWhereTheDialogIsTitled) {
    rch::DialogMap map;
    // 125 stands for the dialogs whose caption takes over the title, 448 for those where it stays
    // empty, and 999 below for a dialog the patch must leave alone.
    for (std::uint16_t n : {125, 448}) map[n] = testkit::DialogBuilder("Titel").button(1, 1272).build();
    // A frame away from the origin shows that the caption moves with it: 100 + 8 and 50 + 2 give
    // the expected corner 108, 52.
    map[448].frame = rch::Rect{100, 50, 400, 300};
    map[999] = testkit::DialogBuilder("Andere").button(1, 1272).build();
    kalk::patch_dialogs(map);

    for (std::uint16_t n : {125, 448}) {
        ASSERT_EQ(map[n].controls.size(), 2u) << n;
        EXPECT_EQ(map[n].controls[0].id, kalk::kCaptionId);
        EXPECT_EQ(map[n].controls[0].font, 3);
        EXPECT_EQ(map[n].controls[0].align, 0);
    }
    EXPECT_EQ(map[125].controls[0].text, "Titel");
    EXPECT_EQ(map[125].controls[0].rect, (rch::Rect{8, 2, 640, 20}));
    // The patch leaves this text empty; the screen fills it when it opens.
    EXPECT_EQ(map[448].controls[0].text, "");
    EXPECT_EQ(map[448].controls[0].rect, (rch::Rect{108, 52, 400, 70}));
    EXPECT_EQ(map[999].controls.size(), 1u);
}

TEST(CalculationTexts, DateWithoutPaddingAndCountTexts) {
    // Only the texts these calls need are supplied. The ids for 1 and 10 are both 1080 plus the
    // count; 0 and 11 have no word of their own and go through the pattern 1587.
    Rig rig(dialog_446(), 446, finance_rig::builder(),
            {{1777, "%1.%2.%3"}, {1090, "zehn"}, {1081, "eins"}, {1587, "%d Mal"}});
    EXPECT_EQ(kalk::format_date(rig.game, Date{1998, 7, 5}), "5.7.1998");
    EXPECT_EQ(kalk::format_date(rig.game, Date{2001, 12, 31}), "31.12.2001");
    EXPECT_EQ(kalk::count_text(rig.game, 1), "eins");
    EXPECT_EQ(kalk::count_text(rig.game, 10), "zehn");
    EXPECT_EQ(kalk::count_text(rig.game, 11), "11 Mal");
    EXPECT_EQ(kalk::count_text(rig.game, 0), "0 Mal");
}

TEST(CalculationTexts, BlankButtonDisablesAndShowsDashes) {
    const rch::DialogTemplate d = testkit::DialogBuilder().button(4, 7).text("x", 5).build();
    View view = View::make(d, 1);
    // Three ids for three situations: 4 is a button and gets blanked, 5 is a text and keeps its
    // content, and 6 does not exist and must be ignored.
    kalk::blank_button(view, d, 4);
    kalk::blank_button(view, d, 5);
    kalk::blank_button(view, d, 6);
    EXPECT_TRUE(view.states[0].as<widget::Button>()->inactive);
    EXPECT_EQ(view.states[0].as<widget::Button>()->caption, "---");
    EXPECT_EQ(view.control_text(1), "x");
}

TEST(CalculationAccountRows, DialogsShowPlanAndBookedAmountsAndHideTheirControls) {
    auto world = finance_rig::builder();
    Team& team = world.teams.at(finance_rig::kTeam);
    // The plan block of the team starts at 888 and the booked block at 1152. The same offset 168
    // in both feeds the two columns of one row.
    put_i32(team, 888 + 168, 1500);
    put_i32(team, 1152 + 168, -7);
    put_i64(team, 1736, 100);
    put_i64(team, 1744, 2'300);
    Rig rig(dialog_446(), 446, world);
    rig.open();
    EXPECT_EQ(rig.text(kalk::kCaptionId), "Kalkulation 446 Otto Rehm (Bonn)");
    EXPECT_EQ(rig.text(5669), "2156 1 500");
    // In the amounts checked here, 1,500 and more come with text 2156 and those up to 100 with
    // 2157. A negative amount is shown as its magnitude behind a sign.
    EXPECT_EQ(rig.text(5670), "-:2157 7");
    EXPECT_TRUE(rig.view.states[rig.index(5672)].hidden);
    EXPECT_TRUE(rig.view.states[rig.index(5674)].hidden);
    EXPECT_FALSE(rig.view.states[rig.index(5673)].hidden);
    const auto* slider = screen::control_state<widget::Slider>(rig.d, rig.view, kalk::kNavigationSlider);
    // The slider rests in the middle of 0 to 2, so that it can be moved either way; reaching an
    // end means a page turn.
    EXPECT_EQ(std::tuple(slider->value, slider->min, slider->max), std::tuple(1, 0, 2));
    EXPECT_EQ(rig.handle(ev::Step{rig.index(kalk::kNavigationSlider), 1}),
              (Transition{transition::Close{answer::Choice{kalk::kNext}}}));
    EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));

    Rig transfers(calculation_dialog(458, {5749, 5750, 5753, 5755, 5751, 5754, 5756}), 458, world);
    transfers.open();
    EXPECT_EQ(transfers.text(5750), "2157 100");
    // The balance is the field at 1736 less the one at 1744: 100 - 2,300 = -2,200.
    EXPECT_EQ(transfers.text(5755), "-:2156 2 200");  // a loss on transfers shows negative

    // Rows whose fields were not set show a zero amount and do not stay blank.
    Rig zeros(calculation_dialog(450, {5711, 5714, 5718, 5712}), 450, world);
    zeros.open();
    EXPECT_EQ(zeros.text(5714), "2157 0");
    EXPECT_EQ(zeros.text(5718), "2157 0");
}

TEST(CalculationAccountRows, LastSeasonGroundsCostsNeedTheExtraRecord) {
    auto world = finance_rig::builder();
    Extra& extra = world.extras.at(0);
    // The row adds three fields of the extra record, two of 64 bits and one of 32: 1,000 + 2,000 +
    // 500 = 3,500.
    put_i64(extra, 1192 + 176, 1'000);
    put_i64(extra, 1192 + 192, 2'000);
    put_i32(extra, 1192 + 200, 500);
    {
        Rig rig(calculation_dialog(457, {5748}), 457, world);
        rig.open();
        EXPECT_EQ(rig.text(5748), "2156 3 500");
    }
    // The amounts stay in the extra record. Clearing this team byte alone makes the row show 0.
    put_u8(world.teams.at(finance_rig::kTeam), 149, 0);
    Rig rig(calculation_dialog(457, {5748}), 457, world);
    rig.open();
    EXPECT_EQ(rig.text(5748), "2157 0");
}

TEST(CalculationAccountRows, BeforeAGameRunsTheCaptionIsTheTitleAndNoValueIsFilled) {
    Rig rig(calculation_dialog(448, {5706}), 448, finance_rig::builder(), {}, false);
    // A marker put in before opening: if the screen wrote anything to the row, even a zero, the
    // marker would be gone.
    rig.view.set_text(rig.d, 5706, "alt");
    rig.open();
    EXPECT_EQ(rig.text(kalk::kCaptionId), "Kalkulation 448");
    EXPECT_EQ(rig.text(5706), "alt");
    // Paging needs no running game, so the dialogs can still be leafed through.
    EXPECT_EQ(rig.handle(ev::Step{rig.index(kalk::kNavigationSlider), 0}),
              (Transition{transition::Close{answer::Choice{kalk::kPrevious}}}));
}

TEST(CalculationAccountRows, RegistryServesTheSixDialogsAndThePatchRuns) {
    const auto screens = registry::screen_registry();
    for (std::uint16_t dialog : {446, 448, 450, 451, 457, 458}) {
        const auto served = finance_rig::served(screens, dialog).dialogs();
        EXPECT_NE(std::find(served.begin(), served.end(), dialog), served.end()) << dialog;
    }
    // Stays false when the step is missing from the list as well as when it is listed but not
    // marked as built.
    bool found = false;
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "kalkulation::patch_dialogs") found = step.built;
    }
    EXPECT_TRUE(found);
}

}  // namespace calculation_screens_test
}  // namespace qz
