/*
 * Drives the dialog's pointer handling end to end: pointer triggers go to hotspots, the handlers
 * put UI events in a queue, and `app.update` hands these to the screen's handler, whose calls the
 * rig records. Checks therefore come in two places, `queued()` before an update and
 * `calls->events` after it. The view, with its hover, press, drag and widget states, is shared by
 * the hotspots of a rig, so cases that must not affect each other build a fresh one. Positions are
 * in classic pixels of a 640 × 480 dialog, while pointer drags come in window units, 2.25 to the
 * pixel here.
 */
#include "app/dialog/pointer.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "app/music.hpp"
#include "dialog_rig.hpp"
#include "engine/platform.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog {
namespace {

using Kind = qz::rch::ControlKind;
using engine::ui::PointerClick;
using engine::ui::PointerDrag;
using engine::ui::PointerOut;
using engine::ui::PointerOver;
using engine::ui::PointerPress;
using qz::testkit::DialogBuilder;
using testing::DialogRig;
namespace ev = qz::ev;
namespace element = qz::element;

// Dialog 9, controls by index: 0 OK button, 1 state button, 2 list (10 rows shown), 3 spin box,
// 4 slider (0..100 at 50: its knob covers 390..410 of the track 320..480), 5 bar of three
// cells, 6 a playing animation of three frames, 7 a plain button that is switched off.
// Dialog 20 is a child that control 1 opens. Screen 0 serves 9, screen 1 serves 20.
qz::rch::DialogMap pointer_dialogs() {
    // The cells are measured from the bar's own corner: with the bar at (100, 300), the second
    // cell lies at 120..140 across, which is where the rest tip test puts its hotspot.
    Kind::Bar bar;
    bar.parts = {{{{0, 0}, {20, 20}}}, {{{20, 0}, {40, 20}}}, {{{40, 0}, {60, 20}}}};
    qz::rch::DialogMap map;
    map[9] = DialogBuilder("Kader")
                 .control(Kind::Button{}, {0, 0, 40, 20}, 1)
                 .control(Kind::StateButton{{1}}, {50, 0, 90, 20}, 7)
                 .control(Kind::List{}, {10, 40, 210, 181})
                 .control(Kind::Spin{}, {300, 40, 320, 100})
                 .control(Kind::Slider{}, {300, 120, 500, 140})
                 .control(bar, {100, 300, 160, 320})
                 .control(Kind::Anim{}, {400, 300, 440, 340})
                 .control(Kind::Button{}, {0, 400, 40, 420}, 8)
                 .build();
    // Events name a control by its position in the chain above, not by the number passed last:
    // `Click{0}` is the button built with 1. A control added in the middle shifts the indices used
    // throughout the tests.
    map[20] = DialogBuilder("Kind").button(1).build();
    return map;
}

struct PointerRig : DialogRig {
    PointerRig() : DialogRig(pointer_dialogs(), {{9}, {20}}) {
        // Has to be set before `open(9)` below, which fills the widgets through it. Thirty rows
        // with ten shown and row 10 on top leave room to scroll either way, so a wheel step in the
        // wrong direction shows up.
        screens[0]->on_open = [](qz::View& view) {
            auto& list = std::get<qz::widget::List>(view.states[2].widget);
            for (int i = 0; i < 30; ++i) list.items.push_back("Zeile " + std::to_string(i));
            list.first_row = 10;
            auto& slider = std::get<qz::widget::Slider>(view.states[4].widget);
            slider.min = 0;
            slider.max = 100;
            slider.value = 50;
            auto& anim = std::get<qz::widget::Anim>(view.states[6].widget);
            anim.frames = {1, 2, 3};
            anim.playing = true;
            std::get<qz::widget::Button>(view.states[7].widget).inactive = true;
        };
        // Only the state button navigates; every other event stays on dialog 9, so a test can
        // deliver several events in a row without losing its view.
        screens[0]->on_event = [](const qz::UiEvent& event) -> qz::Transition {
            if (event == qz::UiEvent{ev::Click{1}}) return qz::transition::Open{qz::CycleRequest{20, qz::args::Plain{}}};
            return qz::transition::Stay{};
        };
        open(9);
        add_chain();
    }

    // The release is a message to the world and not a trigger on a hotspot, so it names no target.
    // It takes effect in the next `app.update`, which is why tests can still change the hover
    // after a press and before that update.
    void release() {
        world().write_message(engine::MouseButtonMessage{engine::MouseButton::Left, false, 1, {}});
    }
    // Returns a copy, so a result kept by a test stays valid after an update has emptied the
    // queue.
    std::vector<std::pair<qz::UiEvent, std::uint8_t>> queued() { return pending().events; }
};

// The click count is passed straight in, without the earlier clicks of the series. Even counts
// carry the flag: 2 and 4 are double clicks, 1 and 3 are not. Rows report on the press, buttons on
// the click that ends it, and both paths must carry the count through to the handler.
TEST(Pointer, TheSecondAndFourthClicksOfASeriesAreDoubleClicks) {
    struct Case {
        const char* what;
        int clicks;
        bool flag;
    };
    const Case cases[] = {
        {"row", 1, false}, {"row", 2, true}, {"row", 3, false}, {"row", 4, true},
        {"button", 1, false}, {"button", 2, true}, {"button", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.clicks));
        PointerRig rig;
        if (std::string(c.what) == "row") {
            const auto row = rig.hotspot(ev::Row{2, 1}, {10, 55, 210, 69}, 9);
            rig.world().trigger(row, PointerPress{engine::MouseButton::Left, c.clicks, {}, {}});
        } else {
            const auto ok = rig.hotspot(ev::Click{0}, {0, 0, 40, 20}, 9);
            rig.world().trigger(ok, PointerPress{engine::MouseButton::Left, c.clicks, {}, {}});
            // The press only marks the button as held down; queuing here as well would deliver two
            // events for one click and break the size check below.
            EXPECT_TRUE(rig.queued().empty()) << "a button is clicked on release, not on press";
            EXPECT_EQ(rig.view().pressed, qz::TargetKey{ev::Click{0}});
            rig.world().trigger(ok, PointerClick{engine::MouseButton::Left, c.clicks, {}, {}});
        }
        rig.app.update(0.016);
        ASSERT_EQ(rig.calls->flags.size(), 1u);
        EXPECT_EQ(rig.calls->flags[0], c.flag);
    }
}

TEST(Pointer, AHeldSpinArrowRepeatsAfterAPauseThenSteadilyAndOnlyWhileThePointerIsOnIt) {
    PointerRig rig;
    const auto arrow = rig.hotspot(ev::SpinStep{3, 1}, {300, 40, 320, 70}, 9);
    rig.world().trigger(arrow, PointerOver{});
    rig.world().trigger(arrow, PointerPress{engine::MouseButton::Left, 1, {}, {}});
    // Frames of 1/128 s: the repeat falls due in the frame that reaches it.
    int frame = 0;
    // `frames` is a total since the press, not a number to add: after `steps_after(38)`,
    // `steps_after(39)` runs one frame. The result is likewise the total of events delivered.
    // 1/128 is exact in binary, so the frame times gather no rounding error.
    auto steps_after = [&](int frames) {
        for (; frame < frames; ++frame) rig.app.update(1.0 / 128);
        return rig.calls->events.size();
    };
    EXPECT_EQ(steps_after(1), 1u) << "the press steps at once";
    EXPECT_EQ(steps_after(38), 1u) << "0.297 s";
    EXPECT_EQ(steps_after(39), 2u) << "0.305 s";
    EXPECT_EQ(steps_after(48), 2u);
    // Repeats fall due at 0.3, 0.38 and 0.46 s, whatever frame fired the one before. Counting 0.08
    // s from frame 39 (0.3047 s) would give 0.3847 s, which frame 49 (0.3828 s) has not reached.
    EXPECT_EQ(steps_after(49), 3u) << "0.08 s later";
    EXPECT_EQ(steps_after(59), 4u);

    // Time off the arrow does not count towards the repeat. At frame 59 (0.461 s) the next step,
    // due at 0.54 s, is 0.079 s away; that is just over ten frames, so it comes in the eleventh
    // frame after the return, number 211.
    rig.world().trigger(arrow, PointerOut{});
    EXPECT_EQ(steps_after(200), 4u) << "off the arrow the repeat pauses";
    rig.world().trigger(arrow, PointerOver{});
    EXPECT_EQ(steps_after(211), 5u) << "back on it, it goes on";

    rig.release();
    EXPECT_EQ(steps_after(400), 5u) << "released, it stops";
    const qz::UiEvent step{ev::SpinStep{3, 1}};
    for (const auto& event : rig.calls->events) EXPECT_EQ(event, step);
}

TEST(Pointer, ADropReportsTheElementUnderThePointerUnlessItIsTheDraggedOne) {
    struct Case {
        const char* what;
        std::optional<qz::TargetKey> hovered;
        bool queued;
        std::optional<qz::ElementRef> target;
    };
    // Only a drop onto its own source is swallowed. Empty space and a plain button still produce a
    // drop, with no target, so the host learns that the drag ended without a receiver.
    const Case cases[] = {
        {"onto itself", qz::TargetKey{ev::Row{2, 1}}, false, std::nullopt},
        {"onto empty space", std::nullopt, true, std::nullopt},
        {"onto a plain button", qz::TargetKey{ev::Click{0}}, true, std::nullopt},
        {"onto another row", qz::TargetKey{ev::Row{2, 3}}, true, qz::ElementRef{element::Row{2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointerRig rig;
        const auto row = rig.hotspot(ev::Row{2, 1}, {10, 55, 210, 69}, 9);
        // Pressed 5 px right of the row's middle (110, 62), dragged 20 px right and 40 px down.
        rig.world().trigger(row, PointerPress{engine::MouseButton::Left, 1, {}, {0.025f, 0.0f}});
        // 45 and 90 window units divided by 2.25 are 20 and 40 pixels, which takes the pointer
        // from (115, 62) to (135, 102).
        rig.world().trigger(row, PointerDrag{engine::MouseButton::Left, {45.0f, 90.0f}, {}});
        ASSERT_TRUE(rig.view().drag);
        EXPECT_EQ(rig.view().drag->at, (std::pair{135.0f, 102.0f}));
        rig.app.update(0.016);  // the press's own row event

        // Set by hand because no hover trigger is sent here; the drop takes its target from the
        // view's hover, not from the place where the pointer was let go.
        rig.view().hovered = c.hovered;
        rig.release();
        rig.app.update(0.016);
        ASSERT_EQ(rig.calls->events.size(), c.queued ? 2u : 1u);
        if (c.queued) {
            // The drop carries the point of the press and the distance moved from it, not the end
            // point: (115, 62) and (20, 40).
            qz::ev::Drop drop{element::Row{2, 1}, c.target, 115, 62, 20, 40};
            EXPECT_EQ(rig.calls->events[1], qz::UiEvent{drop});
        }
        // The drag is kept both in the view and in the held state. Both must be cleared even when
        // no drop is queued, or the next movement would carry on a finished drag.
        EXPECT_FALSE(rig.view().drag);
        EXPECT_FALSE(rig.held().drag);
    }
}

TEST(Pointer, EachWheelMessageIsOneStepWhateverItsAmount) {
    struct Case {
        std::vector<engine::WheelMessage> messages;
        std::size_t first_row;
    };
    // A step is three rows, and only the sign of the vertical amount counts: -2.5 and -0.1 move
    // three rows each, 10 to 16. Four steps up would reach -2 and stop at 0.
    const Case cases[] = {
        {{{0, 1}}, 7},
        {{{0, -1}}, 13},
        {{{0, -2.5f}, {0, -0.1f}}, 16},
        {{{3, 0}}, 7},  // sideways only: up
        {{{0, 1}, {0, -1}}, 10},
        {{{0, 5}, {0, 5}, {0, 5}, {0, 5}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_row);
        PointerRig rig;
        // The wheel acts on the control under the pointer, so without this hover there would be no
        // list to scroll.
        rig.view().hovered = ev::Row{2, 4};
        for (const auto& m : c.messages) rig.world().write_message(m);
        rig.app.update(0.016);
        EXPECT_EQ(std::get<qz::widget::List>(rig.view().states[2].widget).first_row, c.first_row);
    }
}

TEST(Pointer, ASliderPressOnTheKnobGrabsItAndBesideItPages) {
    PointerRig rig;
    const auto track = rig.hotspot(ev::SliderTrack{4}, {320, 120, 480, 140}, 9);
    // Relative positions are fractions of the hotspot's size from its middle: 400 - 0.4 × 160 =
    // 336, left of the knob at 390, so the value pages down by 10, from 50 to 40.
    rig.world().trigger(track, PointerPress{engine::MouseButton::Left, 1, {}, {-0.4f, 0.0f}});
    EXPECT_EQ(rig.queued(), (std::vector<std::pair<qz::UiEvent, std::uint8_t>>{{ev::SetValue{4, 40}, 1}}));
    EXPECT_FALSE(rig.held().slider) << "paging does not start a drag";
    // 90 window units are 40 pixels, enough to change the value if the paging press had grabbed
    // the knob. The single event checked below shows that it had not.
    rig.world().trigger(track, PointerDrag{engine::MouseButton::Left, {90.0f, 0.0f}, {}});
    rig.app.update(0.016);
    rig.release();
    rig.app.update(0.016);
    EXPECT_EQ(rig.calls->events, (std::vector<qz::UiEvent>{ev::SetValue{4, 40}}));
    EXPECT_EQ(std::get<qz::widget::Slider>(rig.view().states[4].widget).value, 40);

    // The knob now covers 376..396; a press on it, at 387, keeps the value and grabs the knob
    // 10 px left of the pointer.
    rig.calls->events.clear();
    // 400 - 0.08125 × 160 = 387. The grab point is half the knob's width, 10 pixels, to the left
    // of that.
    rig.world().trigger(track, PointerPress{engine::MouseButton::Left, 1, {}, {-0.08125f, 0.0f}});
    ASSERT_TRUE(rig.held().slider);
    EXPECT_NEAR(rig.held().slider->grab, 377.0f, 1e-3f);
    rig.app.update(0.016);
    // 14 classic pixels right (31.5 window units at 2.25) is 10 more.
    rig.world().trigger(track, PointerDrag{engine::MouseButton::Left, {31.5f, 3.0f}, {}});
    rig.app.update(0.016);
    // The distance counts from the press, not from the last drag: the same 31.5 again means the
    // same place. The knob has 140 pixels of travel, and 377 + 14 = 391 is 71 of them, 50.7, which
    // is cut to 50. The vertical part plays no role.
    rig.world().trigger(track, PointerDrag{engine::MouseButton::Left, {31.5f, 9.0f}, {}});
    EXPECT_TRUE(rig.queued().empty()) << "an unchanged value is not queued again";
    // Far past the track's left end the value stops at the slider's minimum.
    rig.world().trigger(track, PointerDrag{engine::MouseButton::Left, {-1000.0f, 0.0f}, {}});
    rig.app.update(0.016);
    EXPECT_EQ(rig.calls->events, (std::vector<qz::UiEvent>{ev::SetValue{4, 40}, ev::SetValue{4, 50}, ev::SetValue{4, 0}}));
}

// A press on a draggable picture area hands the host its point from the area's corner, whole
// classic pixels (cut, and held to 16 bits), and starts no drag.
TEST(Pointer, APressOnADragHandleCarriesItsPointFromTheAreasCorner) {
    struct Case {
        qz::RectF area;
        engine::Vec2 relative;
        std::int16_t x, y;
    };
    // The point is (relative + 0.5) × size: for the 40-pixel area, 0.25 × 40 = 10 and 0.75 × 40 =
    // 30. In the last case 100000 would not fit into 16 bits and is held to 32767.
    const Case cases[] = {
        {{400, 300, 440, 340}, {-0.25f, 0.25f}, 10, 30},
        {{400, 300, 440, 340}, {-0.2275f, -0.5f}, 10, 0},  // 10.9 is cut to 10
        {{0, 0, 100000, 10}, {0.5f, 0.5f}, 32767, 10},
    };
    for (const Case& c : cases) {
        PointerRig rig;
        const auto area = rig.hotspot(ev::DragHandle{6, 0.0f, 0, 0}, c.area, 9);
        rig.world().trigger(area, PointerPress{engine::MouseButton::Left, 1, {}, c.relative});
        const auto queued = rig.queued();
        ASSERT_EQ(queued.size(), 1u);
        const auto* press = std::get_if<ev::DragHandle>(&queued[0].first);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->control, 6u);
        EXPECT_EQ(press->value, 0.0f);
        EXPECT_EQ(press->x, c.x) << c.relative.x;
        EXPECT_EQ(press->y, c.y) << c.relative.y;
        EXPECT_FALSE(rig.held().drag);
        rig.app.update(0.016);
        ASSERT_EQ(rig.calls->events.size(), 1u);
        // Checked again after delivery, since the host must receive the point of the press and not
        // the zeros of the hotspot's own key.
        const auto* delivered = std::get_if<ev::DragHandle>(&rig.calls->events[0]);
        ASSERT_NE(delivered, nullptr);
        EXPECT_EQ(std::pair(delivered->x, delivered->y), std::pair(c.x, c.y));
    }
}

TEST(Pointer, RestingOnABarCellOpensItsTipAndTheNextCellStartsAfresh) {
    PointerRig rig;
    const auto first = rig.hotspot(ev::Item{5, 0}, {100, 300, 120, 320}, 9);
    const auto second = rig.hotspot(ev::Item{5, 1}, {120, 300, 140, 320}, 9);
    rig.world().trigger(first, PointerOver{});
    // The first frame on a cell only starts the count, so four frames of 0.25 s make 0.75 s of
    // rest and the fifth reaches the full second.
    for (int frame = 0; frame < 4; ++frame) rig.app.update(0.25);
    EXPECT_FALSE(rig.view().rest_tip.shown) << "0.75 s";
    rig.app.update(0.25);
    EXPECT_TRUE(rig.view().rest_tip.shown);
    EXPECT_EQ(rig.view().rest_tip.control, 5u);
    EXPECT_EQ(rig.view().rest_tip.item, 0u);

    rig.world().trigger(first, PointerOut{});
    rig.world().trigger(second, PointerOver{});
    // The time spent on the first cell must not carry over: this frame starts the second cell's
    // count, and four more complete its second.
    rig.app.update(0.25);
    EXPECT_FALSE(rig.view().rest_tip.shown);
    for (int frame = 0; frame < 4; ++frame) rig.app.update(0.25);
    EXPECT_TRUE(rig.view().rest_tip.shown);
    EXPECT_EQ(rig.view().rest_tip.item, 1u);
}

TEST(Pointer, TheAnimationClockStepsPlayingAnimationsEveryFifthOfASecond) {
    PointerRig rig;
    rig.app.update(0.5);
    // 0.5 s holds two steps of 0.2 s, taking the animation from frame 0 to 2; the remaining 0.1 s
    // is kept for the next update.
    EXPECT_EQ(std::get<qz::widget::Anim>(rig.view().states[6].widget).current, 2u);
    EXPECT_NEAR(rig.world().resource<Frames>()->elapsed, 0.1f, 1e-5f);

    std::get<qz::widget::Anim>(rig.view().states[6].widget).playing = false;
    rig.app.update(0.5);
    EXPECT_EQ(std::get<qz::widget::Anim>(rig.view().states[6].widget).current, 2u);
    // The frame index alone would prove little: 0.1 + 0.5 s is about three steps, which could
    // bring a three-frame animation round to the same index. The unchanged remainder shows that
    // the clock stood still.
    EXPECT_NEAR(rig.world().resource<Frames>()->elapsed, 0.1f, 1e-5f) << "a still dialog keeps the clock";
}

TEST(Pointer, TheDispatchStopsAtTheFirstEventThatNavigates) {
    PointerRig rig;
    // The last click was meant for dialog 9. Once the second event has opened dialog 20, the same
    // index would name a control there, so the rest of the queue is dropped instead of delivered.
    rig.pending().events = {{ev::Row{2, 0}, 1}, {ev::Click{1}, 1}, {ev::Click{0}, 1}};
    rig.app.update(0.016);
    EXPECT_EQ(rig.calls->events, (std::vector<qz::UiEvent>{ev::Row{2, 0}, ev::Click{1}}));
    EXPECT_TRUE(rig.pending().events.empty());
    EXPECT_EQ(rig.host().top_view().dialog, 20);
    EXPECT_EQ(rig.next_state(), Screen::in_dialog(20));
}

TEST(Pointer, TheSecondaryButtonNamesDraggableElementsAndStateButtons) {
    struct Case {
        qz::TargetKey key;
        std::optional<qz::ElementRef> element;
    };
    const Case cases[] = {
        {ev::Row{2, 1}, element::Row{2, 1}},
        {ev::Item{5, 2}, element::Item{5, 2}},
        {ev::Click{1}, element::Control{1}},  // a state button
        {ev::Click{0}, std::nullopt},         // a plain button
        {ev::SpinStep{3, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qz::events::kind(c.key));
        PointerRig rig;
        const auto node = rig.hotspot(c.key, {0, 0, 10, 10}, 9);
        rig.world().trigger(node, PointerPress{engine::MouseButton::Right, 1, {}, {}});
        if (c.element) {
            EXPECT_EQ(rig.queued(), (std::vector<std::pair<qz::UiEvent, std::uint8_t>>{{ev::SecondaryClick{*c.element}, 1}}));
        } else {
            EXPECT_TRUE(rig.queued().empty());
        }
        // A secondary press is complete in itself: it leaves nothing held that a later movement or
        // release could turn into a drag or a click.
        EXPECT_FALSE(rig.held().press);
        EXPECT_FALSE(rig.held().drag);
    }
}

TEST(Pointer, HotspotsOfAnotherDialogAndSwitchedOffButtonsDoNothing) {
    PointerRig rig;
    // The last argument is the dialog the hotspot was made for. It says 20 while 9 is on top, as
    // for a node left over from another dialog, so hover, press and click must all be ignored.
    const auto stale = rig.hotspot(ev::Click{0}, {0, 0, 40, 20}, 20);
    rig.world().trigger(stale, PointerOver{});
    rig.world().trigger(stale, PointerPress{engine::MouseButton::Left, 1, {}, {}});
    rig.world().trigger(stale, PointerClick{engine::MouseButton::Left, 1, {}, {}});
    // This hotspot belongs to the open dialog; what stops it is the `inactive` flag set on control
    // 7 when the dialog opens.
    const auto off = rig.hotspot(ev::Click{7}, {0, 400, 40, 420}, 9);
    rig.world().trigger(off, PointerPress{engine::MouseButton::Left, 1, {}, {}});
    rig.world().trigger(off, PointerClick{engine::MouseButton::Left, 1, {}, {}});
    EXPECT_FALSE(rig.view().hovered);
    EXPECT_FALSE(rig.view().pressed);
    EXPECT_TRUE(rig.queued().empty());
}

TEST(Pointer, AButtonClickSoundsUnlessSoundEffectsAreOff) {
    struct Case {
        std::optional<bool> effects;
        std::size_t players;
    };
    // A missing `SoundEffects` resource counts as on; only an explicit false silences the click.
    for (const Case c : {Case{std::nullopt, 1}, Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.effects ? (*c.effects ? "on" : "off") : "absent");
        PointerRig rig;
        rig.app.insert_resource(ClickSounds{engine::Handle<engine::Sound>{7}, std::nullopt});
        if (c.effects) rig.app.insert_resource(music::SoundEffects{*c.effects});
        const auto ok = rig.hotspot(ev::Click{0}, {0, 0, 40, 20}, 9);
        rig.world().trigger(ok, PointerClick{engine::MouseButton::Left, 1, {}, {}});
        // Commands are applied before the count, so that a player spawned through them is seen.
        rig.world().apply_commands();
        EXPECT_EQ(rig.world().with<engine::AudioPlayer>().size(), c.players);
        // The click itself is queued in all three cases; the sound setting must not decide whether
        // a button works.
        EXPECT_EQ(rig.queued().size(), 1u);
    }
}

TEST(Pointer, AHotspotSpawnedThroughCommandsTracksThePointerOnceItExists) {
    PointerRig rig;
    const engine::Entity node = rig.world().commands().spawn().id();
    rig.world().commands().entity(node).insert(Hotspot{{ev::Row{2, 1}, {10, 55, 210, 69}}, 2.25f, 9});
    // The observers are attached while the entity is still only a pending command. They must hold
    // once the commands are applied, as the triggers below need them.
    attach_hotspot_observers(rig.world(), node);
    rig.world().apply_commands();

    rig.world().trigger(node, PointerOver{});
    EXPECT_EQ(rig.view().hovered, (qz::TargetKey{ev::Row{2, 1}}));
    // From the row's middle (110, 62): 0.25 × 200 is 50 to the right and 0.5 × 14 is 7 up, giving
    // (160, 55).
    rig.world().trigger(node, engine::ui::PointerMove{{}, {0.25f, -0.5f}, {}});
    EXPECT_EQ(rig.view().pointer, (std::pair{160.0f, 55.0f}));
    // Stands for a pointer that has already entered the next row when the old row's leave arrives.
    // Clearing without comparing the key would wipe the newer hover.
    rig.view().hovered = ev::Row{2, 2};
    rig.world().trigger(node, PointerOut{});
    EXPECT_EQ(rig.view().hovered, (qz::TargetKey{ev::Row{2, 2}})) << "another target's hover stays";
    rig.view().hovered = ev::Row{2, 1};
    rig.world().trigger(node, PointerOut{});
    EXPECT_FALSE(rig.view().hovered);
}

TEST(Pointer, TheCursorMapsOntoTheClassicDialogInTheMiddleOfTheStage) {
    struct Case {
        engine::Vec2 cursor;
        engine::PixelSize window;
        float scale_factor;
        float ui_scale;
        float x, y;
    };
    // At 1920 × 1080 the dialog is 1440 wide, leaving 240 on each side, so the cursor at 240 gives
    // 0. Points beside the dialog are not clamped: the window's left edge gives about -106.7.
    // Cursor and window share the same physical pixels: with scale factor 2, 240 becomes 120
    // logical units, the side margin of a 960 × 540 stage.
    const Case cases[] = {
        {{960, 540}, {1920, 1080}, 1, 1, 320, 240},
        {{240, 0}, {1920, 1080}, 1, 1, 0, 0},
        {{1680, 1080}, {1920, 1080}, 1, 1, 640, 480},
        {{0, 0}, {1920, 1080}, 1, 1, 320 - 960 / 2.25f, 0},
        {{120, 0}, {960, 540}, 1, 0.5f, 0, 0},
        {{240, 0}, {1920, 1080}, 2, 0.5f, 0, 0},  // a window of 960 × 540 logical units
    };
    for (const auto& c : cases) {
        const auto [x, y] = classic_point(c.cursor, c.window, c.scale_factor, c.ui_scale);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, c.y, 1e-3f);
    }
}

}  // namespace
}  // namespace brenlow_3_1::dialog
