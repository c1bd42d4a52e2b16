// The node most UI tests start from: an absolutely placed box of pixel sizes, under `parent`
// when one is given.
#pragma once

#include "engine/ui/node.hpp"
#include "engine/world.hpp"

namespace ui_box {

inline engine::Entity box(engine::World& w, float x, float y, float width, float height, engine::Entity parent = {}) {
    using namespace engine::ui;
    Node n;
    n.position = Position::Absolute;
    n.left = Val::px(x);
    n.top = Val::px(y);
    n.width = Val::px(width);
    n.height = Val::px(height);
    const engine::Entity e = w.spawn();
    w.insert(e, n);
    if (parent) w.set_parent(e, parent);
    return e;
}

}  // namespace ui_box
