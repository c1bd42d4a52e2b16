// Still to build: reaching this ends the program (see docs/operations-to-build.md).
#include "qz_files/fatal.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

std::optional<std::int32_t> slider_page_step(const rch::DialogControl&, const widget::Range&, float) {
    not_built("controls::slider_page_step");
}

}  // namespace qz::controls
