// The program's command line, read once at start-up.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "qz_files/result.hpp"

namespace brenlow_3_1 {

struct CommandLine {
    std::optional<std::filesystem::path> game_dir;  // the first argument that is no option
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> shot;
    std::optional<std::filesystem::path> draws;
    std::optional<std::filesystem::path> probe_script;  // "--original"
    bool screens = false;
    bool explore = false;
    bool export_backgrounds = false;
};

// The arguments after the program's own name. An option that takes a value takes the next
// argument whatever it is; one that stands last is absent; a repeated one replaces the earlier.
CommandLine read_command_line(std::span<const std::string> arguments);

// The classic game directory: the command line's, else `BRENLOW3_DIR` (also when empty), else the
// program's own folder when it holds the file "brenlow3.exe", else the default folder.
std::filesystem::path choose_game_dir(const CommandLine& command_line, const char* env_dir,
                                      const std::optional<std::filesystem::path>& program_dir);

// The text after "Cannot read the game's dialogs and graphics in DIR: " for a failed load. The
// platform's own text of a missing or unreadable file names no file, so the first required part
// of the installation that is missing is put before it; other errors stand as they are.
std::string load_error_text(const std::filesystem::path& game_dir, const qz::Error& error);

inline constexpr const char* kClassicExe = "brenlow3.exe";

// True when `dir` holds the classic executable, its name in any case of the letters
// ("BRENLOW3.EXE"), as every file of the game directory is found.
bool has_classic_exe(const std::filesystem::path& dir);
inline constexpr const char* kDefaultGameDir = "C:\\Ovard Games\\BRENLOW 3";

}  // namespace brenlow_3_1
