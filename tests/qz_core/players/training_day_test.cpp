/*
 * Checks one training day of a human-run club through two kinds of evidence: the random draws it
 * makes, in order, and the bytes it leaves in the world records and the overview. ClubDay builds
 * the starting state, a test changes a few values at fixed record offsets, and run_day trains a
 * copy and returns it as an Outcome together with the recorded draws. One generator feeds all
 * steps, so an extra or missing draw shifts the ones after it; that is why most tests compare the
 * whole list of bounds. The last two tests call the weighted picks for news and training events
 * directly.
 */
#include "qz_core/players/training_day.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../matches/draws.hpp"
#include "qz_core/players/news.hpp"
#include "qz_core/players/world_steps.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace training_day_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// The same number serves as the fixture's club slot, as the second half of the overview key and as
// the offset of kTeam, so all three point at one club. Changing it in one place alone would leave
// the day without a matching overview.
constexpr std::uint16_t kClub = 3;
constexpr std::size_t kTeam = testkit::kFixtureFirstTeam + kClub;
// No weekday has this value, so a human with this mark gets no news draw. ClubDay starts with it
// in all four places, which keeps news out of the draw lists of tests that are about something
// else.
constexpr std::uint16_t kNoMark = 0xFFFF;
// The development tests depend on this exact date: their two birth dates lie one day apart around
// a 31st birthday, so another day here could move both players to the same side of the age limit.
const Date kToday{1999, 3, 10};

// Drops the results and keeps the bounds. The bounds tell which steps drew and in what order,
// which a test can state even when a seeded generator supplies the results.
std::vector<std::uint32_t> bounds(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& log) {
    std::vector<std::uint32_t> out;
    for (const auto& e : log) out.push_back(e.first);
    return out;
}

// Human 0 runs club 3 of nation 7 (Team 13, human number 1) with a squad of `squad` players:
// fit, position 5, strength 0, partial values summing to 6000 (so the participant bounds stay as
// the table has them). Every unit of the schedule is the free unit.
struct ClubDay {
    testkit::WorldBuilder b;
    ClubOverview overview;
    std::vector<std::uint16_t> ids;
    std::array<std::uint16_t, 4> marks{kNoMark, kNoMark, kNoMark, kNoMark};

    // The squad size decides which draws appear. With one fit player the participant pick makes no
    // draw, so tests that want only an event's own draws pass 1; the default of 4 makes the pick
    // show up as a draw below 4.
    explicit ClubDay(std::size_t squad = 4) : b(testkit::fixture_world(squad, kClub)) {
        ids = b.teams[kTeam].squad();
        // Byte 149 holds the human's number. Setting it back to 0 turns the club into a computer
        // club, which is not trained.
        put_u8(team(), 149, 1);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            put_u8(player(k), 509, 5);
            put_i16(player(k), 432, 2000);
            put_i16(player(k), 434, 2000);
            put_i16(player(k), 436, 2000);
        }
        // Unit 11 is counted but makes no draws and triggers no events, so whatever a test finds
        // in the draw list comes from the units and bits it set itself.
        for (auto& row : overview.training_week) row.fill(11);
    }

    Team& team() { return b.teams[kTeam]; }
    Player& player(std::size_t k) { return b.players[ids[k]]; }
    // Fills the three places of one weekday in row 0, starting at 3 * weekday: weekday 2 takes
    // places 6, 7 and 8. The weekday is the day modulo 7, so days 2, 9 and 23 all train these
    // places. Leaving out c and d keeps them free, so a single unit is applied.
    void units(std::uint64_t weekday, std::uint8_t a, std::uint8_t c = 11, std::uint8_t d = 11) {
        auto& row = overview.training_week[0];
        row[3 * weekday] = a;
        row[3 * weekday + 1] = c;
        row[3 * weekday + 2] = d;
    }
    // Replaces the ids here and in the team together, because player(k) and the checks on s.ids[k]
    // go through this list. Players brought in this way do not get the position and partial values
    // that the constructor wrote to the first squad.
    void squad(std::vector<std::uint16_t> list) {
        ids = list;
        team().set_squad(list);
    }
};

// What one day did: the world and the overview after it, and the draws (bound, result).
struct Outcome {
    World world;
    ClubOverview overview;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> draws;

    const Player& player(std::uint16_t id) const { return world.players[id]; }
    std::int16_t i16(std::uint16_t id, std::int64_t at) const { return player(id).get_at<records::I16>(at, "test"); }
    std::uint8_t u8(std::uint16_t id, std::int64_t at) const { return player(id).get_at<records::U8>(at, "test"); }
    const Team& team() const { return world.teams[kTeam]; }
    // The counters are 16-bit values side by side in the extras of human 0, two bytes per unit:
    // unit 11 is at 796 + 22 = 818.
    std::uint16_t unit_count(std::uint8_t unit) const {
        return world.extras[0].get_at<records::U16>(796 + 2 * unit, "test");
    }
};

// Puts the fixture's nation at index 0, the same 0 that run_day uses in the overview's ClubKey. A
// human whose nation is not in this list is not trained.
DataFiles nation_list() {
    DataFiles data;
    CountryData country;
    country.nation_id = testkit::kFixtureNation;
    data.countries[0] = country;
    return data;
}

// Trains a world and an overview copied from the setup, and takes the generator by value, so a
// test can run the same ClubDay again from an unchanged start. BitTwoFreesWeekdayOneOnce does so
// with days 1 and 3.
Outcome run_day(const ClubDay& s, std::uint64_t day, GameRng rng, std::size_t mark_count = 4) {
    Outcome out{s.b.world(), {}, {}};
    ClubOverviews overviews{{ClubKey{0, kClub}, s.overview}};
    const DataFiles data = nation_list();
    {
        testdraws::Recording recording;
        training_day::run(out.world, overviews, data, day, kToday, s.marks, mark_count, rng);
        // The log is copied while the Recording still exists; the block then ends it, so draws
        // made later by the test do not mix with this day's.
        out.draws = testdraws::recorded();
    }
    // The map was built with a single entry, so the first one is this club's overview as the day
    // left it.
    out.overview = overviews.begin()->second;
    return out;
}

// The development event of a strength-0 player when the training event draw gave kind 0.
std::vector<std::uint32_t> development_tail(std::uint32_t event_draw, std::uint32_t participants) {
    // Results 0 to 1510 select a kind of the training event and the development event does not
    // follow. From 1511 on the kind is 0 and it does. Callers must have at least one participant:
    // with 0 this would still list the 1200, although no such draw is made then.
    if (event_draw < 1511) return {};
    std::vector<std::uint32_t> out;
    // Picking one out of a single participant needs no draw, so the bound appears from two
    // participants on.
    if (participants > 1) out.push_back(participants);
    // 1200 is the bound for a weak player with a low form grade. Stronger players draw below 750
    // or 450 instead, so this helper does not fit tests that raise the strength.
    out.push_back(1200);
    return out;
}

// Each pass draws once per player and finishes the squad before the next one starts, hence four
// 10s, then four 100s, then the single 7 of the room check. A result of 0 raises that player's
// value at 430 by 100.
TEST(TrainingDay, FreeUnitsAreCountedAndOnlyThePassesAndTheRoomCheckDraw) {
    ClubDay s;
    put_u16(s.team(), 2364, 0x88);           // both weekday-0 passes
    s.overview.training_word = 0x800;        // the room check
    put_i16(s.team(), 2362, 10);
    // 9950 + 100 would be 10050, so this player shows the upper limit of 10000. Player 3 shows the
    // lower one: -300 becomes -100 before the raises, and two raises of 100 then give 100.
    put_i16(s.player(0), 430, 9950);
    put_i16(s.player(1), 430, 1234);
    put_i16(s.player(2), 430, 1234);
    put_i16(s.player(3), 430, -300);
    for (const auto& [k, room] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 0}}) put_u8(s.player(k), 438, room);

    // The first four results belong to the pass with bound 10 and hit players 0 and 3; the next
    // four belong to the pass with bound 100 and hit player 3 alone. The final 0 lets the room
    // check take place.
    const GameRng rng = GameRng::scripted(
        {{10, 0}, {10, 1}, {10, 1}, {10, 0}, {100, 1}, {100, 1}, {100, 1}, {100, 0}, {7, 0}});
    const Outcome o = run_day(s, 14, rng);

    EXPECT_EQ(bounds(o.draws), (std::vector<std::uint32_t>{10, 10, 10, 10, 100, 100, 100, 100, 7}));
    EXPECT_EQ(o.unit_count(11), 3);
    for (std::uint8_t u = 0; u <= 38; ++u) {
        if (u != 11) {
            EXPECT_EQ(o.unit_count(u), 0) << int(u);
        }
    }
    EXPECT_EQ(o.i16(s.ids[0], 430), 10000);  // capped
    EXPECT_EQ(o.i16(s.ids[1], 430), 1234);
    EXPECT_EQ(o.i16(s.ids[2], 430), 1234);
    EXPECT_EQ(o.i16(s.ids[3], 430), 100);    // lifted to -100, raised twice
    // Room 2 has one player; room 1 has two; room 0 is not counted.
    EXPECT_EQ(o.team().get_at<records::I16>(2362, "test"), 9);
}

// The check takes one point from the value at 2362 for each room that holds exactly one player.
// Rooms 1, 2, 3 and 20 with one player each turn 10 into 6, and from -198 four singles would give
// -202, which is held at -200.
TEST(TrainingDay, RoomCheckCountsRoomsOneToTwentyWithASinglePlayer) {
    struct Case {
        std::vector<std::uint8_t> rooms;
        std::int16_t before, after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 10, 10},     // room 0 is the allocation's first room, never counted
        {{1, 2, 3, 20}, 10, 6},
        {{1, 1, 21, 255}, 10, 10},  // above 20: not counted
        {{5, 5, 5, 7}, 0, -1},      // three in room 5 is not a single
        {{1, 2, 3, 4}, -198, -200},
        {{1, 2, 3, 4}, 300, 200},   // the stored value is brought back into -200..200
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.overview.training_word = 0x800;
        put_i16(s.team(), 2362, c.before);
        for (std::size_t k = 0; k < 4; ++k) put_u8(s.player(k), 438, c.rooms[k]);
        // The setup has free units only and no passes, so the draw below 7 is the whole day's
        // list, and its 0 is what makes the check run.
        const Outcome o = run_day(s, 3, testdraws::rng_drawing({{7, 0}}));
        EXPECT_EQ(bounds(o.draws), std::vector<std::uint32_t>{7});
        EXPECT_EQ(o.team().get_at<records::I16>(2362, "test"), c.after) << c.before;
    }
    ClubDay s;  // a draw other than 0 leaves the rooms alone
    s.overview.training_word = 0x800;
    for (std::size_t k = 0; k < 4; ++k) put_u8(s.player(k), 438, static_cast<std::uint8_t>(k + 1));
    const Outcome o = run_day(s, 3, testdraws::rng_drawing({{7, 3}}));
    EXPECT_EQ(o.team().get_at<records::I16>(2362, "test"), 0);
}

// Bit 0x4 of the overview's training word replaces the three units of weekday 1 with free units
// and is then cleared, while the other bits, here 0x10, survive. Both the schedule and the bit are
// changed in the overview.
TEST(TrainingDay, BitTwoFreesWeekdayOneOnce) {
    ClubDay s;
    s.overview.training_word = 0x4 | 0x10;
    s.units(1, 5, 6, 7);
    s.units(2, 1, 2, 3);
    // The team record starts with the same bit so that the later check means something: it must
    // still read 0x4 after the overview's bit has gone.
    s.team().set_training_word(0x4);
    const Outcome first = run_day(s, 1, GameRng::from_states(5, 6));
    EXPECT_TRUE(first.draws.empty());
    EXPECT_EQ(first.overview.training_word, 0x10u);
    const auto& row = first.overview.training_week[0];
    // Places 3 to 5 are weekday 1 and now free; places 6 to 8 are weekday 2 and must keep 1, 2, 3,
    // so the replacement stops at the right day.
    EXPECT_EQ((std::vector<std::uint8_t>(row.begin() + 3, row.begin() + 9)), (std::vector<std::uint8_t>{11, 11, 11, 1, 2, 3}));
    EXPECT_EQ(first.unit_count(11), 3);
    EXPECT_EQ(first.unit_count(5), 0);
    // The records keep their own copies.
    EXPECT_EQ(first.team().get_at<records::U32>(744, "test"), 0x4u);
    // The 126 bytes from 592 were zero at the start and stay so, which shows that the freed units
    // were not written there.
    for (std::int64_t at = 592; at < 592 + 126; ++at) EXPECT_EQ(first.world.extras[0].get_at<records::U8>(at, "test"), 0);

    // The next week the bit is gone: weekday 1 trains what the schedule holds.
    ClubDay again = s;
    // Carries on from the overview that the first day produced. Day 8 is weekday 1 again and reads
    // the same row 0, so unit 26 placed there is trained once and the two free units are counted
    // beside it.
    again.overview = first.overview;
    again.units(1, 26);
    const Outcome second = run_day(again, 8, GameRng::from_states(5, 6));
    EXPECT_EQ(second.overview.training_word, 0x10u);
    EXPECT_EQ(second.unit_count(26), 1);
    EXPECT_EQ(second.unit_count(11), 2);

    // On any other weekday the bit waits: day 3 leaves it and weekday 1's units as they are.
    const Outcome other = run_day(s, 3, GameRng::from_states(5, 6));
    EXPECT_EQ(other.overview.training_word, 0x14u);
    const auto& kept = other.overview.training_week[0];
    EXPECT_EQ((std::vector<std::uint8_t>(kept.begin() + 3, kept.begin() + 6)), (std::vector<std::uint8_t>{5, 6, 7}));
}

// Size of the step depends on the days still left: above 42 it is 14 days, from 22 to 42 it is 7,
// and at 21 or less nothing moves. Kind 1 shortens, kind 2 lengthens, and kind 3 shortens only
// above 42. So 43 becomes 29 or 57, and 42 becomes 35 or 49.
TEST(TrainingDay, AbsenceEventMovesLongAbsencesOnly) {
    struct Case {
        std::int16_t days;
        int kind;  // 0..3
        std::int16_t after;
    };
    const Case cases[] = {
        {43, 1, 29}, {43, 2, 57}, {43, 3, 29}, {60, 2, 74}, {60, 0, 60}, {42, 1, 35}, {42, 2, 49},
        {42, 3, 42}, {22, 1, 15}, {22, 2, 29}, {21, 1, 21}, {21, 2, 21}, {7, 2, 7},
    };
    for (const Case& c : cases) {
        // Two players, one of them absent, leave a single fit participant, so the development
        // event makes no pick draw and the tail is worked out for 1.
        ClubDay s(2);
        s.units(1, 22);  // no participant draw
        put_i16(s.player(0), 12, c.days);
        const bool facility = c.kind == 3;
        if (facility) put_u16(s.team(), 2364, 0x1);
        // Absence kind 1 below 4, kind 2 below 8, none from 8 on; the facility's draw of 0 makes
        // kind 3.
        std::vector<ScriptedDraw> draws{{10'000, c.kind == 1 ? 0u : c.kind == 2 ? 4u : 8u}};
        if (facility) draws.push_back({100, 0});
        const GameRng rng = GameRng::scripted(draws);
        const Outcome o = run_day(s, 1, rng);
        EXPECT_EQ(o.i16(s.ids[0], 12), c.after) << c.days << " kind " << c.kind;
        std::vector<std::uint32_t> expected{10'000};
        if (facility) expected.push_back(100);
        ASSERT_GE(o.draws.size(), expected.size() + 1);
        expected.push_back(10'000);  // the training event, made whatever the absence event did
        // The script covers only the absence event, so the training event's result is read from
        // the log; it decides whether a development draw has to be expected after it.
        const auto tail = development_tail(o.draws[expected.size() - 1].second, 1);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(bounds(o.draws), expected) << c.days << " kind " << c.kind;
    }
}

// Lists what a unit draws before the training event: first its extra draws, then the pick among
// the 4 participants, then the participant's bound. Units 22 and 26 have no bound and so make no
// pick either. With nobody absent there is no absence draw, and the first 10000 is the training
// event's.
TEST(TrainingDay, UnitDrawsFollowTheUnitTable) {
    struct Case {
        std::uint8_t unit;
        bool negative_formation;
        std::uint16_t facility;
        std::vector<std::uint32_t> before_event;
    };
    const Case cases[] = {
        {0, false, 0, {4, 150}},
        {2, false, 0, {100, 100, 4, 150}},  // second batch
        {4, false, 0, {100, 4, 60}},        // first batch
        {21, false, 0, {100, 4, 50}},
        {36, false, 0, {100, 100, 4, 50}},
        {1, false, 0, {3, 4, 60}},          // byte 166 below 100
        {9, false, 0, {4, 4, 50}},          // K, then the participant
        {22, false, 0, {}},
        {26, false, 0, {}},
        {27, false, 0x20, {4, 550}},        // a tenth more
        {0, true, 0, {6, 14, 4, 150}},      // the negative formation's two draws
        {32, false, 0, {}},                 // no goalkeeper: nobody takes part
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.units(2, c.unit);
        put_u16(s.team(), 2364, c.facility);
        // A negative value at 178 adds two draws, below 6 and below 14, ahead of the participant
        // pick.
        if (c.negative_formation) put_i16(s.team(), 178, -1);
        const Outcome o = run_day(s, 2, GameRng::from_states(777, 888));
        std::vector<std::uint32_t> expected = c.before_event;
        expected.push_back(10'000);
        ASSERT_GE(o.draws.size(), expected.size()) << int(c.unit);
        // Unit 32 has no participant here, as all four players have position 5, and without one
        // the development event draws nothing. Its tail is therefore left out on the next line.
        const auto tail = development_tail(o.draws[expected.size() - 1].second, c.unit == 32 ? 0 : 4);
        if (c.unit != 32) expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(bounds(o.draws), expected) << int(c.unit);
        EXPECT_EQ(o.unit_count(c.unit), 1) << int(c.unit);
    }
}

// The events hang on the first unit that is applied, not on the first place of the day. The free
// unit does not use them up, and unit 3 after unit 0 must not draw them a second time.
TEST(TrainingDay, OnlyTheFirstAppliedUnitDrawsTheEvents) {
    ClubDay s;
    s.units(2, 11, 0, 3);  // the free unit first: unit 0 is the first applied one
    const Outcome o = run_day(s, 2, GameRng::from_states(31, 41));
    std::vector<std::uint32_t> expected{4, 150, 10'000};
    ASSERT_GE(o.draws.size(), 3u);
    const auto tail = development_tail(o.draws[2].second, 4);
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected.insert(expected.end(), {4, 30});  // unit 3: only its participant draws
    EXPECT_EQ(bounds(o.draws), expected);
    EXPECT_EQ(o.unit_count(11), 1);
    EXPECT_EQ(o.unit_count(0), 1);
    EXPECT_EQ(o.unit_count(3), 1);
}

// Position 1 is the goalkeeper, and the pick is made among keepers, not the squad: two keepers
// give a draw below 2, three a draw below 3. An empty group still leaves the training event's draw
// in place.
TEST(TrainingDay, UnitThirtyTwoTrainsTheFitGoalkeepersOnly) {
    struct Case {
        std::vector<std::uint8_t> positions;
        std::vector<std::uint32_t> before_event;
        std::uint32_t participants;
    };
    const Case cases[] = {
        {{5, 5, 3, 2}, {}, 0},         // no participant draw, no development event
        {{1, 5, 1, 5}, {2, 50}, 2},    // two of four: not more than half, but the participant draw
        {{1, 1, 1, 5}, {3, 50}, 3},
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.units(2, 32);
        for (std::size_t k = 0; k < 4; ++k) put_u8(s.player(k), 509, c.positions[k]);
        const Outcome o = run_day(s, 2, GameRng::from_states(5, 55));
        std::vector<std::uint32_t> expected = c.before_event;
        expected.push_back(10'000);
        ASSERT_GE(o.draws.size(), expected.size());
        if (c.participants > 0) {
            const auto tail = development_tail(o.draws[expected.size() - 1].second, c.participants);
            expected.insert(expected.end(), tail.begin(), tail.end());
        }
        EXPECT_EQ(bounds(o.draws), expected) << c.participants;
    }
}

// A unit changes the club values when more than half the squad is fit. Two of four are exactly
// half, so all values must stay as set, although the two fit players still take part in the pick,
// the participant's draw and the events.
TEST(TrainingDay, HalfTheSquadOrFewerGetsNoUnitEffect) {
    for (const std::uint8_t unit : {1, 2, 9, 26, 33}) {
        ClubDay s;
        s.units(2, unit);
        put_i16(s.player(2), 12, 7);
        put_i16(s.player(3), 12, 30);
        put_u8(s.team(), 132, 50);
        put_u8(s.team(), 164, 50);
        put_u8(s.team(), 166, 50);
        const Outcome o = run_day(s, 2, GameRng::from_states(9, 10));
        EXPECT_EQ(o.team().get_at<records::U8>(132, "test"), 50) << int(unit);
        EXPECT_EQ(o.team().get_at<records::U8>(164, "test"), 50) << int(unit);
        EXPECT_EQ(o.team().get_at<records::U8>(166, "test"), 50) << int(unit);
        EXPECT_EQ(o.team().get_at<records::I16>(2362, "test"), 0) << int(unit);
        const std::vector<std::uint32_t> b = bounds(o.draws);
        ASSERT_FALSE(b.empty());
        // No extra draws and no draw of K: the participant draw (two of them) comes first, then
        // (for units with a bound) the bound, then the absence event's kind draw.
        const bool bound = unit != 26;
        EXPECT_EQ(b[0], bound ? 2u : 10'000u) << int(unit);
        if (bound) {
            // Entry 1 is the participant's own bound, which differs by unit and is not checked
            // here; the absence event must come right after it, as two players are out.
            EXPECT_EQ(b[2], 10'000u) << int(unit);
        }
    }
}

// Limits matter as much as steps: the three bytes stop at 200. For unit 26 the value at 2362 rises
// by one when it and the value at 2360 add up to at most 49: 40 + 9 raises 9 to 10, while 40 + 10
// leaves it at 10.
TEST(TrainingDay, UnitEffectsOnTheClubValues) {
    struct Case {
        std::uint8_t unit;
        std::int64_t at;
        std::int32_t before;
        std::int16_t points_a, points_b;
        // the value after, given the first draw's result
        std::int32_t (*after)(std::uint32_t first_draw);
        std::int16_t points_b_after;
    };
    const Case cases[] = {
        {1, 166, 50, 0, 0, [](std::uint32_t r) { return 50 + static_cast<std::int32_t>(r) + 4; }, 0},
        {1, 166, 150, 0, 0, [](std::uint32_t r) { return 150 + static_cast<std::int32_t>(r) + 3; }, 0},
        {1, 166, 199, 0, 0, [](std::uint32_t) { return 200; }, 0},
        {9, 132, 10, 0, 0, [](std::uint32_t k) { return 10 + 4 / 3 + static_cast<std::int32_t>(k); }, 0},
        {9, 132, 200, 0, 0, [](std::uint32_t) { return 200; }, 0},  // never wraps
        {26, 164, 199, 40, 9, [](std::uint32_t) { return 200; }, 10},
        {26, 164, 10, 40, 10, [](std::uint32_t) { return 12; }, 10},   // 50 is above 49
        {26, 164, 10, -300, 300, [](std::uint32_t) { return 12; }, 200},  // 300 held to 199, plus one
        {33, 164, 5, 0, 0, [](std::uint32_t) { return 6; }, 0},
        {33, 164, 200, 0, 0, [](std::uint32_t) { return 200; }, 0},
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.units(2, c.unit);
        put_u8(s.team(), static_cast<std::size_t>(c.at), static_cast<std::uint8_t>(c.before));
        put_i16(s.team(), 2360, c.points_a);
        put_i16(s.team(), 2362, c.points_b);
        const Outcome o = run_day(s, 2, GameRng::from_states(12, 34));
        // The expected value is computed from the draw that was really made, so the seed can
        // change without touching the table. Rows whose step is fixed ignore it.
        const std::uint32_t first = o.draws.empty() ? 0 : o.draws[0].second;
        EXPECT_EQ(o.team().get_at<records::U8>(c.at, "test"), c.after(first)) << int(c.unit) << " " << c.before;
        EXPECT_EQ(o.team().get_at<records::I16>(2362, "test"), c.points_b_after) << int(c.unit);
    }
}

// Units 6 and 17 cost 3 points of byte 164 when the lineup's average is above 75. A first value of
// 7600 counts as 76 and turns 50 into 47, while 7599 is cut to 75 and costs nothing. A byte of 3
// is left alone, and unit 5 has no such cost.
TEST(TrainingDay, StrongLineupLosesClubValueInUnitsSixAndSeventeen) {
    struct Case {
        std::uint8_t unit;
        std::int32_t first_value;
        std::uint8_t before, after;
    };
    const Case cases[] = {
        {6, 7600, 50, 47}, {17, 7600, 50, 47}, {6, 7599, 50, 50},  // average 75
        {6, 7600, 3, 3},   {5, 9000, 50, 50},
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.units(2, c.unit);
        put_u8(s.team(), 164, c.before);
        for (std::size_t k = 0; k < 4; ++k) {
            // The average is taken from these overview values: the player records are the same in
            // all rows, yet the outcome changes with first_value. The places must index the
            // entries pushed here.
            s.overview.squad_values.push_back(LineupPlayer{c.first_value, {3000, 2000, 1000}, 100, 10, 0, 0});
            s.overview.lineup.places[k] = k;
        }
        const Outcome o = run_day(s, 2, GameRng::from_states(3, 4));
        EXPECT_EQ(o.team().get_at<records::U8>(164, "test"), c.after) << int(c.unit) << " " << c.first_value;
    }
}

// Unit 27 has a base of 500, scaled by the sum of the partial values in whole hundreds plus 40
// percent, at most 100 percent. A sum of 5999 gives 59 + 40 = 99 and so 495; 6000 reaches the full
// 500. Facility bit 0x20 then adds a tenth: 350 becomes 385.
TEST(TrainingDay, ParticipantBoundFollowsPartialValuesAndFacility) {
    struct Case {
        std::int16_t a, b, c;
        std::uint16_t facility;
        std::uint32_t bound;
    };
    const Case cases[] = {
        {1000, 1000, 1000, 0, 350},      // 500 x (30 + 40) / 100
        {-5000, 0, 0, 0, 200},           // a negative sum counts as 0
        {5999, 0, 0, 0, 495},
        {6000, 0, 0, 0, 500},
        {1000, 1000, 1000, 0x20, 385},
        {30000, 30000, 30000, 0, 500},   // summed in 32 bits: no wrap to a small value
    };
    for (const Case& c : cases) {
        ClubDay s(1);  // one participant: the pick draws nothing
        s.units(2, 27);
        put_i16(s.player(0), 432, c.a);
        put_i16(s.player(0), 434, c.b);
        put_i16(s.player(0), 436, c.c);
        put_u16(s.team(), 2364, c.facility);
        const Outcome o = run_day(s, 2, GameRng::from_states(21, 22));
        ASSERT_GE(o.draws.size(), 2u);
        EXPECT_EQ(o.draws[0].first, c.bound) << c.a << " " << c.facility;
        EXPECT_EQ(o.draws[1].first, 10'000u);
    }
}

// The development event of the single participant: unit 22 makes no participant draw, so the
// day's draws are the training event and then the event's own.
TEST(TrainingDay, DevelopmentEventByStrength) {
    // Splits the players at form grade 12. A low grade can gain strength or first value; a high
    // grade risks a loss of partial value and, if spared, may gain a second position.
    enum Grade { low, high };
    struct Case {
        std::uint8_t strength;
        Grade grade;
        Date birth;
        std::uint8_t position, second, third;
        std::vector<std::pair<std::uint32_t, bool>> draws;  // (bound, result is 0)
        std::uint8_t strength_after;
        std::int16_t first_value_after, partial_after;
        std::uint8_t second_after;
    };
    const Date old{1968, 3, 10};    // 31 today
    const Date young{1968, 3, 11};  // 30 today
    // Rows with a high grade and a nonzero first result go on to the draw below 400 only with
    // strength of at least 8, age of at least 31 and no second position. A result of 0 there gives
    // position 2, except to a goalkeeper or to a player whose third position is already 2; both
    // still make the draw.
    const Case cases[] = {
        {3, low, old, 5, 0, 0, {{1200, true}}, 4, 9800, 2000, 0},
        {3, low, old, 5, 0, 0, {{1200, false}}, 3, 9800, 2000, 0},
        {6, low, old, 5, 0, 0, {{750, true}}, 6, 10000, 2000, 0},
        {6, low, old, 5, 0, 0, {{750, false}}, 6, 9800, 2000, 0},
        {6, high, old, 5, 0, 0, {{450, true}}, 6, 9800, 1500, 0},
        {7, high, old, 5, 0, 0, {{450, false}}, 7, 9800, 2000, 0},       // below 8: no further draw
        {9, high, young, 5, 0, 0, {{450, false}}, 9, 9800, 2000, 0},     // 30: no further draw
        {9, high, old, 5, 3, 0, {{450, false}}, 9, 9800, 2000, 3},       // second position taken
        {9, high, old, 5, 0, 0, {{450, false}, {400, true}}, 9, 9800, 2000, 2},
        {9, high, old, 5, 0, 0, {{450, false}, {400, false}}, 9, 9800, 2000, 0},
        {9, high, old, 1, 0, 0, {{450, false}, {400, true}}, 9, 9800, 2000, 0},  // drawn, a keeper keeps it
        {9, high, old, 5, 0, 2, {{450, false}, {400, true}}, 9, 9800, 2000, 0},
    };
    for (const Case& c : cases) {
        ClubDay s(1);
        s.units(2, 22);
        Player& p = s.player(0);
        put_u8(p, 508, c.strength);
        put_u8(p, 509, c.position);
        put_u8(p, 510, c.second);
        put_u8(p, 511, c.third);
        put_u8(p, 328, c.birth.day);
        put_u8(p, 329, c.birth.month);
        put_u16(p, 330, static_cast<std::uint16_t>(c.birth.year));
        put_i16(p, 430, 9800);
        if (c.grade == high) {
            put_u8(p, 819, 4);  // with the values at their top the form grade is 12
            put_i16(p, 434, 5000);
            put_i16(p, 436, 5000);
        }
        // Guards the setup: the grade comes from several fields, and a row on the wrong side of 12
        // would test the other branch with misleading failures.
        ASSERT_EQ(c.grade == high, p.form_grade() >= 12);
        std::vector<ScriptedDraw> draws{{10'000, 1511}};  // the training event of kind 0
        for (const auto& [n, zero] : c.draws) draws.push_back({n, zero ? 0u : 1u});
        const GameRng rng = GameRng::scripted(draws);
        const Outcome o = run_day(s, 2, rng);
        std::vector<std::uint32_t> expected{10'000};
        for (const auto& d : c.draws) expected.push_back(d.first);
        EXPECT_EQ(bounds(o.draws), expected) << int(c.strength);
        EXPECT_EQ(o.u8(s.ids[0], 508), c.strength_after);
        EXPECT_EQ(o.i16(s.ids[0], 430), c.first_value_after);
        EXPECT_EQ(o.i16(s.ids[0], 432), c.partial_after);
        EXPECT_EQ(o.u8(s.ids[0], 510), c.second_after);
    }
}

// The low grade adds 500 to the first value and the high grade takes 500 from the partial value,
// with the start held in range first: -700 counts as -500 and ends at 0, and 300 counts as 500 and
// also ends at 0.
TEST(TrainingDay, DevelopmentEventValueLimits) {
    struct Case {
        std::int16_t first_value, partial;
        bool high_grade;
        std::int16_t first_after, partial_after;
    };
    const Case cases[] = {
        {-700, 2000, false, 0, 2000},    // lifted to -500 first
        {9600, 2000, false, 10000, 2000},
        {9800, 300, true, 9800, 0},      // held to 500 first
        {9800, 11000, true, 9800, 10000},
    };
    for (const Case& c : cases) {
        ClubDay s(1);
        s.units(2, 22);
        Player& p = s.player(0);
        put_u8(p, 508, 6);
        put_i16(p, 430, c.first_value);
        put_i16(p, 432, c.partial);
        if (c.high_grade) {
            // Replaces the row's first value, because the form grade has to reach 12 even with a
            // partial value of 300. The check below then expects 10000, so the high-grade event
            // must leave this field as it was.
            put_i16(p, 430, 10000);
            put_u8(p, 819, 4);
            put_i16(p, 434, 5000);
            put_i16(p, 436, 5000);
        }
        ASSERT_EQ(c.high_grade, p.form_grade() >= 12) << c.first_value;
        const std::uint32_t n = c.high_grade ? 450 : 750;
        const GameRng rng = GameRng::scripted({{10'000, 1511}, {n, 0}});
        const Outcome o = run_day(s, 2, rng);
        EXPECT_EQ(o.i16(s.ids[0], 430), c.high_grade ? 10000 : c.first_after);
        EXPECT_EQ(o.i16(s.ids[0], 432), c.partial_after);
    }
}

// When the participant is the player named in the manager's record at 44, a draw below 3 follows
// the development event. A 0 ends it; 1 or 2 leads to a draw below 6 that sets the length. Results
// 1 and 2 give 3 days of kind 31, results 2 and 4 give 7 days of kind 44.
TEST(TrainingDay, ManagersOwnRecordCanBeKeptOut) {
    struct Case {
        std::int16_t manager_record;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> after_strength;  // (bound, result)
        std::int16_t days_out;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {17001, {{3, 1}, {6, 2}}, 3, 31},
        {17001, {{3, 2}, {6, 4}}, 7, 44},
        {17001, {{3, 0}}, 0, 0},       // a 0 keeps him in
        {17002, {}, 0, 0},             // not among the participants: nothing drawn
        {-1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        ClubDay s(1);
        s.squad({17001});
        s.units(2, 22);
        // The scripted result of 1 for the 750 lets the development event pass without a gain, so
        // the manager's draws follow directly.
        put_u8(s.b.players[17001], 508, 5);  // a draw below 750 (form grade below 12)
        put_i16(s.b.managers[0], 44, c.manager_record);
        std::vector<ScriptedDraw> draws{{10'000, 1511}, {750, 1}};
        for (const auto& [n, result] : c.after_strength) draws.push_back({n, result});
        const GameRng rng = GameRng::scripted(draws);
        const Outcome o = run_day(s, 23, rng);
        std::vector<std::uint32_t> expected{10'000, 750};
        for (const auto& d : c.after_strength) expected.push_back(d.first);
        EXPECT_EQ(bounds(o.draws), expected) << c.manager_record;
        EXPECT_EQ(o.i16(17001, 12), c.days_out);
        EXPECT_EQ(o.u8(17001, 14), c.kind);
        // Offset 10 stores the day on which the absence began, here day 23, and stays 0 when the
        // player is kept in.
        EXPECT_EQ(o.i16(17001, 10), c.kind == 0 ? 0 : 23);
    }
}

// A human gets a news draw when his mark equals the weekday; day 9 is weekday 2. Kind 19 needs a
// second draw below the squad size, so its range 1131 to 1240 is tested at both ends and just
// below.
TEST(TrainingDay, NewsItemsOfTheDay) {
    struct Case {
        std::array<std::uint16_t, 4> marks;
        std::size_t mark_count;
        std::uint32_t news_draw;  // 10000: none made
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {{2, kNoMark, kNoMark, kNoMark}, 4, 1131, {10'000, 4}},  // kind 19: a draw below the squad size
        {{2, kNoMark, kNoMark, kNoMark}, 4, 1240, {10'000, 4}},
        {{2, kNoMark, kNoMark, kNoMark}, 4, 1130, {10'000}},    // kind 18
        {{2, kNoMark, kNoMark, kNoMark}, 4, 9999, {10'000}},
        {{3, kNoMark, kNoMark, kNoMark}, 4, 10'000, {}},         // another weekday
        {{kNoMark, 2, 2, 2}, 4, 10'000, {}},                     // only human 0 takes part
        {{2, kNoMark, kNoMark, kNoMark}, 0, 10'000, {}},
    };
    for (const Case& c : cases) {
        ClubDay s;
        s.marks = c.marks;
        // A real draw below 10000 cannot give 10000, so that value marks the rows without news;
        // any seed will do for them, since the expected list is empty.
        const GameRng rng = c.news_draw < 10'000 ? testdraws::rng_drawing({{10'000, c.news_draw}}) : GameRng::from_states(1, 2);
        const Outcome o = run_day(s, 9, rng, c.mark_count);
        EXPECT_EQ(bounds(o.draws), c.draws) << c.news_draw;
    }
}

// News depends on the human and his mark, not on whether the club is trained. Units and all
// facility bits are set on purpose, so that training by mistake would show up as extra draws.
TEST(TrainingDay, NewsOfAHumanWhoseClubIsNotTrained) {
    // A computer club is not trained, but its human still gets his news draws.
    ClubDay s;
    put_u8(s.team(), 149, 0);
    s.units(2, 0, 0, 0);
    put_u16(s.team(), 2364, 0xFF);
    s.marks[0] = 2;
    const Outcome o = run_day(s, 2, testdraws::rng_drawing({{10'000, 1200}}));
    EXPECT_EQ(bounds(o.draws), (std::vector<std::uint32_t>{10'000, 4}));

    // Without a club the squad size is 0: the draw below it draws nothing.
    ClubDay none;
    // A slot of -1 means the human has no club. The result 1200 still selects kind 19, but a bound
    // of 0 takes nothing from the generator, so a single draw remains.
    put_i16(none.b.globals, 92, -1);
    none.marks[0] = 2;
    const Outcome o2 = run_day(none, 2, testdraws::rng_drawing({{10'000, 1200}}));
    EXPECT_EQ(bounds(o2.draws), std::vector<std::uint32_t>{10'000});
}

// The setup is loaded with units, passes and the room check on weekday 0, so a club that was
// trained after all would draw at once. Each case breaks one link in the way from the human to his
// club and expects no draws, no counts and an unchanged overview.
TEST(TrainingDay, MissingPiecesAreSkipped) {
    enum Missing { computer_club, no_overview_nation, unknown_nation, negative_slot, negative_first_team, no_humans };
    for (const Missing m : {computer_club, no_overview_nation, unknown_nation, negative_slot, negative_first_team, no_humans}) {
        ClubDay s;
        s.units(0, 0, 9, 26);
        put_u16(s.team(), 2364, 0xFF);
        s.overview.training_word = 0x800;
        switch (m) {
            case computer_club: put_u8(s.team(), 149, 0); break;
            case no_overview_nation: put_u16(s.b.globals, 92, 4); break;  // club 4 has no overview
            case unknown_nation: put_u8(s.b.globals, 90, 9); break;
            case negative_slot: put_i16(s.b.globals, 92, -2); break;
            case negative_first_team: put_i16(s.b.countries, 952 + 2 * testkit::kFixtureNation, -1); break;
            case no_humans: put_i16(s.b.globals, 122, 0); break;
        }
        const Outcome o = run_day(s, 0, GameRng::from_states(1, 2));
        EXPECT_TRUE(o.draws.empty()) << m;
        EXPECT_EQ(o.unit_count(0), 0) << m;
        EXPECT_EQ(o.overview, s.overview) << m;
    }
}

// Calls the entry that the week loop uses, without run_day. Free units are enough, as their count
// of 3 at 796 + 2 * 11 shows that the day was really carried out.
TEST(TrainingDay, WeekLoopEntryTrainsToo) {
    ClubDay s;
    s.units(2, 11, 11, 11);
    World w = s.b.world();
    ClubOverviews overviews{{ClubKey{0, kClub}, s.overview}};
    GameRng rng = GameRng::from_states(1, 2);
    players::training_day(w, overviews, nation_list(), 2, kToday, s.marks, 4, rng);
    EXPECT_EQ(w.extras[0].get_at<records::U16>(796 + 22, "test"), 3);
}

// One draw below 10000 is matched against running totals of the weights. Most rows sit on the
// edges of a range: kind 18 covers 1021 to 1130, so its weight is 110. From 2100 on no entry
// matches and the kind is 0, meaning no item.
TEST(News, RandomItemWalksTheWeightedList) {
    struct Case {
        std::uint32_t draw;
        std::uint16_t kind;
    };
    const Case cases[] = {
        {0, 1},     {99, 1},    {100, 2},   {899, 9},   {900, 10},  {1009, 11}, {1010, 12}, {1020, 12}, {1021, 18},
        {1130, 18}, {1131, 19}, {1240, 19}, {1241, 20}, {1999, 52}, {2079, 52}, {2080, 55}, {2099, 55},
        {2100, 0},  {9999, 0},
    };
    for (const Case& c : cases) {
        GameRng rng = testdraws::rng_drawing({{10'000, c.draw}});
        EXPECT_EQ(news::random_item(rng), c.kind) << c.draw;
    }
}

TEST(TrainingDay, WeightedKindOfTheTrainingEvents) {
    // Each entry is a weight followed by a kind. The running totals are 4 and 8, so results 0 to 3
    // give kind 1, 4 to 7 give kind 2, and anything from 8 on gives 0.
    const training_day::WeightedKind list[] = {{4, 1}, {4, 2}};
    struct Case {
        std::uint32_t draw;
        std::uint16_t kind;
    };
    for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{7, 2}, Case{8, 0}, Case{9999, 0}}) {
        GameRng rng = testdraws::rng_drawing({{10'000, c.draw}});
        EXPECT_EQ(training_day::weighted_kind(list, rng), c.kind) << c.draw;
    }
}

}  // namespace training_day_tests
}  // namespace qz
