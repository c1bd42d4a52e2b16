// The classic help: the topic file "Hilfe/brenlow3.rtf" and its contents file
// "Hilfe/brenlow3.cnt". Only the entry point that the game resources call is declared here; the
// model of topics and contents comes with the help reader itself.
#pragma once

#include <filesystem>

#include "qz_files/result.hpp"

namespace qz::help {

struct HelpFile {
    // Reads both help files of the game directory; an I/O error when they cannot be read.
    static Result<HelpFile> load(const std::filesystem::path& game_dir);
};

}  // namespace qz::help
