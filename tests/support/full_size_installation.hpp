// One full-size generated installation per process, written on first use into a scratch folder
// that lives until the process ends: the benchmarks that load a game share it.
#pragma once

#include <filesystem>

#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {

inline const std::filesystem::path& full_size_installation() {
    static ScratchDir dir;
    static const bool written = [] {
        write_game_installation(dir.path(), full_size_game());
        return true;
    }();
    (void)written;
    return dir.path();
}

}  // namespace qz::testkit
