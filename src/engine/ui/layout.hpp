// The layout pass and the frame list: where every node lies, in which order nodes are drawn and
// picked, what clips them and which are shown. Pure CPU work on the World; no window needed.
//
// Layout rules (a small flexbox):
// - A node's size along each axis is its `width`/`height` when given (pixels times the UI scale,
//   or percent of the parent's content box), else the size of its content: its text, or its
//   in-flow children along the main axis (with the gaps) and the largest of them across, plus
//   padding and border. An auto cross size under `Align::Stretch` fills the parent instead.
//   A minimum size raises the result.
// - In-flow children follow one another along the parent's direction; `justify_content` shares
//   the free room along the main axis, `align_items` places each child across.
// - Absolute children leave the flow: they sit at `left`/`top` inside the parent's padding box.
// - `Display::None` removes the node and its subtree from layout, drawing and picking.
#pragma once

#include <vector>

#include "engine/color.hpp"
#include "engine/world.hpp"

namespace engine::ui {

// Lays out every node tree in a viewport of `viewport` logical window units, with the UI scale
// of the `UiScale` resource (1 when absent). Writes `ComputedNode` on every displayed node and
// `TextLayout` on text nodes (measured with the `Assets<Font>` and `GlyphCache` resources; a
// text without them is empty).
void layout(World& world, Vec2 viewport);

// One node as drawn and picked this frame.
struct FrameItem {
    Entity entity;
    Rect rect;          // border box on the screen, after the scale transforms
    float scale = 1.0f; // product of the transforms of the node and its ancestors
    Rect clip;          // the screen area the node may cover
};

// The shown nodes in paint order, back to front (a resource written by `build_frame`).
struct UiFrame {
    std::vector<FrameItem> items;
};

// Fills the `UiFrame` resource from the layout: order by tree, local and global z-index;
// visibility; clipping; scale transforms. `viewport` is the first clip.
void build_frame(World& world, Vec2 viewport);

// layout, then build_frame.
void update(World& world, Vec2 viewport);

}  // namespace engine::ui
