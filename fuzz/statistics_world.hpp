// The small world of the statistics targets (two countries, three leagues of six clubs, 56 Team
// records) and their input, a list of parts: a tag byte, a u16 length, then that many bytes
// (fewer at the input's end). Tags below the number of statistics blocks replace that block's
// bytes (any length, 0 included); the next tags patch the Globals, the Countries and one Team
// record (its index in the first two bytes) from their first byte on; the next tag removes a
// block; the tags after it replace the cup blocks (the European cups, the single match, the
// national cups) and the attendance and further-club blocks that the screen's queries read. The
// world is built once; every input starts from it again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/world/world.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace qz::fuzzing {

// The cup blocks at their usual sizes, each with a few plausible counters.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> statistics_cup_blocks() {
    std::vector<std::uint8_t> groups(3916);
    groups[3880] = 20;
    groups[3882] = 116;
    groups[3884] = 140;
    groups[3886] = 144;
    groups[3888] = 146;
    groups[3908] = 3;
    groups[3910] = 3;
    groups[3912] = 0x80;
    for (std::size_t i = 0; 14 * i + 14 <= 2338; ++i) groups[14 * i + 12] = static_cast<std::uint8_t>(i % 2 == 0 ? 0x30 : 0);
    std::vector<std::uint8_t> rounds(32 + 14 * 90);
    for (std::size_t r = 0; r < 8; ++r) rounds[4 * r] = static_cast<std::uint8_t>(10 * r);
    std::vector<std::uint8_t> national(12 + 14 * 91);
    national[4] = 4;
    national[6] = 1;
    national[8] = 3;
    return {{single_block_name(statistics::kGroupCupAddress), groups},
            {single_block_name(statistics::kRoundCupAddress), rounds},
            {single_block_name(statistics::kSingleMatchAddress), std::vector<std::uint8_t>(1800)},
            {group_block_name(statistics::kNationalCupAddress, 0), national},
            {group_block_name(statistics::kNationalCupAddress, 1), national},
            {single_block_name(statistics::kCupDrawAddress), national}};
}

struct StatisticsWorld {
    World base;
    World world;
    // The store's blocks first (the tags below their count), the cup blocks after them.
    std::vector<std::string> names = testkit::statistics_world_blocks();
    std::vector<std::string> all_names;
    std::vector<std::uint16_t> squad_players;  // of the world as built

    static World build() {
        testkit::WorldBuilder b = testkit::statistics_world_builder(6, 6, 3);
        for (auto& block : statistics_cup_blocks()) b.blocks.push_back(std::move(block));
        World w = b.world();
        // Each country holds only the clubs of its leagues, and the world only the Team records
        // up to the further country's last club: the steps that go over every club or every
        // archived team then go over a few dozen, not hundreds.
        auto counts = w.countries.get(Countries::club_counts, "fuzz_statistics");
        counts[static_cast<std::size_t>(testkit::kStatsMain.country)] = 12;
        counts[static_cast<std::size_t>(testkit::kStatsFurther.country)] = 6;
        w.countries.put(Countries::club_counts, counts, "fuzz_statistics");
        w.teams.resize(static_cast<std::size_t>(testkit::kStatsFurther.first_team + 6));
        return w;
    }

    StatisticsWorld() : base(build()), world(kept_world(base)), all_names(names) {
        for (const auto& [name, bytes] : statistics_cup_blocks()) all_names.push_back(name);
        for (const auto& t : base.teams) {
            for (const std::uint16_t id : t.squad()) squad_players.push_back(id);
        }
    }

    // The world as built with the input's parts applied.
    World& take_input(std::span<const std::uint8_t> in) {
        return take_parts(world, base, names, in, [&](std::size_t further, std::span<const std::uint8_t> part) {
            if (further < all_names.size() - names.size()) world.block(all_names[names.size() + further])->assign(part.begin(), part.end());
        });
    }
};

inline StatisticsWorld& statistics_world() {
    static StatisticsWorld w;
    return w;
}

}  // namespace qz::fuzzing
