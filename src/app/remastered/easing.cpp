// What the remastered widgets share as they follow the dialog: one easing step for every hover,
// press and selection, one mix of sRGB colours, the tests of hover and press, and the plain text
// and pass-through nodes their parts are made of.
#include <cmath>
#include <string>
#include <utility>

#include "app/remastered/widgets.hpp"

namespace brenlow_3_1::remastered {

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float easing_factor(float dt) { return std::exp(-14.0f * dt); }

float ease(float value, float target, float factor) {
    const float next = value + (target - value) * (1.0f - factor);
    // The snap lets every animation end exactly at its target, so that nothing is written again.
    return std::abs(target - next) < 0.002f ? target : next;
}

bool hovered(const qz::View& view, const qz::TargetKey& key) { return view.hovered && *view.hovered == key; }
bool pressed(const qz::View& view, const qz::TargetKey& key) { return view.pressed && *view.pressed == key; }

void show_node(engine::World& world, engine::Entity e, bool visible) {
    const engine::ui::Visibility wanted = visible ? engine::ui::Visibility::Inherited : engine::ui::Visibility::Hidden;
    auto* now = world.get<engine::ui::Visibility>(e);
    if (now == nullptr) {
        if (!visible) world.insert(e, wanted);
        return;
    }
    write_if_differs(*now, wanted);
}

engine::ui::Text line_text(std::string text, engine::Handle<engine::Font> font, float size, engine::Color colour) {
    engine::ui::Text t;
    t.text = std::move(text);
    t.font = font;
    t.size = size;
    t.color = colour;
    t.line_height = 1.0f;
    t.wrap = false;
    return t;
}

engine::Entity passive_child(engine::World& world, engine::Entity parent, engine::ui::Node node) {
    const engine::Entity e = world.spawn();
    world.insert(e, node);
    world.insert(e, engine::ui::Pickable::ignore());
    if (parent) world.set_parent(e, parent);
    return e;
}

}  // namespace brenlow_3_1::remastered
