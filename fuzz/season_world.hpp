// The small world of the season targets (nation 14 with four levels, two further countries, the
// European, country, counter and top-20 blocks, 80 Team records; for the steps of a season's
// start, which go over every club, two levels of nation 14 and one of each further country) and
// their input, a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags below the number of season blocks replace that block's bytes (any length,
// 0 included); the next tags patch the Globals, the Countries and one Team record (its index in
// the first two bytes) from their first byte on, remove a block, and give the highscore file.
// The world is built once; every input starts from it again, and no step may resize a block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/world.hpp"
#include "support/season_fixture.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace qz::fuzzing {

struct SeasonWorld {
    World base;
    World world;
    std::vector<std::string> names = testkit::season_world_blocks();
    std::vector<std::size_t> sizes;  // of the blocks once the input's parts are in

    static World build(bool small) {
        World w = testkit::season_world_builder().world();
        w.teams.resize(80);
        if (small) {
            // Nation 14 keeps its two top levels, the further countries their top one: the
            // steps over every club of the season start go over 24 clubs, not 62. The dropped
            // clubs' Team records belong to no country.
            struct Kept {
                int country, first_team, clubs, levels;
            };
            for (const Kept k : {Kept{14, 0, 12, 2}, Kept{63, 40, 6, 1}, Kept{3, 60, 0, 0}}) {
                const int was = w.countries.club_count(k.country);
                w.countries.put_at<records::I16>(718 + 2 * k.country, static_cast<std::int16_t>(k.clubs), "fuzz season world");
                w.countries.put_at<records::I16>(1420 + 2 * k.country, static_cast<std::int16_t>(k.levels), "fuzz season world");
                for (int club = k.clubs; club < was; ++club) {
                    w.teams[static_cast<std::size_t>(k.first_team + club)].put_at<records::U8>(269, 0, "fuzz season world");
                }
            }
            w.globals.put_at<records::I16>(38, 1, "fuzz season world");
        }
        return w;
    }
    explicit SeasonWorld(bool small = false) : base(build(small)), world(kept_world(base)) {}

    // The world as built with the input's parts applied; the highscore file part goes to
    // `highscore` when given.
    World& take_input(std::span<const std::uint8_t> in, std::vector<std::uint8_t>* highscore = nullptr) {
        World& w = take_parts(world, base, names, in, [&](std::size_t further, std::span<const std::uint8_t> part) {
            if (further == 0 && highscore != nullptr) highscore->assign(part.begin(), part.end());
        });
        sizes.clear();
        for (const auto& n : names) sizes.push_back(w.block(n)->size());
        return w;
    }

    // Ends the program when a step resized one of the season blocks.
    void check_sizes() {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (world.block(names[i])->size() != sizes[i]) std::abort();
        }
    }
};

inline SeasonWorld& season_world() {
    static SeasonWorld w;
    return w;
}

}  // namespace qz::fuzzing
