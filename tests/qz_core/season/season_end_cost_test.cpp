#include <gtest/gtest.h>

#include <vector>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/season_fixture.hpp"

namespace qz {
namespace season_end_cost_tests {

using testkit::season_end_steps;

TEST(SeasonEndCost, RunsOnTheSmallWorldAndKeepsEveryBlocksSize) {
    World w = testkit::season_world_builder().world();
    GameRng rng = GameRng::from_seed(5);
    season_end_steps(w, rng);
    const auto& e = *w.block(single_block_name(europe_entry::kEuropeAddress));
    EXPECT_EQ(e.size(), testkit::kEuropeBlockSize);
    EXPECT_EQ(le::u16(&e[0]), 16);  // competition 0 is full
    EXPECT_EQ(promotion::next_season_slots(w, 14, 0).size(), 6u);
}

TEST(SeasonEndCost, ForgedMegabyteBlocksStayCheap) {
    // Every block of the season end 1 MB long, once all 0xFF and once with every 16-bit value at
    // 32767 (team counts, list counts, competition counts, club numbers).
    std::vector<std::uint8_t> ones(1 << 20, 0xFF);
    std::vector<std::uint8_t> large(1 << 20);
    for (std::size_t i = 0; i + 1 < large.size(); i += 2) le::put_u16(&large[i], 0x7FFF);
    for (const auto* forged : {&ones, &large}) {
        testkit::WorldBuilder b = testkit::season_world_builder();
        for (std::size_t c = 0; c < 2; ++c) {
            le::put_u16(&b.countries.bytes[718 + 2 * (c == 0 ? 14 : 63)], 0x7FFF);  // club counts
        }
        const World start = b.world();
        // Beside a plain pass over one forged megabyte, in this process: each run starts from
        // the forged world again (the blocks' copies are a pass each).
        const double ratio = testkit::cost_ratio_to_plain_pass(*forged, [&] {
            World w = start;
            for (const auto& name : testkit::season_world_blocks()) w.block(name)->assign(forged->begin(), forged->end());
            GameRng rng = GameRng::from_seed(5);
            season_end_steps(w, rng);
            for (const auto& name : testkit::season_world_blocks()) EXPECT_EQ(w.block(name)->size(), forged->size()) << name;
        });
        EXPECT_LT(ratio, 200.0);  // about 8 optimised, 37 with the sanitizers
    }
}

}  // namespace season_end_cost_tests
}  // namespace qz
