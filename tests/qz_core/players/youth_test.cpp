/*
 * Checks how players pass between a club's first squad and its youth and amateur lists: promotion,
 * the weekly countdown that sends them back, joining, marking and signing, and the lists behind
 * these steps. Most tests start from youth_world, edit its raw bytes at fixed offsets, build a
 * World, run a step and then read back the squad, player flags, stored blocks and club overview. A
 * promotion takes a player out of his list and sets a countdown, and youth_week later undoes it,
 * so both must agree on the same flag bits. Shortened, full and forged blocks are used throughout
 * to pin down what is refused and what stays unchanged.
 */
#include "qz_core/players/youth.hpp"

#include <gtest/gtest.h>

#include "qz_core/matches/club_overview.hpp"
#include "qz_core/players/newplayer.hpp"
#include "qz_core/world/rng.hpp"
#include "support/cpu_time.hpp"
#include "support/log_lines.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"
#include "support/youth_blocks.hpp"

namespace qz {
namespace youth_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// The human club of the fixture: club 3 of country 7, Team 13, players 61..80.
constexpr std::uint16_t kCountry = testkit::kFixtureNation;
constexpr std::uint16_t kClub = 3;
constexpr std::size_t kTeam = testkit::kFixtureFirstTeam + kClub;
// The default world lists kTalent and kTalent + 1 in the youth squad and kAmateur in the second
// amateur group. None of them is among the first squad's players 61..80, so a promotion can add
// them without a duplicate.
constexpr std::uint16_t kTalent = 500;
constexpr std::uint16_t kAmateur = 600;

// The youth squad block is pushed before the amateur block, and tests rely on that order: they
// replace or shorten the first through blocks.front() and the second through blocks.back(). A test
// that pushes another block has to make such edits beforehand, because back() then means the new
// one.
testkit::WorldBuilder youth_world(std::vector<std::uint16_t> youth_ids = {kTalent, kTalent + 1}) {
    testkit::WorldBuilder b = testkit::fixture_world();
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 1514, 997);  // past the season's first week: no automatic line-up
    put_u16(b.globals, 82, 14);
    put_u16(b.globals, 84, 9);
    put_u16(b.globals, 86, 1999);
    b.blocks.push_back(testkit::youth_squad_block(kTeam, youth_ids));
    b.blocks.push_back(testkit::amateur_block(kTeam, {}, {kAmateur}));
    // The club word holds the country in its low byte and the club in its high byte: 7 | (3 << 8)
    // = 775. Only the youth ids get one here, not kAmateur.
    for (std::uint16_t id : youth_ids) put_u16(b.players[id], 512, kCountry | (kClub << 8));
    return b;
}

// Returns a copy, so a result taken before a step still shows the old bytes afterwards. A missing
// block gives an empty vector, which a comparison cannot tell from a block of length zero.
std::vector<std::uint8_t> block_bytes(const World& w, const std::string& name) {
    const auto* b = w.block(name);
    return b ? *b : std::vector<std::uint8_t>{};
}

std::vector<std::uint16_t> squad_of(const World& w) { return w.teams[kTeam].squad(); }

bool in_squad(const World& w, std::uint16_t id) {
    // The list is held in a local because squad_of returns a new vector on each call; taking begin
    // and end from two calls would pair iterators of different vectors.
    const auto s = squad_of(w);
    return std::find(s.begin(), s.end(), id) != s.end();
}

// One weekly step. With force set it acts as the season end, which sends back players under
// observation without waiting for their countdown.
void week(World& w, ClubOverviews& overviews, bool force = false) {
    youth::youth_week(w, overviews, testkit::fixture_base().data_files, force);
}

// Follows one player through the full round trip. Promotion sets the low bits of byte 593 to 8 and
// the youth bit 0x10 in byte 591; each week halves the countdown, 8, 4, 2, 1, and the fourth step
// sends him back. The bit 0x80 was there before and must survive both directions: 0x80, 0x88, 0x81
// after three steps, then 0x80 again.
TEST(YouthWeek, APromotedYouthPlayerIsBackAfterTheFourthStep) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = youth_world();
    put_u8(b.players[kTalent], 593, 0x80);  // kind 2: only the youth bit makes him looked at
    put_u32(b.players[kTalent], 404, 1u << 30);
    put_u8(b.players[kTalent], 818, 7);
    World w = b.world();
    ClubOverviews overviews;
    overviews[ClubKey{0, kClub}] = *players::club_overview_at(w, base, 0, kClub);

    ASSERT_TRUE(youth::promote_youth_player(w, base, &overviews.begin()->second, overviews.begin()->first, kCountry,
                                            kClub, kTalent, false));
    EXPECT_EQ(squad_of(w).size(), 21u);
    EXPECT_EQ(overviews.begin()->second.squad.size(), 21u);
    // The promoted id leaves the youth list at once, while the block's own counter of players away
    // in the first squad rises to 1. The return must lower it again and appends him at the end, so
    // the order becomes kTalent + 1, kTalent.
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub), (youth::YouthSquad{{kTalent + 1}, 1}));
    const Player& p = w.players[kTalent];
    EXPECT_EQ(p.bits_593(), 0x88);
    EXPECT_EQ(p.flags_591(), 0x10);
    EXPECT_EQ(static_cast<std::uint32_t>(p.status_word()) & (1u << 30), 0u);
    EXPECT_EQ(p.youth_list_value(), 0);
    // Two places in the team record name him besides the squad list. Both have to be zeroed when
    // he returns, or the team would still refer to a player who is no longer in its squad.
    put_u16(w.teams[kTeam], 296 + 2 * 4, kTalent);  // the manager puts him into the line-up
    put_u16(w.teams[kTeam], 318, kTalent);

    for (int step = 1; step <= 3; ++step) {
        week(w, overviews);
        EXPECT_TRUE(in_squad(w, kTalent)) << "step " << step;
    }
    EXPECT_EQ(w.players[kTalent].bits_593(), 0x81);
    week(w, overviews);
    EXPECT_FALSE(in_squad(w, kTalent));
    EXPECT_EQ(squad_of(w).size(), 20u);
    EXPECT_EQ(overviews.begin()->second.squad.size(), 20u);
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub), (youth::YouthSquad{{kTalent + 1, kTalent}, 0}));
    EXPECT_EQ(w.players[kTalent].bits_593(), 0x80);
    EXPECT_EQ(w.players[kTalent].flags_591(), 0);
    EXPECT_EQ(w.teams[kTeam].get_at<records::U16>(296 + 2 * 4, "test"), 0);
    EXPECT_EQ(w.teams[kTeam].get_at<records::U16>(318, "test"), 0);
}

// A player counts as looked at through his kind or youth bits, not through his countdown: the two
// added at places 20 and 21 have little or no countdown left and still go back, while 61, whose
// low bits are 3 but who has no such bit, stays. Only the youth bit is removed from byte 591, so
// 0x11 becomes 0x01.
TEST(YouthWeek, TheSeasonEndSendsBackEveryLookedAtPlayerWhateverHisCountdown) {
    testkit::WorldBuilder b = youth_world({});
    Team& team = b.teams[kTeam];
    put_u16(team, 242, 22);
    put_u16(team, 466 + 2 * 20, kAmateur);
    put_u16(team, 466 + 2 * 21, kTalent);
    put_u8(b.players[kAmateur], 593, 0x40);       // kind 1, countdown 0
    put_u8(b.players[kAmateur], 591, 0x20);
    put_u8(b.players[kTalent], 591, 0x10 | 0x01);  // youth bit, countdown 0
    put_u8(b.players[61], 593, 0x83);              // neither: left alone
    b.blocks.back() = testkit::amateur_block(kTeam, {kAmateur}, {});
    World w = b.world();
    ClubOverviews none;

    week(w, none, true);
    EXPECT_EQ(squad_of(w).size(), 20u);
    EXPECT_EQ(youth::amateur_slots(w, kCountry, kClub), (youth::AmateurSlots{{}, {kAmateur}}));
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub).ids, std::vector<std::uint16_t>{kTalent});
    EXPECT_EQ(w.players[kTalent].flags_591(), 0x01);
    EXPECT_EQ(w.players[61].bits_593(), 0x83);
}

// Removing 62 from place 1 moves 63 into that place. The scan has to look at place 1 again; if it
// went straight on to place 2, 63 would miss his step and keep 8 instead of 4.
TEST(YouthWeek, TheScanGoesOnAtTheReturningPlayersPlace) {
    testkit::WorldBuilder b = youth_world({});
    // Places 0, 1, 2: countdown 8, countdown 1 (returns), countdown 8.
    for (std::uint16_t id : {61, 62, 63}) put_u8(b.players[id], 591, 0x10);
    put_u8(b.players[61], 593, 8);
    put_u8(b.players[62], 593, 1);
    put_u8(b.players[63], 593, 8);
    World w = b.world();
    ClubOverviews none;

    week(w, none);
    EXPECT_FALSE(in_squad(w, 62));
    EXPECT_EQ(w.players[61].bits_593(), 4);
    EXPECT_EQ(w.players[63].bits_593(), 4);
}

// The overview leaves out the empty place 0 of the list [0, 61, 62]: the returning 61 takes his
// own row with him, and 62's row stays.
TEST(YouthWeek, AReturnTakesHisOwnOverviewRowPastAnEmptyPlace) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = youth_world({});
    put_u16(b.teams[kTeam], 242, 3);
    put_u16(b.teams[kTeam], 466, 0);
    put_u16(b.teams[kTeam], 466 + 2, 61);
    put_u16(b.teams[kTeam], 466 + 4, 62);
    put_u8(b.players[61], 591, 0x10);
    put_u8(b.players[61], 593, 1);
    World w = b.world();
    ClubOverviews overviews;
    overviews[ClubKey{0, kClub}] = *players::club_overview_at(w, base, 0, kClub);
    // The squad list has three places but the overview only two rows, so 61 is at place 1 in the
    // list and row 0 in the overview. Using the list place as the row number would remove 62's row
    // instead.
    ASSERT_EQ(overviews.begin()->second.squad_notes.size(), 2u);

    week(w, overviews);
    EXPECT_EQ(squad_of(w), (std::vector<std::uint16_t>{0, 62}));
    const auto& notes = overviews.begin()->second.squad_notes;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].player, 62);
    EXPECT_EQ(overviews.begin()->second.squad.size(), 1u);
}

// Twenty ids fill the youth list and five fill the second amateur group, so neither player can go
// back even at the season end. A blocked player keeps his bits and a countdown of 1: 62 goes from
// 2 to 1, and 63 stays at 0x41. That leaves him due again the next week, rather than dropping out
// of every list.
TEST(YouthWeek, AReturnIntoAFullListWaitsInTheFirstSquad) {
    std::vector<std::uint16_t> full;
    for (std::uint16_t id = 700; id < 720; ++id) full.push_back(id);
    testkit::WorldBuilder b = youth_world(full);
    put_u8(b.players[62], 591, 0x10);
    put_u8(b.players[62], 593, 2);
    put_u8(b.players[63], 593, 0x40 | 1);  // an amateur whose group B is full
    b.blocks.back() = testkit::amateur_block(kTeam, {63}, {601, 602, 603, 604, 605});
    World w = b.world();
    ClubOverviews none;

    week(w, none, true);
    EXPECT_TRUE(in_squad(w, 62));
    EXPECT_TRUE(in_squad(w, 63));
    EXPECT_EQ(w.players[62].bits_593(), 1);
    EXPECT_EQ(w.players[62].flags_591(), 0x10);
    EXPECT_EQ(w.players[63].bits_593(), 0x41);
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub).ids.size(), 20u);

    // One freed place is enough for 62 to return in an ordinary week, as his countdown is already
    // 1. The amateur group is still full, so 63 goes on waiting.
    youth::remove_from_youth_squad(w, kCountry, kClub, 700);
    week(w, none);
    EXPECT_FALSE(in_squad(w, 62));
    EXPECT_TRUE(in_squad(w, 63));
}

TEST(YouthWeek, ADamagedYouthBlockKeepsThePlayerAndIsNotWritten) {
    testkit::WorldBuilder b = youth_world({});
    // The ids start at byte 10, so nine bytes cut into the part before them. Such a block reads as
    // an empty squad and refuses every store; since the return cannot be recorded, the player must
    // stay in the first squad.
    b.blocks.front().second.resize(9);
    put_u8(b.players[62], 591, 0x10);
    put_u8(b.players[62], 593, 1);
    World w = b.world();
    const auto name = group_block_name(youth::kSquadAddress, kTeam);
    const auto before = block_bytes(w, name);
    ClubOverviews none;

    week(w, none);
    EXPECT_TRUE(in_squad(w, 62));
    EXPECT_EQ(block_bytes(w, name), before);
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub), youth::YouthSquad{});
    EXPECT_FALSE(youth::store_youth_squad(w, kCountry, kClub, std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(block_bytes(w, name), before);
}

// Every promotion out of the damaged block meets it again: the warning comes once.
TEST(Promotion, ADamagedBlockKeepsEveryPlayerAndWarnsOnce) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = youth_world();
    b.blocks.front().second.resize(9);
    World w = b.world();
    const testkit::LogLines log("qz_core::players");
    // The third id needs the cast because kTalent + 1 is an int, and a braced list in a range-for
    // must have elements of one type. Repeating kTalent shows that a refused promotion can be
    // tried again with the same outcome.
    for (const std::uint16_t id : {kTalent, kTalent, std::uint16_t(kTalent + 1)}) {
        EXPECT_FALSE(youth::promote_youth_player(w, base, nullptr, {}, kCountry, kClub, id, false)) << id;
    }
    EXPECT_FALSE(in_squad(w, kTalent));
    EXPECT_EQ(log.count("is damaged"), 1u);
}

// A youth block that is cut within its ids is still usable: the count stays 3, the id that does
// not fit reads as 0, and a negative counter reads as 0. A shortened amateur block is treated as
// empty as a whole. In a complete amateur block, ids of zero or below are left out, so {-4, 9} and
// {0, 11} give 9 and 11.
TEST(YouthBlocks, ShortAndForgedBlocksReadWhatTheyHold) {
    testkit::WorldBuilder b = youth_world({});
    auto youth = testkit::youth_squad_block(kTeam, {5, 6, 7}, -3);
    youth.second.resize(14);  // room for two ids only
    b.blocks.front() = youth;
    auto amateurs = testkit::amateur_block(kTeam, {-4, 9}, {0, 11});
    amateurs.second.resize(19);
    b.blocks.back() = amateurs;
    b.blocks.push_back(testkit::amateur_block(kTeam + 1, {-4, 9}, {0, 11}));
    World w = b.world();

    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub), (youth::YouthSquad{{5, 6, 0}, 0}));
    EXPECT_EQ(youth::amateur_slots(w, kCountry, kClub), youth::AmateurSlots{});
    EXPECT_EQ(youth::amateur_slots(w, kCountry, kClub + 1), (youth::AmateurSlots{{9}, {11}}));
    EXPECT_EQ(youth::youth_squad(w, kCountry, 200), youth::YouthSquad{});  // no block
    // Storing succeeds although only two of the three ids fit, and the block keeps its 14 bytes: a
    // store never makes it longer.
    EXPECT_TRUE(youth::store_youth_squad(w, kCountry, kClub, std::vector<std::uint16_t>{5, 6, 7}));
    EXPECT_EQ(block_bytes(w, group_block_name(youth::kSquadAddress, kTeam)).size(), 14u);
    EXPECT_FALSE(youth::store_amateur_slots(w, kCountry, kClub, {{1}, {2}}));
}

// One squad and the index at which the promoted player must appear. For these ascending squads the
// index is the number of players whose position is not above his own: with {1, 2, 5, 5, 9} and his
// 5, four are not above, so he goes to index 4, behind both others of position 5.
struct PlaceCase {
    const char* name;
    std::vector<std::uint8_t> positions;  // of the squad's players, in order
    std::uint8_t own;
    std::size_t place;
};

TEST(Promotion, GoesAfterThePlayersOfHisOwnPosition) {
    const std::vector<PlaceCase> cases{
        {"same position", {1, 2, 5, 5, 9}, 5, 4},
        {"all higher", {6, 7, 8}, 5, 0},
        {"all lower", {1, 2, 3}, 5, 3},
        {"between", {1, 4, 6, 10}, 5, 2},
    };
    const BaseData base = testkit::fixture_base();
    for (const PlaceCase& c : cases) {
        testkit::WorldBuilder b = youth_world();
        // Setting the count cuts the fixture's squad down to its first few players, 61 onwards, so
        // that only those given a position below take part in the comparison.
        put_u16(b.teams[kTeam], 242, static_cast<std::uint16_t>(c.positions.size()));
        for (std::size_t i = 0; i < c.positions.size(); ++i) put_u8(b.players[61 + i], 509, c.positions[i]);
        put_u8(b.players[kTalent], 509, c.own);
        World w = b.world();
        ClubOverview o = *players::club_overview_at(w, base, 0, kClub);
        ASSERT_TRUE(youth::promote_youth_player(w, base, &o, ClubKey{0, kClub}, kCountry, kClub, kTalent, false));
        const auto s = squad_of(w);
        ASSERT_LT(c.place, s.size()) << c.name;
        EXPECT_EQ(s[c.place], kTalent) << c.name;
        EXPECT_EQ(o.squad_notes[c.place].player, kTalent) << c.name;
    }
}

// The list is [61, 0, 17006], and neither 0 nor 17006 is a valid player with a position to
// compare. The talent goes directly behind 61, and the two ids move one place on unchanged. The
// null overview also shows that a promotion works for a club without one.
TEST(Promotion, AnInvalidIdBeforeTheEndIsPassedOver) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = youth_world();
    put_u16(b.teams[kTeam], 242, 3);
    put_u8(b.players[61], 509, 2);
    put_u16(b.teams[kTeam], 466 + 2, 0);
    put_u16(b.teams[kTeam], 466 + 4, 17006);
    put_u8(b.players[kTalent], 509, 5);
    World w = b.world();
    ASSERT_TRUE(youth::promote_youth_player(w, base, nullptr, {}, kCountry, kClub, kTalent, false));
    EXPECT_EQ(squad_of(w), (std::vector<std::uint16_t>{61, kTalent, 0, 17006}));
}

// The list [0, 61, 62] has overview rows for 61 and 62 only: the talent, placed after 61 in the
// list, enters the overview after 61's row too.
TEST(Promotion, EntersTheOverviewAfterTheRowOfThePlayerBeforeHim) {
    const BaseData base = testkit::fixture_base();
    testkit::WorldBuilder b = youth_world();
    put_u16(b.teams[kTeam], 242, 3);
    put_u16(b.teams[kTeam], 466, 0);
    put_u16(b.teams[kTeam], 466 + 2, 61);
    put_u16(b.teams[kTeam], 466 + 4, 62);
    put_u8(b.players[61], 509, 2);
    put_u8(b.players[62], 509, 6);
    put_u8(b.players[kTalent], 509, 5);
    World w = b.world();
    ClubOverview o = *players::club_overview_at(w, base, 0, kClub);
    ASSERT_TRUE(youth::promote_youth_player(w, base, &o, ClubKey{0, kClub}, kCountry, kClub, kTalent, false));
    EXPECT_EQ(squad_of(w), (std::vector<std::uint16_t>{0, 61, kTalent, 62}));
    // The talent is at place 2 of the squad list but row 1 of the overview, because the empty
    // place 0 has no row. The insertion therefore has to go by the player before him, not by the
    // list index.
    std::vector<std::uint16_t> rows;
    for (const SquadNote& note : o.squad_notes) rows.push_back(note.player);
    EXPECT_EQ(rows, (std::vector<std::uint16_t>{61, kTalent, 62}));
}

// The last argument selects the amateur path. The first group holds amateurs who are in the first
// squad and the second those who are not, so the id changes group where a youth player would leave
// his list. He gets bit 0x20 instead of 0x10, and the youth squad's counter must not move.
TEST(Promotion, AnAmateurMovesFromTheSecondGroupToTheFirst) {
    const BaseData base = testkit::fixture_base();
    World w = youth_world().world();
    ASSERT_TRUE(youth::promote_youth_player(w, base, nullptr, {}, kCountry, kClub, kAmateur, true));
    EXPECT_EQ(youth::amateur_slots(w, kCountry, kClub), (youth::AmateurSlots{{kAmateur}, {}}));
    EXPECT_EQ(w.players[kAmateur].flags_591(), 0x20);
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub).in_first_squad, 0);
    EXPECT_EQ(w.players[kAmateur].club(), kCountry | (kClub << 8));
}

struct RoomCase {
    std::uint16_t squad;
    std::uint8_t planned;  // Team byte 562
    bool taken;
};

TEST(Promotion, ASquadWithoutRoomTakesNobodyAndNothingChanges) {
    // Players present and players planned share one limit: the sum must be below 50 before the
    // promotion. 49 + 0 and 46 + 3 = 49 pass, while 50 + 0 and 47 + 3 = 50 are refused.
    const std::vector<RoomCase> cases{{50, 0, false}, {49, 0, true}, {47, 3, false}, {46, 3, true}};
    const BaseData base = testkit::fixture_base();
    for (const RoomCase& c : cases) {
        testkit::WorldBuilder b = youth_world();
        put_u16(b.teams[kTeam], 242, c.squad);
        put_u8(b.teams[kTeam], 562, c.planned);
        World w = b.world();
        const World before = w;
        ClubOverview o = *players::club_overview_at(w, base, 0, kClub);
        const ClubOverview o_before = o;
        EXPECT_EQ(youth::promote_youth_player(w, base, &o, ClubKey{0, kClub}, kCountry, kClub, kTalent, false),
                  c.taken)
            << c.squad << "/" << int(c.planned);
        // A refusal must come before the first write. Otherwise the player could be missing from
        // the youth block without having reached the squad, or the overview could differ from the
        // team.
        if (!c.taken) {
            EXPECT_TRUE(w.players == before.players);
            EXPECT_TRUE(w.teams == before.teams);
            EXPECT_EQ(block_bytes(w, group_block_name(youth::kSquadAddress, kTeam)),
                      block_bytes(before, group_block_name(youth::kSquadAddress, kTeam)));
            EXPECT_EQ(o, o_before);
        }
    }
}

TEST(MoveToYouthSquad, JoinsWithACareerEntryOrChangesNothingWhenFull) {
    testkit::WorldBuilder b = youth_world();
    b.blocks.push_back(testkit::youth_pool_block({{4, kTalent + 9, 1, 2, 3}}));
    Player& p = b.players[kTalent + 9];
    put_u16(p, 512, kCountry | (5 << 8));        // his old club, 5
    put_u8(p, 818, 4);
    put_u8(p, 508, 3);
    put_i16(p, 498, 15);
    // All 15 career entries of 20 bytes are in use. Byte 16 of each is stamped with its index, so
    // the test can tell later which entry moved where.
    for (int k = 0; k < 15; ++k) put_u8(p, 20 * k + 16, static_cast<std::uint8_t>(k));
    b.blocks.push_back(testkit::youth_squad_block(testkit::kFixtureFirstTeam + 5, {kTalent + 9, 42}));
    World w = b.world();

    // The move touches several records that must agree: the id leaves the pool and the youth squad
    // of club 5, joins the end of club 3's list, and his club word changes from 5 to 3. The price
    // of 18000 is stored in thousands, as 18.
    ASSERT_TRUE(youth::move_to_youth_squad(w, kTalent + 9, kCountry, kClub, 18000));
    const Player& q = w.players[kTalent + 9];
    EXPECT_EQ(youth::youth_squad(w, kCountry, kClub).ids, (std::vector<std::uint16_t>{kTalent, kTalent + 1, kTalent + 9}));
    EXPECT_EQ(youth::youth_squad(w, kCountry, 5).ids, std::vector<std::uint16_t>{42});
    EXPECT_EQ(q.club(), kCountry | (kClub << 8));
    EXPECT_EQ(q.value_thousands(), 18);
    EXPECT_EQ(q.youth_list_value(), 0);
    EXPECT_TRUE(youth::youth_pool(w).empty());
    EXPECT_EQ(q.get(Player::career_count, "test"), 15);
    const auto e = q.get(Player::career_entries, "test");
    // With no room for a sixteenth entry, the entries shift down by one and the count stays 15.
    // The former entry 14 is now at index 13 and gets 14 September 1999, the world's date, as its
    // end; the new one at index 14 starts that day with its end still zero.
    EXPECT_EQ(e[16], 1);  // the oldest entry dropped
    EXPECT_EQ((std::array<int, 4>{e[13 * 20 + 4], e[13 * 20 + 5], e[13 * 20 + 6], e[13 * 20 + 7]}),
              (std::array<int, 4>{14, 9, 1999 & 0xFF, 1999 >> 8}));  // the last one closed today
    const std::uint8_t* n = e.data() + 14 * 20;
    EXPECT_EQ((std::array<int, 8>{n[0], n[1], n[4], n[16], n[17], n[18], n[19], n[8]}),
              (std::array<int, 8>{14, 9, 0, kCountry, kClub, 0, 3 + 64, 0}));

    std::vector<std::uint16_t> full;
    for (std::uint16_t id = 700; id < 720; ++id) full.push_back(id);
    testkit::WorldBuilder b2 = youth_world(full);
    b2.blocks.push_back(testkit::youth_pool_block({{0, 900}}));
    World w2 = b2.world();
    const World before = w2;
    // The full list has to be noticed before anything is removed, or the talent would vanish from
    // the pool without joining a club.
    EXPECT_FALSE(youth::move_to_youth_squad(w2, 900, kCountry, kClub, 18000));
    EXPECT_TRUE(w2.players == before.players);
    EXPECT_EQ(youth::youth_pool(w2).size(), 1u);
}

// The mark is bit 30 of the status word. Marking kTalent + 1 takes the mark from kTalent, as both
// are in class 2, but leaves the one in class 1; marking the same player again switches his mark
// off.
TEST(YouthMark, OneMarkPerAgeClassAndASecondMarkClearsIt) {
    testkit::WorldBuilder b = youth_world({kTalent, kTalent + 1, kTalent + 2});
    for (std::uint16_t id : {kTalent, static_cast<std::uint16_t>(kTalent + 1)}) put_u16(b.players[id], 330, 1983);  // class 2
    put_u16(b.players[kTalent + 2], 330, 1984);
    put_u8(b.players[kTalent + 2], 329, 7);                                             // class 1
    put_u32(b.players[kTalent + 2], 404, 1u << 30);
    World w = b.world();
    const auto marked = [&w](std::uint16_t id) { return (static_cast<std::uint32_t>(w.players[id].status_word()) >> 30) & 1; };

    youth::mark_youth_player(w, kCountry, kClub, kTalent, 2);
    youth::mark_youth_player(w, kCountry, kClub, kTalent + 1, 2);
    EXPECT_EQ(marked(kTalent), 0u);
    EXPECT_EQ(marked(kTalent + 1), 1u);
    EXPECT_EQ(marked(kTalent + 2), 1u);  // another class keeps its mark
    youth::mark_youth_player(w, kCountry, kClub, kTalent + 1, 2);
    EXPECT_EQ(marked(kTalent + 1), 0u);
    // The store recounted the classes: two of class 2, one of class 1.
    const auto bytes = block_bytes(w, group_block_name(youth::kSquadAddress, kTeam));
    EXPECT_EQ((std::array<int, 3>{bytes[0], bytes[2], bytes[4]}), (std::array<int, 3>{0, 1, 2}));
}

// The age is 2000 minus the birth year, less one for birthdays after June. Born in June 1985 he is
// 15 and in class 1, born in July 1985 he is 14 and in class 0; 17 is the first age of class 2, as
// June 1983 shows against July 1983.
TEST(YouthAgeClass, JuneBirthdaysCountOneYearMore) {
    testkit::WorldBuilder b = youth_world();
    struct Case {
        std::uint16_t year;
        std::uint8_t month;
        int expected;
    };
    // Season 1999: the age reached by the end of June 2000.
    const std::vector<Case> cases{{1985, 6, 1}, {1985, 7, 0}, {1983, 6, 2}, {1983, 7, 1}, {1982, 12, 2}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        put_u16(b.players[800 + i], 330, cases[i].year);
        put_u8(b.players[800 + i], 329, cases[i].month);
    }
    const World w = b.world();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(youth::age_class(w, static_cast<std::uint16_t>(800 + i)), cases[i].expected) << i;
    }
    // Ids without a valid player give class 0, the same value as the youngest players, so a result
    // of 0 does not prove that the id exists.
    EXPECT_EQ(youth::age_class(w, 0), 0);
    EXPECT_EQ(youth::age_class(w, 17006), 0);
}

TEST(TalentPrice, FollowsTheLeagueLevel) {
    struct Case {
        std::uint16_t id;
        std::int64_t age;
        std::uint8_t level;
        std::int64_t price;
    };
    // The first case's 18000 is the amount that the move and signing tests pass in. At age 10 the
    // price is 0, not a negative number.
    for (const Case& c : {Case{4, 16, 1, 18000}, Case{0, 14, 5, 4000}, Case{2, 18, 0, 42000}, Case{3, 10, 2, 0}}) {
        EXPECT_EQ(youth::talent_price(c.id, c.age, c.level), c.price) << c.id << " " << c.age;
    }
}

// The contract word shares its 16 bits between a year and flags at the top. Only the year may
// change, from 1998 to 2009, while 0xA000 stays. The talent is listed twice in the pool, and both
// entries must go, leaving only player 33.
TEST(SignYouthTalent, KeepsTheUpperContractBits) {
    testkit::WorldBuilder b = youth_world();
    put_u16(b.players[kTalent], 316, 0xA000 | 1998);
    b.blocks.push_back(testkit::youth_pool_block({{7, kTalent}, {9, kTalent}, {10, 33}}));
    World w = b.world();
    youth::sign_youth_talent(w, kTalent, 18000);
    EXPECT_EQ(w.players[kTalent].contract_word(), 0xA000 | 2009);
    EXPECT_EQ(w.players[kTalent].value_thousands(), 18);
    ASSERT_EQ(youth::youth_pool(w).size(), 1u);
    EXPECT_EQ(youth::youth_pool(w)[0].id, 33);
}

// The squad also contains 0 and 17006, which wear no number and must be passed over. With 1 to 98
// all worn the result is 0, so 99 is not given out.
TEST(ShirtNumber, TheLowestFreeOneOrNoneWhenAllAreWorn) {
    testkit::WorldBuilder b = youth_world();
    std::vector<std::uint16_t> squad{0, 17006};
    for (std::uint16_t n = 1; n <= 98; ++n) {
        const auto id = static_cast<std::uint16_t>(1000 + n);
        put_u8(b.players[id], 515, static_cast<std::uint8_t>(n));
        squad.push_back(id);
    }
    World w = b.world();
    youth::assign_free_shirt_number(w, squad, kTalent);
    EXPECT_EQ(w.players[kTalent].get_at<records::U8>(515, "test"), 0);
    // Two invalid ids come first, so number n is at index n + 1; index 7 is the wearer of number
    // 6.
    squad.erase(squad.begin() + 2 + 5);  // number 6 is free again
    youth::assign_free_shirt_number(w, squad, kTalent);
    EXPECT_EQ(w.players[kTalent].get_at<records::U8>(515, "test"), 6);
}

// A list is a 16-bit count followed by rows of ten bytes. 28 rows are the most it takes, so the
// first list refuses another and stays as it was; 77 in its last row shows that the search reaches
// the end. The second has 22 bytes, 2 + 2 * 10, so one more row fits at byte 12 and a further one,
// needing 32, does not.
TEST(YouthLists, AddAndFindRowsWithinTheCountAndTheBlock) {
    std::vector<std::uint16_t> full(28, 5);
    full[27] = 77;
    testkit::WorldBuilder b = youth_world();
    b.blocks.push_back(testkit::youth_list_block(true, full));
    b.blocks.push_back(testkit::youth_list_block(false, {3}, 22));  // room for two rows only
    World w = b.world();
    const auto b88 = block_bytes(w, single_block_name(youth::kListB88Address));

    EXPECT_FALSE(youth::add_youth_list_entry(w, true, 9, kCountry, kClub, 30));
    EXPECT_EQ(block_bytes(w, single_block_name(youth::kListB88Address)), b88);
    EXPECT_TRUE(youth::in_youth_list_b88(w, 77));
    EXPECT_FALSE(youth::in_youth_list_a48(w, 77));

    EXPECT_TRUE(youth::add_youth_list_entry(w, false, 9, kCountry, kClub, 30));
    EXPECT_TRUE(youth::in_youth_list_a48(w, 9));
    const auto a48 = block_bytes(w, single_block_name(youth::kListA48Address));
    EXPECT_EQ((std::vector<std::uint8_t>(a48.begin(), a48.begin() + 2)), (std::vector<std::uint8_t>{2, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>(a48.begin() + 12, a48.end())),
              (std::vector<std::uint8_t>{9, 0, kCountry, 0, kClub, 0, 30, 0, 0, 0}));
    EXPECT_FALSE(youth::add_youth_list_entry(w, false, 10, kCountry, kClub, 30));  // needs 32 bytes
}

TEST(YouthBlocks, ForgedMegabyteBlocksCostLittle) {
    constexpr std::size_t kMegabyte = 1 << 20;
    testkit::WorldBuilder b = youth_world({});
    b.blocks.clear();
    std::vector<std::uint8_t> forged(kMegabyte, 0xFF);
    for (const auto& name : {group_block_name(youth::kSquadAddress, kTeam), group_block_name(youth::kAmateurAddress, kTeam),
                             single_block_name(youth::kPoolAddress), single_block_name(youth::kListB88Address),
                             single_block_name(youth::kListA48Address), single_block_name(newplayer::kPoolAddress)}) {
        b.blocks.emplace_back(name, forged);
    }
    // The youth bit makes 61 due for return in the forced week, so that week also has to work with
    // the forged youth block.
    put_u8(b.players[61], 591, 0x10);
    for (std::size_t g = 0; g < newplayer::kNameGroups; ++g) put_u16(b.globals, 188 + 2 * g, 0xFFFF);
    const World start = b.world();
    ClubOverviews none;
    // An empty refill step keeps the new-player pool as forged, so the call below meets the
    // out-of-range bounds themselves.
    newplayer::PoolSteps no_refill{[](World&, std::optional<std::uint8_t>, GameRng&) {}};
    std::size_t seen = 0;
    // Beside a plain pass over one forged megabyte, in this process: each run starts from the
    // forged world again.
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        World w = start;
        GameRng rng = GameRng::from_states(1, 2);
        // The plain assignment restarts the sum on every run, so the total checked at the end is
        // that of one run, however often the lambda is called. The reads come before the steps
        // that write, because adding a row or taking from the pool would change what they count.
        seen = youth::youth_squad(w, kCountry, kClub).ids.size();
        seen += youth::amateur_slots(w, kCountry, kClub).second.size();
        seen += youth::youth_pool(w).size();
        seen += youth::in_youth_list_b88(w, 1) + youth::in_youth_list_a48(w, 0xFFFF);
        seen += youth::add_youth_list_entry(w, true, 1, 2, 3, 4);
        youth::take_from_youth_pool(w, 0xFFFF);
        week(w, none, true);
        seen += newplayer::fill_new_player(w, kCountry, 1, 4, 0, rng, no_refill).first;
    });
    EXPECT_LT(ratio, 20.0);  // about 0.6 optimised, 3.2 with the sanitizers
    // 255 listed ids, no amateurs (0xFFFF reads as -1), 50 pool entries, no list rows (a count of
    // -1), one added row, and no new player from ranges past the pool.
    EXPECT_EQ(seen, 255u + 0u + 50u + 0u + 1u + 0u);
}

}  // namespace youth_tests
}  // namespace qz
