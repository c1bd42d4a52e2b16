/*
 * Checks the yearly steps for players: contracts and youth squads, retirement, the season reset,
 * development, and the season start of the main country's and the other countries' squads.
 * season_world builds a common start in season 1998, and the tests write their players into it at
 * fixed offsets before turning it into a World. Many expectations are about the draws as well as
 * the values, so recording is switched on just before the step under test. Builder changes come
 * before world(), and player arithmetic is relative to the season year stored in the globals.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qz_core/players/youth.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace rollover_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

constexpr int kMain = 14;
constexpr int kFirstTeam = 10;
constexpr int kListed = 40;  // a kind-2 country
constexpr int kListedFirst = 300;
constexpr std::uint16_t kYear = 1998;
const std::string kPool = single_block_name(rollover::kClublessPoolAddress);

// Repeats the helper of the release tests. Each copy lives in its own namespace, so the two
// definitions do not clash when the files are linked into one program.
struct DrawRecording {
    DrawRecording() { DrawLog::set_recording(true); }
    ~DrawRecording() { DrawLog::set_recording(false); }
};
std::vector<std::uint32_t> bounds() {
    std::vector<std::uint32_t> out;
    for (const auto& d : DrawLog::take()) out.push_back(d.n);
    return out;
}

// The birth date is stored as a day byte, a month byte and a 16-bit year, in that order. The casts
// do not check ranges, so callers pass real dates.
void set_birth(Player& p, int year, int month, int day) {
    put_u8(p, 328, static_cast<std::uint8_t>(day));
    put_u8(p, 329, static_cast<std::uint8_t>(month));
    put_u16(p, 330, static_cast<std::uint16_t>(year));
}

// Main country 14 with `clubs` clubs from Team 10, season 1998, today 1 June 1999, an empty
// clubless pool and reusable table.
testkit::WorldBuilder season_world(int clubs = 4) {
    testkit::WorldBuilder b;
    // Three values describe a country: its first team at 952 + 2c, its number of clubs at 718 + 2c
    // and its kind at 1654 + c. Tests that add the kind-2 country write the same three.
    put_i16(b.countries, 952 + 2 * kMain, kFirstTeam);
    put_i16(b.countries, 718 + 2 * kMain, static_cast<std::int16_t>(clubs));
    put_u8(b.countries, 1654 + kMain, 1);
    put_i16(b.globals, 40, kMain);
    put_u16(b.globals, 66, kYear);
    put_u16(b.globals, 82, 1);
    put_u16(b.globals, 84, 6);
    put_u16(b.globals, 86, kYear + 1);
    // Bit 0x80 in the low byte marks a club as its own side. Tests about linked sides overwrite
    // this word.
    for (int k = 0; k < clubs; ++k) put_u16(b.teams[static_cast<std::size_t>(kFirstTeam + k)], 2130, 0x8080);
    for (std::size_t g = 0; g < rollover::kNameGroups; ++g) {
        // Each group owns 300 reusable rows here, for example 300 to 599 for group 1, with the end
        // stored as the first row past the range.
        put_i16(b.globals, 128 + 2 * g, static_cast<std::int16_t>(300 * g));
        put_i16(b.globals, 188 + 2 * g, static_cast<std::int16_t>(300 * g + 300));
    }
    b.blocks.push_back({kPool, std::vector<std::uint8_t>(26060)});
    b.blocks.push_back({single_block_name(rollover::kReusableSlotsAddress), std::vector<std::uint8_t>(36000)});
    return b;
}

TEST(Rollover, AContractEndingNextYearFreesThePlayerOneYearLaterDoesNot) {
    testkit::WorldBuilder b = season_world();
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20, 21, 22});
    b.players[20].set_contract_word(1999);
    b.players[21].set_contract_word(2000);
    // The contract word carries marks above the year. With the mark removed this one ended in
    // 1998, so the player is freed like the one whose contract ends in 1999.
    b.players[22].set_contract_word(0x1000 + 1998);
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    const std::vector<FreeAgentEntry> list = rollover::contracts_and_youth(w, rng);
    // The entries come out in squad order, and the player who stays leaves no gap in the list.
    EXPECT_EQ(list, (std::vector<FreeAgentEntry>{free_agent_entry(20, 0, kMain), free_agent_entry(22, 0, kMain)}));
    EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{21}));
}

// Clause n frees a player when the club's class is n or worse: the main country's class is the
// level held at 2 (at 3 when the main country is 16); no league is class 10.
TEST(Rollover, LeagueClausesFollowTheClubsClass) {
    struct Case {
        int clause;
        bool in_league;
        bool leaves;
    };
    for (const Case c : {Case{1, true, false}, Case{3, true, false}, Case{3, false, true}, Case{1, false, true}}) {
        testkit::WorldBuilder b = season_world();
        b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20});
        // The contract runs to 2003, well past the season, so only the clause can free the player.
        b.players[20].set_contract_word(2003);
        b.players[20].set_flags_318(static_cast<std::uint16_t>(c.clause));
        put_i16(b.countries, 1420 + 2 * kMain, 1);
        std::vector<std::uint8_t> league(400);
        le::put_u16(league.data() + 48, 1);
        // The player's club is club 0. Naming club 3 here instead leaves club 0 without a league
        // and gives it class 10.
        le::put_u16(league.data() + 130, c.in_league ? 0 : 3);
        b.blocks.push_back({group_block_name(0x1a09d48, 0), league});
        World w = b.world();
        GameRng rng = GameRng::from_seed(1);
        // In the league the club is at level 0, which is better than clause 1 and clause 3, so he
        // stays. Without a league, class 10 is worse than both and he leaves.
        EXPECT_EQ(rollover::contracts_and_youth(w, rng).size(), c.leaves ? 1u : 0u) << c.clause << c.in_league;
    }
}

TEST(Rollover, YouthPlayersBornBeforeJulySeventeenYearsBackLeave) {
    testkit::WorldBuilder b = season_world();
    std::vector<std::uint8_t> youth(60);
    youth[2] = 2;  // count byte
    b.blocks.push_back({group_block_name(youth::kSquadAddress, kFirstTeam), youth});
    // The season is 1998, so the limit is 1 July 1981. Player 30 is born on that day and stays;
    // player 31 is one day older and leaves.
    set_birth(b.players[30], 1981, 7, 1);
    set_birth(b.players[31], 1981, 6, 30);
    // A value other than 0 is needed here, because the test later expects leaving the youth squad
    // to reset it.
    put_u8(b.players[31], 818, 9);
    World w = b.world();
    // The squad can be stored only once its block is in the world. An ASSERT is used because the
    // remaining checks mean nothing without the two players.
    ASSERT_TRUE(youth::store_youth_squad(w, kMain, 0, std::vector<std::uint16_t>{30, 31}));
    GameRng rng = GameRng::from_seed(1);
    const auto list = rollover::contracts_and_youth(w, rng);
    EXPECT_EQ(list, (std::vector<FreeAgentEntry>{free_agent_entry(31, 0, kMain)}));
    EXPECT_EQ(youth::youth_squad(w, kMain, 0).ids, (std::vector<std::uint16_t>{30}));
    EXPECT_EQ(w.players[31].youth_list_value(), 0);
}

// 5,060 contract leavers in 110 clubs: the first 5,000 become free agents, the rest go to the pool.
TEST(Rollover, LeaversPastTheListsLimitGoToThePool) {
    constexpr int kClubs = 110;
    testkit::WorldBuilder b = season_world(kClubs);
    std::uint16_t id = 1;
    for (int k = 0; k < kClubs; ++k) {
        std::vector<std::uint16_t> squad;
        // Ids run on from club to club, 46 each, so player n is the n-th leaver. That makes id
        // 5000 the last free agent and 5001 the first to be pooled.
        for (int i = 0; i < 46; ++i, ++id) {
            squad.push_back(id);
            b.players[id].set_contract_word(1999);
            // One shared name group makes the pooled players reach the group's limit, which
            // spreads them over two blocks.
            put_u8(b.players[id], 519, 1);
        }
        b.teams[static_cast<std::size_t>(kFirstTeam + k)].set_squad(squad);
    }
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    const auto list = rollover::contracts_and_youth(w, rng);
    ASSERT_EQ(list.size(), 5000u);
    EXPECT_EQ(list.back().values[0], 5000);
    // The 60 others were pooled; the 50th retired the name group into its reusable range.
    const auto& pool = *w.block(kPool);
    const auto& reuse = *w.block(single_block_name(rollover::kReusableSlotsAddress));
    // Collects ids from both blocks, since 50 of the 60 have moved to the reusable table and 10
    // are still in the pool. As a set it also shows that no player was counted twice in place of
    // another.
    std::set<std::uint16_t> released;
    for (std::size_t r = 0; r < 6500; ++r) {
        if (rd::u16(pool, 60 + 4 * r) != 0) released.insert(rd::u16(pool, 60 + 4 * r));
    }
    for (std::size_t r = 0; r < 9000; ++r) {
        if (rd::u16(reuse, 4 * r) != 0) released.insert(rd::u16(reuse, 4 * r));
    }
    EXPECT_EQ(released.size(), 60u);
    EXPECT_EQ(*released.begin(), 5001);
    // The last club's players are 5015 to 5060, all past the limit, and they leave the squad just
    // like those who became free agents.
    EXPECT_EQ(w.teams[kFirstTeam + kClubs - 1].squad().size(), 0u);
}

TEST(Rollover, TheSeasonResetKeepsTheContractYearRelativeAndDrawsOnce) {
    struct Case {
        std::uint16_t word;
        std::uint16_t after;
    };
    // The mark is dropped from the first word, an expired 1996 is raised to the season year, and
    // years from 1998 on are kept.
    for (const Case c : {Case{0x1000 + 2001, 2001}, Case{1996, kYear}, Case{1998, kYear}, Case{2000, 2000}}) {
        World w = season_world().world();
        Player& p = w.players[5];
        p.set_contract_word(c.word);
        // Starting with all bits set shows exactly which ones the reset clears.
        put_u16(p, 318, 0xFFFF);
        put_i16(p, 466, 400);
        DrawRecording rec;
        GameRng rng = GameRng::from_seed(3);
        rollover::reset_player_season(p, kYear, rng);
        EXPECT_EQ(p.contract_word(), c.after);
        EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{10}));
        EXPECT_EQ(p.get_at<records::I16>(466, "test"), 35);
        // Measured on the word after the reset: 1998 gives 0 years and counts as short, 2000 gives
        // 2 and does not.
        const bool short_contract = c.after - kYear < 2;
        // The reset clears 0x0810 for everyone, leaving 0xF7EF. A short contract also loses
        // 0x3000, which gives 0xC7EF.
        EXPECT_EQ(p.flags_318(), short_contract ? 0xC7EF : 0xF7EF) << c.word;
    }
}

TEST(Rollover, DevelopmentHoldsTheCapAndNeverGoesBelowOne) {
    struct Case {
        std::uint8_t cls;
        std::uint8_t strength;
        int birth_year;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {4, 10, 1980, {8}},       // above the cap of class 4: falls to 8 whatever the draws
        {0, 1, 1958, {1}},        // 40 and older: may decline, but not below 1
        {0, 13, 1975, {12, 13}},  // the best strength keeps 13 or drops to 12
    };
    for (const Case& c : cases) {
        // The outcome depends on draws, so each case runs with 29 seeds and must stay inside its
        // allowed set each time.
        for (std::uint64_t seed = 1; seed < 30; ++seed) {
            Player p;
            put_u8(p, 514, c.cls);
            put_u8(p, 508, c.strength);
            put_u8(p, 321, 2);
            set_birth(p, c.birth_year, 3, 3);
            GameRng rng = GameRng::from_seed(seed);
            rollover::develop_year(p, Date{1999, 7, 1}, rng);
            EXPECT_TRUE(c.allowed.count(p.category())) << int(c.strength) << " -> " << int(p.category());
            // The counter at 321 goes up by one per call, here from 2 to 3, whatever happens to
            // the strength.
            EXPECT_EQ(p.get_at<records::U8>(321, "test"), 3);
            // The low four bits of the first info byte repeat the strength, so a change to one
            // without the other fails here.
            EXPECT_EQ(p.info_block()[0] & 0x0F, p.category());
        }
    }
    // A player with no data set still has his counter raised to 1, but must not use up a draw.
    Player fresh;
    GameRng rng = GameRng::from_seed(1);
    DrawRecording rec;
    rollover::develop_year(fresh, Date{1999, 7, 1}, rng);
    EXPECT_EQ(fresh.get_at<records::U8>(321, "test"), 1);
    EXPECT_TRUE(bounds().empty());
}

TEST(Rollover, MarkedPlayersRetireWithAHistoryEntryAtHumanClubs) {
    testkit::WorldBuilder b = season_world();
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20, 21});
    b.teams[kFirstTeam + 1].set_squad(std::vector<std::uint16_t>{22, 23});
    // Together with the three globals below this makes club 0 of the main country a human club.
    // Club 1 is left as it is, so its retiring player must produce no history entry.
    put_u8(b.teams[kFirstTeam], 149, 1);
    put_i16(b.globals, 122, 1);
    put_u8(b.globals, 90, kMain);
    put_i16(b.globals, 92, 0);
    put_u8(b.players[21], 591, 0x80);
    put_u8(b.players[22], 591, 0x80);
    put_u16(b.globals, 76, 70);
    // The strength at retirement is kept in the history entry, where byte 12 is expected to be 9.
    put_u8(b.players[21], 508, 9);
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    rollover::retire_marked_players(w, rng);
    EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{20}));
    EXPECT_EQ(w.teams[kFirstTeam + 1].squad(), (std::vector<std::uint16_t>{23}));
    const auto history = rollover::history_entries(w.extras[0]);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0][2], 10);  // week 70 / 7
    EXPECT_EQ(history[0][3], rollover::kEndedCareer);
    EXPECT_EQ(history[0][12], 9);
    // Both players go to the pool whether or not their club is human. They take rows 0 and 1, at
    // bytes 60 and 64, in club order.
    EXPECT_EQ(rd::u16(*w.block(kPool), 60), 21);
    EXPECT_EQ(rd::u16(*w.block(kPool), 64), 22);
}

// One draw below 10 per squad player of the clubs with the own-club bit and their partners, then
// the youth-league season of the country, through the table of steps.
TEST(Rollover, CountrySquadResetDrawsPerPlayerAndClosesTheYouthLeague) {
    testkit::WorldBuilder b = season_world();
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20, 21});
    put_u16(b.teams[kFirstTeam], 2130, 0x0280);      // partner club 2
    b.teams[kFirstTeam + 2].set_squad(std::vector<std::uint16_t>{22});
    put_u16(b.teams[kFirstTeam + 2], 2130, 0x0002);  // a linked side: reset only as the partner
    b.teams[kFirstTeam + 3].set_squad(std::vector<std::uint16_t>{23, 24});
    put_u16(b.teams[kFirstTeam + 3], 2130, 0x0000);
    World w = b.world();
    std::vector<int> closed;
    rollover::SquadSteps steps;
    // This step only notes the country it is called for, so the test sees how often and for whom
    // it runs without needing any youth-league data.
    steps.close_youth_league_season = [&](World&, std::uint8_t c) { closed.push_back(c); };
    DrawRecording rec;
    GameRng rng = GameRng::from_seed(1);
    rollover::reset_country_squads(w, rng, steps);
    // The three draws belong to players 20, 21 and 22. Club 3 has neither the bit nor a partner
    // pointing to it, so 23 and 24 draw nothing.
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{10, 10, 10}));
    EXPECT_EQ(closed, (std::vector<int>{kMain}));
    EXPECT_EQ(w.players[22].get_at<records::U8>(321, "test"), 1);
    EXPECT_EQ(w.players[23].get_at<records::U8>(321, "test"), 0);
}

// The kind-2 countries' season start: in a full run one draw below 3 for every squad entry, the
// empty ones too, before the contracts; none in the first season.
TEST(Rollover, OtherSquadsDrawForEveryEntryOnlyInFullRuns) {
    // The word at 64 counts the seasons: 1 is the first season and 2 a full run.
    for (const std::uint16_t seasons : {1, 2}) {
        testkit::WorldBuilder b = season_world();
        put_u8(b.countries, 1654 + kListed, 2);
        put_i16(b.countries, 952 + 2 * kListed, kListedFirst);
        put_i16(b.countries, 718 + 2 * kListed, 1);
        put_u16(b.globals, 64, seasons);
        put_u16(b.globals, 66, 1999);
        put_u16(b.globals, 84, 7);
        // The empty entry in the middle is deliberate: three draws are expected for two players,
        // so skipping zeros would change the sequence.
        b.teams[kListedFirst].set_squad(std::vector<std::uint16_t>{40, 0, 41});
        // With four years left in 1999 neither contract needs renewing, so the first season has no
        // reason to draw.
        b.players[40].set_contract_word(2003);
        b.players[41].set_contract_word(2003);
        put_u8(b.players[40], 321, 1);
        put_u8(b.players[41], 321, 1);
        set_birth(b.players[40], 1970, 1, 1);
        set_birth(b.players[41], 1978, 1, 1);
        World w = b.world();
        DrawRecording rec;
        GameRng rng = GameRng::from_seed(1);
        rollover::start_other_squads(w, nullptr, ValueRules{}, rng);
        const auto drawn = bounds();
        if (seasons == 1) {
            EXPECT_TRUE(drawn.empty());
        } else {
            // Stops the test before the range below could reach past the end of a shorter log.
            // Only the first three draws are compared, as later steps may add their own.
            ASSERT_GE(drawn.size(), 3u);
            EXPECT_EQ(std::vector<std::uint32_t>(drawn.begin(), drawn.begin() + 3), (std::vector<std::uint32_t>{3, 3, 3}));
        }
    }
}

TEST(Rollover, ContractsOfOtherSquadsAreRenewed) {
    testkit::WorldBuilder b = season_world();
    put_u8(b.countries, 1654 + kListed, 2);
    put_i16(b.countries, 952 + 2 * kListed, kListedFirst);
    put_i16(b.countries, 718 + 2 * kListed, 1);
    // The first season has no draws per squad entry, so the log holds only what the contracts
    // need.
    put_u16(b.globals, 64, 1);
    put_u16(b.globals, 66, 1999);
    b.teams[kListedFirst].set_squad(std::vector<std::uint16_t>{40, 41, 42});
    b.players[40].set_contract_word(0x2000 + 2002);  // three years left: kept, marks dropped
    b.players[41].set_contract_word(2000);           // one year left, strength 3: 3 more
    put_u8(b.players[41], 508, 3);
    b.players[42].set_contract_word(1990);            // ended: 3 or 4 more
    World w = b.world();
    DrawRecording rec;
    GameRng rng = GameRng::from_seed(1);
    rollover::start_other_squads(w, nullptr, ValueRules{}, rng);
    // Only player 42 draws, to choose between 3 and 4 years. Player 41's new length follows from
    // his strength without a draw.
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(w.players[40].contract_word(), 2002);
    // New years count from the season and not from the old end: 1999 + 3 = 2002 for player 41, and
    // 2002 or 2003 for player 42 although his contract ended in 1990.
    EXPECT_EQ(w.players[41].contract_word(), 2002);
    EXPECT_TRUE(w.players[42].contract_word() == 2002 || w.players[42].contract_word() == 2003);
}

TEST(Rollover, SeasonStartRaisesLowValueWordsAndClearsFlags) {
    struct Case {
        std::int16_t v430;
        std::int16_t expected;
    };
    // The low values gain 4000, as in 2900 to 6900 and -500 to 3500. A value of 4000 is raised to
    // 6000 instead, and 8000 is already high enough and stays.
    for (const Case c : {Case{2000, 6000}, Case{4000, 6000}, Case{8000, 8000}, Case{-500, 3500}, Case{2900, 6900}}) {
        Player p;
        put_i16(p, 430, c.v430);
        put_i16(p, 432, 1000);
        put_u16(p, 318, 0x0700);
        put_u8(p, 538, 5);
        rollover::start_player_season(p, 1999);
        EXPECT_EQ(p.get_at<records::I16>(430, "test"), c.expected) << c.v430;
        // The word at 432 follows a different rule from the one at 430: 1000 becomes 6000 and not
        // 5000.
        EXPECT_EQ(p.get_at<records::I16>(432, "test"), 6000);
        EXPECT_EQ(p.flags_318(), 0);
        EXPECT_EQ(p.get_at<records::U8>(538, "test"), 5);  // odd year
    }
}

}  // namespace rollover_tests
}  // namespace qz
