#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/market.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace place_outcome_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// Country 3 (ranking entry 4) with a top league of 18 and a second league of 12; country 5 is
// in ranking entry 1, country 8 in none of the first nine. Every row of the outcome table gives
// place n the code 10 + n, except the row of 18-club leagues, whose codes are n.
struct Outcomes {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> table = std::vector<std::uint8_t>(384);

    Outcomes() {
        testkit::StatsCountry country{.country = 3, .first_team = 10, .clubs = 40, .block_base = 20, .levels = 2};
        country.set_up(b);
        std::vector<std::uint16_t> top(18), second(12);
        b.blocks.push_back({country.league_name(0), testkit::LeagueBlockBuilder("Erste", top).bytes});
        b.blocks.push_back({country.league_name(1), testkit::LeagueBlockBuilder("Zweite", second).bytes});
        put_u16(b.countries, 1186 + 2 * 5, 20);
        put_u16(b.countries, 1186 + 2 * 8, 20);
        for (const auto& [entry, nation] : std::vector<std::pair<int, int>>{{1, 5}, {4, 3}, {9, 8}}) {
            put_u16(b.globals, 1568 + 36 * static_cast<std::size_t>(entry), static_cast<std::uint16_t>(nation));
        }
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(10 + i % 24);
        for (std::size_t n = 0; n < 24; ++n) table[4 * 24 + n] = static_cast<std::uint8_t>(n);
    }
};

Team team_at(int country, int level, int place, int target = 0, int expected = 0) {
    Team t;
    put_u8(t, 269, static_cast<std::uint8_t>(country));
    put_u8(t, 270, static_cast<std::uint8_t>(level));
    put_u8(t, 274, static_cast<std::uint8_t>(place));
    put_u8(t, 277, static_cast<std::uint8_t>(expected));
    put_u8(t, 278, static_cast<std::uint8_t>(target));
    return t;
}

TEST(PlaceOutcome, CodesByPlaceLevelAndRanking) {
    Outcomes f;
    World w = f.b.world();
    struct Case {
        int country, level, place, expected;
        std::int32_t code;
    };
    const std::vector<Case> cases{
        {3, 0, 0, -3, -3},              // no place: the expected outcome, signed
        {3, 0, 1, 0, 0},
        {3, 0, 3, 0, 1},
        {3, 0, 5, 0, 3},                // ranking entry 4: places up to 5
        {3, 0, 6, 0, 6},                // then the table: 6 + 9 * 24 - 120 = row 4, place 6
        {5, 0, 6, 0, 3},                // ranking entry 1: places up to 6
        {8, 0, 4, 0, 3},                // past the first nine: places up to 4
        {8, 0, 5, 0, 5},
        {3, 1, 3, 0, 2},
        {3, 1, 4, 0, 14},               // 12 clubs: row 1
        {3, 6, 4, 0, 4},                // level 6: 18 clubs without a block
    };
    for (const Case& c : cases) {
        const Team t = team_at(c.country, c.level, c.place, 0, c.expected);
        EXPECT_EQ(market::league_place_outcome(w, f.table, t), c.code) << c.country << " " << c.level << " " << c.place;
    }
}

TEST(PlaceOutcome, PlacesToTargetAndToSpare) {
    Outcomes f;
    World w = f.b.world();
    struct Case {
        int place, target;
        std::int32_t to_target, to_spare;
    };
    // Level 0 of country 3: 18 clubs, row 4, code of place n = n.
    const std::vector<Case> cases{
        {1, 0, 1, 0},    // misses its target at the top
        {5, 0, 5, 0},    // no place meets the target
        {5, 5, 0, 0},    // code equals the target
        {7, 3, 4, 0},
        {3, 7, 0, 3},
        {18, 30, 0, 0},  // last place has nothing to spare
        {10, 30, 0, 8},  // no place reaches the target below
        {0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const Team t = team_at(3, 0, c.place, c.target);
        EXPECT_EQ(market::places_to_target(w, f.table, t), c.to_target) << c.place << " " << c.target;
        EXPECT_EQ(market::places_to_spare(w, f.table, t), c.to_spare) << c.place << " " << c.target;
    }
}

TEST(PlaceOutcome, LeagueSizeAndMatchday) {
    Outcomes f;
    World w = f.b.world();
    EXPECT_EQ(market::league_size(w, 3, 0), 18);
    EXPECT_EQ(market::league_size(w, 3, 1), 12);
    EXPECT_EQ(market::league_size(w, 3, 6), 18);
    EXPECT_EQ(market::league_size(w, 3, 2), 18);  // no block
    w.block(testkit::league_block_name(21))->resize(49);
    EXPECT_EQ(market::league_size(w, 3, 1), 18);

    std::vector<std::uint8_t>& top = *w.block(testkit::league_block_name(20));
    le::put_u16(&top[70], static_cast<std::uint16_t>(-4));
    EXPECT_EQ(market::league_matchday(w, team_at(3, 0, 1)), 0);
    le::put_u16(&top[70], 9);
    EXPECT_EQ(market::league_matchday(w, team_at(3, 0, 1)), 9);
    EXPECT_EQ(market::league_matchday(w, team_at(3, 6, 1)), 0);
    top.resize(71);
    EXPECT_EQ(market::league_matchday(w, team_at(3, 0, 1)), 0);
}

}  // namespace place_outcome_tests
}  // namespace qz
