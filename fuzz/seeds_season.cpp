#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "seeds.hpp"

#include "support/season_fixture.hpp"

// The season world's own blocks as parts of an input (so that mutations start from well-formed
// leagues, lists and competitions), a few shortened ones, and a highscore file of table 9. The
// targets of the season's end, its European entry, its start and its league steps read the same
// parts.
namespace seeds_season {

qz::fuzz::Seeds season_world_seeds() {
    const qz::World w = qz::testkit::season_world_builder().world();
    const auto names = qz::testkit::season_world_blocks();
    qz::fuzz::Seeds seeds;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& block = *w.block(names[i]);
        if (block.size() > 8000) continue;
        std::vector<std::uint8_t> s;
        qz::fuzz::append_part(s, i, block);
        seeds.push_back(s);
        std::vector<std::uint8_t> cut;
        qz::fuzz::append_part(cut, i, std::span<const std::uint8_t>(block).first(std::min<std::size_t>(block.size(), 40 + 37 * i)));
        seeds.push_back(cut);
    }
    std::vector<std::uint8_t> file(5 * 48, 0x20);
    std::vector<std::uint8_t> highscore;
    qz::fuzz::append_part(highscore, names.size() + 4, file);
    seeds.push_back(highscore);
    return seeds;
}

QZ_FUZZ_SEEDS("fuzz_season_end") { return season_world_seeds(); }
QZ_FUZZ_SEEDS("fuzz_season_europe") { return season_world_seeds(); }
QZ_FUZZ_SEEDS("fuzz_season_start") { return season_world_seeds(); }
QZ_FUZZ_SEEDS("fuzz_season_leagues") { return season_world_seeds(); }

// The players' target takes its block parts by its own tags (the transfer list, the pool, the
// reusable rows, the listings, four watch lists, four youth lists) and patches one Player, the
// Globals or one Team record: a few of each, so that mutations start from every kind of part.
QZ_FUZZ_SEEDS("fuzz_season_players") {
    constexpr std::size_t kBlocks = 12;
    qz::fuzz::Seeds seeds;
    for (std::size_t tag = 0; tag < kBlocks; ++tag) {
        std::vector<std::uint8_t> s;
        std::vector<std::uint8_t> bytes(tag == 0 ? 120 : 24);
        bytes[0] = static_cast<std::uint8_t>(2 + tag);
        qz::fuzz::append_part(s, tag, bytes);
        seeds.push_back(s);
    }
    for (std::size_t tag = kBlocks; tag < kBlocks + 3; ++tag) {
        std::vector<std::uint8_t> s;
        const std::vector<std::uint8_t> bytes = {7, 0, 0x80, 0x01, 0xFF, 0x10, 3, 0, 0xC8};
        qz::fuzz::append_part(s, tag, bytes);
        seeds.push_back(s);
    }
    seeds.push_back({});
    return seeds;
}

}  // namespace seeds_season
