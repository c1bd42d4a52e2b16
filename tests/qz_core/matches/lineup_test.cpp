/*
 * These tests cover changes to a line-up and what is worked out from it: moving and removing
 * players, averaging a figure over the players picked, and filling the places of a formation from
 * the squad. Places and bench hold squad slot numbers, not players, and an empty optional marks a
 * free place, which keeps slot 0 a valid entry. The moves all begin from `start()`, while the
 * arranging test builds its own formation and squad.
 */
#include <gtest/gtest.h>

#include "lineup_fixture.hpp"
#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/matches/team_average.hpp"
#include "qz_core/world/lineup_slots.hpp"

namespace qz {
namespace lineup_test {

using lineup_fixture::player;
using Places = std::array<std::optional<std::uint64_t>, 11>;
using Bench = std::array<std::optional<std::uint64_t>, 7>;

// Slots 5 and 6 in places 0 and 1, slot 7 on the first bench place.
Lineup start() {
    Lineup l;
    l.places[0] = 5;
    l.places[1] = 6;
    l.substitutes[0] = 7;
    return l;
}

// Kind 0 is a team place and kind 1 a bench place, and the source number is then a place; with
// source kinds 2 and 3 it is a squad slot. Target kinds 2 and -1 take the player out.
TEST(LineupEditing, MovePlayer) {
    struct Case {
        const char* name;
        std::int32_t source_kind;
        std::uint64_t source;
        std::int32_t target_kind;
        std::uint64_t target;
        bool changed;
        Places places;  // expected after the call
        Bench bench;
    };
    const std::optional<std::uint64_t> e;
    // A squad player who is already placed leaves his old place before the target is checked, so
    // sending slot 5 to place 11 still removes him and counts as a change. Moves from a team or
    // bench place check the target first and leave everything as it was. An empty team place may
    // be swapped onto a filled one, but an empty bench place as source does nothing.
    const Case cases[] = {
        {"squad player to place 11", 2, 9, 0, 11, false, {5, 6}, {7}},
        {"squad player to place 3", 2, 9, 0, 3, true, {5, 6, e, 9}, {7}},
        {"squad player to bench place 6", 3, 9, 1, 6, true, {5, 6}, {7, e, e, e, e, e, 9}},
        {"placed squad player moves to the bench", 2, 5, 1, 2, true, {e, 6}, {7, e, 5}},
        {"placed squad player to place 11 only leaves", 2, 5, 0, 11, true, {e, 6}, {7}},
        {"squad player out of the line-up", 2, 9, 2, 0, false, {5, 6}, {7}},
        {"swap a place with itself", 0, 0, 0, 0, false, {5, 6}, {7}},
        {"swap two places", 0, 0, 0, 1, true, {6, 5}, {7}},
        {"swap a place with the bench", 0, 0, 1, 0, true, {7, 6}, {5}},
        {"a place onto an empty place", 0, 0, 0, 3, true, {e, 6, e, 5}, {7}},
        {"an empty place onto a filled one", 0, 3, 0, 1, true, {5, e, e, 6}, {7}},
        {"a place out of the line-up (2)", 0, 0, 2, 0, true, {e, 6}, {7}},
        {"a place out of the line-up (-1)", 0, 1, -1, 0, true, {5}, {7}},
        {"place 11 does not exist", 0, 11, 0, 0, false, {5, 6}, {7}},
        {"place 11 out of the line-up", 0, 11, 2, 0, false, {5, 6}, {7}},
        {"target place 11", 0, 0, 0, 11, false, {5, 6}, {7}},
        {"target bench place 7", 0, 0, 1, 7, false, {5, 6}, {7}},
        {"an unknown target kind", 0, 0, 5, 0, false, {5, 6}, {7}},
        {"an empty bench place", 1, 1, 0, 0, false, {5, 6}, {7}},
        {"bench place 7", 1, 7, 2, 0, false, {5, 6}, {7}},
        {"a bench place swaps into the team", 1, 0, 0, 1, true, {5, 7}, {6}},
        {"a bench place out of the line-up", 1, 0, -1, 0, true, {5, 6}, {}},
    };
    for (const Case& c : cases) {
        Lineup l = start();
        l.coordinates[0] = PitchPoint{1, 2};
        EXPECT_EQ(l.move_player(c.source_kind, c.source, c.target_kind, c.target), c.changed) << c.name;
        EXPECT_EQ(l.places, c.places) << c.name;
        EXPECT_EQ(l.substitutes, c.bench) << c.name;
        EXPECT_EQ(l.coordinates[0], (PitchPoint{1, 2})) << c.name;  // coordinates stay with their place
    }
}

// Removing a slot has to clear the team and the bench both: slot 5 stands in place 0 and on bench
// place 3, and stopping at the first match would leave him a substitute.
TEST(LineupEditing, RemoveAndQueries) {
    Lineup l = start();
    l.substitutes[3] = 5;  // a damaged line-up may hold a slot twice
    l.coordinates[1] = PitchPoint{7, 8};
    EXPECT_TRUE(l.is_starter(5));
    EXPECT_TRUE(l.is_substitute(5));
    EXPECT_FALSE(l.is_starter(7));
    EXPECT_TRUE(l.is_substitute(7));
    EXPECT_FALSE(l.is_starter(0));  // an empty place is not slot 0
    const auto both = l.starting_places();
    EXPECT_EQ(both[1], (std::pair<std::optional<std::uint64_t>, PitchPoint>{6, PitchPoint{7, 8}}));
    EXPECT_EQ(both[2].first, std::nullopt);
    l.remove_player(5);
    EXPECT_FALSE(l.is_starter(5));
    EXPECT_FALSE(l.is_substitute(5));
    EXPECT_EQ(l.places[1], 6u);
    EXPECT_EQ(l.substitutes[0], 7u);
}

// Bench players count as well as starters, and as soon as one place is filled the rest of the
// squad drops out of the average. The division cuts off: 190 / 3 gives 63. An empty club gives the
// default 50 instead of dividing by zero.
TEST(LineupEditing, TeamAverage) {
    ClubOverview o;
    o.squad.resize(4);
    o.squad_values = {LineupPlayer{7000, {}, 0, 0, 0, 0}, LineupPlayer{3000, {}, 0, 0, 0, 0},
                      LineupPlayer{1000, {}, 0, 0, 0, 0}};  // slot 3 has no row: 50
    const auto a = [](const LineupPlayer& p) { return lineup::strength_part_a(p); };
    // No place filled: the whole squad, (70 + 30 + 10 + 50) / 4.
    EXPECT_EQ(lineup::team_average(o, a), 40);
    o.lineup.places[4] = 0;
    o.lineup.substitutes[6] = 3;
    o.lineup.places[10] = 0;  // a slot counts once per place
    EXPECT_EQ(lineup::team_average(o, a), (70 + 50 + 70) / 3);
    EXPECT_EQ(lineup::team_average(ClubOverview{}, a), 50);
    o.lineup.places[4] = 20;  // past the rows: the default row
    // Slots 20 and 3 have no row and count 50 each, and slot 0 has no partial values and counts 0,
    // so the result is 100 / 3 = 33.
    EXPECT_EQ(lineup::team_average(o, lineup::strength_part_b), (50 + 50 + 0) / 3);
}

// Places are filled in order, each by the strongest free player of its class, and the lower slot
// wins a tie: slots 2 and 3 both have strength 7 and slot 2 gets the place. Places without a
// fitting player stay empty rather than take someone of another class.
TEST(LineupEditing, ArrangeByFormation) {
    LineupRules r = lineup_fixture::rules();
    auto& points = r.formations[0].points;
    points.fill(lineup_fixture::kBestClassPoint);  // kind 17: no class takes it
    points[0] = lineup_fixture::kKeeperPoint;      // kind 1
    points[1] = lineup_fixture::kDefencePoint;     // kind 3
    points[2] = lineup_fixture::kDefencePoint;
    points[3] = lineup_fixture::kAttackPoint;  // kind 9
    // Slots 5 and 7 are the strongest at 13, but their classes 0 and 12 keep them out of both team
    // and bench.
    const std::vector<SquadEntry> squad = {
        player(1, 5), player(1, 8), player(3, 7), player(3, 7), player(3, 9),
        player(0, 13),  // class 0 sits on the bench of no formation
        player(9, 4), player(12, 13), player(5, 7),
    };
    const Lineup l = lineup::arrange_by_formation(r, squad, 0);
    EXPECT_EQ(l.coordinates, points);
    const std::optional<std::uint64_t> e;
    EXPECT_EQ(l.places, (Places{1, 4, 2, 6, e, e, e, e, e, e, e}));
    // Strongest first; the lower class on equal strength.
    EXPECT_EQ(l.substitutes, (Bench{3, 8, 0, e, e, e, e}));

    // An unknown formation puts every place at (0, 0), the keeper's zone.
    const Lineup unknown = lineup::arrange_by_formation(r, squad, 7);
    EXPECT_EQ(unknown.coordinates, (std::array<PitchPoint, 11>{}));
    EXPECT_EQ(unknown.places, (Places{1, 0}));
    EXPECT_EQ(unknown.substitutes, (Bench{4, 2, 3, 8, 6}));
    // An empty squad still gets the formation's coordinates, as they don't depend on who fills the
    // places.
    EXPECT_EQ(lineup::arrange_by_formation(r, {}, 0), (Lineup{{}, {}, points}));
}

}  // namespace lineup_test
}  // namespace qz
