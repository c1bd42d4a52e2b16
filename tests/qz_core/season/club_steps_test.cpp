/*
 * Checks the steps that renew managers and clubs between seasons by building a small world,
 * running one step on it and reading raw record fields back by byte offset. The manager tests
 * cover reset_manager_season and the copy of club data into the manager's record, and the shirt
 * tests run assign_shirt_numbers on the squad of club 0. Random draws are part of the expected
 * result: recording starts before the step runs, and the log shows whether it drew and with which
 * bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qz_core/season/settlement.hpp"
#include "qz_core/season/turnover.hpp"
#include "season_start_fixture.hpp"

namespace qz {
namespace club_steps_tests {

using namespace season_start_fixture;

TEST(ManagerSeason, RatingAndValuesReset) {
    struct Case {
        std::uint16_t rating;
        std::int8_t change;
        std::uint16_t after;
    };
    // The rows fit this order: add the change, hold the sum within 0 to 100, then raise low
    // ratings. 60 + 20 gives 80 and ends at 85, while 5 - 10 is held at 0 and ends at 10. The
    // raise is 10 at 65, 5 at 85 and nothing at 95.
    const Case cases[] = {{65, 0, 75}, {85, 0, 90}, {95, 0, 95}, {5, -10, 10}, {200, 0, 100}, {60, 20, 85}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = one_country(1);
        testkit::put_u16(b.globals, 70, 1);
        Manager& m = b.managers[0];
        testkit::put_u16(m, 388, c.rating);
        testkit::put_u8(m, 393, static_cast<std::uint8_t>(c.change));
        testkit::put_i16(m, 286, 20);
        World w = b.world();
        DrawRecording recording;
        GameRng rng = GameRng::from_states(2, 3);
        settlement::reset_manager_season(w, rng);
        EXPECT_EQ(u16(w.managers[0], 388), c.after) << c.rating << " " << int(c.change);
        EXPECT_EQ(i16(w.managers[0], 286), 100);
        EXPECT_TRUE(drawn_bounds().empty());
    }
}

TEST(ManagerSeason, FieldsOfTheNewSeason) {
    testkit::WorldBuilder b = one_country(3);
    testkit::put_u16(b.globals, 70, 2);
    // Five billion does not fit the 32-bit field at 748, so the expected value there is the
    // largest int32 and not a wrapped number.
    testkit::put_i64(b.teams[2], 1128, 5'000'000'000);
    Manager& m = b.managers[0];
    testkit::put_u16(m, 30, kNation);
    testkit::put_u16(m, 32, 2);
    testkit::put_i16(m, 286, 21);
    testkit::put_u8(m, 390, 30);
    testkit::put_u8(m, 391, 10);
    testkit::put_u32(m, 7964, 0xFFFF);
    testkit::put_u32(m, 424, 0xFF);
    // Records of 58 bytes start at 2156. Record 49 has 4 in its first byte and must be cleared,
    // while record 0 has no such mark and must keep its 99.
    testkit::put_u8(m, 2156 + 58 * 49, 4);
    testkit::put_i16(m, 2156 + 58 * 49 + 4, 100);
    testkit::put_i16(m, 2156 + 4, 99);
    testkit::put_u8(b.managers[2], 390, 30);  // only the managers taking part
    b.blocks.push_back({"0x1c26dd8[1]", std::vector<std::uint8_t>(30, 5)});
    World w = b.world();
    DrawRecording recording;
    GameRng rng = GameRng::from_states(2, 3);
    settlement::reset_manager_season(w, rng);
    const Manager& r = w.managers[0];
    // Two managers take part but only one draw is expected: the first one's 21 at offset 286 needs
    // it. A value of 20 there goes straight to 100 without a draw, as the test above shows.
    EXPECT_EQ(drawn_bounds(), std::vector<std::uint32_t>{5});
    EXPECT_GE(i16(r, 286), 96);
    EXPECT_LE(i16(r, 286), 100);
    EXPECT_EQ(i32(r, 748), INT32_MAX);
    EXPECT_EQ(u8(r, 390), 18);
    EXPECT_EQ(u8(r, 391), 9);
    EXPECT_EQ(u32(r, 7964), 0xFFFFu & ~0xE35u);
    EXPECT_EQ(u32(r, 424), 0u);
    EXPECT_EQ(u8(r, 2156 + 58 * 49), 0);
    EXPECT_EQ(i16(r, 2156 + 58 * 49 + 4), 0);
    EXPECT_EQ(i16(r, 2156 + 4), 99);
    EXPECT_EQ(u8(w.managers[2], 390), 30);
    EXPECT_EQ(*w.block("0x1c26dd8[1]"), std::vector<std::uint8_t>(30, 0));
}

TEST(ManagerSeason, ClubDataCopiedIntoTheManagersRecord) {
    testkit::WorldBuilder b = one_country(3);
    testkit::put_u16(b.globals, 70, 2);
    // Neighbouring bytes differ in this pattern, so a copy shifted by one byte fails. The 99s just
    // outside the 1000 bytes would turn up at 5311 or 6312 if the copy ran too far.
    for (int i = 0; i < 1000; ++i) testkit::put_u8(b.teams[1], 1128 + i, static_cast<std::uint8_t>(i * 7 + 1));
    testkit::put_u8(b.teams[1], 1127, 99);
    testkit::put_u8(b.teams[1], 2128, 99);
    testkit::put_u16(b.managers[0], 30, kNation);
    testkit::put_u16(b.managers[0], 32, 1);
    testkit::put_u16(b.managers[1], 30, kNation);
    testkit::put_u16(b.managers[1], 32, 400);  // past the Team records
    World w = b.world();
    const Manager before = w.managers[1];
    season::store_manager_club_data(w);
    EXPECT_TRUE(std::equal(w.teams[1].bytes.begin() + 1128, w.teams[1].bytes.begin() + 2128,
                           w.managers[0].bytes.begin() + 5312));
    EXPECT_EQ(u8(w.managers[0], 5311), 0);
    EXPECT_EQ(u8(w.managers[0], 6312), 0);
    EXPECT_EQ(w.managers[1], before);
}

// Squad of club 0: (position, strength, shirt) per player, ids from 100.
World squad_world(const std::vector<std::array<std::uint8_t, 3>>& players) {
    testkit::WorldBuilder b = one_country(1);
    std::vector<std::uint16_t> ids;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto id = static_cast<std::uint16_t>(100 + i);
        testkit::put_u8(b.players[id], 509, players[i][0]);
        testkit::put_u8(b.players[id], 508, players[i][1]);
        testkit::put_u8(b.players[id], 515, players[i][2]);
        ids.push_back(id);
    }
    b.teams[0].set_squad(ids);
    return b.world();
}

// Results come in the order the players were given, not by strength, because ids count up from
// 100.
std::vector<int> shirts(const World& w, std::size_t n) {
    std::vector<int> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(u8(w.players[100 + i], 515));
    return out;
}

TEST(ShirtNumbers, PreferredNumbersByStrength) {
    struct Case {
        const char* name;
        std::vector<std::array<std::uint8_t, 3>> players;
        std::vector<int> shirts;
    };
    // Keepers are offered 1, 21, 30 by falling strength, so strengths 50, 70, 60 end as 30, 1, 21.
    // In the third row the keeper comes first and marks 5, so the defenders get 22 and 23. In the
    // fourth row position 2 is served before position 3, whose 5 is not marked yet, and both end
    // with 5.
    const Case cases[] = {
        {"three keepers", {{1, 50, 0}, {1, 70, 0}, {1, 60, 0}}, {30, 1, 21}},
        {"two keepers wearing 1", {{1, 70, 1}, {1, 50, 1}}, {1, 1}},
        {"a taken number is passed over", {{2, 40, 0}, {2, 80, 0}, {1, 10, 5}}, {23, 22, 5}},
        {"a number is marked only when its wearer is reached", {{2, 40, 0}, {3, 10, 5}}, {5, 5}},
        {"positions in turn", {{10, 50, 0}, {9, 50, 0}, {4, 50, 0}}, {9, 10, 2}},
    };
    for (const Case& c : cases) {
        World w = squad_world(c.players);
        DrawRecording recording;
        GameRng rng = GameRng::from_states(6, 7);
        settlement::assign_shirt_numbers(w, rng);
        EXPECT_EQ(shirts(w, c.players.size()), c.shirts) << c.name;
        EXPECT_TRUE(drawn_bounds().empty()) << c.name;
    }
}

// A player listed twice shares his shirt with himself: the duplicate check takes his number off
// (and the other wearer's), and the second listing finds the number given at the first.
TEST(ShirtNumbers, PlayerListedTwice) {
    World w = squad_world({{1, 50, 7}, {1, 60, 7}});
    const std::vector<std::uint16_t> twice{100, 101, 100};
    w.teams[0].set_squad(twice);
    DrawRecording recording;
    GameRng rng = GameRng::from_states(6, 7);
    settlement::assign_shirt_numbers(w, rng);
    // The stronger player 101 takes 1 and player 100 takes 21; a second assignment would have
    // moved him on to 30.
    EXPECT_EQ(shirts(w, 2), (std::vector<int>{21, 1}));
    EXPECT_TRUE(DrawLog::take().empty());
}

TEST(ShirtNumbers, DrawnNumberWhenThePreferredAreTaken) {
    World w = squad_world({{1, 90, 0}, {1, 80, 0}, {1, 70, 0}, {1, 60, 0}, {0, 60, 0}});
    DrawRecording recording;
    GameRng rng = GameRng::from_states(6, 7);
    settlement::assign_shirt_numbers(w, rng);
    const auto log = DrawLog::take();
    ASSERT_EQ(log.size(), 2u);
    // The fourth keeper has run out of preferred numbers and the player of position 0 draws as
    // well, each with bound 40.
    EXPECT_EQ(log[0].n, 40u);
    EXPECT_EQ(log[1].n, 40u);
    const auto s = shirts(w, 5);
    EXPECT_EQ((std::vector<int>{s[0], s[1], s[2]}), (std::vector<int>{1, 21, 30}));
    // The first free number above the drawn start: 1, 21 and 30 are marked.
    auto free_from = [](std::uint32_t k, std::vector<int> taken) {
        // A draw of k starts the search at k + 1: a draw of 20 meets 21, which is taken, and gives
        // 22.
        int n = static_cast<int>(k) + 1;
        while (std::find(taken.begin(), taken.end(), n) != taken.end()) ++n;
        return n;
    };
    EXPECT_EQ(s[3], free_from(log[0].result, {1, 21, 30}));
    EXPECT_EQ(s[4], free_from(log[1].result, {1, 21, 30, s[3]}));
}

}  // namespace club_steps_tests
}  // namespace qz
