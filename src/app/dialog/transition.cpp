// Not built yet: no dialog has a remastered rendition, so no transition is ever started.
#include "app/dialog/transition.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::dialog {

void start_transition(engine::SystemContext&, std::uint16_t, std::uint16_t) { qz::not_built("dialog::start_transition"); }

}  // namespace brenlow_3_1::dialog
