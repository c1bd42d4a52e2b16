// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_tip(const TipContent&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_tip");
}

void tip_targets(const TipContent&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::tip_targets");
}

}  // namespace qz::controls
