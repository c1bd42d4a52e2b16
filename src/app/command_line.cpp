/*
 * Turns the arguments into a CommandLine, chooses the game directory from it and words the message
 * of a failed load. choose_game_dir needs the result of read_command_line and takes a directory
 * given by argument or environment without looking into it. Both file checks look names up through
 * find_path, then query the file system with an error code, so a failed query counts as a missing
 * file instead of throwing.
 */
#include "app/command_line.hpp"

#include <array>

#include "qz_screens/host/game.hpp"

namespace brenlow_3_1 {

CommandLine read_command_line(std::span<const std::string> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        std::optional<std::filesystem::path>* option = nullptr;
        if (a == "--script") option = &line.script;
        else if (a == "--shot") option = &line.shot;
        else if (a == "--draws") option = &line.draws;
        else if (a == "--original") option = &line.probe_script;
        // The value is not looked at as an argument of its own: "--shot --screens" stores
        // "--screens" as the path and leaves screens false. An option standing last also clears
        // its earlier value.
        if (option) {
            if (i + 1 < arguments.size()) *option = arguments[++i];
            else option->reset();
        } else if (a == "--screens") {
            line.screens = true;
        } else if (a == "--explore") {
            line.explore = true;
        } else if (a == "--export-backgrounds") {
            line.export_backgrounds = true;
        } else if (!line.game_dir) {
            // Later arguments that match no option are dropped.
            line.game_dir = a;
        }
    }
    return line;
}

std::filesystem::path choose_game_dir(const CommandLine& command_line, const char* env_dir,
                                      const std::optional<std::filesystem::path>& program_dir) {
    if (command_line.game_dir) return *command_line.game_dir;
    if (env_dir) return env_dir;
    if (program_dir) {
        if (has_classic_exe(*program_dir)) return *program_dir;
    }
    return kDefaultGameDir;
}

bool has_classic_exe(const std::filesystem::path& dir) {
    const auto path = qz::game::find_path(dir, kClassicExe);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::string load_error_text(const std::filesystem::path& game_dir, const qz::Error& error) {
    if (error.kind != qz::ErrorKind::NotFound && error.kind != qz::ErrorKind::Io) return error.message;
    // In the order in which the load reads them, so the part named is the one that failed.
    const std::array<const char*, 6> required = {qz::game::kDialogFile, "Data.qz", kClassicExe,
                                                 qz::game::kTextList, qz::game::kGraphicList,
                                                 qz::game::kMainArchive};
    for (const char* part : required) {
        const auto path = qz::game::find_path(game_dir, part);
        std::error_code ec;
        if (!path || !std::filesystem::exists(*path, ec)) return std::string(part) + ": " + error.message;
    }
    // Reached when every required part exists, for example when one is there but cannot be read.
    return error.message;
}

}  // namespace brenlow_3_1
