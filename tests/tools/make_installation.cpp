// Writes the fixture kit's small classic installation (with its saved game and the office dialog)
// into a folder, for trying the program without a classic installation:
//     qz_make_installation FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>

#include "support/game_installation.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "qz_make_installation");
        return 1;
    }
    try {
        qz::testkit::write_game_installation(argv[1], qz::testkit::demo_game());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
