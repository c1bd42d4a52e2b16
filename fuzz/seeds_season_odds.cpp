#include <cstdint>
#include <vector>

#include "seeds.hpp"

// Inputs that only patch (so that mutations start from the well-formed world of the target), a
// few shortened blocks and a stored European count past the entries.
QZ_FUZZ_SEEDS("fuzz_season_odds") {
    auto part = [](std::vector<std::uint8_t>& out, std::uint8_t tag, std::vector<std::uint8_t> bytes) {
        out.push_back(tag);
        out.push_back(static_cast<std::uint8_t>(bytes.size()));
        out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
        out.insert(out.end(), bytes.begin(), bytes.end());
    };
    qz::fuzz::Seeds seeds;
    seeds.push_back({});
    for (std::uint8_t tag = 0; tag < 5; ++tag) {
        std::vector<std::uint8_t> s;
        part(s, tag, std::vector<std::uint8_t>(60 + 40 * tag, 0x11));
        seeds.push_back(s);
    }
    std::vector<std::uint8_t> europe;
    part(europe, 3, {0, 0, 0, 0, 0x7F, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 1, 0});
    seeds.push_back(europe);
    std::vector<std::uint8_t> slot;
    std::vector<std::uint8_t> countries(352, 0);
    countries[351 + 0] = 0;
    part(slot, 6, countries);
    seeds.push_back(slot);
    return seeds;
}
