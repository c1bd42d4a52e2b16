/*
 * Checks the club overview, which holds a squad in parallel lists, and the steps that keep it
 * current. Lineup, duty lists and designations refer to players by slot, so the insert and remove
 * tests follow those references as slots shift. Further tests cover the lineup averages and club
 * rating, the daily and weekly steps, and the way back into the world's manager and player
 * records. The last group checks how duties are ordered and given to the places of the lineup.
 */
#include "qz_core/world/club_overview.hpp"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/matches/duties.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/stored_week_plans.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

SquadEntry player(std::uint8_t strength, std::uint8_t position_class) {
    SquadEntry e;
    e.strength = strength;
    e.position_class = position_class;
    return e;
}

// Slot i carries its own number as strength, player number and contract person, and 100 times it
// as first value, so a test can tell where a slot went. The assembly fills squad and squad_values;
// notes and contracts are added here, because the four lists must stay equally long for slots to
// be inserted and removed.
ClubOverview overview_of(std::size_t n) {
    std::vector<SquadEntry> squad;
    std::vector<LineupPlayer> rows;
    for (std::size_t i = 0; i < n; ++i) {
        squad.push_back(player(static_cast<std::uint8_t>(i), 2));
        rows.push_back(LineupPlayer{static_cast<std::int32_t>(100 * i), {}, 100, 10, 0, 0});
    }
    ClubOverview o = season::assemble_club_overview(squad, Lineup{}, rows, 1000);
    for (std::size_t i = 0; i < n; ++i) {
        o.squad_notes.push_back(SquadNote{0, 0, 0, {}, static_cast<std::uint16_t>(i)});
        PlayerContractView c;
        c.person_link = static_cast<std::uint16_t>(i);
        o.squad_contracts.push_back(c);
    }
    return o;
}

TEST(ClubOverview, NewOverviewDefaults) {
    const ClubOverview o = overview_of(2);
    EXPECT_EQ(o.settings, (std::array<std::uint8_t, 12>{0, 0, 0, 0, 0, 0, 0xDB, 0, 3, 4, 2, 40}));
    // The same pair that lineup_averages gives for an empty lineup.
    EXPECT_EQ(o.history, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{50, 50}}));
    ASSERT_EQ(o.plan_slots.size(), 40u);
    EXPECT_EQ(o.plan_slots[5].focus, 16);
    EXPECT_EQ(o.plan_slots[5].player, 0);
    EXPECT_EQ(o.training_week[5][20], 11);
    EXPECT_EQ(o.growth, 0);
    EXPECT_EQ(o.growth_target, 1000);
}

// Slot 3 goes: references to it are cleared, higher ones drop by one and lower ones stay. In a
// duty list both 3s disappear and {3, 7, 3, 9} becomes {6, 8}. Designations name country, club and
// slot, and only those of club 4 in country 0 may change.
TEST(ClubOverview, RemovingASlotFollowsEveryReference) {
    ClubOverview o = overview_of(10);
    o.lineup.places[0] = 1;
    o.lineup.places[1] = 3;
    o.lineup.places[2] = 5;
    o.lineup.substitutes[0] = 3;
    o.duty_lists[0] = {3, 7, 3, 9};
    o.designations[0] = Designation{0, 4, 5};
    o.designations[1] = Designation{0, 4, 3};
    o.designations[2] = Designation{1, 4, 5};  // another club's player
    season::remove_squad_slot(o, 0, 4, 3);
    EXPECT_EQ(o.lineup.places[0], 1u);
    EXPECT_EQ(o.lineup.places[1], std::nullopt);
    EXPECT_EQ(o.lineup.places[2], 4u);
    EXPECT_EQ(o.lineup.substitutes[0], std::nullopt);
    EXPECT_EQ(o.duty_lists[0], (std::vector<std::uint64_t>{6, 8}));
    EXPECT_EQ(o.designations[0]->slot, 4u);
    EXPECT_EQ(o.designations[1], std::nullopt);
    EXPECT_EQ(o.designations[2]->slot, 5u);
    ASSERT_EQ(o.squad.size(), 9u);
    EXPECT_EQ(o.squad_notes.size(), 9u);
    EXPECT_EQ(o.squad_values.size(), 9u);
    ASSERT_EQ(o.squad_contracts.size(), 9u);
    // The former slot 4 has moved to place 3 and brought its note and its contract along.
    EXPECT_EQ(o.squad_notes[3].player, 4);
    EXPECT_EQ(o.squad_contracts[3].person_link, 4);
}

// Inserting at 0 is the edge case in which no reference may stay as it was. The person 77 marks
// the new slot in the notes and contracts, and the old slot 0 must follow at place 1.
TEST(ClubOverview, InsertingAtSlotZeroMovesEveryReferenceUp) {
    ClubOverview o = overview_of(3);
    o.lineup.places[0] = 0;
    o.lineup.substitutes[2] = 2;
    o.duty_lists[5] = {2, 0};
    o.designations[3] = Designation{0, 4, 1};
    PlayerContractView contract;
    contract.person_link = 77;
    season::insert_squad_slot(o, 0, 4, 0, player(9, 10), LineupPlayer{}, SquadNote{0, 0, 0, {}, 77}, contract);
    EXPECT_EQ(o.lineup.places[0], 1u);
    EXPECT_EQ(o.lineup.substitutes[2], 3u);
    EXPECT_EQ(o.duty_lists[5], (std::vector<std::uint64_t>{3, 1}));
    EXPECT_EQ(o.designations[3]->slot, 2u);
    EXPECT_EQ(o.squad[0].strength, 9);
    EXPECT_EQ(o.squad_notes[0].player, 77);
    EXPECT_EQ(o.squad_contracts[0].person_link, 77);
    EXPECT_EQ(o.squad_contracts[1].person_link, 0);
    EXPECT_EQ(o.squad.size(), 4u);
    EXPECT_EQ(o.squad_contracts.size(), 4u);
}

// Each player gives first value / 100 and the sum of the three partial values / 100, both held
// between 0 and 100: 9950 gives 99, 20000 gives 100 and -500 gives 0. The result is the average
// rounded down plus 1, at most 100, so one player with 60 and 60 shows 61. An empty lineup gives a
// plain 50 and 50.
TEST(ClubOverview, LineupAverages) {
    std::vector<LineupPlayer> rows{LineupPlayer{6000, {3000, 3000, 0}, 0, 0, 0, 0},
                                   LineupPlayer{9950, {20000, 0, 0}, 0, 0, 0, 0},
                                   LineupPlayer{1000, {-500, 0, 0}, 0, 0, 0, 0}};
    Lineup l;
    EXPECT_EQ(lineup_averages(l, rows), (std::pair<std::uint32_t, std::uint32_t>{50, 50}));
    l.places[0] = 0;
    EXPECT_EQ(lineup_averages(l, rows), (std::pair<std::uint32_t, std::uint32_t>{61, 61}));
    l.places[4] = 1;
    // (60 + 99) / 2 = 79, (60 + 100) / 2 = 80.
    EXPECT_EQ(lineup_averages(l, rows), (std::pair<std::uint32_t, std::uint32_t>{80, 81}));
    l.places[0].reset();
    EXPECT_EQ(lineup_averages(l, rows), (std::pair<std::uint32_t, std::uint32_t>{100, 100}));
    // Substitutes count like the places: (99 + 10 + 50) / 3 = 53 and (100 + 0 + 50) / 3 = 50, each
    // plus 1.
    l.substitutes[6] = 2;   // 10 and 0
    l.substitutes[5] = 40;  // no row: 50 and 50
    EXPECT_EQ(lineup_averages(l, rows), (std::pair<std::uint32_t, std::uint32_t>{54, 51}));
}

// The rating is the sum of strength times 10, times 10 again, divided by the number of players
// counted. At most two keepers and three forwards enter, so the divisor below is 5 and the rating
// 460. An empty squad gives 0, with no division.
TEST(ClubOverview, ClubRatingTakesTheBestOfEachGroup) {
    EXPECT_EQ(season::club_rating({}), 0);
    const std::vector<SquadEntry> keeper{player(7, 1)};
    EXPECT_EQ(season::club_rating(keeper), 700);
    std::vector<SquadEntry> squad{player(9, 1), player(5, 1), player(1, 1)};  // the third keeper is left out
    for (int i = 0; i < 4; ++i) squad.push_back(player(3, 10));               // only three forwards count
    EXPECT_EQ(season::club_rating(squad), (90 + 50 + 3 * 30) * 10 / 5);
}

TEST(ClubOverview, DailyStepAgesEveryOverview) {
    GameState game;
    game.rng = GameRng::from_states(4, 4);
    HumanManager h;
    h.has_club = 1;
    h.country = 0;
    h.club = 1;
    h.level = 4;
    game.humans.push_back(h);
    ClubOverview owned = overview_of(1);
    owned.squad_values[0] = LineupPlayer{40, {9990, 7, 8}, 0, 0, 0, 0};
    // One draw is made for each overview whether or not it grows, which keeps the later random
    // numbers in step. Hence two draws are expected although only one club grows.
    owned.growth_target = 99;  // too small to grow, but the draw is made
    ClubOverview other = overview_of(1);
    other.squad_values[0] = LineupPlayer{5000, {100, 0, 0}, 0, 0, 0, 0};
    other.growth_target = 1000;
    game.club_overviews[ClubKey(0, 1)] = owned;
    game.club_overviews[ClubKey(2, 3)] = other;
    game.day = 41;
    // Recording is switched by a static call and does not belong to this game, so it has to be
    // turned off again before other tests run.
    DrawLog::set_recording(true);
    daily_club_step(game);
    EXPECT_EQ(DrawLog::take().size(), 2u);
    DrawLog::set_recording(false);
    const auto& a = game.club_overviews.at(ClubKey(0, 1));
    // The first value was 40 and stops at 0 instead of going negative.
    EXPECT_EQ(a.squad_values[0].first_value, 0);
    EXPECT_EQ(a.squad_values[0].partial_values, (std::array<std::int32_t, 3>{10000, 8, 0}));
    EXPECT_EQ(a.growth, 0);
    EXPECT_EQ(a.history.size(), 2u);
    const auto& b = game.club_overviews.at(ClubKey(2, 3));
    EXPECT_EQ(b.squad_values[0].partial_values[0], 181);  // no owner: level 2
    // The bounds are 1 and 5 hundredths of the target of 1000.
    EXPECT_GE(b.growth, 10);
    EXPECT_LE(b.growth, 50);

    // Day 42, a multiple of 7, makes no draw although both overviews are still there.
    game.day = 42;
    DrawLog::set_recording(true);
    daily_club_step(game);
    EXPECT_TRUE(DrawLog::take().empty());
    DrawLog::set_recording(false);
}

// Day 14 of a game whose one human plans program 1 ("Kondition", units all 4) for weeks 1 and
// 2 and player 2 (Becker, Ülf) for week 1.
GameState week_plan_game() {
    GameState game;
    HumanManager h;
    h.has_club = 1;
    h.club = 1;
    TrainingBlock settings;
    settings.fill(4);
    h.plan_templates.push_back(PlanTemplate{"Kondition", settings});
    // Plans are indexed by week, and day 14 / 7 = 2, so week 1 has just ended and week 2 begins.
    // Template numbers count from 1: number 1 is plan_templates[0]. The player number 2 belongs to
    // slot 2, since overview_of numbers the players by slot.
    h.week_plans[1].template_number = 1;
    h.week_plans[1].player = 2;
    h.week_plans[2].template_number = 1;
    game.humans.push_back(h);
    ClubOverview o = overview_of(3);
    o.squad[2].name = "Becker";
    o.squad[2].other_name = "Ülf";
    game.club_overviews[ClubKey(0, 1)] = o;
    game.day = 14;
    return game;
}

TEST(ClubOverview, WeekPlansCloseLastWeekAndSetThisWeek) {
    GameState game = week_plan_game();
    TrainingBlock settings;
    settings.fill(4);
    // The averages come from the caller, so fixed numbers show that they land in the plan of the
    // week that begins, not in the one being closed.
    apply_week_plans(game, [](const ClubOverview&) { return std::pair{61, 72}; });
    const auto& plans = game.humans[0].week_plans;
    EXPECT_TRUE(plans[1].done);
    EXPECT_EQ(plans[1].first_text, "Kondition");
    // The first name is cut to its first letter, not its first byte: in UTF-8 the Ü takes two.
    EXPECT_EQ(plans[1].second_text, "Becker, Ü.");
    EXPECT_EQ(plans[2].first_average, 61);
    EXPECT_EQ(plans[2].second_average, 72);
    EXPECT_EQ(game.club_overviews.at(ClubKey(0, 1)).training_week[0], settings);

    // A number without a template must not leave last week's 4s in place; the training goes back
    // to the default 11.
    game.humans[0].week_plans[3].template_number = 9;  // no such template
    game.day = 21;
    apply_week_plans(game, [](const ClubOverview&) { return std::pair{0, 0}; });
    EXPECT_EQ(game.club_overviews.at(ClubKey(0, 1)).training_week[0][0], 11);
}

// The week's outcome reaches the human's Manager record (manager slot 1 is the game's first
// human here), so that a save holds it; the record keeps its mark, and no other week changes.
TEST(ClubOverview, WeekPlansAreWrittenIntoTheHumansManagerRecord) {
    testkit::WorldBuilder b = testkit::fixture_world();
    // Only slot 1 takes part, so the game's human 0 belongs to managers[1]. Writing by the human's
    // index would hit managers[0], which is compared with its old copy at the end.
    testkit::put_i16(b.globals, 20, 0);
    testkit::put_i16(b.globals, 22, 1);
    testkit::put_i16(b.globals, 24, 0);
    testkit::put_i16(b.globals, 26, 0);
    World world = b.world();
    Manager::WeekPlan marked;
    // The 3 is the mark and exists only in the record. Writing week 1 back has to keep it, while
    // for week 2 the averages 61 and 72 go into the two values after it.
    marked.values = {3, 0, 0};
    world.managers[1].set_week_plan(1, marked);
    const Manager untouched = world.managers[0];

    GameState game = week_plan_game();
    apply_week_plans(game, [](const ClubOverview&) { return std::pair{61, 72}; }, world);

    const Manager& m = world.managers[1];
    EXPECT_EQ(m.week_plan(1), (Manager::WeekPlan{true, {3, 0, 0}, 1, 2, "Kondition", "Becker, Ü."}));
    EXPECT_EQ(m.week_plan(2), (Manager::WeekPlan{false, {0, 61, 72}, 1, 0, "", ""}));
    EXPECT_EQ(m.week_plan(3), Manager::WeekPlan{});
    EXPECT_EQ(world.managers[0], untouched);
}

TEST(ClubOverview, WeeklyRefreshAndBaseStrengths) {
    GameState game;
    game.current_human = 2;
    ClubOverview o = overview_of(2);
    o.history.assign(5, {1, 1});
    // In the sums below, A comes from the first value / 100 and B from the partial values added up
    // / 100, at most 100: 7000 gives 70 and 18000 gives 100. u is half of A + B, at most 80: 105 /
    // 2 = 52, while 190 / 2 = 95 becomes 80. Then 20 is taken off u before the division by 3, and
    // the 12 and 4 are the fourth figures of these rows.
    o.squad_values[0] = LineupPlayer{4000, {3000, 3000, 1000}, 0, 12, 1, 0};
    o.squad_values[1] = LineupPlayer{9000, {9000, 9000, 0}, 0, 4, 0, 0};
    game.club_overviews[ClubKey(0, 1)] = o;
    cycle::refresh_club_overviews(game);
    EXPECT_EQ(game.current_human, 0u);
    EXPECT_EQ(game.club_overviews.at(ClubKey(0, 1)).history.size(), 1u);

    World world;  // no teams: the squad is empty and no Player record changes
    cycle::update_base_strengths(world, game.club_overviews, DataFiles{});
    const auto& notes = game.club_overviews.at(ClubKey(0, 1)).squad_notes;
    // A = 40 - 5, B = 70: u = 52, v = (32 / 3 + 12) / 2 = 11. A = 90, B = 100: u = 80, v = (20 + 4) / 2.
    EXPECT_EQ(notes[0].marker, 1);
    EXPECT_EQ(notes[0].base_strength, 11);
    EXPECT_EQ(notes[1].base_strength, 12);
}

// The overview leaves out the empty place 0 of the list [0, 11, 12]: each player gets the base
// strength of his own row, not of the row at his place in the list.
TEST(ClubOverview, BaseStrengthsFollowThePlayerPastAnEmptyPlace) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = testkit::fixture_world(3);
    Team& team = b.teams[static_cast<std::size_t>(testkit::kFixtureFirstTeam) + 3];
    // The word at 466 is the first place of the team's player list.
    testkit::put_u16(team, 466, 0);
    World world = b.world();
    ClubOverviews overviews;
    overviews[ClubKey(0, 3)] = *players::club_overview_at(world, base, 0, 3);
    ClubOverview& o = overviews.at(ClubKey(0, 3));
    ASSERT_EQ(o.squad_notes.size(), 2u);
    ASSERT_EQ(o.squad_notes[0].player, 11);
    o.squad_values[0] = LineupPlayer{4000, {3000, 3000, 1000}, 0, 12, 1, 0};  // base strength 11
    o.squad_values[1] = LineupPlayer{9000, {9000, 9000, 0}, 0, 4, 0, 0};      // base strength 12

    // Going by place, player 11 at place 1 would get the 12 of the second row, and player 12 at
    // place 2 would have no row at all.
    cycle::update_base_strengths(world, overviews, base.data_files);
    EXPECT_EQ(world.players[11].get_at<records::U8>(813, "test"), 11);
    EXPECT_EQ(world.players[12].get_at<records::U8>(813, "test"), 12);
}

TEST(ClubOverview, PlayerInformationFallsBackToTheSquadByPosition) {
    GameState game;
    EXPECT_TRUE(cycle::squad_in_position_order(game).empty());
    HumanManager h;
    h.has_club = 1;
    h.club = 2;
    game.humans = {HumanManager{}, h};
    ClubOverview o;
    // The slots are sorted by position class, and equal classes keep their squad order: the two
    // players of class 1, slots 1 and 3, come first in that order.
    for (std::uint8_t c : {10, 1, 6, 1, 2}) o.squad.push_back(player(5, c));
    game.club_overviews[ClubKey(0, 2)] = o;
    EXPECT_TRUE(cycle::squad_in_position_order(game).empty());  // human 0 has no club
    game.current_human = 1;
    EXPECT_EQ(cycle::squad_in_position_order(game), (std::vector<std::uint64_t>{1, 3, 4, 2, 0}));
}

// ---------------------------------------------------------------------------------------------
// Duties.

TEST(Duties, AnEmptyListGivesTheBestPlayersByDutyValue) {
    // The keeper comes last although his strength of 9 is the highest, so the duty value depends
    // on the position class as well. The two players of strength 5 stay in slot order.
    const std::vector<SquadEntry> squad{player(9, 1), player(1, 2), player(5, 6), player(5, 7)};
    EXPECT_EQ(duties::duty_order(squad, {}), (std::vector<std::uint64_t>{2, 3, 1, 0}));
}

TEST(Duties, TheListComesFirstWithoutDuplicatesOrStrangers) {
    std::vector<SquadEntry> squad;
    for (std::uint8_t i = 0; i < 8; ++i) squad.push_back(player(i, 2));
    // The second 4 is a duplicate and 9 lies past the squad of eight; both are dropped. The others
    // follow by falling strength, and the whole order ends after 35 players.
    const std::vector<std::uint64_t> list{4, 4, 9};
    EXPECT_EQ(duties::duty_order(squad, list), (std::vector<std::uint64_t>{4, 7, 6, 5, 3, 2, 1, 0}));
    std::vector<SquadEntry> big(50, player(1, 2));
    EXPECT_EQ(duties::duty_order(big, {}).size(), 35u);
}

// The result gives each place the number of its duty, or 255 for none, and a player holds one duty
// at most. When the first of a list already has a duty, the duty is not passed on: with slot 0
// taken by duty 0, duty 2 does not go to the free slot 1, which therefore gets duty 1.
TEST(Duties, DutiesOfThePlaces) {
    const std::vector<SquadEntry> squad{player(9, 6), player(8, 6), player(7, 6), player(6, 6)};
    std::array<std::optional<std::uint64_t>, 11> places{};
    places[0] = 0;
    places[1] = 1;
    std::array<std::vector<std::uint64_t>, 6> lists;
    lists[0] = {0};
    lists[2] = {0};
    lists[1] = {1};
    const auto d = duties::duty_of_places(squad, lists, places);
    EXPECT_EQ(d[0], 0);    // duty 0 before duty 2; duty 2 stays without a holder
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[2], 255);  // an unset place

    lists[0] = {1};
    lists[2] = {0};
    lists[1] = {0};
    const auto e = duties::duty_of_places(squad, lists, places);
    EXPECT_EQ(e[0], 2);  // duty 2 is examined before duty 1
    EXPECT_EQ(e[1], 0);

    // The lists still name slots 0 and 1, but players who stand on no place bring no duty into the
    // result.
    EXPECT_EQ(duties::duty_of_places(squad, lists, {}), (std::array<std::uint8_t, 11>{255, 255, 255, 255, 255, 255,
                                                                                       255, 255, 255, 255, 255}));
}

}  // namespace
}  // namespace qz
