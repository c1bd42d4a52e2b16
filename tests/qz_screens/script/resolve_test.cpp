/*
 * Checks how a parsed action becomes the UiEvent a screen receives: the id in the script is looked
 * up among the template's controls, the kind of the control helps choose the event, and the event
 * carries the control's index instead of its id. Both helpers parse a segment and resolve it as
 * dialog 12, one returning the event and the other the failure text. The expected indices follow
 * the order of controls in sample, so a control inserted there shifts those after it.
 */
#include "qz_screens/script/resolve.hpp"

#include <gtest/gtest.h>

#include "support/dialog_builder.hpp"

namespace qz::script {
namespace {

using Kind = rch::ControlKind;
using testkit::DialogBuilder;

// Controls by index: 0 check box with id 1 (no OK button), 1 button id 30 with the OK picture,
// 2 button id 1, 3 combo 40, 4 text 41, 5 slider 42, 6 spin 43, 7 list 44, 8 bar, 9 bar,
// 10 edit 45, 11 options 46, 12 button id 2, 13 button with the Cancel picture.
rch::DialogTemplate sample() {
    // The check box comes first with id 1, which the plain button at index 2 shares. A lookup by
    // id therefore finds index 0, while "ok" has to pass over it.
    return DialogBuilder("Probe")
        .control(Kind::Check{}, {0, 0, 10, 10}, 1)
        .control(Kind::Button{1272, 1272}, {0, 0, 10, 10}, 30)
        .control(Kind::Button{0, 0}, {0, 0, 10, 10}, 1)
        .control(Kind::Combo{}, {0, 0, 10, 10}, 40)
        .control(Kind::Text{}, {0, 0, 10, 10}, 41)
        .control(Kind::Slider{}, {0, 0, 10, 10}, 42)
        .control(Kind::Spin{}, {0, 0, 10, 10}, 43)
        .control(Kind::List{}, {0, 0, 10, 10}, 44)
        .control(Kind::Bar{}, {0, 0, 10, 10})
        .control(Kind::Bar{}, {0, 0, 10, 10})
        .control(Kind::Edit{}, {0, 0, 10, 10}, 45)
        .control(Kind::Options{}, {0, 0, 10, 10}, 46)
        .control(Kind::Button{0, 0}, {0, 0, 10, 10}, 2)
        .control(Kind::Button{1260, 1260}, {0, 0, 10, 10})
        .build();
}

UiEvent resolved(const rch::DialogTemplate& t, const char* segment) {
    auto action = Action::parse(segment);
    EXPECT_TRUE(action) << segment;
    auto event = resolve_action(t.controls, 12, *action);
    EXPECT_TRUE(event) << segment << ": " << failure_text(event.failure());
    // The sample has no control 999, so after a failed resolve the caller's comparison fails too,
    // without a read of a missing value.
    return event ? event.value() : UiEvent{ev::Click{999}};
}

std::string failed(const rch::DialogTemplate& t, const char* segment) {
    auto action = Action::parse(segment);
    EXPECT_TRUE(action) << segment;
    auto event = resolve_action(t.controls, 12, *action);
    // A failure text cannot equal "resolved", so an action that resolves against expectation shows
    // up in the comparison.
    return event ? std::string("resolved") : failure_text(event.failure());
}

TEST(ResolveAction, EventsOfTheControls) {
    const auto t = sample();
    struct Case {
        const char* segment;
        UiEvent event;
    };
    // "press" gives a Click even on a combo or check box, whereas "click" goes by kind and toggles
    // those two. "spin" likewise becomes Step on a slider and SpinStep on a spin control. "cancel"
    // takes index 12 by its id before index 13 by its picture, and "click bar 3" means item 3 of
    // the first bar, index 8. Drops come out with zero coordinates, and the typed text is not part
    // of EditClick.
    const Case cases[] = {
        {"ok", ev::Click{1}},  // the first of two OK buttons; the check box with id 1 does not count
        {"cancel", ev::Click{12}},
        {"press 40", ev::Click{3}},
        {"click 40", ev::ComboToggle{3}},
        {"click 1", ev::CheckToggle{0}},
        {"press 1", ev::Click{0}},
        {"click 41", ev::ControlClick{4}},
        {"click bar 3", ev::Item{8, 3}},
        {"choose 46 2", ev::Item{11, 2}},
        {"row 44 5", ev::Row{7, 5}},
        {"cell 44 5 2", ev::RowCell{7, 5, 2}},
        {"type 45 abc", ev::EditClick{10}},
        {"spin 42 up", ev::Step{5, 1}},
        {"spin 43 down", ev::SpinStep{6, 0}},
        {"slide 42 -3", ev::SetValue{5, -3}},
        {"drag 44 row 2 46 item 1", ev::Drop{element::Row{7, 2}, element::Item{11, 1}, 0, 0, 0, 0}},
        {"drag 41 off", ev::Drop{element::Control{4}, std::nullopt, 0, 0, 0, 0}},
        {"rclick 44 row 3", ev::SecondaryClick{element::Row{7, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(resolved(t, c.segment), c.event) << c.segment;
}

TEST(ResolveAction, MissingControlsAndUndrivableActions) {
    const auto t = sample();
    // Its one control has id 1 but is no button, so "ok" must fail. The action names no id, and
    // the failure reports control 0 instead.
    const auto bare = DialogBuilder("Leer").control(Kind::Check{}, {0, 0, 10, 10}, 1).build();
    EXPECT_EQ(failed(bare, "ok"), "dialog 12 has no control 0");
    EXPECT_EQ(failed(bare, "cancel"), "dialog 12 has no control 0");
    EXPECT_EQ(failed(bare, "click bar 0"), "dialog 12 has no control 0");
    EXPECT_EQ(failed(t, "press 99"), "dialog 12 has no control 99");
    // Both ids are missing here; the source is looked up first, so it is the one reported.
    EXPECT_EQ(failed(t, "drag 98 97"), "dialog 12 has no control 98");
    EXPECT_EQ(failed(t, "drag 44 97"), "dialog 12 has no control 97");
    EXPECT_EQ(failed(t, "rclick 96 item 1"), "dialog 12 has no control 96");
    // Control 41 exists, so the refusal comes from the form of the action. A double click is two
    // events, and resolving returns just one.
    EXPECT_EQ(failed(t, "dbl click 41"), "dialog 12: the original cannot be driven to a double click yet");
    EXPECT_EQ(failed(t, "wait"), "dialog 12: the original cannot be driven to wait on a control yet");
    EXPECT_EQ(failed(t, "random 1 2"), "dialog 12: the original cannot be driven to random numbers yet");
    for (const char* segment : {"click at 1 2", "point at 1 2", "drag at 1 2 to 3 4"}) {
        EXPECT_EQ(failed(t, segment), "dialog 12: the original cannot be driven to an action by pixels yet");
    }
}

// Pins the number of each event type reached here. The control's kind can decide it: "spin 43 up"
// is 11 and "spin 42 up" is 15, as the second acts on a slider.
TEST(ResolveAction, KindNumbers) {
    const auto t = sample();
    EXPECT_EQ(events::kind(resolved(t, "drag 44 row 2 off")), 1u);
    EXPECT_EQ(events::kind(resolved(t, "rclick 41")), 4u);
    EXPECT_EQ(events::kind(resolved(t, "choose 46 0")), 5u);
    EXPECT_EQ(events::kind(resolved(t, "ok")), 6u);
    EXPECT_EQ(events::kind(resolved(t, "row 44 0")), 7u);
    EXPECT_EQ(events::kind(resolved(t, "cell 44 0 0")), 8u);
    EXPECT_EQ(events::kind(resolved(t, "type 45 x")), 10u);
    EXPECT_EQ(events::kind(resolved(t, "spin 43 up")), 11u);
    EXPECT_EQ(events::kind(resolved(t, "click 41")), 12u);
    EXPECT_EQ(events::kind(resolved(t, "click 1")), 13u);
    EXPECT_EQ(events::kind(resolved(t, "click 40")), 14u);
    EXPECT_EQ(events::kind(resolved(t, "spin 42 up")), 15u);
    EXPECT_EQ(events::kind(resolved(t, "slide 42 3")), 17u);
}

}  // namespace
}  // namespace qz::script
