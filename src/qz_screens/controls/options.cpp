// Still to build: reaching any of these ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_options(const widget::Options&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_options");
}

void options_targets(const widget::Options&, std::size_t, const rch::DialogControl&, const TargetGeometry&, std::vector<InteractionTarget>&) {
    not_built("controls::options_targets");
}

void draw_check(const widget::Check&, ClassicCanvas&, const DrawContext&) {
    not_built("controls::draw_check");
}

}  // namespace qz::controls
