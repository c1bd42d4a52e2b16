// Not built yet: each body ends the program until this module is written.
#include "app/dialog/show.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::dialog {

qz::RectF ClassicLookPlacement::map_rect(const qz::RectF&) const { qz::not_built("dialog::ClassicLookPlacement"); }
qz::RectF ClassicLookPlacement::control_rect(const qz::rch::DialogControl&) const {
    qz::not_built("dialog::ClassicLookPlacement");
}
std::pair<qz::RectF, qz::RectF> ClassicLookPlacement::halves(const qz::rch::DialogControl&) const {
    qz::not_built("dialog::ClassicLookPlacement");
}
std::pair<qz::RectF, qz::RectF> ClassicLookPlacement::arrow_squares(const qz::rch::DialogControl&) const {
    qz::not_built("dialog::ClassicLookPlacement");
}
qz::RectF ClassicLookPlacement::bar_item_rect(const qz::rch::DialogControl&, std::size_t) const {
    qz::not_built("dialog::ClassicLookPlacement");
}
engine::Entity spawn_stage(engine::World&, const Screen&) { qz::not_built("dialog::spawn_stage"); }
void show_dialog(engine::SystemContext&) { qz::not_built("dialog::show_dialog"); }
void redraw_classic(engine::SystemContext&) { qz::not_built("dialog::redraw_classic"); }
void show_for_look(engine::SystemContext&) { qz::not_built("dialog::show_for_look"); }
bool is_bar_control(const qz::Game&, std::uint16_t, std::size_t) { qz::not_built("dialog::is_bar_control"); }

}  // namespace brenlow_3_1::dialog
