/*
 * Checks how the duties functions turn a squad into ranked lists of squad indices. Scores built
 * from strength, trait and ability bits order the lists, season_step and rank_lists return them,
 * and the smaller helpers clean, pick and sort index orders. Squads are built in memory by
 * field_player and exclusion rows by status, so an index in an expected order is the position at
 * which the test pushed that player.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "qz_core/matches/duties.hpp"
#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/world/lineup_strength.hpp"

namespace qz {
namespace duty_lists_test {

using Order = std::vector<std::uint64_t>;

SquadEntry field_player(std::uint8_t strength, std::uint8_t position_class = 6) {
    SquadEntry e;
    e.strength = strength;
    e.position_class = position_class;
    return e;
}

PlayerContractView status(bool excluded) {
    PlayerContractView v;
    v.bit_610_6 = excluded;
    return v;
}

// Half-open range: iota(5, 40) holds 5 to 39. `to` must not be below `from`, because the unsigned
// difference is the vector's size.
Order iota(std::uint64_t from, std::uint64_t to) {
    Order o(to - from);
    std::iota(o.begin(), o.end(), from);
    return o;
}

TEST(DutyLists, FortyPlayersGiveListsOfThirtyFive) {
    // Strength rises with the squad index: the last five by score are the first five indices.
    std::vector<SquadEntry> squad;
    for (std::uint8_t i = 0; i < 40; ++i) squad.push_back(field_player(i));
    const auto lists = duties::season_step(squad, {}, {});
    Order best = iota(5, 40);
    std::reverse(best.begin(), best.end());
    for (const auto& list : lists) EXPECT_EQ(list, best);
}

TEST(DutyLists, TheBonusBitsAndTheGoalkeeper) {
    // Trait byte bit 4 (+100 in A), ability byte bit 5 (130 in place of 30 in B), trait byte
    // bit 1 (+11 in C); a goalkeeper gets neither A nor B bonus.
    std::vector<SquadEntry> squad = {field_player(20), field_player(20), field_player(20, 1), field_player(20)};
    // Trait bit 4 is 0x10, and the half stores twice the trait byte, so 0x20 goes in.
    squad[1].trait_halves[1] = 2 * 0x10;  // held doubled
    squad[2].trait_halves[1] = 2 * 0x10;
    squad[2].identifier = 0x20;
    squad[3].identifier = 0x20;
    squad[0].trait_halves[1] = 2 * 0x02;
    const LineupPlayer& none = lineup::kDefaultValues;
    EXPECT_EQ(duties::score_a(squad[1], none), 10 + 200 + 100);
    EXPECT_EQ(duties::score_a(squad[2], none), 10 + 200);
    EXPECT_EQ(duties::score_b(squad[2], none), 10 + 200);
    EXPECT_EQ(duties::score_b(squad[3], none), 10 + 200 + 130);
    EXPECT_EQ(duties::score_b(squad[0], none), 10 + 200 + 30);
    EXPECT_EQ(duties::score_c(squad[0], none), 2 + 200 + 11);

    const auto lists = duties::season_step(squad, {}, {});
    // In A player 1 leads with 310 and the rest tie at 210, so they keep index order. In B player
    // 3 has 340, players 0 and 1 tie at 240, and goalkeeper 2 comes last with 210.
    EXPECT_EQ(lists[0], (Order{1, 0, 2, 3}));
    EXPECT_EQ(lists[1], (Order{3, 0, 1, 2}));
    EXPECT_EQ(lists[5], (Order{0, 1, 2, 3}));
}

TEST(DutyLists, ExclusionFlagsKeepPlayersOffTheLastList) {
    std::vector<SquadEntry> squad;
    for (std::uint8_t i = 0; i < 4; ++i) squad.push_back(field_player(static_cast<std::uint8_t>(10 + i)));
    std::vector<PlayerContractView> rows = {status(true), status(false), status(true)};  // index 3 has no row
    auto lists = duties::rank_lists(squad, {}, rows);
    // Strengths are 10 to 13. Players 0 and 2 are excluded and a missing row counts as not
    // excluded, which leaves 3 before 1.
    EXPECT_EQ(lists[5], (Order{3, 1}));
    EXPECT_TRUE(rows[0].bit_610_6);

    std::vector<PlayerContractView> all = {status(true), status(true), status(true), status(true)};
    lists = duties::rank_lists(squad, {}, all);
    EXPECT_EQ(lists[5], (Order{3, 2, 1, 0}));
    // When the exclusions would empty the list, rank_lists clears the flags in the caller's own
    // rows and ranks everybody. In the case above somebody was left, so the flags stayed set.
    for (const auto& r : all) EXPECT_FALSE(r.bit_610_6);
}

TEST(DutyLists, UniqueIndicesBelowTheBound) {
    const Order stored = {4, 2, 4, 9, 0, 2, 7};
    // 9 and 7 are not below 5, and the repeated 4 and 2 count at their first position.
    EXPECT_EQ(duties::unique_indices_below(5, stored), (Order{4, 2, 0}));
    Order long_list(40, 1);
    long_list[36] = 3;  // past the first 35
    EXPECT_EQ(duties::unique_indices_below(5, long_list), (Order{1}));
}

TEST(DutyLists, PickPlayersForTheLastSlot) {
    struct Case {
        const char* name;
        std::uint64_t count;
        std::vector<bool> flags;
        Order stored;
        duties::PickedOrder expected;
    };
    // In the second case the stored order stops at flagged player 1, so 4 loses its stored
    // position and returns among the others in index order: 3, then 0, 2, 4. The bool is true when
    // nobody could be picked and the plain index order is used instead.
    const Case cases[] = {
        {"stored first, then the others", 5, {false, false, false, false, false}, {3, 1}, {{3, 1, 0, 2, 4}, false}},
        {"cut before the first flagged", 5, {false, true, false, false, false}, {3, 1, 4}, {{3, 0, 2, 4}, false}},
        {"everybody flagged falls back", 3, {true, true, true}, {2}, {{0, 1, 2}, true}},
        {"an empty squad falls back to nothing", 0, {}, {}, {{}, true}},
    };
    for (const Case& c : cases) {
        std::vector<PlayerContractView> rows;
        for (bool f : c.flags) rows.push_back(status(f));
        EXPECT_EQ(duties::pick_players(c.count, rows, c.stored), c.expected) << c.name;
    }
    std::vector<PlayerContractView> none;
    EXPECT_EQ(duties::pick_players(40, none, {}).order, iota(0, 35));
}

TEST(DutyLists, ValuesOfAnOrder) {
    const std::vector<std::uint16_t> ids = {501, 502, 503, 504};
    const auto values = duties::values_of(ids, Order{2, 0, 3});
    std::array<std::uint16_t, 35> expected{};
    expected[0] = 503;
    expected[1] = 501;
    expected[2] = 504;
    EXPECT_EQ(values, expected);
    EXPECT_EQ(duties::values_of(ids, Order{9})[0], 0);  // past the ids
}

TEST(DutyLists, SortByCallbackIsStableAndDescending) {
    Order indices = {0, 1, 2, 3, 4};
    const std::vector<std::int64_t> keys = {5, 7, 5, 9, 7};
    // Key 9 puts index 3 first, the two 7s keep 1 before 4, and the two 5s keep 0 before 2.
    duties::sort_by_callback(indices, [&](std::uint64_t i) { return keys[i]; });
    EXPECT_EQ(indices, (Order{3, 1, 4, 0, 2}));
}

}  // namespace duty_lists_test
}  // namespace qz
