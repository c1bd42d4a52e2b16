// The pointer on a shown dialog: the observers of every hotspot (over, out, move, press, click,
// drag) and the systems that add what the observers cannot see (the classic pointer position,
// the wheel, the release of a drag, the repeat of a held press, the rest on a bar cell, the
// animation clock), and the once-a-frame dispatch of the queued events to the host.
#pragma once

#include "engine/world.hpp"

namespace brenlow_3_1::dialog {

// Attaches the six pointer observers to a hotspot node.
void attach_hotspot_observers(engine::World& world, engine::Entity hotspot);

void track_pointer(engine::SystemContext& cx);
void scroll_wheel(engine::SystemContext& cx);
void drop_held(engine::SystemContext& cx);
void repeat_press(engine::SystemContext& cx);
void dispatch_pending(engine::SystemContext& cx);
void track_rest(engine::SystemContext& cx);
void step_animations(engine::SystemContext& cx);

}  // namespace brenlow_3_1::dialog
