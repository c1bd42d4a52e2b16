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
    const char* self = argc > 0 ? argv[0] : "qz_make_installation";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: %s [--masked] FOLDER\n", self);
        return 0;
    }
    const bool masked = argc == 3 && std::strcmp(argv[1], "--masked") == 0;
    // The folder is the last word; one that starts with "-" is an option given wrongly (or
    // alone), never a folder to write into.
    if ((argc != 2 && !masked) || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "usage: %s [--masked] FOLDER\n", self);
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
