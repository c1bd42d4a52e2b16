// The program's entry: reads the command line, chooses and checks the classic game directory,
// loads and patches the classic resources once, then answers a headless request (the list of
// screens, a test script, the export of the dialog backgrounds) or runs the window application.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/command_line.hpp"
#include "app/dialog/backdrop.hpp"
#include "app/run_script.hpp"
#include "app/window_app.hpp"
#include "engine/log.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"

namespace {

// Takes the directory from the link Linux keeps to the running executable, so the working
// directory does not matter. Failure gives an empty optional, not an exception.
std::optional<std::filesystem::path> program_dir() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.has_parent_path()) return std::nullopt;
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brenlow_3_1;
    engine::init_logging();
    // std::min keeps the range valid when argc is 0 and there is no program name to skip.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLine line = read_command_line(arguments);

    // Answered before the directory is looked up, so the list works without a game installation.
    if (line.screens) {
        for (const auto dialog : qz::host::served_dialogs()) std::cout << dialog << "\n";
        return 0;
    }

    // getenv gives null for an unset variable and program_dir may be empty, so choose_game_dir has
    // to cope with both being absent.
    const auto dir = choose_game_dir(line, std::getenv("BRENLOW3_DIR"), program_dir());
    if (!has_classic_exe(dir)) {
        std::cerr << fmt::format("No BRENLOW 3 installation found at {}\n", qz::files::display(dir))
                  << "Pass the game directory as the first argument, set BRENLOW3_DIR, or put this program into "
                     "the game directory.\n";
        return 1;
    }

    auto game = qz::Game::load(dir);
    if (!game) {
        std::cerr << fmt::format("Cannot read the game's dialogs and graphics in {}: {}\n", qz::files::display(dir),
                                 load_error_text(dir, game.error()));
        return 1;
    }
    // Has to precede the branches below, so that scripts, the export and the window all work on
    // the same patched dialogs.
    qz::patches::patch_dialogs(*game);

    // Wins over `script` when both are given. `explore` matters only here, and `shot` and `draws`
    // only in the branch after it.
    if (line.probe_script) {
        return run_script(*game, *line.probe_script, line.explore ? ScriptMode::OriginalExplore : ScriptMode::Original,
                          std::nullopt, std::nullopt);
    }
    if (line.script) return run_script(*game, *line.script, ScriptMode::System, line.shot, line.draws);
    if (line.export_backgrounds) {
        auto written = dialog::backdrop::export_backgrounds(*game);
        if (!written) {
            std::cerr << fmt::format("Cannot export the backgrounds: {}\n", written.error().message);
            return 1;
        }
        // Paths go to standard output, one per line, and errors to standard error, so the list can
        // be piped.
        for (const auto& path : *written) std::cout << qz::files::display(path) << "\n";
        return 0;
    }
    // The game is moved away here, so nothing after this call may use it.
    return run_window_app(GameDir{dir}, std::move(*game));
}
