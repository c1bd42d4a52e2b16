#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "qz_core/players/deals.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace deals_tests {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

constexpr std::uint8_t kMain = 3;
constexpr std::uint8_t kOther = 5;  // a further simulated country
const std::string kDeals = "0x1be0b40";

struct LogOff {
    LogOff() { DrawLog::set_recording(true); }
    ~LogOff() { DrawLog::set_recording(false); }
};

void set_country(Countries& k, int c, std::int16_t clubs, std::int16_t first, std::int16_t levels, std::uint16_t base) {
    put_u8(k, 1654 + c, 1);
    put_i16(k, 718 + 2 * c, clubs);
    put_i16(k, 952 + 2 * c, first);
    put_i16(k, 1420 + 2 * c, levels);
    put_u16(k, 1186 + 2 * c, base);
}

// A league block whose next-season team list (130 + 2 j) holds the clubs.
std::vector<std::uint8_t> next_season_league(std::initializer_list<std::int16_t> clubs) {
    std::vector<std::uint8_t> b(testkit::kLeagueBlockSize);
    le::put_u16(&b[48], static_cast<std::uint16_t>(clubs.size()));
    std::size_t j = 0;
    for (const std::int16_t c : clubs) le::put_u16(&b[130 + 2 * j++], static_cast<std::uint16_t>(c));
    return b;
}

void set_squad(Team& t, std::vector<std::uint16_t> ids) { t.set_squad(ids); }

std::int64_t i64_at(const Team& t, int at) { return t.get_at<std::int64_t>(at, "test"); }
std::uint8_t byte_of(const Player& p, int at) { return p.get_at<records::U8>(at, "test"); }
std::uint16_t word_of(const Player& p, int at) { return p.get_at<records::U16>(at, "test"); }

// Main country 3 (levels: club 0 at the top, 1 below, 2 and 3 at level 2; clubs from team 20),
// a further simulated country 5 (club 0 at level 2; clubs from team 40), season 1998, today
// 1 July 1998.
testkit::WorldBuilder market_world() {
    testkit::WorldBuilder b;
    put_i16(b.globals, 40, kMain);
    put_i16(b.globals, 38, 1);
    put_i16(b.globals, 44, kOther);
    put_u16(b.globals, 66, 1998);
    put_u16(b.globals, 82, 1);
    put_u16(b.globals, 84, 7);
    put_u16(b.globals, 86, 1998);
    put_u16(b.globals, 88, 181);
    set_country(b.countries, kMain, 6, 20, 3, 0);
    set_country(b.countries, kOther, 2, 40, 3, 3);
    b.blocks.push_back({testkit::league_block_name(0), next_season_league({0})});
    b.blocks.push_back({testkit::league_block_name(1), next_season_league({1})});
    b.blocks.push_back({testkit::league_block_name(2), next_season_league({2, 3})});
    b.blocks.push_back({testkit::league_block_name(5), next_season_league({0})});
    for (std::uint16_t id = 1; id < 1200; ++id) {
        put_u8(b.players[id], 508, 6);
        put_u8(b.players[id], 509, static_cast<std::uint8_t>(1 + id % 10));
        put_u8(b.players[id], 514, 2);
        put_u8(b.players[id], 328, 1);
        put_u8(b.players[id], 329, 1);
        put_u16(b.players[id], 330, 1970);
    }
    return b;
}

TEST(Deals, TwoClubsBookFeesMoveSquadsAndCareersAndEmptyTheBlock) {
    testkit::WorldBuilder b = market_world();
    Team& seller = b.teams[20];  // (3, 0)
    set_squad(seller, {100, 101, 102, 103});
    put_u8(seller, 149, 1);  // human slot 0
    put_u8(b.teams[21], 149, 2);
    std::vector<std::uint16_t> full(35);
    for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<std::uint16_t>(1000 + i);
    set_squad(b.teams[23], full);
    // Player 100 has one open career entry at the seller.
    b.players[100].open_history_entry(Date{1995, 7, 1}, 0, kMain, 0);
    put_u16(b.players[101], 316, 1999);  // his contract ends next summer: no staying put
    b.blocks.push_back({kDeals, testkit::deals_block({
                                    {.player = 100, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                     .buyer_club = 1, .fee = 500'000, .salary = 40, .years = 2},
                                    {.player = 101, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                     .buyer_club = 2, .fee = 70'000, .contract_flags = 2},
                                    {.player = 102, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                     .buyer_club = 3, .fee = 90'000},
                                })});
    World w = b.world();
    std::vector<ReleasedPlayer> released{{{7, 8, 9}}};
    LogOff log;
    GameRng rng = GameRng::from_seed(11);
    deals::execute_deals(w, released, rng, deals::standard_steps());

    const Team& s = w.teams[20];
    const Team& buyer = w.teams[21];
    EXPECT_EQ(s.squad(), (std::vector<std::uint16_t>{103}));
    EXPECT_EQ(buyer.squad(), (std::vector<std::uint16_t>{100}));
    EXPECT_EQ(w.teams[22].squad().size(), 0u);  // the clause made that deal fail
    EXPECT_EQ(w.teams[23].squad().size(), 35u);
    // The seller is paid for the two deals that went through his side; the buyer for one.
    EXPECT_EQ(s.get(Team::current_figure, "test"), 590'000);
    EXPECT_EQ(i64_at(s, 1736), 590'000);
    EXPECT_EQ(buyer.get(Team::current_figure, "test"), -500'000);
    EXPECT_EQ(i64_at(buyer, 1744), 500'000);

    const Player& p = w.players[100];
    EXPECT_EQ(p.get(Player::career_count, "test"), 2);
    EXPECT_EQ(p.bytes[4], 1);  // entry 0 closed today
    EXPECT_EQ(p.bytes[5], 7);
    EXPECT_EQ(le::u16(&p.bytes[6]), 1998);
    EXPECT_EQ(p.bytes[20 + 4], 0);  // entry 1 open, fee in thousands, the buyer
    EXPECT_EQ(p.bytes[20 + 8], 500 & 0xFF);
    EXPECT_EQ(p.bytes[20 + 9], 500 >> 8);
    EXPECT_EQ(p.bytes[20 + 16], kMain);
    EXPECT_EQ(p.bytes[20 + 17], 1);
    EXPECT_EQ(p.contract_word(), 2001);  // 1998 + 2 + 1 with byte 37 = 0
    EXPECT_EQ(p.get_at<records::U32>(312, "test"), 500u);
    EXPECT_EQ(word_of(p, 304), 40);
    EXPECT_EQ(byte_of(p, 512), kMain);
    EXPECT_EQ(byte_of(p, 513), 1);

    // The failed deal and the player nobody could take join the release list.
    EXPECT_EQ(released, (std::vector<ReleasedPlayer>{{{7, 8, 9}}, {{101, 0, kMain}}, {{102, 0, kMain}}}));
    // The block is left as a count of 0 sizes it in a savegame: the count and the word beside
    // it, without the rows.
    EXPECT_EQ(*w.block(kDeals), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Histories: three departures for the seller's manager, one arrival for the buyer's.
    const auto out = rollover::history_entries(w.extras[0]);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0][3], 2);
    EXPECT_EQ(le::u32(&out[0][8]), std::uint32_t{kMain} | 1u << 16);
    EXPECT_EQ(le::u32(&out[0][16]), 500u);
    EXPECT_EQ(le::u32(&out[1][8]), 0u);  // the failed deal: no other club, no fee
    const auto in = rollover::history_entries(w.extras[1]);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(le::u16(&in[0][0]), 1998);
    EXPECT_EQ(in[0][2], 255);
    EXPECT_EQ(in[0][3], 1);
    EXPECT_EQ(le::u32(&in[0][8]), std::uint32_t{kMain});  // the seller (3, 0)

    // One arrival: its draws follow 100, 1000, 15, 15, 1000 up to the first that hits.
    const auto draws = DrawLog::take();
    ASSERT_GE(draws.size(), 2u);
    const std::vector<std::uint32_t> order{100, 1000, 15, 15, 1000};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        ASSERT_LT(i, order.size());
        EXPECT_EQ(draws[i].n, order[i]);
        if (i >= 1 && i + 1 < draws.size()) {
            EXPECT_NE(draws[i].result, 0u);
        }
    }
}

TEST(Deals, AFailedConditionalDealLeavesAPlayerWithAFittingContractWhereHeIs) {
    testkit::WorldBuilder b = market_world();
    set_squad(b.teams[20], {101});
    put_u16(b.players[101], 316, 2000);  // two more years
    b.blocks.push_back({kDeals, testkit::deals_block({{.player = 101, .seller_country = kMain, .seller_club = 0,
                                                       .buyer_country = kMain, .buyer_club = 2, .contract_flags = 2}})});
    World w = b.world();
    std::vector<ReleasedPlayer> released;
    GameRng rng = GameRng::from_seed(1);
    deals::execute_deals(w, released, rng, deals::standard_steps());
    EXPECT_EQ(w.teams[20].squad(), (std::vector<std::uint16_t>{101}));
    EXPECT_TRUE(released.empty());
}

struct Recorded {
    std::vector<std::string> calls;
    deals::MoveSteps steps() {
        deals::MoveSteps s = deals::standard_steps();
        s.release_player = [this](World&, std::uint8_t c, std::int16_t k, std::uint16_t p, GameRng&) {
            calls.push_back("release " + std::to_string(c) + " " + std::to_string(k) + " " + std::to_string(p));
        };
        return s;
    }
};

TEST(Deals, ARetiringPlayerOrAFullReleaseListGoesToTheRelease) {
    for (const bool retiring : {true, false}) {
        testkit::WorldBuilder b = market_world();
        set_squad(b.teams[20], {101, 102});
        if (retiring) put_u8(b.players[101], 591, 0x80);
        std::vector<std::uint16_t> full(35, 1000);
        set_squad(b.teams[23], full);
        b.blocks.push_back({kDeals, testkit::deals_block({
                                        {.player = 101, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                         .buyer_club = 2, .contract_flags = 2},
                                        {.player = 102, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                         .buyer_club = 3},
                                    })});
        World w = b.world();
        std::vector<ReleasedPlayer> released(retiring ? 0 : deals::kReleaseListLimit);
        Recorded rec;
        GameRng rng = GameRng::from_seed(1);
        deals::execute_deals(w, released, rng, rec.steps());
        const std::vector<std::string> expected =
            retiring ? std::vector<std::string>{"release 3 0 101"} : std::vector<std::string>{"release 3 0 101", "release 3 0 102"};
        EXPECT_EQ(rec.calls, expected) << retiring;
        EXPECT_EQ(released.size(), retiring ? 1u : deals::kReleaseListLimit);
    }
}

TEST(Deals, ClauseLevels) {
    struct Case {
        std::int16_t main;
        std::uint8_t country;
        std::int16_t club;
        std::uint16_t level;
        std::uint16_t clause;
    };
    const Case cases[] = {
        {kMain, kMain, 0, 0, 0},
        {kMain, kMain, 1, 1, 1},
        {kMain, kMain, 3, 2, 2},
        {kMain, kMain, 9, 10, 10},   // in no league
        {kMain, 7, 0, 0, 0},         // a country that is not simulated
        {16, 16, 4, 3, 3},           // main country 16: its level 3 counts as 3
        {kMain, kMain, 4, 3, 2},     // any other main country: from 2 down all count as 2
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = market_world();
        put_i16(b.globals, 40, c.main);
        set_country(b.countries, 16, 6, 60, 4, 0);
        set_country(b.countries, kMain, 6, 20, 4, 0);
        b.blocks.push_back({testkit::league_block_name(3), next_season_league({4})});
        const World w = b.world();
        EXPECT_EQ(deals::league_level_of_team(w, c.country, c.club), c.level) << int{c.country} << " " << c.club;
        EXPECT_EQ(deals::clause_level(w, c.country, c.club), c.clause) << int{c.country} << " " << c.club;
    }
}

TEST(Deals, AnotherCountrysClubFoundInItsLeaguesHasClauseLevelZero) {
    testkit::WorldBuilder b = market_world();
    const World w = b.world();
    EXPECT_EQ(deals::league_level_of_team(w, kOther, 0), 2);  // blocks [3], [4] missing, [5] holds it
    EXPECT_EQ(deals::clause_level(w, kOther, 0), 0);
}

TEST(Deals, LeagueLevelSkipsMissingAndEmptyBlocks) {
    testkit::WorldBuilder b = market_world();
    b.blocks.erase(b.blocks.begin());                                          // level 0 missing
    b.blocks[0].second = next_season_league({});                               // level 1: no teams
    const World w = b.world();
    EXPECT_EQ(deals::league_level_of_team(w, kMain, 1), 10);
    EXPECT_EQ(deals::league_level_of_team(w, kMain, 2), 2);
}

// A seed whose draws give results that pass the tests, one draw per test in order.
GameRng seed_for(const std::vector<std::function<bool(std::uint32_t)>>& tests, const std::vector<std::uint32_t>& bounds) {
    for (std::uint64_t seed = 1; seed < 2'000'000; ++seed) {
        GameRng probe = GameRng::from_seed(seed);
        bool ok = true;
        for (std::size_t i = 0; i < tests.size() && ok; ++i) ok = tests[i](probe.below(bounds[i]));
        if (ok) return GameRng::from_seed(seed);
    }
    ADD_FAILURE() << "no seed";
    return GameRng::from_seed(1);
}

TEST(Deals, ArrivalStrength) {
    const auto any = [](std::uint32_t) { return true; };
    const auto hit = [](std::uint32_t r) { return r == 0; };
    const auto miss = [](std::uint32_t r) { return r != 0; };
    const std::vector<std::uint32_t> bounds{100, 1000, 15, 15, 1000};
    enum Step { plus2, plus1, minus1, minus2, none };
    const std::vector<std::vector<std::function<bool(std::uint32_t)>>> steps{
        {any, hit}, {any, miss, hit}, {any, miss, miss, hit}, {any, miss, miss, miss, hit}, {any, miss, miss, miss, miss}};
    struct Case {
        int strength;
        int cls;
        Step step;
        int expected;
    };
    const Case cases[] = {
        {13, 0, plus2, 13}, {13, 0, plus1, 13}, {9, 3, plus1, 9},  {9, 3, plus2, 9}, {5, 0, minus1, 4},
        {1, 0, minus1, 1},  {2, 0, minus2, 2},  {6, 0, minus2, 4}, {6, 0, none, 6},  {0, 0, none, 1},
        {11, 7, none, 10},  {12, 0, none, 12},
    };
    for (const Case& c : cases) {
        Player p;
        put_u8(p, 508, static_cast<std::uint8_t>(c.strength));
        put_u8(p, 514, static_cast<std::uint8_t>(c.cls));
        GameRng rng = seed_for(steps[c.step], bounds);
        LogOff log;
        EXPECT_EQ(deals::arrival_strength(p, rng), c.expected) << c.strength << " class " << c.cls << " step " << c.step;
        EXPECT_EQ(DrawLog::take().size(), steps[c.step].size());
    }
}

TEST(Deals, AddPlayerToSquadKeepsPositionOrderAndRefusesWithoutRoom) {
    struct Case {
        int squad;
        bool match_planned;
        bool taken;
    };
    const Case cases[] = {{49, false, true}, {50, false, false}, {46, true, true}, {47, true, false}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = market_world();
        std::vector<std::uint16_t> ids(static_cast<std::size_t>(c.squad));
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint16_t>(200 + i);
        set_squad(b.teams[21], ids);
        if (c.match_planned) put_u8(b.teams[21], 562, 9);
        World w = b.world();
        const Team before = w.teams[21];
        const Player p_before = w.players[150];
        EXPECT_EQ(deals::add_player_to_squad(w, kMain, 1, 150, 1000), c.taken) << c.squad;
        if (!c.taken) {
            EXPECT_EQ(w.teams[21], before);
            EXPECT_EQ(w.players[150], p_before);
        } else {
            EXPECT_EQ(w.teams[21].squad().size(), static_cast<std::size_t>(c.squad + 1));
        }
    }

    testkit::WorldBuilder b = market_world();
    // Positions 1, 3, 3, 7.
    const std::uint16_t ids[] = {301, 302, 303, 304};
    const std::uint8_t pos[] = {1, 3, 3, 7};
    for (int i = 0; i < 4; ++i) put_u8(b.players[ids[i]], 509, pos[i]);
    set_squad(b.teams[21], {301, 302, 303, 304});
    put_u8(b.players[310], 509, 3);
    put_u8(b.players[311], 509, 0);
    put_u8(b.players[312], 509, 9);
    World w = b.world();
    ASSERT_TRUE(deals::add_player_to_squad(w, kMain, 1, 310, 0));
    ASSERT_TRUE(deals::add_player_to_squad(w, kMain, 1, 311, 0));
    ASSERT_TRUE(deals::add_player_to_squad(w, kMain, 1, 312, 0));
    EXPECT_EQ(w.teams[21].squad(), (std::vector<std::uint16_t>{311, 301, 302, 303, 310, 304, 312}));
}

// Fees of a damaged deal row at the ends of the i32 range are booked in the classic i32
// arithmetic: the sheet's transfer line wraps, the totals and the career entry take the fee.
TEST(Deals, AFeeAtTheEndsOfTheI32RangeWraps) {
    for (const std::int32_t fee : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        testkit::WorldBuilder b = market_world();
        put_i32(b.teams[21], 1200, 5);
        World w = b.world();
        const std::int64_t paid = w.teams[21].transfers_paid();
        ASSERT_TRUE(deals::add_player_to_squad(w, kMain, 1, 150, fee));
        EXPECT_EQ(w.teams[21].get_at<records::I32>(1200, "test"),
                  static_cast<std::int32_t>(5u - static_cast<std::uint32_t>(fee))) << fee;
        EXPECT_EQ(w.teams[21].transfers_paid(), paid + fee) << fee;
    }
}

TEST(Deals, AddPlayerToAMissingClubWritesNothing) {
    testkit::WorldBuilder b = market_world();
    World w = b.world();
    const Player before = w.players[150];
    EXPECT_FALSE(deals::add_player_to_squad(w, kMain, 500, 150, 1000));  // past the Team records
    EXPECT_FALSE(deals::add_player_to_squad(w, kMain, -1, 150, 1000));
    EXPECT_EQ(w.players[150], before);
}

TEST(Deals, TransferPlayerClearsLineupSeasonFiguresAndTheForeignBit) {
    testkit::WorldBuilder b = market_world();
    Team& t = b.teams[20];
    set_squad(t, {5, 150, 6, 150});
    put_u16(t, 296 + 2 * 3, 150);
    put_u16(t, 318 + 2 * 6, 150);
    put_u16(t, 296, 5);
    Player& p = b.players[150];
    put_u8(p, 512, kMain);
    put_u8(p, 513, 0);
    put_u8(p, 610, 0x11);
    for (const int at : {545, 552, 565, 574, 818, 715, 760, 761, 806}) put_u8(p, static_cast<std::size_t>(at), 9);
    put_u8(p, 550, 9);  // not a season figure of the move
    World w = b.world();
    deals::transfer_player(w, kMain, 0, 150, 2500, true, kOther);
    const Team& s = w.teams[20];
    EXPECT_EQ(s.squad(), (std::vector<std::uint16_t>{5, 6}));
    EXPECT_EQ(s.lineup_ids()[3], 0);
    EXPECT_EQ(s.lineup_ids()[0], 5);
    EXPECT_EQ(s.get_at<records::U16>(318 + 12, "test"), 0);
    EXPECT_EQ(s.get(Team::current_figure, "test"), 2500);
    const Player& q = w.players[150];
    for (const int at : {545, 552, 565, 574, 818, 715, 760, 761, 806}) EXPECT_EQ(byte_of(q, at), 0) << at;
    EXPECT_EQ(byte_of(q, 550), 9);
    EXPECT_EQ(byte_of(q, 610), 0x01);
    EXPECT_EQ(byte_of(q, 512), kMain);  // his club bytes stay
}

TEST(Deals, ClubValueOnArrivalAndDeparture) {
    struct Case {
        std::uint32_t traits;  // t1 low, t2 high
        int age;
        int strength;
        std::int16_t points_a;
        std::int16_t value;
        std::int16_t arrival;
        std::int16_t departure;
    };
    const Case cases[] = {
        {0x0001'0000, 30, 5, 0, 0, 12, -10},  // t2 bit 0: +2, then the weak-club top-up of 10
        {0x0000'0001, 30, 5, 0, 0, 2, -10},
        {0, 22, 8, 0, 0, 2, -10},             // young and strong
        {0, 23, 8, 0, 0, 10, 0},
        {0x0000'0004, 30, 5, 0, 0, -2, 5},
        {0x0020'0000, 30, 5, 0, 0, -2, 5},
        {0x0000'0005, 30, 5, 0, 0, 2, -5},
        {0, 30, 5, 5, 5, 5, 5},               // 5 + 5 > 9: no top-up
        {0x0000'0001, 30, 5, 0, 199, 200, 189},
        {0x0000'0004, 30, 5, 0, -200, -200, -195},
    };
    for (const Case& c : cases) {
        Player p;
        p.set_trait_flags(c.traits);
        put_u8(p, 508, static_cast<std::uint8_t>(c.strength));
        Team t;
        put_i16(t, 2360, c.points_a);
        put_i16(t, 2362, c.value);
        Team d = t;
        t.arrival_adjustment(p, c.age);
        d.departure_adjustment(p, c.age);
        EXPECT_EQ(t.get(Team::points_b, "test"), c.arrival) << std::hex << c.traits;
        EXPECT_EQ(d.get(Team::points_b, "test"), c.departure) << std::hex << c.traits;
    }
}

TEST(Deals, CanRelease) {
    struct Case {
        int clause;
        int end_year;
        int club_class;
        bool stays;
    };
    const Case cases[] = {{0, 2001, 3, true}, {3, 2001, 2, true}, {2, 2001, 2, false}, {0, 1999, 0, false}, {0, 2000, 0, true}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = market_world();
        const World w = b.world();
        Player p;
        put_u16(p, 318, static_cast<std::uint16_t>(0x10 | c.clause));
        p.set_contract_word(static_cast<std::uint16_t>(0x3000 | c.end_year));
        EXPECT_EQ(Team::can_release(w, p, c.club_class), c.stays) << c.clause << " " << c.end_year;
    }
}

TEST(Deals, ResetAfterTransfer) {
    Player p;
    put_u8(p, 591, 0xFF);
    put_u8(p, 587, 0xFF);
    put_u8(p, 602, 4);
    put_u32(p, 404, 0xFFFFFFFF);
    put_u8(p, 608, 0xFF);
    put_u8(p, 607, 0xFF);
    Player q = p;
    p.reset_after_transfer(true);
    q.reset_after_transfer(false);
    EXPECT_EQ(byte_of(p, 591), 0x3A);
    EXPECT_EQ(byte_of(p, 587), 0xEF);
    EXPECT_EQ(byte_of(q, 587), 0);
    EXPECT_EQ(byte_of(p, 602), 0);
    EXPECT_EQ(p.get_at<records::U32>(404, "test"), 0xBFF87FFFu);
    EXPECT_EQ(byte_of(p, 608), 0xEC);
    EXPECT_EQ(byte_of(p, 607), 0xF0);
    EXPECT_EQ(byte_of(p, 623), 100);
    EXPECT_EQ(byte_of(p, 630), p.overall_strength());
}

TEST(Deals, TransferHistoryKeepsTheNewestHundred) {
    Extra e;
    for (int i = 0; i < 101; ++i) {
        rollover::TransferHistoryEntry entry{};
        entry[0] = static_cast<std::uint8_t>(i);
        rollover::push_history_entry(e, entry);
    }
    const auto entries = rollover::history_entries(e);
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front()[0], 1);
    EXPECT_EQ(entries.back()[0], 100);
    put_i16(e, 3518, -4);  // a damaged count reads as an empty history
    EXPECT_TRUE(rollover::history_entries(e).empty());
}

TEST(Deals, DamagedBlocksRunWhatFitsAndNeverWritePastTheEnd) {
    testkit::WorldBuilder b = market_world();
    set_squad(b.teams[20], {100});
    auto bytes = testkit::deals_block({{.player = 100, .seller_country = kMain, .seller_club = 0, .buyer_country = kMain,
                                        .buyer_club = 1}},
                                      /*count=*/900);
    b.blocks.push_back({kDeals, bytes});
    World w = b.world();
    std::vector<ReleasedPlayer> released;
    GameRng rng = GameRng::from_seed(3);
    deals::execute_deals(w, released, rng, deals::standard_steps());
    EXPECT_EQ(w.teams[21].squad(), (std::vector<std::uint16_t>{100}));
    EXPECT_EQ(w.block(kDeals)->size(), deals::kEmptyDealsBytes);
    EXPECT_EQ(le::u16(w.block(kDeals)->data()), 0);

    testkit::WorldBuilder one = market_world();
    one.blocks.push_back({kDeals, {7}});
    World short_world = one.world();
    deals::execute_deals(short_world, released, rng, deals::standard_steps());
    EXPECT_EQ(*short_world.block(kDeals), (std::vector<std::uint8_t>{7}));
}

}  // namespace
}  // namespace qz
