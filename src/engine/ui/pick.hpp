// Pointer picking: which nodes lie under the pointer, and the pointer events they receive as
// observers (World::observe<PointerPress>(node, ...)).
//
// The nodes under the pointer are found in the `UiFrame` from the top down: every pickable
// node whose box (and clip) holds the pointer is hovered, down to and including the first one
// that blocks. `Pickable::ignore()` nodes are passed through. Events go to the hovered nodes,
// topmost first:
//   PointerOver / PointerOut   when a node becomes hovered / stops being hovered;
//   PointerMove                the pointer moved while over the node;
//   PointerPress               a button went down over the node (with SDL's click count);
//   PointerRelease             a button went up over the node;
//   PointerClick               press and release of the same button over the same node;
//   PointerDrag                the pointer moved with a button held that was pressed over the
//                              node, wherever the pointer is now; `distance` since the press.
// Positions are logical window units.
#pragma once

#include <optional>
#include <vector>

#include "engine/color.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"

namespace engine::ui {

// Where on the node the pointer is: (-0.5, -0.5) at its top-left corner, (0.5, 0.5) at its
// bottom-right corner, (0, 0) in its middle.
struct PointerOver {
    Vec2 position;
    Vec2 relative;
};
struct PointerOut {
    Vec2 position;
};
struct PointerMove {
    Vec2 position;
    Vec2 relative;
    Vec2 delta;
};
struct PointerPress {
    MouseButton button = MouseButton::Left;
    int clicks = 1;
    Vec2 position;
    Vec2 relative;
};
struct PointerRelease {
    MouseButton button = MouseButton::Left;
    Vec2 position;
    Vec2 relative;
};
struct PointerClick {
    MouseButton button = MouseButton::Left;
    int clicks = 1;  // the click count of the press
    Vec2 position;
    Vec2 relative;
};
struct PointerDrag {
    MouseButton button = MouseButton::Left;
    Vec2 distance;  // from where the button went down to the pointer now
    Vec2 delta;     // since the previous drag event
};

// One thing the pointer did; fed in order to `pick`.
struct PointerInput {
    enum class Kind { Move, Press, Release, Leave };
    Kind kind = Kind::Move;
    Vec2 position;  // Move, Press, Release
    MouseButton button = MouseButton::Left;
    int clicks = 1;

    static PointerInput move(Vec2 p) { return {Kind::Move, p, MouseButton::Left, 1}; }
    static PointerInput press(Vec2 p, MouseButton b = MouseButton::Left, int clicks = 1) {
        return {Kind::Press, p, b, clicks};
    }
    static PointerInput release(Vec2 p, MouseButton b = MouseButton::Left) { return {Kind::Release, p, b, 1}; }
    static PointerInput leave() { return {Kind::Leave, {}, MouseButton::Left, 1}; }
};

// What the picking remembers between events (a resource).
struct PointerState {
    std::optional<Vec2> position;
    std::vector<Entity> hovered;  // topmost first
    struct Held {
        MouseButton button = MouseButton::Left;
        int clicks = 1;
        Vec2 origin;
        Vec2 last;
        std::vector<Entity> pressed;
    };
    std::vector<Held> held;
};

// The hovered nodes at a point, topmost first, from the `UiFrame` resource.
std::vector<Entity> hits(const World& world, Vec2 point);

// Handles pointer inputs in order against the current `UiFrame`, triggering the events above.
// Observers run right away; nodes despawned by them are skipped afterwards.
void pick(World& world, const std::vector<PointerInput>& inputs);

// The pointer inputs of a frame of window input: the button messages (with their positions)
// and the cursor's position at the end, in logical units (`scale_factor` physical pixels each).
std::vector<PointerInput> pointer_inputs(const Input& input, float scale_factor);

}  // namespace engine::ui
