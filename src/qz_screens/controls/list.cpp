// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_list(const widget::List&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_list");
}

void list_targets(const widget::List&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::list_targets");
}

}  // namespace qz::controls
