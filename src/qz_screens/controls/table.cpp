// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_table(const widget::Table&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_table");
}

void table_targets(const widget::Table&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::table_targets");
}

}  // namespace qz::controls
