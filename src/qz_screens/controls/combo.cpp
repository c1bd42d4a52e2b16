// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_combo_closed(const widget::Combo&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_combo_closed");
}

void draw_combo_open(const widget::Combo&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_combo_open");
}

void combo_drop_targets(const widget::Combo&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::combo_drop_targets");
}

}  // namespace qz::controls
