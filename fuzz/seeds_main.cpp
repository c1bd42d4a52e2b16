/*
 * Collects the seed functions that static registrars hand in before main runs, then calls each one
 * and writes its results as numbered files in the target's directory.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "seeds.hpp"

namespace qz::fuzz {
namespace {

std::vector<std::pair<const char*, std::function<Seeds()>>>& registry() {
    // A function-local static is built on first use, so registrars in other translation units may
    // run in any order.
    static std::vector<std::pair<const char*, std::function<Seeds()>>> r;
    return r;
}

}  // namespace

SeedRegistrar::SeedRegistrar(const char* target, std::function<Seeds()> make) {
    registry().emplace_back(target, std::move(make));
}

}  // namespace qz::fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_DIR\n");
        return 1;
    }
    std::filesystem::path root = argv[1];
    for (auto& [target, make] : qz::fuzz::registry()) {
        auto dir = root / target;
        std::filesystem::create_directories(dir);
        // Numbering restarts for each registration: seed-0, seed-1 and so on.
        int n = 0;
        for (const auto& seed : make()) {
            std::ofstream out(dir / ("seed-" + std::to_string(n++)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
    return 0;
}
