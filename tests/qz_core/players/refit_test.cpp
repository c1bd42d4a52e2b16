/*
 * Tests how toggling a player changes a line-up, and how the refit shares the eleven places among
 * goal, defence, midfield and attack. The helpers build a small rule set and a ten-man line-up
 * with one midfield place free. Toggling a starter benches him, toggling a substitute drops him,
 * and toggling an outsider into a free place leads to a refit that may reorder places and replace
 * coordinates. Expected results are given as squad slots per place, so the order in which the
 * helpers add players matters.
 */
#include "qz_core/players/refit.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/lineup_strength.hpp"

namespace qz {
namespace refit_tests {

// A small pitch: depth bands at y 0 (goal), 100 (defence), 200 (midfield) and 300 (attack); the
// defence and midfield bands split by x into four kinds each, x 0, 100, 200, 300 (+21).
LineupRules pitch() {
    LineupRules r;
    r.x_boundaries = {0, 100, 200, 300};
    r.y_boundaries = {0, 100, 200, 300};
    // Zones and their place kinds are parallel lists, so each zone pushed needs its kind pushed
    // with it; the same kind is also the zone's last field.
    r.zones.push_back(PitchZone{0, 0, 0, 0, 1});
    r.zone_place_kinds.push_back(1);
    for (std::uint8_t i = 0; i < 4; ++i) {
        r.zones.push_back(PitchZone{i, 1, i, 1, static_cast<std::uint8_t>(2 + i)});
        r.zone_place_kinds.push_back(static_cast<std::uint8_t>(2 + i));
    }
    for (std::uint8_t i = 0; i < 4; ++i) {
        r.zones.push_back(PitchZone{i, 2, i, 2, static_cast<std::uint8_t>(6 + i)});
        r.zone_place_kinds.push_back(static_cast<std::uint8_t>(6 + i));
    }
    // Attack is not split by x: one zone runs from column 0 to column 3, so both attack() points
    // are of kind 10.
    r.zones.push_back(PitchZone{0, 3, 3, 3, 10});
    r.zone_place_kinds.push_back(10);
    for (std::uint8_t k = 0; k < 21; ++k) r.place_classes.push_back(k);
    // With every entry equal, the suitability tables favour no player or place, which leaves the
    // outcomes to the players' classes and strengths.
    r.suitability_a = std::vector<std::uint16_t>(121, 5);
    r.suitability_b = r.suitability_a;
    r.autolineup.quotas = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3};
    // Wraps one list of points as a row list with a single row, so a given number of places has
    // just one layout to choose from and the expected coordinates are fixed.
    auto row = [](std::vector<WordPair> pairs) {
        AutolineupRow a;
        a.keys = {-1, 0, 0, 0};
        a.pairs = std::move(pairs);
        return AutolineupRowList{a};
    };
    // The position in the list stands for the number of places: the defence entries hold 3 to 5
    // points, the midfield entries 2 to 6 and the attack entries 1 to 3.
    r.autolineup.defence = {row({{10, 110}, {110, 110}, {210, 110}}),
                            row({{10, 110}, {110, 110}, {210, 110}, {310, 110}}),
                            row({{10, 110}, {110, 110}, {120, 110}, {210, 110}, {310, 110}})};
    // The three-place row uses 15 and 215 where midfield() uses 10 and 210, so a test can tell a
    // newly taken layout from kept coordinates.
    r.autolineup.midfield = {row({{10, 210}, {110, 210}}), row({{15, 215}, {115, 215}, {215, 215}}),
                             row({{10, 210}, {110, 210}, {210, 210}, {310, 210}}),
                             row({{10, 210}, {110, 210}, {120, 210}, {210, 210}, {310, 210}}),
                             row({{10, 210}, {20, 210}, {110, 210}, {120, 210}, {210, 210}, {310, 210}})};
    r.autolineup.attack_rows = {std::vector<WordPair>{{150, 310}},
                                std::vector<WordPair>{{50, 305}, {250, 305}},
                                std::vector<WordPair>{{40, 312}, {150, 312}, {260, 312}}};
    return r;
}

constexpr PitchPoint kGoal{10, 10};
// Expects kinds 2 to 5, and midfield() kinds 6 to 9. The offset of 10 keeps the point inside its
// zone: defence(4) is x 210, between the boundaries 200 and 300.
PitchPoint defence(int kind) { return PitchPoint{static_cast<std::int16_t>(10 + 100 * (kind - 2)), 110}; }
PitchPoint midfield(int kind) { return PitchPoint{static_cast<std::int16_t>(10 + 100 * (kind - 6)), 210}; }
PitchPoint attack(int i) { return PitchPoint{static_cast<std::int16_t>(100 + 100 * i), 310}; }

// A squad of players with these (position class, strength) pairs, default line-up values.
ClubOverview squad(std::vector<std::pair<std::uint8_t, std::uint8_t>> players) {
    ClubOverview o;
    // The three squad lists grow together because a slot number indexes all of them.
    for (const auto& [cls, strength] : players) {
        SquadEntry e;
        e.position_class = cls;
        e.strength = strength;
        o.squad.push_back(e);
        o.squad_values.push_back(lineup::kDefaultValues);
        o.squad_contracts.push_back(PlayerContractView{});
    }
    return o;
}

using Places = std::array<std::optional<std::uint64_t>, 11>;

// Slots 0 keeper, 1..4 defenders of kinds 2..5, 5..7 midfielders of kinds 6..8, 8..9 attackers,
// on places 0..9 with place 10 an empty midfield place of kind 9.
ClubOverview ten_men(std::vector<std::pair<std::uint8_t, std::uint8_t>> extra = {}) {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> players{{1, 8},  {2, 10}, {3, 10}, {4, 10}, {5, 10},
                                                               {6, 10}, {7, 10}, {8, 10}, {10, 10}, {10, 10}};
    // Extra players get the slots from 10 upwards and start outside the line-up.
    players.insert(players.end(), extra.begin(), extra.end());
    ClubOverview o = squad(players);
    o.lineup.coordinates = {kGoal,       defence(2),  defence(3),  defence(4), defence(5), midfield(6),
                            midfield(7), midfield(8), attack(0),   attack(1),  midfield(9)};
    for (std::uint64_t i = 0; i < 10; ++i) o.lineup.places[i] = i;
    return o;
}

TEST(Refit, ALineupPlayerGoesToTheBenchAndThenOut) {
    const LineupRules rules = pitch();
    ClubOverview o = ten_men({{6, 9}});
    // Occupies the first bench seat, so the benched starter has to take the second.
    o.lineup.substitutes[0] = 10;
    const auto coordinates = o.lineup.coordinates;
    refit::toggle_player(rules, o, 3);
    EXPECT_FALSE(o.lineup.places[3]);
    EXPECT_EQ(o.lineup.substitutes[1], std::optional<std::uint64_t>{3});
    refit::toggle_player(rules, o, 3);
    EXPECT_FALSE(o.lineup.is_substitute(3));
    EXPECT_FALSE(o.lineup.is_starter(3));
    EXPECT_EQ(o.lineup.coordinates, coordinates);  // no refit either way
}

TEST(Refit, AFullLineupSendsTheNewPlayerToTheBenchOrNowhere) {
    const LineupRules rules = pitch();
    ClubOverview o = ten_men({{6, 9}, {6, 9}});
    o.lineup.places[10] = 10;
    const Lineup full = o.lineup;
    refit::toggle_player(rules, o, 11);
    EXPECT_EQ(o.lineup.places, full.places);
    EXPECT_EQ(o.lineup.substitutes[0], std::optional<std::uint64_t>{11});
    // Slot 0 repeated merely fills the seats. With neither a place nor a seat free, the toggle
    // must leave the whole line-up untouched.
    for (auto& s : o.lineup.substitutes) s = 0;
    const Lineup bench_full = o.lineup;
    refit::toggle_player(rules, o, 11);
    EXPECT_EQ(o.lineup, bench_full);
}

TEST(Refit, TwoGoalkeepersKeepTheBetterInGoal) {
    const LineupRules rules = pitch();
    ClubOverview o = ten_men({{1, 12}});
    refit::toggle_player(rules, o, 10);
    // The refit orders places by group: goal, four defence, four midfield, two attack. The empty
    // midfield place therefore moves from index 10 to 8, and the attackers shift to 9 and 10. Slot
    // 10 beats slot 0 for the goal by 12 to 8, and slot 0 drops out.
    const Places want{10, 1, 2, 3, 4, 5, 6, 7, std::nullopt, 8, 9};
    EXPECT_EQ(o.lineup.places, want);  // the weaker keeper lost to the attackers
    EXPECT_EQ(o.lineup.coordinates[1], defence(2));
    EXPECT_EQ(o.lineup.coordinates[9], attack(0));
}

TEST(Refit, AKeeperWhoLosesTheGoalCanWinAnAttackPlace) {
    const LineupRules rules = pitch();
    // Only one attacker: the second keeper is the best candidate left for the other attack place.
    ClubOverview o = ten_men({{1, 12}});
    // Frees an attack place, the difference from the previous test, where slots 8 and 9 held both.
    // The refit is called directly on this hand-made arrangement, with a copy of the places as its
    // input.
    o.lineup.places[9] = std::nullopt;
    o.lineup.places[10] = 10;
    const auto places = o.lineup.places;
    refit::refit_lineup(rules, o, places);
    EXPECT_EQ(o.lineup.places[0], std::optional<std::uint64_t>{10});
    EXPECT_TRUE(o.lineup.is_starter(0));
    EXPECT_TRUE(o.lineup.is_starter(8));
}

TEST(Refit, TheSixthDefenderIsTriedInMidfield) {
    const LineupRules rules = pitch();
    // Five defenders on five defence places (two of kind 3), two midfielders, two attackers, and
    // a weaker sixth defender clicked into the empty midfield place.
    ClubOverview o = squad({{1, 8}, {2, 10}, {3, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {10, 10}, {10, 10}, {2, 5}});
    // The points at x 110 and 120 both fall in the zone of kind 3, which gives five defence places
    // for six defenders. Slot 10 has strength 5 against 10 for the others, so he is the one left
    // over for midfield.
    o.lineup.coordinates = {kGoal,      defence(2),  PitchPoint{110, 110}, PitchPoint{120, 110}, defence(4), defence(5),
                            midfield(6), midfield(7), midfield(8),          attack(0),            attack(1)};
    const Places before{0, 1, 2, 3, 4, 5, 6, 7, std::nullopt, 8, 9};
    o.lineup.places = before;
    refit::toggle_player(rules, o, 10);
    const Places want{0, 1, 2, 3, 4, 5, 6, 7, 10, 8, 9};
    EXPECT_EQ(o.lineup.places, want);
    // Midfield still has three places, so it keeps its coordinates and does not take the standard
    // row at y 215.
    EXPECT_EQ(o.lineup.coordinates[8], midfield(8));
}

TEST(Refit, OnlyGroupsWhosePlacesChangedTakeStandardLayouts) {
    const LineupRules rules = pitch();
    // A third attacker into the empty midfield place: the midfield gives a place to the attack, both
    // take their layouts for three places, the defence keeps its coordinates.
    ClubOverview o = ten_men({{10, 9}});
    refit::toggle_player(rules, o, 10);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(o.lineup.coordinates[static_cast<std::size_t>(k - 1)], defence(k));
    // The split goes from 4-4-2, counting the empty midfield place, to 4-3-3. Places 5 to 7 take
    // the three-point midfield row and places 8 to 10 the three-point attack row.
    EXPECT_EQ(o.lineup.coordinates[5], (PitchPoint{15, 215}));
    EXPECT_EQ(o.lineup.coordinates[6], (PitchPoint{115, 215}));
    EXPECT_EQ(o.lineup.coordinates[7], (PitchPoint{215, 215}));
    EXPECT_EQ(o.lineup.coordinates[8], (PitchPoint{40, 312}));
    EXPECT_EQ(o.lineup.coordinates[10], (PitchPoint{260, 312}));
    for (std::uint64_t slot = 0; slot <= 10; ++slot) EXPECT_TRUE(o.lineup.is_starter(slot)) << slot;
}

TEST(Refit, MovingUnplacedCandidatesKeepsTheirOrder) {
    refit::GroupBlock block;
    block.chosen[0] = 4;
    block.chosen[2] = 7;
    std::vector<std::uint64_t> from{3, 4, 5, 7, 9};
    std::vector<std::uint64_t> to{1};
    refit::move_unplaced(block, from, to);
    // Slots 4 and 7 are chosen in the block, so they stay behind; 3, 5 and 9 are appended after
    // the 1 already waiting in the target list.
    EXPECT_EQ(from, (std::vector<std::uint64_t>{4, 7}));
    EXPECT_EQ(to, (std::vector<std::uint64_t>{1, 3, 5, 9}));
}

}  // namespace refit_tests
}  // namespace qz
