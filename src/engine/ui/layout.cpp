/*
 * Turns the tree of UI nodes into rectangles, then into a flat list of items in paint order.
 * Sizing recurses upwards: `node_size` asks `content_size`, which measures the children through
 * `node_size` again. `place` then works downwards from final boxes and stores a `ComputedNode` on
 * each node it reaches. `build_frame` walks those rectangles, applying transforms, visibility,
 * clips and z order, and stores the result as the `UiFrame`. `update` therefore runs `layout`
 * first: without it the walk would use old rectangles and skip nodes that have none.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

// Stands for "size not known". NaN compares unequal even to itself, so test it with `defined`,
// never with `==`.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

bool defined(float v) { return !std::isnan(v); }

struct Ctx {
    World& world;
    float s;  // window units per UI pixel
    const Assets<Font>* fonts;
    GlyphCache* cache;
};

// A length in window units; none for auto, or for a percentage of a size not known yet.
float resolve(Val v, float basis, float s) {
    // A percentage takes no factor `s`, as its basis is already in window units: 50 percent of 400
    // is 200 at any UI scale.
    switch (v.kind) {
    case Val::Kind::Px:
        return v.value * s;
    case Val::Kind::Percent:
        return defined(basis) ? basis * v.value / 100.0f : kNone;
    case Val::Kind::Auto:
        break;
    }
    return kNone;
}

bool is_node(const World& w, Entity e) { return w.get<Node>(e) != nullptr; }

bool in_flow(const Node& n) { return n.display != Display::None && n.position == Position::Relative; }

// Sizes here are border-box sizes, so this padding plus border is subtracted to reach the content
// box and added back around measured content.
float frame_x(const Node& n, float s) { return (n.padding.left + n.padding.right + n.border.left + n.border.right) * s; }
float frame_y(const Node& n, float s) { return (n.padding.top + n.padding.bottom + n.border.top + n.border.bottom) * s; }

// Declared ahead because `content_size` and `node_size` call each other. The default arguments
// live here and may not be repeated at the definition.
Vec2 node_size(Ctx& cx, Entity e, const Node& n, Vec2 basis, float force_w = kNone, float force_h = kNone);

// Laid-out size of a text node's text for a content width (none: as wide as it likes).
Vec2 text_size(Ctx& cx, Entity e, const Text& t, float max_width) {
    // Without fonts or a glyph cache, text measures as zero and no `TextLayout` is made.
    if (cx.fonts == nullptr || cx.cache == nullptr) return {};
    TextLayout* tl = cx.world.get<TextLayout>(e);
    if (tl == nullptr) {
        cx.world.insert(e, TextLayout{});
        tl = cx.world.get<TextLayout>(e);
    }
    // The layout is written into the node's component, so the last call decides the line breaks
    // that stay. An unknown width becomes infinity, meaning no wrapping; a negative one, from a
    // box smaller than its padding, becomes 0.
    layout_text(*tl, *cx.cache, *cx.fonts, t, cx.s,
                defined(max_width) ? std::max(max_width, 0.0f) : std::numeric_limits<float>::infinity());
    return tl->size;
}

// Size of the content box's content: text, or in-flow children. `inner` holds the content box
// size where it is known (for percentages), `avail` the room for wrapping text.
Vec2 content_size(Ctx& cx, Entity e, const Node& n, Vec2 inner, float avail_w) {
    // Text takes the place of children: a node with both is measured by its text alone.
    if (const Text* t = cx.world.get<Text>(e)) return text_size(cx, e, *t, avail_w);
    const bool row = n.direction == Direction::Row;
    float main = 0.0f;
    float cross = 0.0f;
    int count = 0;
    for (Entity c : cx.world.children(e)) {
        const Node* cn = cx.world.get<Node>(c);
        if (cn == nullptr || !in_flow(*cn)) continue;
        // Where `inner` is unknown, a child's percentage size does not resolve and the child is
        // measured by its content instead.
        const Vec2 size = node_size(cx, c, *cn, inner);
        const float w = size.x + (cn->margin.left + cn->margin.right) * cx.s;
        const float h = size.y + (cn->margin.top + cn->margin.bottom) * cx.s;
        main += row ? w : h;
        cross = std::max(cross, row ? h : w);
        ++count;
    }
    // Gaps lie only between children: three children with a gap of 10 add 20, one child adds none.
    if (count > 1) main += n.gap * cx.s * static_cast<float>(count - 1);
    return row ? Vec2{main, cross} : Vec2{cross, main};
}

// Border-box size of a node whose parent's content box is `basis` (components may be unknown).
Vec2 node_size(Ctx& cx, Entity e, const Node& n, Vec2 basis, float force_w, float force_h) {
    const float s = cx.s;
    float w = defined(force_w) ? force_w : resolve(n.width, basis.x, s);
    float h = defined(force_h) ? force_h : resolve(n.height, basis.y, s);
    // Content is measured only when an axis is still open, so a node with both sizes given costs
    // no walk of its subtree here.
    if (!defined(w) || !defined(h)) {
        const float fx = frame_x(n, s);
        const float fy = frame_y(n, s);
        const float margin_x = (n.margin.left + n.margin.right) * s;
        const Vec2 inner{defined(w) ? w - fx : kNone, defined(h) ? h - fy : kNone};
        // Room for wrapping when the width is open is the parent's content width less this node's
        // margins and frame: 300 with margins of 10 and padding of 5 on each side leaves 270.
        const float avail = defined(w) ? w - fx : (defined(basis.x) ? basis.x - margin_x - fx : kNone);
        const Vec2 content = content_size(cx, e, n, inner, avail);
        if (!defined(w)) w = content.x + fx;
        if (!defined(h)) h = content.y + fy;
    }
    // Minimums come last, so they also raise a forced (stretched) size. One that is auto, or a
    // percentage of an unknown basis, sets no limit.
    const float min_w = resolve(n.min_width, basis.x, s);
    const float min_h = resolve(n.min_height, basis.y, s);
    if (defined(min_w)) w = std::max(w, min_w);
    if (defined(min_h)) h = std::max(h, min_h);
    return {w, h};
}

// Fixes `e` at `box`, its border box in window units, and recurses. In-flow children need two
// passes, since the free space is known only once all of them are measured; absolute children
// follow and take no part in that sum.
void place(Ctx& cx, Entity e, const Node& n, Rect box) {
    World& w = cx.world;
    const float s = cx.s;
    w.insert(e, ComputedNode{box});
    const Rect padding_box{box.x + n.border.left * s, box.y + n.border.top * s,
                           box.width - (n.border.left + n.border.right) * s,
                           box.height - (n.border.top + n.border.bottom) * s};
    const Rect content{padding_box.x + n.padding.left * s, padding_box.y + n.padding.top * s,
                       padding_box.width - (n.padding.left + n.padding.right) * s,
                       padding_box.height - (n.padding.top + n.padding.bottom) * s};
    if (const Text* t = w.get<Text>(e)) {
        // The text breaks at the width the node finally has.
        text_size(cx, e, *t, content.width);
        return;
    }

    const bool row = n.direction == Direction::Row;
    const Vec2 basis{content.width, content.height};
    const float content_main = row ? content.width : content.height;
    const float content_cross = row ? content.height : content.width;

    struct Flow {
        Entity e;
        const Node* node;
        Vec2 size;
    };
    std::vector<Flow> flow;
    const std::vector<Entity> kids = w.children(e);
    float used = 0.0f;
    for (Entity c : kids) {
        const Node* cn = w.get<Node>(c);
        if (cn == nullptr || !in_flow(*cn)) continue;
        float force_w = kNone;
        float force_h = kNone;
        // Stretch replaces only an auto cross size, and margins come out of it: a cross size of
        // 100 with margins of 4 and 6 forces 90. The forced value enters the measuring, so
        // stretched text in a column wraps at that width.
        if (n.align_items == Align::Stretch) {
            if (row && cn->height.is_auto()) force_h = content_cross - (cn->margin.top + cn->margin.bottom) * s;
            if (!row && cn->width.is_auto()) force_w = content_cross - (cn->margin.left + cn->margin.right) * s;
        }
        // Measured afresh against the final content box, so percentages that had no basis while
        // the parent was being sized resolve now.
        Vec2 size = node_size(cx, c, *cn, basis, force_w, force_h);
        flow.push_back({c, cn, size});
        used += row ? size.x + (cn->margin.left + cn->margin.right) * s
                    : size.y + (cn->margin.top + cn->margin.bottom) * s;
    }
    float gap = n.gap * s;
    if (flow.size() > 1) used += gap * static_cast<float>(flow.size() - 1);
    // Negative when the children overflow. Center then spills equally at both ends and End spills
    // past the start, while SpaceBetween keeps the plain gap.
    const float free = content_main - used;
    float pos = 0.0f;
    switch (n.justify_content) {
    case Justify::Start:
        break;
    case Justify::Center:
        pos = free * 0.5f;
        break;
    case Justify::End:
        pos = free;
        break;
    case Justify::SpaceBetween:
        // With 300 of room, three children of 50 and a gap of 10, `used` is 170 and `free` 130;
        // the gap grows by 65 to 75, children start at 0, 125 and 250, and the last ends at 300.
        if (flow.size() > 1 && free > 0.0f) gap += free / static_cast<float>(flow.size() - 1);
        break;
    }
    for (const Flow& f : flow) {
        const Edges& m = f.node->margin;
        const float lead_main = (row ? m.left : m.top) * s;
        const float trail_main = (row ? m.right : m.bottom) * s;
        const float lead_cross = (row ? m.top : m.left) * s;
        const float outer_cross = (row ? f.size.y + (m.top + m.bottom) * s : f.size.x + (m.left + m.right) * s);
        // Start and Stretch both stay at 0, the leading edge.
        float cross = 0.0f;
        if (n.align_items == Align::Center) cross = (content_cross - outer_cross) * 0.5f;
        if (n.align_items == Align::End) cross = content_cross - outer_cross;
        const float main_at = pos + lead_main;
        const Rect r = row ? Rect{content.x + main_at, content.y + cross + lead_cross, f.size.x, f.size.y}
                           : Rect{content.x + cross + lead_cross, content.y + main_at, f.size.x, f.size.y};
        place(cx, f.e, *f.node, r);
        pos = main_at + (row ? f.size.x : f.size.y) + trail_main + gap;
    }

    // Absolute children are sized and offset from the padding box, not the content box, so the
    // parent's padding does not move them.
    const Vec2 pbasis{padding_box.width, padding_box.height};
    for (Entity c : kids) {
        const Node* cn = w.get<Node>(c);
        if (cn == nullptr || cn->display == Display::None || cn->position != Position::Absolute) continue;
        const Vec2 size = node_size(cx, c, *cn, pbasis);
        float left = resolve(cn->left, pbasis.x, s);
        float top = resolve(cn->top, pbasis.y, s);
        if (!defined(left)) left = 0.0f;
        if (!defined(top)) top = 0.0f;
        place(cx, c, *cn,
              Rect{padding_box.x + left + cn->margin.left * s, padding_box.y + top + cn->margin.top * s, size.x, size.y});
    }
}

// A node under a parent that is not a node counts as a root too. `visit` skips children that are
// not nodes, so such a node is reached only from here.
std::vector<Entity> roots(const World& w) {
    std::vector<Entity> out;
    for (Entity e : w.with<Node>()) {
        const Entity p = w.parent(e);
        if (!p || !is_node(w, p)) out.push_back(e);
    }
    return out;
}

float ui_scale(const World& w) {
    const UiScale* s = w.resource<UiScale>();
    // A missing, zero, negative, infinite or NaN scale falls back to 1; NaN fails the `> 0` test.
    return s != nullptr && s->scale > 0.0f && std::isfinite(s->scale) ? s->scale : 1.0f;
}

Rect layout_intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size instead of a negative one.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Screen = offset + scale * layout position.
struct Transform {
    float scale = 1.0f;
    Vec2 offset;
    Rect apply(const Rect& r) const {
        return {offset.x + scale * r.x, offset.y + scale * r.y, scale * r.width, scale * r.height};
    }
};

// One separately sorted layer of the frame: a root, or a node with a global `ZIndex`. Transform,
// clip and visibility are the values its walk starts with.
struct Context {
    Entity root;
    int z = 0;
    Transform t;
    Rect clip;
    bool visible = true;
    std::vector<FrameItem> items;
};

struct FrameBuilder {
    World& w;
    float s;
    std::vector<Context> contexts;

    // Adds `e` and its subtree to context `ctx`, parents before children. The context is passed as
    // an index because the walk appends to `contexts`, which may move its elements.
    void visit(std::size_t ctx, Entity e, Transform t, Rect clip, bool parent_visible) {
        const Node* n = w.get<Node>(e);
        const ComputedNode* cn = w.get<ComputedNode>(e);
        // Display::None drops the whole subtree, even if a rectangle remains from an earlier
        // layout.
        if (n == nullptr || cn == nullptr || n->display == Display::None) return;
        bool visible = parent_visible;
        if (const Visibility* v = w.get<Visibility>(e)) {
            // A hidden node is still walked, as a descendant marked Visible shows again.
            if (*v == Visibility::Hidden) visible = false;
            if (*v == Visibility::Visible) visible = true;
        }
        const Rect& r = cn->rect;
        if (const UiTransform* u = w.get<UiTransform>(e); u != nullptr && u->scale != 1.0f) {
            // p -> c + k (p - c) about the node's centre, then the outer transform.
            const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            // Example: a node at x 100, 200 wide, scaled by 0.5 has its centre at 200, so the
            // offset becomes 100 and the edges land at 150 and 250, still centred on 200.
            t.offset = Vec2{t.offset.x + t.scale * (c.x - u->scale * c.x), t.offset.y + t.scale * (c.y - u->scale * c.y)};
            t.scale *= u->scale;
        }
        const Rect screen = t.apply(r);
        // Pushed before the clip is narrowed: a node's own clip limits its descendants, not its
        // own border or background.
        if (visible) contexts[ctx].items.push_back(FrameItem{e, screen, t.scale, clip});
        if (n->clip_x || n->clip_y) {
            const Rect pad = t.apply(Rect{r.x + n->border.left * s, r.y + n->border.top * s,
                                          r.width - (n->border.left + n->border.right) * s,
                                          r.height - (n->border.top + n->border.bottom) * s});
            Rect limit = clip;
            // Each axis is limited alone; the other passes the current limit through unchanged.
            if (n->clip_x) limit = layout_intersect(limit, Rect{pad.x, limit.y, pad.width, limit.height});
            if (n->clip_y) limit = layout_intersect(limit, Rect{limit.x, pad.y, limit.width, pad.height});
            clip = limit;
        }
        std::vector<std::pair<int, Entity>> kids;
        for (Entity c : w.children(e)) {
            if (!is_node(w, c)) continue;
            const ZIndex* z = w.get<ZIndex>(c);
            if (z != nullptr && z->global) {
                // A global child leaves this context's order but keeps the transform, clip and
                // visibility reached here.
                contexts.push_back(Context{c, z->value, t, clip, visible, {}});
                continue;
            }
            kids.emplace_back(z != nullptr ? z->value : 0, c);
        }
        // Equal values keep child order. A negative value goes behind siblings only, since the
        // parent's item is already in the list.
        std::stable_sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [z, c] : kids) visit(ctx, c, t, clip, visible);
    }
};

}  // namespace

void layout(World& world, Vec2 viewport) {
    Ctx cx{world, ui_scale(world), world.resource<Assets<Font>>(), world.resource_mut<GlyphCache>()};
    for (Entity r : roots(world)) {
        const Node* n = world.get<Node>(r);
        if (n == nullptr || n->display == Display::None) continue;
        const Vec2 size = node_size(cx, r, *n, viewport);
        float left = resolve(n->left, viewport.x, cx.s);
        float top = resolve(n->top, viewport.y, cx.s);
        place(cx, r, *n,
              Rect{(defined(left) ? left : 0.0f) + n->margin.left * cx.s, (defined(top) ? top : 0.0f) + n->margin.top * cx.s,
                   size.x, size.y});
    }
}

void build_frame(World& world, Vec2 viewport) {
    FrameBuilder b{world, ui_scale(world), {}};
    const Rect screen{0.0f, 0.0f, viewport.x, viewport.y};
    for (Entity r : roots(world)) {
        const ZIndex* z = world.get<ZIndex>(r);
        // A root's `ZIndex` counts only if global; otherwise the root sits at 0.
        b.contexts.push_back(Context{r, z != nullptr && z->global ? z->value : 0, {}, screen, true, {}});
    }
    // Contexts found while walking are appended and walked in turn.
    for (std::size_t i = 0; i < b.contexts.size(); ++i) {
        // Copied, because `visit` may append to `contexts` and a reference into it would dangle.
        const Context c = b.contexts[i];
        b.visit(i, c.root, c.t, c.clip, c.visible);
    }
    // Sorted only after every walk, since the indices in use would otherwise shift. Among equal z,
    // roots come before global nodes found during the walks, which therefore paint later.
    std::stable_sort(b.contexts.begin(), b.contexts.end(), [](const Context& a, const Context& c) { return a.z < c.z; });
    UiFrame frame;
    for (Context& c : b.contexts) frame.items.insert(frame.items.end(), c.items.begin(), c.items.end());
    if (UiFrame* f = world.resource_mut<UiFrame>()) {
        *f = std::move(frame);
    } else {
        world.insert_resource(std::move(frame));
    }
}

void update(World& world, Vec2 viewport) {
    layout(world, viewport);
    build_frame(world, viewport);
}

}  // namespace engine::ui
