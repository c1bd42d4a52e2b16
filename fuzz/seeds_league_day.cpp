#include <cstdint>
#include <vector>

#include "seeds.hpp"

#include "support/stats_store.hpp"

// The small statistics world's league blocks as parts of an input (so that mutations start from
// well-formed schedules), a block cut short at the played count, one whose counts are negative,
// and a Team record with a squad that names players outside its club.
QZ_FUZZ_SEEDS("fuzz_league_day") {
    const qz::World w = qz::testkit::statistics_world_builder(6, 6, 3).world();
    const auto names = qz::testkit::statistics_world_blocks();
    const auto part = qz::fuzz::append_part;
    qz::fuzz::Seeds seeds;
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::uint8_t> s;
        part(s, i, *w.block(names[i]));
        seeds.push_back(s);
    }
    std::vector<std::uint8_t> cut;
    part(cut, 0, std::span<const std::uint8_t>(*w.block(names[0])).first(71));
    seeds.push_back(cut);
    std::vector<std::uint8_t> negative(*w.block(names[1]));
    negative[49] = 0xFF;
    negative[71] = 0x80;
    std::vector<std::uint8_t> neg;
    part(neg, 1, negative);
    seeds.push_back(neg);
    std::vector<std::uint8_t> team;
    std::vector<std::uint8_t> record(w.teams[10].bytes.begin(), w.teams[10].bytes.end());
    record[242] = 50;
    for (std::size_t i = 0; i < 50; ++i) record[466 + 2 * i] = static_cast<std::uint8_t>(i * 5);
    std::vector<std::uint8_t> with_index{10, 0};
    with_index.insert(with_index.end(), record.begin(), record.end());
    part(team, 3, with_index);
    seeds.push_back(team);
    return seeds;
}
