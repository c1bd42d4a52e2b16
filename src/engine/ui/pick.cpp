/*
 * Turns pointer inputs into events on UI nodes by testing positions against the boxes and clips in
 * `UiFrame`. `pick` feeds its inputs one by one to `move_to`, `press` or `release`; the last two
 * call `move_to` first, so hover is up to date before the button is handled. Hover and held
 * buttons carry over between calls in the `PointerState` resource. Observers run inside `trigger`
 * and may change the world, so the loops walk copies and check `alive` before each event.
 */
#include "engine/ui/pick.hpp"

#include <algorithm>

#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"

namespace engine::ui {

namespace {

// Half-open box: with x = 10 and width = 20, 10 is inside and 30 is not, so boxes that touch never
// both claim the shared edge.
bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height; }

const FrameItem* item_of(const World& w, Entity e) {
    const UiFrame* f = w.resource<UiFrame>();
    if (f == nullptr) return nullptr;
    for (const FrameItem& it : f->items)
        if (it.entity == e) return &it;
    return nullptr;
}

Vec2 relative(const World& w, Entity e, Vec2 p) {
    // A node absent from the frame or without area gives (0, 0), which also avoids dividing by
    // zero. With x = 100 and width = 50, p.x = 100 gives -0.5 and p.x = 125 gives 0.
    const FrameItem* it = item_of(w, e);
    if (it == nullptr || it->rect.width <= 0.0f || it->rect.height <= 0.0f) return {};
    return {(p.x - it->rect.x) / it->rect.width - 0.5f, (p.y - it->rect.y) / it->rect.height - 0.5f};
}

bool contains(const std::vector<Entity>& v, Entity e) { return std::find(v.begin(), v.end(), e) != v.end(); }

PointerState& state_of(World& w) {
    if (PointerState* s = w.resource_mut<PointerState>()) return *s;
    return w.emplace_resource<PointerState>();
}

// Moves the pointer: out for the nodes left, over for the nodes entered, then move and drag.
void move_to(World& w, std::optional<Vec2> to) {
    PointerState& st = state_of(w);
    const std::optional<Vec2> from = st.position;
    const std::vector<Entity> now = to ? hits(w, *to) : std::vector<Entity>{};
    const std::vector<Entity> before = st.hovered;
    st.position = to;
    st.hovered = now;
    // When the pointer leaves the window there is no new position, so the event carries the last
    // known one.
    for (Entity e : before)
        if (!contains(now, e) && w.alive(e)) w.trigger(e, PointerOut{to.value_or(from.value_or(Vec2{}))});
    if (!to) return;
    const Vec2 p = *to;
    for (Entity e : now)
        if (!contains(before, e) && w.alive(e)) w.trigger(e, PointerOver{p, relative(w, e, p)});
    // Over and out are settled above even for a resting pointer, since nodes can move beneath it;
    // move and drag need a real change of position.
    if (from && *from == p) return;
    const Vec2 delta = from ? Vec2{p.x - from->x, p.y - from->y} : Vec2{};
    for (Entity e : now)
        if (w.alive(e)) w.trigger(e, PointerMove{p, relative(w, e, p), delta});
    // Drags: copies, since observers may press or release through the state.
    const std::vector<PointerState::Held> held = state_of(w).held;
    for (const PointerState::Held& h : held) {
        // Pressed at x = 10, last seen at 14, now at 20: distance 10, delta 6.
        const PointerDrag drag{h.button, Vec2{p.x - h.origin.x, p.y - h.origin.y}, Vec2{p.x - h.last.x, p.y - h.last.y}};
        for (Entity e : h.pressed)
            if (w.alive(e)) w.trigger(e, drag);
    }
    // Fetches the list again, as observers may have changed it. A leave returns earlier and keeps
    // `last`, so the first drag after re-entry covers the whole gap.
    for (PointerState::Held& h : state_of(w).held) h.last = p;
}

void press(World& w, Vec2 p, MouseButton b, int clicks) {
    move_to(w, p);
    PointerState& st = state_of(w);
    // Keeps at most one entry per button: a second press without a release replaces the first.
    std::erase_if(st.held, [&](const PointerState::Held& h) { return h.button == b; });
    st.held.push_back(PointerState::Held{b, clicks, p, p, st.hovered});
    const std::vector<Entity> targets = st.hovered;
    for (Entity e : targets)
        if (w.alive(e)) w.trigger(e, PointerPress{b, clicks, p, relative(w, e, p)});
}

void release(World& w, Vec2 p, MouseButton b) {
    // Runs while the button is still held, so a release at a new position delivers its last drag
    // first.
    move_to(w, p);
    PointerState& st = state_of(w);
    std::optional<PointerState::Held> held;
    for (auto it = st.held.begin(); it != st.held.end(); ++it) {
        if (it->button == b) {
            held = *it;
            st.held.erase(it);
            break;
        }
    }
    const std::vector<Entity> targets = st.hovered;
    for (Entity e : targets)
        if (w.alive(e)) w.trigger(e, PointerRelease{b, p, relative(w, e, p)});
    if (!held) return;
    // A click needs the node under the pointer now and in the list stored at the press; a release
    // with no recorded press ends above without clicks.
    for (Entity e : targets)
        if (contains(held->pressed, e) && w.alive(e)) w.trigger(e, PointerClick{b, held->clicks, p, relative(w, e, p)});
}

}  // namespace

std::vector<Entity> hits(const World& w, Vec2 p) {
    std::vector<Entity> out;
    const UiFrame* f = w.resource<UiFrame>();
    if (f == nullptr) return out;
    for (auto it = f->items.rbegin(); it != f->items.rend(); ++it) {
        if (!inside(it->rect, p) || !inside(it->clip, p)) continue;
        Pickable pick;
        if (const Pickable* own = w.get<Pickable>(it->entity)) pick = *own;
        if (pick.hoverable) out.push_back(it->entity);
        // Independent of `hoverable`: a node that blocks without being hoverable stops the search
        // and is not reported itself.
        if (pick.blocks) break;
    }
    return out;
}

void pick(World& w, const std::vector<PointerInput>& inputs) {
    for (const PointerInput& in : inputs) {
        switch (in.kind) {
        case PointerInput::Kind::Move:
            move_to(w, in.position);
            break;
        case PointerInput::Kind::Press:
            press(w, in.position, in.button, in.clicks);
            break;
        case PointerInput::Kind::Release:
            release(w, in.position, in.button);
            break;
        case PointerInput::Kind::Leave:
            move_to(w, std::nullopt);
            break;
        }
    }
}

std::vector<PointerInput> pointer_inputs(const Input& input, float scale_factor) {
    const float f = scale_factor > 0.0f ? scale_factor : 1.0f;
    auto logical = [f](Vec2 p) { return Vec2{p.x / f, p.y / f}; };
    std::vector<PointerInput> out;
    for (const MouseButtonMessage& m : input.button_messages) {
        const Vec2 p = logical(m.position);
        out.push_back(m.pressed ? PointerInput::press(p, m.button, m.clicks) : PointerInput::release(p, m.button));
    }
    // Comes after the buttons so that hover ends at the final cursor position; without a cursor
    // the hover is cleared.
    out.push_back(input.cursor ? PointerInput::move(logical(*input.cursor)) : PointerInput::leave());
    return out;
}

}  // namespace engine::ui
