#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/cycle/season.hpp"

namespace qz {
namespace {

BasePlayer player(std::int64_t v13, std::int64_t v14) {
    BasePlayer p;
    p.value_13 = v13;
    p.value_14 = v14;
    return p;
}

// A seed whose second draw (below 2100) is `wanted`, so a test can state that draw.
std::uint64_t seed_with_second_draw(std::uint32_t wanted) {
    for (std::uint64_t seed = 0;; ++seed) {
        GameRng rng = GameRng::from_seed(seed);
        rng.below(1600);
        if (rng.below(2100) == wanted) return seed;
    }
}

TEST(BaseClubLineupPlayers, AdjustmentsAndSignedLowBytes) {
    // b = 200: its low byte read as signed is -56. a is whatever the seed gives.
    const std::uint64_t seed = seed_with_second_draw(200);
    GameRng probe = GameRng::from_seed(seed);
    const auto a = static_cast<std::int32_t>(static_cast<std::int8_t>(probe.below(1600) & 0xFF));

    struct Case {
        BasePlayer p;
        std::int32_t d;
    };
    const Case cases[] = {
        {player(0, 0), 0},
        {player(8, 0), -1000},      // bit 3 of value 13
        {player(0, 64), -1000},     // bit 6 of value 14
        {player(4, 64), -1000},     // lowering wins over raising
        {player(4, 0), 1000},       // bit 2 of value 13
        {player(0, 2), 1000},       // bit 1 of value 14
        {player(0, 512), 1000},     // bit 9 of value 14
    };
    for (const auto& c : cases) {
        GameRng rng = GameRng::from_seed(seed);
        std::vector<BasePlayer> one = {c.p};
        auto got = season::base_club_lineup_players(one, rng, false);
        ASSERT_EQ(got.size(), 1u);
        LineupPlayer want;
        want.first_value = 3500 + c.d + a;
        want.partial_values = {6000 + c.d - 56, 0, 0};
        want.condition = 100;
        want.skill = 10;
        EXPECT_EQ(got[0], want) << c.d;
    }
}

TEST(BaseClubLineupPlayers, FreshManagerRedrawsOnlyLowSecondValues) {
    const std::uint64_t seed = 12345;
    std::vector<BasePlayer> players = {player(8, 0), player(0, 0), player(4, 0)};
    GameRng rng = GameRng::from_seed(seed);
    auto got = season::base_club_lineup_players(players, rng, true);

    // The draws in their fixed order: a, b, first; and a redraw only for the lowered player,
    // whose second value 6000 - 1000 + at most 127 is always at most 5199.
    GameRng twin = GameRng::from_seed(seed);
    std::vector<LineupPlayer> want;
    for (std::int32_t d : {-1000, 0, 1000}) {
        twin.below(1600);
        const std::uint32_t b = twin.below(2100);
        LineupPlayer e;
        e.first_value = 5100 + 100 * static_cast<std::int32_t>(twin.below(9));
        std::int32_t second = 6000 + d + static_cast<std::int8_t>(b & 0xFF);
        if (d == -1000) second = 5100 + 100 * static_cast<std::int32_t>(twin.below(9));
        e.partial_values = {second, 0, 0};
        e.condition = 100;
        e.skill = 10;
        want.push_back(e);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(rng.below(30000), twin.below(30000));  // the same number of draws was made
}

}  // namespace
}  // namespace qz
