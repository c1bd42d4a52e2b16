// Not built yet: each body ends the program until this module is written.
#include "app/dialog/keys.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::dialog {

void handle_keys(engine::SystemContext&) { qz::not_built("dialog::handle_keys"); }
void blink_caret(engine::SystemContext&) { qz::not_built("dialog::blink_caret"); }

}  // namespace brenlow_3_1::dialog
