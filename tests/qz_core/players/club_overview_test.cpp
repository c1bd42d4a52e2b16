#include "qz_core/matches/club_overview.hpp"

#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/players/individual_plan.hpp"
#include "qz_core/world/calendar.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Club 3 of the fixture (Team 13) holds the players 61..80.
constexpr std::size_t kOverviewClub = 3;
constexpr std::size_t kTeam = testkit::kFixtureFirstTeam + kOverviewClub;
constexpr std::uint16_t kFirstId = 61;

testkit::WorldBuilder club_world() {
    testkit::WorldBuilder b = testkit::fixture_world();
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 1514, 997);
    return b;
}

std::optional<ClubOverview> overview_of(const testkit::WorldBuilder& b, const BaseData& base,
                                        std::uint64_t club = kOverviewClub) {
    return players::club_overview_at(b.world(), base, 0, club);
}

TEST(ClubOverview, SquadRowsAndLineupComeFromTheRecords) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = club_world();
    b.names = {"", "Hans", "Meier", "Pelé"};
    Player& p = b.players[kFirstId];
    put_u16(p, 414, 1);
    put_u16(p, 416, 2);
    put_u8(p, 508, 9);
    put_u8(p, 509, 10);
    put_u16(p, 420, 0x0005);
    put_u16(p, 422, 0x0100);
    put_u16(p, 424, 3);
    put_u16(p, 426, 1);
    put_i16(p, 430, 6000);
    put_i16(p, 432, 2000);
    put_i16(p, 434, -100);
    put_i16(p, 436, 300);
    put_u8(p, 630, 0xF6);
    put_u8(p, 819, 0xF6);
    put_u16(p, 504, 8192);
    put_u32(p, 404, 1u << 11);
    Player& single = b.players[kFirstId + 1];
    put_u32(single, 404, 0x8000'0000u);
    put_u16(single, 418, 3);
    put_u16(single, 414, 1);

    Team& team = b.teams[kTeam];
    put_u16(team, 242, 60);                      // only the first 50 ids count
    put_u16(team, 466 + 2 * 20, 0);              // no player
    put_u16(team, 466 + 2 * 21, 17006);          // past the player slots
    put_u16(team, 466 + 2 * 22, kFirstId);       // twice in the list
    put_u16(team, 466 + 2 * 49, 900);
    put_u16(team, 466 + 2 * 50, 901);            // past the 50
    put_u16(team, 296, kFirstId);
    put_u16(team, 298, kFirstId + 4);
    put_u16(team, 300, 5);                       // another club's player
    put_u16(team, 302, 0);
    put_u16(team, 318, 900);

    const auto o = overview_of(b, base);
    ASSERT_TRUE(o);
    ASSERT_EQ(o->squad.size(), 22u);             // 20 + the repeated id + 900
    ASSERT_EQ(o->squad_values.size(), 22u);
    ASSERT_EQ(o->squad_notes.size(), 22u);
    ASSERT_EQ(o->squad_contracts.size(), 22u);
    EXPECT_EQ(o->squad[0], (SquadEntry{"Meier", "Hans", {6, 2}, 0x0100'0005u, 9, 10, 0, std::nullopt, 0, 0}));
    EXPECT_EQ(o->squad_contracts[0].person_link, b.players[kFirstId].person_link());
    EXPECT_EQ(o->squad[1].name, "Pelé");
    EXPECT_EQ(o->squad[1].other_name, "");
    EXPECT_EQ(o->squad_values[0], (LineupPlayer{6000, {2000, -100, 300}, 246, -10, 1, 1}));
    EXPECT_EQ(o->squad_notes[0], (SquadNote{0, 0, 0, calendar::date_of_day(1999, 0), kFirstId}));
    EXPECT_EQ(o->squad_notes[21].player, 900);

    EXPECT_EQ(o->lineup.places[0], 0u);
    EXPECT_EQ(o->lineup.places[1], 4u);
    EXPECT_FALSE(o->lineup.places[2]);
    EXPECT_FALSE(o->lineup.places[3]);
    EXPECT_EQ(o->lineup.substitutes[0], 21u);
    ASSERT_EQ(o->history.size(), 1u);
    EXPECT_EQ(o->history[0], lineup_averages(o->lineup, o->squad_values));
}

TEST(ClubOverview, CoordinatesFromTheRecordOrTheBaseFormation) {
    BaseData base = testkit::fixture_base();
    for (int f = 0; f < 30; ++f) {
        LineupFormation formation;
        formation.points[1] = PitchPoint{static_cast<std::int16_t>(100 + f), static_cast<std::int16_t>(-f)};
        base.rules.lineup.formations.push_back(formation);
    }
    struct Case {
        std::uint8_t formation;
        bool own_word;
        PitchPoint expected;
    };
    for (const Case c : {Case{4, false, {104, -4}}, Case{200, false, {100, 0}}, Case{4, true, {0, 7}}}) {
        testkit::WorldBuilder b = club_world();
        put_u8(b.teams[kTeam], 464, c.formation);
        if (c.own_word) put_u16(b.teams[kTeam], 374 + 4, 7);  // point 1's y
        const auto o = overview_of(b, base);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->lineup.coordinates[1], c.expected) << int{c.formation} << c.own_word;
    }
}

TEST(ClubOverview, AClubWithoutAHumanManagerHasNoManagerParts) {
    const BaseData base = testkit::fixture_base();
    const auto o = overview_of(club_world(), base);
    ASSERT_TRUE(o);
    for (const auto& list : o->duty_lists) EXPECT_TRUE(list.empty());
    for (const auto& d : o->designations) EXPECT_FALSE(d);
    for (const auto& block : o->training_week) {
        for (const auto v : block) EXPECT_EQ(v, 11);
    }
    ASSERT_EQ(o->plan_slots.size(), 40u);
    EXPECT_EQ(o->plan_slots[0], training::new_plan(0, false, 0, 0, 0));
    EXPECT_EQ(o->plan_slots[0].focus, 16);
    EXPECT_EQ(o->manager_bonus, 0);
    EXPECT_EQ(o->extra_word_10244, 0);
    EXPECT_EQ(o->growth, 0);
}

TEST(ClubOverview, TheHumanManagersRecordsGiveDutiesTacticsTrainingAndPlans) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = club_world();
    Team& team = b.teams[kTeam];
    put_u8(team, 149, 2);  // Extra and individual plans of slot 2
    put_u16(team, 176, 0x1234);
    put_u16(team, 178, 0x00DB);
    put_u8(team, 172, 3);
    put_u8(team, 173, 4);
    put_u8(team, 174, 2);
    put_u8(team, 166, 40);
    put_u8(team, 562, testkit::kFixtureNation);  // next opponent: club 5 (players 101..120)
    put_i16(team, 564, 5);
    Extra& extra = b.extras[1];
    put_u32(extra, 884, 0x01020304);
    for (const auto& [k, ids] : {std::pair{0, std::vector<std::uint16_t>{kFirstId + 5, 0, kFirstId + 7}},
                                std::pair{1, std::vector<std::uint16_t>{0, kFirstId + 5}},
                                std::pair{2, std::vector<std::uint16_t>{kFirstId + 2, 7, kFirstId}}}) {
        for (std::size_t j = 0; j < ids.size(); ++j) put_u16(extra, 172 + 70 * k + 2 * j, ids[j]);
    }
    for (std::size_t i = 0; i < 126; ++i) put_u8(extra, 592 + i, static_cast<std::uint8_t>(i));
    put_u16(extra, 874, kFirstId + 3);
    put_u16(extra, 876, 5);        // not in the squad
    put_u16(extra, 878, 103);
    put_u16(extra, 880, 0);
    training::IndividualPlan plan;
    plan.player = kFirstId;
    plan.focus = 2;
    plan.slots[0] = 50;
    plan.flag_b = true;
    b.individual_stores[1].store_plans(std::vector<training::IndividualPlan>(40, plan));

    const auto o = overview_of(b, base);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->duty_lists[0], (std::vector<std::uint64_t>{5}));
    EXPECT_TRUE(o->duty_lists[1].empty());
    EXPECT_EQ(o->duty_lists[2], (std::vector<std::uint64_t>{2, 0}));
    EXPECT_EQ(o->settings, (std::array<std::uint8_t, 12>{4, 3, 2, 1, 0x34, 0x12, 0xDB, 0, 3, 4, 2, 40}));
    EXPECT_EQ(o->training_week[0][0], 0);
    EXPECT_EQ(o->training_week[5][20], 125);
    EXPECT_EQ(o->designations[0], (Designation{0, kOverviewClub, 3}));
    EXPECT_FALSE(o->designations[1]);
    EXPECT_EQ(o->designations[2], (Designation{0, 5, 2}));
    EXPECT_FALSE(o->designations[3]);
    ASSERT_EQ(o->plan_slots.size(), 40u);
    EXPECT_EQ(o->plan_slots[39], plan);

    // No next match: no opponent designations.
    put_u8(b.teams[kTeam], 562, 0);
    EXPECT_FALSE(overview_of(b, base)->designations[2]);
    put_u8(b.teams[kTeam], 562, testkit::kFixtureNation);
    put_i16(b.teams[kTeam], 564, -1);
    EXPECT_FALSE(overview_of(b, base)->designations[2]);
}

TEST(ClubOverview, ManagerBonus) {
    const BaseData base = testkit::fixture_base();
    struct Case {
        const char* name;
        std::uint16_t extra_sum;  // Extra 822
        std::uint8_t day;         // the manager's date in 1998 (0: none)
        std::uint8_t month;
        std::int32_t expected;
    };
    // The season year 1999: 1 July is day 181 of the year (0-based).
    const Case cases[] = {
        {"Extra part 29", 29, 0, 0, 29},
        {"Extra part of 31", 31, 0, 0, 30},
        {"Extra part of 40", 40, 0, 0, 35},
        {"1 July itself: d = -1", 0, 1, 7, 0},
        {"d = 50: x = 29", 0, 11, 5, 29},
        {"d = 52: x = 30 gives 35", 0, 9, 5, 35},
        {"1 January: x = 103", 0, 1, 1, 71},
        {"both parts", 31, 9, 5, 65},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_world();
        put_u8(b.teams[kTeam], 149, 2);
        put_u16(b.extras[1], 822, c.extra_sum);
        if (c.day != 0) {
            put_u8(b.managers[1], 380, c.day);
            put_u8(b.managers[1], 381, c.month);
            put_u16(b.managers[1], 382, 1998);
        }
        const auto o = overview_of(b, base);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->manager_bonus, c.expected) << c.name;
    }
    // The other Extra words: 822 + 836 + 862 + 864 + 2 x 9540.
    testkit::WorldBuilder b = club_world();
    put_u8(b.teams[kTeam], 149, 2);
    for (const std::size_t at : {822, 836, 862, 864, 9540}) put_u16(b.extras[1], at, 4);
    EXPECT_EQ(overview_of(b, base)->manager_bonus, 24);
}

TEST(ClubOverview, TheTeamAndExtraFieldsItCarries) {
    BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = club_world();
    Team& team = b.teams[kTeam];
    put_u8(team, 464, 3);
    put_i32(team, 1776, -5);
    put_i32(team, 892, 77);
    put_i16(team, 332, -1);
    put_i16(team, 370, 9);
    put_u16(team, 152, 0);
    put_u16(team, 154, 0xFFFF);
    put_u16(team, 156, 0);
    put_u16(team, 158, 0);
    for (std::size_t i = 0; i < 11; ++i) put_u32(team, 416 + 4 * i, static_cast<std::uint32_t>(i + 1));
    put_u32(team, 744, 0x80000001u);
    put_u16(team, 460, 6);
    put_i16(team, 130, 2);
    put_u8(team, 175, 8);
    put_u8(team, 149, 2);
    Extra& extra = b.extras[1];
    put_u16(extra, 10244, 0x0102);
    put_u16(extra, 10260, 0x0304);
    for (std::size_t i = 0; i < 13; ++i) put_u8(extra, 10246 + i, static_cast<std::uint8_t>(0x10 + i));

    const auto o = overview_of(b, base);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->formation_index, 3u);
    EXPECT_EQ(o->stat_1776, -5);
    EXPECT_EQ(o->stat_892, 77);
    EXPECT_EQ(o->marking_words[0], -1);
    EXPECT_EQ(o->marking_words[19], 9);
    EXPECT_EQ(o->area_strengths, (std::array<std::int32_t, 4>{0, -1, 0, 0}));
    EXPECT_EQ(o->words_416[10], 11u);
    EXPECT_EQ(o->training_word, 0x80000001u);
    EXPECT_EQ(o->formation_variant, 6);
    EXPECT_TRUE(o->has_training_ref);
    EXPECT_EQ(o->training_byte, 8);
    EXPECT_EQ(o->extra_word_10244, 0x0102);
    EXPECT_EQ(o->extra_word_10260, 0x0304);
    EXPECT_EQ(o->extra_bytes_10246, (std::array<std::uint8_t, 4>{0x10, 0x11, 0x12, 0x13}));
    EXPECT_EQ(o->extra_bytes_10250[7], 0x1B);
    EXPECT_EQ(o->extra_byte_10258, 0x1C);

    // All four area strengths 0 read as 340 each.
    put_u16(b.teams[kTeam], 154, 0);
    EXPECT_EQ(overview_of(b, base)->area_strengths, (std::array<std::int32_t, 4>{340, 340, 340, 340}));

    // The line-up rules' nation table at the club's country: 1 (and no other value) limits the
    // foreigners; country 14 only for league bytes below 2.
    struct Flag {
        std::uint8_t country;
        std::uint8_t league;
        std::uint8_t byte;
        bool expected;
    };
    for (const Flag f : {Flag{testkit::kFixtureNation, 3, 1, true}, Flag{testkit::kFixtureNation, 3, 2, false},
                         Flag{14, 1, 1, true}, Flag{14, 2, 1, false}, Flag{120, 0, 1, false}}) {
        testkit::WorldBuilder c = club_world();
        put_u8(c.teams[kTeam], 269, f.country);
        put_u8(c.teams[kTeam], 270, f.league);
        base.rules.lineup.nation_table.assign(117, 0);
        if (f.country < 117) base.rules.lineup.nation_table[f.country] = f.byte;
        const World w = c.world();
        EXPECT_EQ(players::club_overview(w, base, w.teams[kTeam]).country_flag, f.expected)
            << int{f.country} << " " << int{f.league} << " " << int{f.byte};
    }
}

// The club of the tests below with its human manager's records (slot 2), a next opponent (club
// 5, players 101..120) and a few ids that name no player of the squad: another club's player in
// a place, in a duty list and as a designation.
testkit::WorldBuilder stored_overview_world() {
    testkit::WorldBuilder b = club_world();
    Team& team = b.teams[kTeam];
    put_u8(team, 149, 2);
    put_u8(team, 562, testkit::kFixtureNation);
    put_i16(team, 564, 5);
    put_u16(team, 296, kFirstId);
    put_u16(team, 298, 5);
    put_u16(team, 318, kFirstId + 1);
    Extra& extra = b.extras[1];
    put_u16(extra, 172, kFirstId + 5);
    put_u16(extra, 174, 7);
    put_u16(extra, 176, kFirstId + 7);
    put_u16(extra, 874, kFirstId + 3);
    put_u16(extra, 876, 5);
    put_u16(extra, 878, 103);
    return b;
}

// Everything the running game may change in an overview, written into the records, is what the
// overview built from those records holds again.
TEST(StoreClubOverview, WhatTheRunningGameChangedComesBackFromTheRecords) {
    const BaseData base = testkit::fixture_base();
    World world = stored_overview_world().world();
    ClubOverview changed = players::club_overview(world, base, world.teams[kTeam]);
    changed.lineup.places[0].reset();
    changed.lineup.places[4] = 9;
    changed.lineup.substitutes[0] = 12;
    changed.lineup.substitutes[6] = 0;
    changed.lineup.coordinates[3] = PitchPoint{120, -40};
    changed.designations[0] = Designation{0, kOverviewClub, 11};
    changed.designations[1].reset();
    changed.designations[2] = Designation{0, 5, 4};
    changed.designations[3] = Designation{0, 5, 6};
    changed.settings = {9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4};
    changed.duty_lists[0].clear();
    changed.duty_lists[1] = {4, 6};
    changed.duty_lists[5] = {19};
    changed.training_week[2][3] = 9;
    changed.plan_slots[0].player = kFirstId + 2;
    changed.plan_slots[0].focus = 3;
    changed.plan_slots[0].slots[1] = 70;
    changed.formation_index = 2;
    changed.marking_words[1] = 5;
    changed.words_416[0] = 77;
    changed.training_word = 0x40;
    changed.formation_variant = 3;
    changed.extra_word_10244 = 6;
    changed.extra_word_10260 = 0x0203;
    changed.training_mode_permission = 1;
    changed.extra_bytes_10246[2] = 4;
    changed.extra_bytes_10250[7] = 8;
    changed.extra_byte_10258 = 1;
    changed.training_byte = 5;

    players::store_club_overview(world, base, changed, world.teams[kTeam]);
    ClubOverview rebuilt = players::club_overview(world, base, world.teams[kTeam]);
    // A new overview starts its history from its own line-up.
    EXPECT_EQ(rebuilt.history, (std::vector{lineup_averages(changed.lineup, changed.squad_values)}));
    rebuilt.history = changed.history;
    EXPECT_EQ(rebuilt.lineup, changed.lineup);
    EXPECT_EQ(rebuilt.designations, changed.designations);
    EXPECT_EQ(rebuilt.duty_lists, changed.duty_lists);
    EXPECT_EQ(rebuilt.plan_slots, changed.plan_slots);
    EXPECT_EQ(rebuilt, changed);
}

// An overview as the records give it, written back, leaves every byte of them as it was: also
// the ids of players who are not in the squad, which the overview has no place for.
TEST(StoreClubOverview, AnUnchangedOverviewLeavesEveryByte) {
    const BaseData base = testkit::fixture_base();
    World world = stored_overview_world().world();
    const World before = world;
    const ClubOverview loaded = players::club_overview(world, base, world.teams[kTeam]);
    players::store_club_overview(world, base, loaded, world.teams[kTeam]);
    EXPECT_TRUE(world.teams[kTeam] == before.teams[kTeam]);
    EXPECT_TRUE(world.extras[1] == before.extras[1]);
    EXPECT_TRUE(world.individual_stores[1] == before.individual_stores[1]);
    EXPECT_TRUE(world.teams[kTeam + 2] == before.teams[kTeam + 2]);

    // A line-up that changed is written whole: the stranger's place becomes empty.
    ClubOverview moved = loaded;
    moved.lineup.places[10] = 3;
    players::store_club_overview(world, base, moved, world.teams[kTeam]);
    EXPECT_EQ(world.teams[kTeam].get_at<records::U16>(296, "test"), kFirstId);
    EXPECT_EQ(world.teams[kTeam].get_at<records::U16>(298, "test"), 0);
    EXPECT_EQ(world.teams[kTeam].get_at<records::U16>(316, "test"), kFirstId + 3);
    EXPECT_TRUE(world.extras[1] == before.extras[1]);
}

// The running game's rows move when a player leaves the overview: its references are written
// by the player they name, not by their row. A player who left the overview leaves the line-up;
// the duty list and the designation that name others keep their ids, and a designation whose row
// number the record's reading shares while naming another player is written.
TEST(StoreClubOverview, ReferencesAreWrittenByThePlayerNotByTheRow) {
    const BaseData base = testkit::fixture_base();
    World world = stored_overview_world().world();
    const World before = world;
    ClubOverview running = players::club_overview(world, base, world.teams[kTeam]);
    season::remove_squad_slot(running, 0, kOverviewClub, 1);  // kFirstId + 1, the first substitute
    ASSERT_EQ(running.designations[0], (Designation{0, kOverviewClub, 2}));
    players::store_club_overview(world, base, running, world.teams[kTeam]);
    EXPECT_EQ(world.teams[kTeam].get_at<records::U16>(296, "test"), kFirstId);
    EXPECT_EQ(world.teams[kTeam].get_at<records::U16>(318, "test"), 0);
    EXPECT_TRUE(world.extras[1] == before.extras[1]);

    running.designations[0] = Designation{0, kOverviewClub, 3};  // row 3 is kFirstId + 4 now
    players::store_club_overview(world, base, running, world.teams[kTeam]);
    EXPECT_EQ(world.extras[1].get_at<records::U16>(874, "test"), kFirstId + 4);
}

// In a season's first week a load lines the club up by itself (the automatic line-up of the
// training-mode word): an overview as that load gave it is what a load gives again, and writing it
// back leaves the records as they were.
TEST(StoreClubOverview, TheFirstWeeksOwnLineupIsLeftToTheLoad) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = stored_overview_world();
    put_u16(b.globals, 1514, 998);
    put_i16(b.teams[kTeam], 130, 1);     // a training reference
    put_u16(b.extras[1], 10244, 0x2);    // the automatic line-up
    World world = b.world();
    const World before = world;
    const ClubOverview loaded = players::club_overview(world, base, world.teams[kTeam]);
    players::store_club_overview(world, base, loaded, world.teams[kTeam]);
    EXPECT_TRUE(world.teams[kTeam] == before.teams[kTeam]);
    EXPECT_EQ(players::club_overview(world, base, world.teams[kTeam]), loaded);
}

TEST(ClubOverviewAt, NoneForAClubThatDoesNotExist) {
    BaseData base = testkit::fixture_base();
    const testkit::WorldBuilder b = club_world();
    const World world = b.world();
    EXPECT_TRUE(players::club_overview_at(world, base, 0, 0));
    EXPECT_FALSE(players::club_overview_at(world, base, 1, 0));            // absent country
    EXPECT_FALSE(players::club_overview_at(world, base, 12, 0));           // past the list
    EXPECT_FALSE(players::club_overview_at(world, base, 0, 65536 + 3));    // no u16
    EXPECT_FALSE(players::club_overview_at(world, base, 0, kTeamCount));   // past the Team records
    testkit::WorldBuilder none = club_world();
    put_i16(none.countries, 952 + 2 * testkit::kFixtureNation, -1);        // no first team
    EXPECT_FALSE(players::club_overview_at(none.world(), base, 0, 0));

    HumanManager human;
    human.country = 0;
    human.club = kOverviewClub;
    EXPECT_FALSE(players::club_overview_entry(world, base, human));
    human.has_club = 1;
    const auto entry = players::club_overview_entry(world, base, human);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->first, (ClubKey{0, kOverviewClub}));
    EXPECT_EQ(entry->second, *players::club_overview_at(world, base, 0, kOverviewClub));
}

// A generated savegame becomes a running game through the real start steps.
TEST(GameStateFromSavegame, RunsWithTheRealStartSteps) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = club_world();
    put_i16(b.globals, 20, 1);
    put_i16(b.globals, 24, 3);  // slot 2 takes part too, at the same club
    for (const std::size_t slot : {0, 2}) {
        put_u8(b.managers[slot], 34, 3);
        put_u16(b.managers[slot], 30, testkit::kFixtureNation);
        put_u16(b.managers[slot], 32, kOverviewClub);
    }
    put_u8(b.teams[kTeam], 149, 1);
    put_u16(b.globals, 76, 40);
    auto save = QtxSave::parse(b.file_bytes());
    ASSERT_TRUE(save) << save.error().message;
    auto world = World::from_save(std::move(*save));
    ASSERT_TRUE(world) << world.error().message;

    const GameState g = cycle::game_state_from_world(*world, base, 5, 6, default_start_steps());
    ASSERT_EQ(g.humans.size(), 2u);
    EXPECT_EQ(g.humans[0].club, kOverviewClub);
    EXPECT_EQ(g.humans[1].club, kOverviewClub);
    EXPECT_EQ(g.country, 0u);
    EXPECT_EQ(g.day, 40u);
    ASSERT_EQ(g.club_overviews.size(), 1u);
    const ClubOverview& o = g.club_overviews.begin()->second;
    EXPECT_EQ(g.club_overviews.begin()->first, (ClubKey{0, kOverviewClub}));
    EXPECT_EQ(o.squad.size(), 20u);
    EXPECT_EQ(o.squad_notes[0].player, kFirstId);
}

}  // namespace
}  // namespace qz
