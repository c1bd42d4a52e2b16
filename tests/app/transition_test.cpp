// The remastered transition into a window dialog: the part of a capture that is kept, when a
// navigation waits for a capture and when it moves at once, and how a waiting transition ends,
// with the capture or without one.
#include "app/dialog/transition.hpp"

#include <gtest/gtest.h>

#include "app/dialog/bridge.hpp"
#include "app/fps.hpp"
#include "app/look.hpp"
#include "dialog_rig.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog {
namespace {

using qz::testkit::DialogBuilder;
using testing::DialogRig;

// The kept region has the 16:9 shape of the 1920 × 1080 canvas. At 1600 × 1000 the height that
// fits is 1600 · 9 / 16 = 900, and the 100 rows left over are halved into an offset of 50. At 2000
// × 900 the width that fits is 900 · 16 / 9 = 1600, which leaves 200 columns at each side. An
// empty capture yields an empty region.
TEST(Capture, TheCentredPartOfTheCanvasShape) {
    struct Case {
        std::uint32_t w, h;
        CaptureRegion want;
    };
    const Case cases[] = {
        {1600, 900, {0, 0, 1600, 900}},    // whole
        {1600, 1000, {0, 50, 1600, 900}},  // 50 rows off at the top and at the bottom
        {2000, 900, {200, 0, 1600, 900}},  // 200 columns off at each side
        {1920, 1080, {0, 0, 1920, 1080}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(capture_region(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Capture, KeptAtTheCanvasSize) {
    // 1600 × 1000: red rows above and below the part that is kept, blue inside it.
    engine::Image shot = engine::Image::filled(1600, 1000, {250, 0, 0, 255});
    // Blue fills rows 50 to 949, exactly the region expected for this size, so a crop that is off
    // by a row brings red into the result.
    for (std::uint32_t y = 50; y < 950; ++y)
        for (std::uint32_t x = 0; x < 1600; ++x) shot.set_pixel(x, y, {0, 0, 250, 255});
    const auto kept = underlay_from_capture(shot);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->width, 1920u);
    ASSERT_EQ(kept->height, 1080u);
    // The four corners and the centre: the corners are where a wrong offset, or scaling that mixes
    // in rows from outside the crop, would show first.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {1919u, 0u}, {960u, 540u}, {0u, 1079u}, {1919u, 1079u}})
        EXPECT_EQ(kept->pixel(x, y), (engine::Rgba{0, 0, 250, 255})) << x << "," << y;
    // A capture that is not a whole picture cannot be kept.
    engine::Image broken = shot;
    // The size still says 1600 × 1000 while the pixel data is far too short for it, so the size
    // alone cannot be relied on.
    broken.pixels.resize(10);
    EXPECT_FALSE(underlay_from_capture(broken));
    EXPECT_FALSE(underlay_from_capture(engine::Image{}));
}

// 9 a full dialog, 384 a window dialog with a rendition, 423 a window dialog without one.
qz::rch::DialogMap transition_dialogs() {
    qz::rch::DialogMap map;
    map[9] = DialogBuilder("Start").button(1).build();
    map[384] = DialogBuilder("Frage").button(1).frame({160, 120, 480, 360}).build();
    map[423] = DialogBuilder("Hilfe").button(1).frame({80, 40, 560, 440}).build();
    return map;
}

// Drives a transition by hand: go() starts a navigation away from dialog 9, and each finish()
// counts as one frame of waiting. Nothing is rendered here, so a capture arrives only when a test
// writes the message itself.
struct TransitionRig {
    DialogRig rig{transition_dialogs(), {{9}, {384}, {423}}};
    engine::Entity label;

    explicit TransitionRig(look::Look look = {1.0f, true, true}, bool renderer = true) {
        rig.app.insert_resource(look);
        // The presence of this resource is what tells the transition that captures can be asked
        // for.
        if (renderer) rig.app.insert_resource(engine::ScreenshotRequests{});
        rig.world().add_message<engine::ScreenshotCaptured>();
        label = rig.world().spawn();
        // The label gets no visibility of its own, which label_visibility() reads as Inherited.
        rig.world().insert(label, fps::FpsText{});
    }
    void go(std::uint16_t after) {
        rig.run([&](engine::SystemContext& cx) { go_to_dialog(cx, rig.game(), qz::DialogAction::Show, 9, after); });
    }
    void finish() { rig.run(finish_transition); }
    std::size_t requests() {
        const auto* r = rig.world().resource<engine::ScreenshotRequests>();
        return r ? r->pending.size() : 0;
    }
    // The resource may be absent, which counts as nothing waiting.
    std::size_t waiting() {
        const auto* t = rig.world().resource<Transitions>();
        return t ? t->waiting.size() : 0;
    }
    engine::ui::Visibility label_visibility() {
        const auto* v = rig.world().get<engine::ui::Visibility>(label);
        return v ? *v : engine::ui::Visibility::Inherited;
    }
    // Valid only once an Underlay resource exists, as the pointer is not checked.
    const Underlay& underlay() { return *rig.world().resource<Underlay>(); }
};

TEST(Transition, OnlyIntoAWindowDialogWithARenditionInTheRemasteredLook) {
    struct Case {
        look::Look look;
        std::uint16_t after;
        bool captured;
    };
    const Case cases[] = {
        {{1.0f, true, true}, 384, true},
        {{1.0f, true, true}, 423, false},   // no rendition
        {{1.0f, true, true}, 9, false},     // no frame rectangle
        {{0.0f, false, true}, 384, false},  // the classic look
        {{0.0f, true, false}, 384, false},  // the remastered look not allowed where we are
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that no request or waiting entry carries over to the next.
        TransitionRig t(c.look);
        t.go(c.after);
        EXPECT_EQ(t.requests(), c.captured ? 1u : 0u) << c.after;
        EXPECT_EQ(t.waiting(), c.captured ? 1u : 0u) << c.after;
        // Without a capture the state is already set by go(); with one it stays unset until the
        // transition is finished.
        EXPECT_EQ(t.rig.next_state(), c.captured ? std::nullopt : std::optional{Screen::in_dialog(c.after)}) << c.after;
        EXPECT_EQ(t.label_visibility(), c.captured ? engine::ui::Visibility::Hidden : engine::ui::Visibility::Inherited);
    }
}

TEST(Transition, TheCaptureBecomesTheUnderlayAndTheStateMoves) {
    TransitionRig t;
    t.go(384);
    t.finish();  // nothing has arrived yet
    EXPECT_EQ(t.waiting(), 1u);
    EXPECT_FALSE(t.rig.next_state());
    const std::uint64_t asked = t.rig.world().resource<engine::ScreenshotRequests>()->pending.at(0);
    // A capture with another id comes first and in another colour: if ids were not matched, the
    // underlay would turn out {1, 1, 1}.
    t.rig.world().write_message(engine::ScreenshotCaptured{asked + 1, engine::Image::filled(1600, 900, {1, 1, 1, 255})});
    t.rig.world().write_message(engine::ScreenshotCaptured{asked, engine::Image::filled(1600, 900, {9, 80, 200, 255})});
    t.finish();
    EXPECT_EQ(t.waiting(), 0u);
    EXPECT_EQ(t.rig.next_state(), Screen::in_dialog(384));
    ASSERT_TRUE(t.underlay().picture);
    EXPECT_EQ(t.underlay().picture->width, 1920u);
    EXPECT_EQ(t.underlay().picture->pixel(500, 500), (engine::Rgba{9, 80, 200, 255}));
    // The underlay remembers the dialog that was left, not the one being opened.
    EXPECT_EQ(t.underlay().dialog, 9);
    EXPECT_EQ(t.label_visibility(), engine::ui::Visibility::Inherited);
}

TEST(Transition, ACaptureThatNeverComesIsGivenUpAfter30Frames) {
    TransitionRig t;
    // An older underlay with a picture, from dialog 77, shows that giving up replaces it instead
    // of leaving a stale picture behind the new dialog.
    t.rig.world().insert_resource(Underlay{engine::Image::filled(1920, 1080, {}), 77});
    t.go(384);
    // Runs one call fewer than the limit, so with 30 frames the transition still waits after 29
    // calls and the next one ends it.
    for (int frame = 1; frame < kCaptureFrames; ++frame) t.finish();
    EXPECT_EQ(t.waiting(), 1u);
    EXPECT_FALSE(t.rig.next_state());
    EXPECT_EQ(t.label_visibility(), engine::ui::Visibility::Hidden);
    t.finish();
    EXPECT_EQ(t.waiting(), 0u);
    EXPECT_EQ(t.rig.next_state(), Screen::in_dialog(384));
    EXPECT_FALSE(t.underlay().picture);
    EXPECT_EQ(t.underlay().dialog, 9);
    EXPECT_EQ(t.label_visibility(), engine::ui::Visibility::Inherited);
}

TEST(Transition, WithoutARendererTheStateMovesInTheNextFrame) {
    TransitionRig t({1.0f, true, true}, false);
    t.go(384);
    // The transition is queued even though no capture can come, but a single finish() ends it
    // without counting up to kCaptureFrames.
    EXPECT_EQ(t.waiting(), 1u);
    EXPECT_FALSE(t.rig.next_state());
    t.finish();
    EXPECT_EQ(t.rig.next_state(), Screen::in_dialog(384));
    EXPECT_FALSE(t.underlay().picture);
}

}  // namespace
}  // namespace brenlow_3_1::dialog
