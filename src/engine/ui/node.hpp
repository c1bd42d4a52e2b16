// User-interface nodes: the components that place and style an entity as a box on the screen.
//
// A UI node is an entity with a `Node`; its children (World::set_parent) are laid out inside it.
// Nodes without a parent node are roots, laid out in the window. Every other component here is
// optional and adds one feature: a background colour, gradients, a border, rounded corners, a
// shadow, a picture, a text, a custom material, a z-order, a visibility, a scale or a picking
// rule. Despawning a node despawns its whole subtree (the World does that).
//
// Units: lengths in `Val::px` are UI pixels; the global `UiScale` turns them into logical window
// units (a UI pixel is `UiScale::scale` window units). Percentages are of the parent's content
// box; for an absolute node (its size, `left` and `top`) of the parent's padding box; for a root,
// of the window.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/color.hpp"
#include "engine/font.hpp"
#include "engine/renderer.hpp"

namespace engine::ui {

struct Val {
    enum class Kind : std::uint8_t { Auto, Px, Percent };
    Kind kind = Kind::Auto;
    float value = 0.0f;

    static constexpr Val px(float v) { return {Kind::Px, v}; }
    static constexpr Val percent(float v) { return {Kind::Percent, v}; }
    static constexpr Val autos() { return {}; }
    bool is_auto() const { return kind == Kind::Auto; }
    friend bool operator==(const Val&, const Val&) = default;
};

// Widths of the four sides, in UI pixels.
struct Edges {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    static constexpr Edges all(float v) { return {v, v, v, v}; }
    static constexpr Edges xy(float x, float y) { return {x, y, x, y}; }
    friend bool operator==(const Edges&, const Edges&) = default;
};

enum class Display : std::uint8_t { Flex, None };
enum class Position : std::uint8_t { Relative, Absolute };
enum class Direction : std::uint8_t { Row, Column };
// Where the children sit across the main axis; Stretch fills the cross size of children whose
// cross size is auto.
enum class Align : std::uint8_t { Start, Center, End, Stretch };
// How the children share the main axis.
enum class Justify : std::uint8_t { Start, Center, End, SpaceBetween };

struct Node {
    Display display = Display::Flex;
    Position position = Position::Relative;
    Val left;  // absolute nodes: offset from the parent's padding box; auto counts as 0
    Val top;
    Val width;   // auto: the size of the content (or the parent's cross size under Stretch)
    Val height;
    Val min_width;
    Val min_height;
    Direction direction = Direction::Row;
    Align align_items = Align::Stretch;
    Justify justify_content = Justify::Start;
    float gap = 0.0f;  // between in-flow children along the main axis
    Edges padding;
    Edges border;  // widths; the colour is `BorderColor`
    Edges margin;
    // Children are cut off at the node's padding box along the axes set here.
    bool clip_x = false;
    bool clip_y = false;
};

// ---- order, visibility, transform ----

// Drawing and picking order. A local z-index orders a node among its siblings (higher on top;
// equal values keep the child order). A global one lifts the node with its subtree out of its
// parent's order and stacks it among the roots (which count as global 0), ordered by value; it
// keeps the clip, visibility and scale it inherits.
struct ZIndex {
    int value = 0;
    bool global = false;
};

// Hidden nodes keep their place in the layout but are neither drawn nor picked. Inherited takes
// the parent's visibility; Visible shows the node even under a hidden parent.
enum class Visibility : std::uint8_t { Inherited, Hidden, Visible };

// Scales the node and its subtree about the node's centre, after layout: the neighbours do not
// move, and picking follows the scaled box.
struct UiTransform {
    float scale = 1.0f;
};

// The global UI scale (resource): window units per UI pixel.
struct UiScale {
    float scale = 1.0f;
};

// ---- styles ----

struct BackgroundColor {
    Color color;
};

struct BorderColor {
    Color color;
};

// Circular corner radii in UI pixels. A radius larger than half the node's shorter side is
// clamped to it: `pill()` makes the ends of a bar (or a square) fully round.
struct CornerRadius {
    float top_left = 0.0f;
    float top_right = 0.0f;
    float bottom_right = 0.0f;
    float bottom_left = 0.0f;

    static constexpr CornerRadius all(float r) { return {r, r, r, r}; }
    static constexpr CornerRadius pill() { return all(FLT_MAX); }
};

// A shadow of the node's rounded box, drawn beneath the node (also when the node has no fill):
// moved by (x, y), grown by `spread` on every side and blurred with a Gaussian of standard
// deviation blur / 2, all in UI pixels.
struct BoxShadow {
    Color color;
    float x = 0.0f;
    float y = 0.0f;
    float spread = 0.0f;
    float blur = 0.0f;
};

// A colour stop: `position` in percent of the gradient line; `hint` where, between this stop and
// the next, the colour is halfway (0.5: in the middle, a plain linear blend).
struct ColorStop {
    Color color;
    float position = 0.0f;
    float hint = 0.5f;
};

// Colours between stops are mixed component-wise in sRGB, or in the perceptual Oklab space.
enum class ColorSpace : std::uint8_t { Srgb, Oklab };

// angle in radians, clockwise from "towards the top": pi/2 runs left to right, pi top to bottom.
// The gradient line passes through the centre and is as long as the box needs for its corners
// to reach 0 % and 100 %.
struct LinearGradient {
    float angle = 3.14159265f;
    std::vector<ColorStop> stops;
    ColorSpace space = ColorSpace::Srgb;
};

// A circle about `center` (percent of the box, 50/50 is the middle) whose 100 % lies on the
// farthest corner.
struct RadialGradient {
    Vec2 center{50.0f, 50.0f};
    std::vector<ColorStop> stops;
    ColorSpace space = ColorSpace::Srgb;
};

struct Gradient {
    enum class Kind : std::uint8_t { Linear, Radial };
    Kind kind = Kind::Linear;
    LinearGradient linear;
    RadialGradient radial;

    static Gradient of(LinearGradient g) { return {Kind::Linear, std::move(g), {}}; }
    static Gradient of(RadialGradient g) { return {Kind::Radial, {}, std::move(g)}; }
};

// Gradients painted over the background colour, in order, inside the rounded box.
struct BackgroundGradient {
    std::vector<Gradient> gradients;
};

// A picture filling the node's border box (rounded like the node), multiplied by `tint`.
// The empty handle stands for a white picture (the tint alone); a picture missing from the
// assets draws nothing.
struct UiImage {
    Handle<ImageAsset> image;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// The node is drawn by a custom material of the renderer over its border box.
struct UiMaterial {
    Handle<Material> material;
};

// ---- text ----

enum class TextJustify : std::uint8_t { Left, Center, Right };

// A text node: lays out and draws `text` (UTF-8) inside the node's content box. With auto sizes
// the node takes the size of the laid-out text; with wrapping the lines break at spaces (a word
// longer than the line stays whole) to fit the width available, and '\n' always breaks.
struct Text {
    std::string text;
    Handle<Font> font;
    float size = 16.0f;  // em size in UI pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float line_height = 1.2f;  // times `size`
    TextJustify justify = TextJustify::Left;
    bool wrap = true;
};

struct TextShadow {
    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 offset{1.0f, 1.0f};  // UI pixels
};

// ---- picking ----

// Nodes are pickable by default: hovered and blocking the nodes beneath. A node that should let
// the pointer through takes `Pickable::ignore()`.
struct Pickable {
    bool hoverable = true;
    bool blocks = true;

    static constexpr Pickable ignore() { return {false, false}; }
};

// ---- computed by the layout pass ----

// The node's border box in logical window units, before transforms.
struct ComputedNode {
    Rect rect;
};

}  // namespace engine::ui
