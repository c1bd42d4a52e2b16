// The window application: the engine application with its window, the classic resources, the
// state `Screen` and the plugins of the shell and the dialog presentation, in the order in which
// they depend on each other.
#pragma once

#include <array>
#include <filesystem>
#include <span>

#include "app/screen.hpp"
#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/font.hpp"
#include "engine/window.hpp"
#include "qz_screens/host/game.hpp"

namespace brenlow_3_1 {

// Where the vector fonts of the remastered look are looked for, in order.
inline constexpr std::array<const char*, 3> kRegularFontPaths = {
    "/usr/share/fonts/OpenSans/OpenSans-Regular.ttf",
    "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
    "C:\\Windows\\Fonts\\arial.ttf",
};
inline constexpr std::array<const char*, 3> kBoldFontPaths = {
    "/usr/share/fonts/OpenSans/OpenSans-Bold.ttf",
    "/usr/share/fonts/liberation/LiberationSans-Bold.ttf",
    "C:\\Windows\\Fonts\\arialbd.ttf",
};

// "Brenlow 3.1", 1600 × 900, scale factor 1.
engine::WindowSettings main_window_settings();

// Builds the whole application on `app` (a fresh one) without running a frame: window, UI and
// audio, black clear colour, `GameDir` and `Game`, `Screen` at `Intro`, the camera and fonts at
// start-up, then the look, intro, dialog, frame-rate and pacing plugins and after them the music
// player. The screen host is made by the dialog plugin's start-up.
void assemble_window_app(engine::App& app, const engine::WindowSettings& window, GameDir dir, qz::Game game);

// Assembles and runs the application until it exits; returns the exit code.
int run_window_app(GameDir dir, qz::Game game);

// Start-up systems.
void spawn_camera(engine::SystemContext& cx);
void load_fonts(engine::SystemContext& cx);

// The first file of `paths` that can be read whole and taken as a font, added to the font assets;
// else the first such file named by `family_files` in `folders` (fonts::find_font_files); else a
// warning and the engine's built-in font.
engine::Handle<engine::Font> load_font(engine::World& world, std::span<const char* const> paths,
                                       std::span<const char* const> family_files = {},
                                       std::span<const std::filesystem::path> folders = {});

}  // namespace brenlow_3_1
