// The values the screens change while a dialog is open, as the remastered look shows them: the
// texts (which take the accent colour when they are clickable and hovered) and the sliders'
// knobs and fills.
#include <algorithm>

#include "app/remastered/widgets.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;

}  // namespace

void sync_static_texts(engine::World& world, const qz::View& view) {
    for (const engine::Entity e : world.with<StaticText>()) {
        const StaticText& shown = *world.get<StaticText>(e);
        auto* text = world.get<ui::Text>(e);
        if (text == nullptr || shown.control >= view.states.size()) continue;
        const std::string& now = view.control_text(shown.control);
        if (text->text != now) text->text = now;
        write_if_differs(text->color, hovered(view, qz::ev::ControlClick{shown.control}) ? kDeepOrange : shown.colour);
    }
}

void sync_sliders(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                  const qz::rch::DialogTemplate& dialog_template) {
    const auto& controls = dialog_template.controls;
    for (const engine::Entity e : world.with<SliderKnob>()) {
        const std::size_t i = world.get<SliderKnob>(e)->control;
        auto* node = world.get<ui::Node>(e);
        if (node == nullptr || i >= controls.size()) continue;
        node->left = ui::Val::px(slider_knob_centre(layout, controls[i], qz::screen::range_of(view, i)) - 17.0f);
    }
    for (const engine::Entity e : world.with<SliderFill>()) {
        const SliderFill fill = *world.get<SliderFill>(e);
        auto* node = world.get<ui::Node>(e);
        if (node == nullptr || fill.control >= controls.size()) continue;
        const float centre = slider_knob_centre(layout, controls[fill.control], qz::screen::range_of(view, fill.control));
        node->width = ui::Val::px(std::max(centre - fill.left, 0.0f));
    }
}

}  // namespace brenlow_3_1::remastered
