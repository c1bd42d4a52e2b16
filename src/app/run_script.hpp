// The program's entry for headless test runs: reads and parses a test script and plays it on our
// own game (with a record of the random draws and a picture of the dialogs open at the end, on
// request) or against the running classic game through the probe. The transcript goes to
// standard output, every message to standard error; the result is the exit code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "qz_files/result.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/script/probe.hpp"

namespace brenlow_3_1 {

enum class ScriptMode : std::uint8_t {
    Original = 0,         // against the classic game
    OriginalExplore = 1,  // the same, choosing actions for dialogs the script has none for
    System = 2,           // on our own game
};

struct ScriptStreams {
    std::ostream& out;
    std::ostream& err;
};

int run_script(const qz::Game& game, const std::filesystem::path& script, ScriptMode mode,
               const std::optional<std::filesystem::path>& picture, const std::optional<std::filesystem::path>& draws);

// The same with the streams and the probe's time-outs at hand (tests).
int run_script(const qz::Game& game, const std::filesystem::path& script, ScriptMode mode,
               const std::optional<std::filesystem::path>& picture, const std::optional<std::filesystem::path>& draws,
               ScriptStreams streams, const qz::script::ClassicTimings& timings);

// The picture of the screens open on the host, bottom to top: a full-size dialog hides what lies
// under it, a dialog with its own rectangle shows over the picture beneath it (or over a plain
// (224, 222, 226) screen). None when no screen is open; an error naming the dialog when a screen's
// dialog is not in the game.
qz::Result<std::optional<qz::RgbaImage>> compose_picture(const qz::Game& game, const qz::ScreenHost& host);

// The picture in the format the path's extension names (".png", ".bmp", ".tga").
qz::Result<void> save_picture(const qz::RgbaImage& picture, const std::filesystem::path& path);

}  // namespace brenlow_3_1
