// What the window application holds besides the engine's own resources: the application state
// `Screen`, the chosen game directory and the vector fonts of the remastered look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets.hpp"
#include "engine/font.hpp"

namespace brenlow_3_1 {

// The application state. The window starts in `Intro`; `Starting` follows the intro; `Dialog`
// shows one classic dialog. Entities bound to a value (engine::StateScoped<Screen>) go when the
// application leaves it.
struct Screen {
    enum class Kind : std::uint8_t { Intro, Starting, Dialog };
    Kind kind = Kind::Intro;
    std::uint16_t dialog = 0;  // only for Dialog

    static constexpr Screen intro() { return {Kind::Intro, 0}; }
    static constexpr Screen starting() { return {Kind::Starting, 0}; }
    static constexpr Screen in_dialog(std::uint16_t n) { return {Kind::Dialog, n}; }

    friend bool operator==(const Screen& a, const Screen& b) {
        return a.kind == b.kind && (a.kind != Kind::Dialog || a.dialog == b.dialog);
    }
    // "Intro", "Starting" or "Dialog(9)", as log lines show it.
    std::string debug() const;
};

// The classic game directory the program runs on.
struct GameDir {
    std::filesystem::path path;
};

// The regular and the bold vector font of the remastered look.
struct UiFonts {
    engine::Handle<engine::Font> regular;
    engine::Handle<engine::Font> bold;
};

}  // namespace brenlow_3_1
