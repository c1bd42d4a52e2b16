// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_spin(const widget::Spin&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_spin");
}

void spin_targets(const widget::Spin&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::spin_targets");
}

void draw_slider(const widget::Slider&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_slider");
}

void slider_targets(const widget::Slider&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::slider_targets");
}

void draw_bar(const widget::Bar&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_bar");
}

}  // namespace qz::controls
