#include <cstdint>
#include <span>
#include <vector>

#include "seeds.hpp"

#include "support/stats_store.hpp"

namespace seeds_statistics {

// The small statistics world's own blocks as parts of an input (so that mutations start from
// well-formed league blocks and store regions), a few shortened blocks, a damaged attendance
// count, and filled and cut cup blocks. The targets of the leagues' and the cups' queries and of
// the season change read the same parts.
qz::fuzz::Seeds statistics_world_seeds() {
    const qz::World w = qz::testkit::statistics_world_builder(6, 6, 3).world();
    const auto names = qz::testkit::statistics_world_blocks();
    const auto part = qz::fuzz::append_part;
    qz::fuzz::Seeds seeds;
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::uint8_t> s;
        part(s, i, *w.block(names[i]));
        seeds.push_back(s);
        std::vector<std::uint8_t> cut;
        part(cut, i, std::span<const std::uint8_t>(*w.block(names[i])).first(72 + 30 * i));
        seeds.push_back(cut);
    }
    std::vector<std::uint8_t> attendance;
    std::vector<std::uint8_t> counts(192, 0xFF);
    part(attendance, 5, counts);
    seeds.push_back(attendance);
    std::vector<std::uint8_t> missing;
    part(missing, names.size() + 3, std::vector<std::uint8_t>{3});
    seeds.push_back(missing);
    std::vector<std::uint8_t> globals;
    part(globals, names.size(), std::span<const std::uint8_t>(w.globals.bytes).first(130));
    seeds.push_back(globals);
    // The cup blocks (the tags after the removal tag): filled with played first legs, and cut
    // inside their counters.
    for (std::size_t i = 0; i < 6; ++i) {
        std::vector<std::uint8_t> cup;
        part(cup, names.size() + 4 + i, std::vector<std::uint8_t>(i == 0 ? 3916 : 1300, 0x21));
        seeds.push_back(cup);
        std::vector<std::uint8_t> cut;
        part(cut, names.size() + 4 + i, std::vector<std::uint8_t>(i == 0 ? 3885 : 9, 0x05));
        seeds.push_back(cut);
    }
    return seeds;
}

QZ_FUZZ_SEEDS("fuzz_statistics") { return statistics_world_seeds(); }
QZ_FUZZ_SEEDS("fuzz_statistics_cups") { return statistics_world_seeds(); }
QZ_FUZZ_SEEDS("fuzz_statistics_season") { return statistics_world_seeds(); }

}  // namespace seeds_statistics
