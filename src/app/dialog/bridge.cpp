// Not built yet: each body ends the program until this module is written.
#include "app/dialog/bridge.hpp"
#include "qz_files/fatal.hpp"

namespace brenlow_3_1::dialog {

void plugin(engine::App&) { qz::not_built("dialog::plugin"); }
bool in_dialog(engine::SystemContext&) { qz::not_built("dialog::in_dialog"); }
std::uint64_t seed_clock() { qz::not_built("dialog::seed_clock"); }
void start_host(engine::SystemContext&) { qz::not_built("dialog::start_host"); }
void load_click_sounds(engine::SystemContext&) { qz::not_built("dialog::load_click_sounds"); }
std::optional<engine::Handle<engine::Sound>> load_sound(engine::World&, const qz::Game&, const std::filesystem::path&) { qz::not_built("dialog::load_sound"); }
void poll_cycle(engine::SystemContext&) { qz::not_built("dialog::poll_cycle"); }
void tick_host(engine::SystemContext&) { qz::not_built("dialog::tick_host"); }
void write_queued_files(engine::SystemContext&) { qz::not_built("dialog::write_queued_files"); }
bool go_to_dialog(engine::SystemContext&, const qz::Game&, qz::DialogAction, std::uint16_t, std::uint16_t) { qz::not_built("dialog::go_to_dialog"); }

}  // namespace brenlow_3_1::dialog
