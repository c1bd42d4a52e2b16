// Not built yet: each body ends the program until this module is written.
#include "app/look.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::look {

const char* sharp_shader_source() { qz::not_built("look::sharp_shader_source"); }
engine::Handle<engine::Material> add_sharp_material(engine::World&, engine::Handle<engine::ImageAsset>) { qz::not_built("look::add_sharp_material"); }
engine::Handle<engine::Material> spawn_classic_layer(engine::World&, engine::Entity, engine::Handle<engine::ImageAsset>) { qz::not_built("look::spawn_classic_layer"); }
void plugin(engine::App&) { qz::not_built("look::plugin"); }
void fit_ui_scale(engine::SystemContext&) { qz::not_built("look::fit_ui_scale"); }
void toggle_look(engine::SystemContext&) { qz::not_built("look::toggle_look"); }
void advance_blend(engine::SystemContext&) { qz::not_built("look::advance_blend"); }
void apply_blend(engine::SystemContext&) { qz::not_built("look::apply_blend"); }
float classic_alpha(float) { qz::not_built("look::classic_alpha"); }

}  // namespace brenlow_3_1::look
