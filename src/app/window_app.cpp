/*
 * Puts the window application together and runs it. Resources, state and plugins are registered on
 * the engine first; the camera and the fonts are made later, by start-up systems, once the
 * application runs. Each font is searched for in a chain that ends at the engine's built-in one,
 * so a missing font costs a warning and not the start.
 */
#include "app/window_app.hpp"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/dialog/bridge.hpp"
#include "app/fonts.hpp"
#include "app/fps.hpp"
#include "app/intro.hpp"
#include "app/look.hpp"
#include "app/music.hpp"
#include "app/pace.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/plugin.hpp"
#include "engine/ui/text.hpp"
#include "qz_files/files.hpp"

namespace brenlow_3_1 {

engine::WindowSettings main_window_settings() {
    engine::WindowSettings settings;
    settings.title = "Brenlow 3.1";
    settings.width = 1600;
    settings.height = 900;
    settings.scale_factor = 1.0f;
    return settings;
}

// Takes `dir` and `game` by value and moves them into the application's resources, which own them
// from then on.
void assemble_window_app(engine::App& app, const engine::WindowSettings& window, GameDir dir, qz::Game game) {
    app.add_plugins(engine::window_plugin(window));
    app.add_plugins(engine::ui::ui_plugin());
    app.add_plugins(engine::audio_plugin());
    app.insert_resource(engine::ClearColor{{0.0f, 0.0f, 0.0f, 1.0f}});
    app.insert_resource(std::move(dir));
    app.insert_resource(std::move(game));
    app.init_state(Screen::intro());
    app.add_systems(engine::Schedule::Startup, engine::SystemNode(spawn_camera).named("main::spawn_camera"));
    app.add_systems(engine::Schedule::Startup, engine::SystemNode(load_fonts).named("main::load_fonts"));
    app.add_plugins(look::plugin);
    app.add_plugins(intro::plugin);
    app.add_plugins(dialog::plugin);
    app.add_plugins(fps::plugin);
    app.add_plugins(pace::plugin);
    app.add_plugins(music::plugin);
}

int run_window_app(GameDir dir, qz::Game game) {
    engine::App app;
    assemble_window_app(app, main_window_settings(), std::move(dir), std::move(game));
    return app.run();
}

void spawn_camera(engine::SystemContext& cx) { cx.commands().insert_resource(engine::Camera2d{}); }

// The two fonts are searched for separately, so one may come from a file while the other falls
// back to the built-in font. Both handles go into one `UiFonts` resource.
void load_fonts(engine::SystemContext& cx) {
    engine::World& world = cx.world();
    // After the three paths, the same families wherever the system's font folders hold them.
    const auto folders = fonts::font_folders();
    const auto regular = load_font(world, kRegularFontPaths, fonts::kRegularFamilyFiles, folders);
    const auto bold = load_font(world, kBoldFontPaths, fonts::kBoldFamilyFiles, folders);
    cx.commands().insert_resource(UiFonts{regular, bold});
}

namespace {

// An unreadable file and one that is not a usable font both give an empty result; the parser's
// error text is dropped, as the caller just tries the next file.
std::optional<engine::Font> read_font(const std::filesystem::path& path) {
    auto bytes = qz::files::read_file(path);
    if (!bytes) return std::nullopt;
    std::string error;
    return engine::Font::from_bytes(std::move(*bytes), error);
}

}  // namespace

engine::Handle<engine::Font> load_font(engine::World& world, std::span<const char* const> paths,
                                       std::span<const char* const> family_files,
                                       std::span<const std::filesystem::path> folders) {
    std::optional<engine::Font> font;
    for (const char* path : paths) {
        // The assignment is also the test: `font` stays empty after a failed file, and the first
        // success ends the search.
        if ((font = read_font(path))) break;
    }
    // The folders are searched only when no fixed path gave a font and the caller named family
    // files; with the default arguments this step is skipped.
    if (!font && !family_files.empty()) {
        for (const auto& path : fonts::find_font_files(folders, family_files)) {
            if ((font = read_font(path))) break;
        }
    }
    if (font) {
        // The font store is created only when absent, so that the second call of `load_fonts` adds
        // to the store that holds the first font.
        if (world.resource<engine::Assets<engine::Font>>() == nullptr)
            world.insert_resource(engine::Assets<engine::Font>{});
        return world.resource_mut<engine::Assets<engine::Font>>()->add(std::move(*font));
    }
    // Reached only when every candidate failed. The names are copied into strings for the message,
    // which mentions families and folders only if they were part of the search.
    const std::vector<std::string> tried(paths.begin(), paths.end());
    if (family_files.empty()) {
        engine::logger("brenlow_3_1")->warn("cannot read any of the fonts {}; using the engine's built-in font", tried);
    } else {
        const std::vector<std::string> names(family_files.begin(), family_files.end());
        std::vector<std::string> where;
        for (const auto& folder : folders) where.push_back(folder.string());
        engine::logger("brenlow_3_1")
            ->warn("cannot read any of the fonts {} nor find {} in {}; using the engine's built-in font", tried, names,
                   where);
    }
    return engine::ui::default_font(world);
}

}  // namespace brenlow_3_1
