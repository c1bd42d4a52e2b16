// Pointer picking through overlapping nodes: synthetic pointer input in, observer events out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pick.hpp"
#include "ui_box.hpp"

namespace {

using engine::Entity;
using engine::MouseButton;
using engine::SystemContext;
using engine::Vec2;
using engine::World;
using namespace engine::ui;
using ui_box::box;

const char* name(MouseButton b) { return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "other"; }

// Records every pointer event of a node as one line of text.
void watch(World& w, Entity e, const std::string& label, std::vector<std::string>& log) {
    auto* out = &log;
    w.observe<PointerOver>(e, [=](SystemContext&, const PointerOver& ev, Entity) {
        out->push_back(fmt::format("{} over {:.2f},{:.2f}", label, ev.relative.x, ev.relative.y));
    });
    w.observe<PointerOut>(e, [=](SystemContext&, const PointerOut&, Entity) { out->push_back(label + " out"); });
    w.observe<PointerMove>(e, [=](SystemContext&, const PointerMove& ev, Entity) {
        out->push_back(fmt::format("{} move {:.2f},{:.2f}", label, ev.relative.x, ev.relative.y));
    });
    w.observe<PointerPress>(e, [=](SystemContext&, const PointerPress& ev, Entity) {
        out->push_back(fmt::format("{} press {} x{}", label, name(ev.button), ev.clicks));
    });
    w.observe<PointerRelease>(e, [=](SystemContext&, const PointerRelease& ev, Entity) {
        out->push_back(fmt::format("{} release {}", label, name(ev.button)));
    });
    w.observe<PointerClick>(e, [=](SystemContext&, const PointerClick& ev, Entity) {
        out->push_back(fmt::format("{} click {} x{}", label, name(ev.button), ev.clicks));
    });
    w.observe<PointerDrag>(e, [=](SystemContext&, const PointerDrag& ev, Entity) {
        out->push_back(fmt::format("{} drag {:g},{:g}", label, ev.distance.x, ev.distance.y));
    });
}

// Two overlapping boxes: `low` (0..100 x 0..100) and `high` on top of it (50..150 x 50..150), and
// a box `glass` over both that lets the pointer through.
struct PickScene {
    World w;
    Entity root, low, high, glass;
    std::vector<std::string> log;

    PickScene() {
        root = box(w, 0, 0, 400, 400);
        w.insert(root, Pickable::ignore());
        low = box(w, 0, 0, 100, 100, root);
        high = box(w, 50, 50, 100, 100, root);
        glass = box(w, 0, 0, 400, 400, root);
        w.insert(glass, Pickable::ignore());
        watch(w, low, "low", log);
        watch(w, high, "high", log);
        watch(w, glass, "glass", log);
        update(w, {400, 400});
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

TEST(UiPick, TopmostNodeWinsAndOverOutFollowThePointer) {
    PickScene s;
    pick(s.w, {PointerInput::move({25, 25})});
    EXPECT_EQ(s.take(), (Lines{"low over -0.25,-0.25", "low move -0.25,-0.25"}));
    // Into the overlap: the higher node is hit, the lower one is left.
    pick(s.w, {PointerInput::move({75, 100})});
    EXPECT_EQ(s.take(), (Lines{"low out", "high over -0.25,0.00", "high move -0.25,0.00"}));
    pick(s.w, {PointerInput::move({140, 60})});
    EXPECT_EQ(s.take(), (Lines{"high move 0.40,-0.40"}));
    // The same point again is no move.
    pick(s.w, {PointerInput::move({140, 60})});
    EXPECT_TRUE(s.take().empty());
    pick(s.w, {PointerInput::move({300, 300})});
    EXPECT_EQ(s.take(), (Lines{"high out"}));
    pick(s.w, {PointerInput::move({10, 10}), PointerInput::leave()});
    EXPECT_EQ(s.take(), (Lines{"low over -0.40,-0.40", "low move -0.40,-0.40", "low out"}));
}

TEST(UiPick, ClickNeedsPressAndReleaseOnTheSameNode) {
    PickScene s;
    // Press and release on `high`: press, release, click with the press's click count.
    pick(s.w, {PointerInput::move({120, 120}), PointerInput::press({120, 120}, MouseButton::Left, 2),
               PointerInput::release({120, 120})});
    EXPECT_EQ(s.take(), (Lines{"high over 0.20,0.20", "high move 0.20,0.20", "high press left x2", "high release left",
                               "high click left x2"}));
    // Pressed on `high`, released on `low`: a drag along the way, no click.
    pick(s.w, {PointerInput::press({120, 120}, MouseButton::Right), PointerInput::release({20, 20}, MouseButton::Right)});
    EXPECT_EQ(s.take(), (Lines{"high press right x1", "high out", "low over -0.30,-0.30", "low move -0.30,-0.30",
                               "high drag -100,-100", "low release right"}));
}

TEST(UiPick, DragReportsTheDistanceSinceThePress) {
    PickScene s;
    pick(s.w, {PointerInput::press({10, 10})});
    s.take();
    pick(s.w, {PointerInput::move({14, 13}), PointerInput::move({40, 90}), PointerInput::move({250, 20})});
    EXPECT_EQ(s.take(), (Lines{"low move -0.36,-0.37", "low drag 4,3", "low move -0.10,0.40", "low drag 30,80",
                               "low out", "low drag 240,10"}));
    // After the release no more drags.
    pick(s.w, {PointerInput::release({250, 20}), PointerInput::move({260, 20})});
    EXPECT_TRUE(s.take().empty());
}

TEST(UiPick, NonBlockingHoverableNodesShareTheHit) {
    PickScene s;
    // A badge over `high` that is hovered but does not block: both receive the events, the
    // badge first.
    const Entity badge = box(s.w, 60, 60, 20, 20, s.root);
    s.w.insert(badge, Pickable{true, false});
    watch(s.w, badge, "badge", s.log);
    update(s.w, {400, 400});
    pick(s.w, {PointerInput::press({70, 70})});
    EXPECT_EQ(s.take(), (Lines{"badge over 0.00,0.00", "high over -0.30,-0.30", "badge move 0.00,0.00",
                               "high move -0.30,-0.30", "badge press left x1", "high press left x1"}));
}

TEST(UiPick, HiddenClippedAndRemovedNodesAreNotHit) {
    PickScene s;
    s.w.insert(s.high, Visibility::Hidden);
    update(s.w, {400, 400});
    EXPECT_EQ(hits(s.w, {75, 75}), (std::vector<Entity>{s.low}));
    s.w.insert(s.high, Visibility::Inherited);
    // `high` inside a clipping parent that shows only x < 60.
    Node clipper;
    clipper.position = Position::Absolute;
    clipper.width = Val::px(60);
    clipper.height = Val::px(400);
    clipper.clip_x = true;
    const Entity c = s.w.spawn();
    s.w.insert(c, clipper);
    s.w.insert(c, Pickable::ignore());
    s.w.set_parent(c, s.root);
    s.w.set_parent(s.high, c);
    update(s.w, {400, 400});
    EXPECT_EQ(hits(s.w, {55, 75}), (std::vector<Entity>{s.high}));
    EXPECT_EQ(hits(s.w, {75, 75}), (std::vector<Entity>{s.low}));
    // Removing the hovered node while hovered: no event for it afterwards.
    pick(s.w, {PointerInput::move({55, 75})});
    s.take();
    s.w.despawn(s.high);
    update(s.w, {400, 400});
    pick(s.w, {PointerInput::move({56, 75})});
    EXPECT_EQ(s.take(), (Lines{"low over 0.06,0.25", "low move 0.06,0.25"}));
}

TEST(UiPick, ScaledNodeIsHitWhereItIsDrawn) {
    PickScene s;
    s.w.insert(s.low, UiTransform{0.5f});  // now 25..75 x 25..75
    update(s.w, {400, 400});
    EXPECT_TRUE(hits(s.w, {10, 10}).empty());
    EXPECT_EQ(hits(s.w, {30, 30}), (std::vector<Entity>{s.low}));
}

TEST(UiPick, WindowInputBecomesPointerInputInLogicalUnits) {
    engine::Input in;
    in.button_messages.push_back({MouseButton::Left, true, 2, {100, 50}});
    in.button_messages.push_back({MouseButton::Left, false, 2, {120, 50}});
    in.cursor = Vec2{130, 60};
    const auto got = pointer_inputs(in, 2.0f);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, PointerInput::Kind::Press);
    EXPECT_EQ(got[0].clicks, 2);
    EXPECT_EQ(got[0].position, (Vec2{50, 25}));
    EXPECT_EQ(got[1].kind, PointerInput::Kind::Release);
    EXPECT_EQ(got[2].kind, PointerInput::Kind::Move);
    EXPECT_EQ(got[2].position, (Vec2{65, 30}));
    in.cursor.reset();
    in.button_messages.clear();
    EXPECT_EQ(pointer_inputs(in, 1.0f).back().kind, PointerInput::Kind::Leave);
}

}  // namespace
