// Not built yet: each body ends the program until this module is written.
#include "app/dialog/pointer.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::dialog {

void attach_hotspot_observers(engine::World&, engine::Entity) { qz::not_built("dialog::attach_hotspot_observers"); }
void track_pointer(engine::SystemContext&) { qz::not_built("dialog::track_pointer"); }
void scroll_wheel(engine::SystemContext&) { qz::not_built("dialog::scroll_wheel"); }
void drop_held(engine::SystemContext&) { qz::not_built("dialog::drop_held"); }
void repeat_press(engine::SystemContext&) { qz::not_built("dialog::repeat_press"); }
void dispatch_pending(engine::SystemContext&) { qz::not_built("dialog::dispatch_pending"); }
void track_rest(engine::SystemContext&) { qz::not_built("dialog::track_rest"); }
void step_animations(engine::SystemContext&) { qz::not_built("dialog::step_animations"); }

}  // namespace brenlow_3_1::dialog
