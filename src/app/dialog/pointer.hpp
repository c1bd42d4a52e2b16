// The pointer on a shown dialog: the observers of every hotspot (over, out, move, press, click,
// drag) and the systems that add what the observers cannot see (the classic pointer position,
// the wheel, the release of a drag, the repeat of a held press, the rest on a bar cell, the
// animation clock), and the once-a-frame dispatch of the queued events to the host.
#pragma once

#include <optional>
#include <utility>

#include "engine/color.hpp"
#include "engine/ui/pick.hpp"
#include "engine/window.hpp"
#include "engine/world.hpp"
#include "qz_screens/host/events.hpp"

namespace brenlow_3_1::dialog {

// Attaches the six pointer observers to a hotspot node.
void attach_hotspot_observers(engine::World& world, engine::Entity hotspot);

void on_hotspot_over(engine::SystemContext& cx, const engine::ui::PointerOver& event, engine::Entity node);
void on_hotspot_out(engine::SystemContext& cx, const engine::ui::PointerOut& event, engine::Entity node);
void on_hotspot_move(engine::SystemContext& cx, const engine::ui::PointerMove& event, engine::Entity node);
void on_hotspot_press(engine::SystemContext& cx, const engine::ui::PointerPress& event, engine::Entity node);
void on_hotspot_click(engine::SystemContext& cx, const engine::ui::PointerClick& event, engine::Entity node);
void on_hotspot_drag(engine::SystemContext& cx, const engine::ui::PointerDrag& event, engine::Entity node);

void track_pointer(engine::SystemContext& cx);
void scroll_wheel(engine::SystemContext& cx);
void drop_held(engine::SystemContext& cx);
void repeat_press(engine::SystemContext& cx);
void dispatch_pending(engine::SystemContext& cx);
void track_rest(engine::SystemContext& cx);
void step_animations(engine::SystemContext& cx);

// The element a target's key names when it can be dragged or dropped on: items, list rows,
// picture-grid cells and clickable control areas; none for every other target.
std::optional<qz::ElementRef> drag_key(const qz::TargetKey& key);

// The cursor (physical pixels) of a window of `size` physical pixels as a classic dialog point
// of the classic look: the 640 × 480 dialog is shown 2.25 times enlarged in the middle of the
// 1920 × 1080 stage, which the UI scale fits into the window.
std::pair<float, float> classic_point(engine::Vec2 cursor, engine::PixelSize size, float scale_factor, float ui_scale);

}  // namespace brenlow_3_1::dialog
