// Writes the fixture kit's small classic installation (with its saved game and the office dialog)
// into a folder, for trying the program without a classic installation:
//     qz_make_installation [--masked] FOLDER
// With --masked its archives are written with masks of their own, as a classic installation's
// are, which the program learns from the archives' names.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "support/game_installation.hpp"

int main(int argc, char** argv) {
    const bool masked = argc == 3 && std::strcmp(argv[1], "--masked") == 0;
    if (argc != 2 && !masked) {
        std::fprintf(stderr, "usage: %s [--masked] FOLDER\n", argc > 0 ? argv[0] : "qz_make_installation");
        return 1;
    }
    const char* folder = argv[argc - 1];
    try {
        auto plan = qz::testkit::demo_game();
        if (masked) plan = qz::testkit::masked_game(std::move(plan));
        qz::testkit::write_game_installation(folder, plan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", folder, e.what());
        return 1;
    }
    return 0;
}
