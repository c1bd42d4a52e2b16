// What the remastered widgets share as they follow the dialog: one easing step for every hover,
// press and selection, one mix of sRGB colours, and the tests of hover and press.
#include <cmath>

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

}  // namespace brenlow_3_1::remastered
