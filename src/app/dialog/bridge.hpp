// The bridge between the screen host and the window application: it starts the host (and with
// it the game-cycle thread), asks it every frame for the cycle's requests, ticks the open
// screens, turns the host's answers into moves of `Screen` or the end of the program, registers
// the per-frame dialog systems in their order, and writes the queued files at the exit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::dialog {

// Registers the dialog systems, resources and the enter steps of every served dialog.
void plugin(engine::App& app);

// Run condition: `Screen` is `Dialog` (any number).
bool in_dialog(engine::SystemContext& cx);

// Nanoseconds since 1970 of the system clock; 1 when the clock stands before 1970.
std::uint64_t seed_clock();

void start_host(engine::SystemContext& cx);
void load_click_sounds(engine::SystemContext& cx);
// The file at `relative` inside the game directory (parts matched without regard to case) as an
// audio asset; none (with a warning) when it cannot be read.
std::optional<engine::Handle<engine::Sound>> load_sound(engine::World& world, const qz::Game& game,
                                                        const std::filesystem::path& relative);

void poll_cycle(engine::SystemContext& cx);
void tick_host(engine::SystemContext& cx);
void write_queued_files(engine::SystemContext& cx);

// The one place that moves `Screen` between dialogs or ends the program. True when it navigated.
bool go_to_dialog(engine::SystemContext& cx, const qz::Game& game, qz::DialogAction action, std::uint16_t before,
                  std::uint16_t after);

}  // namespace brenlow_3_1::dialog
