#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/season/rollover.hpp"
#include "qz_core/season/transfer_week.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace transfer_week_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

constexpr int kMain = 14;
constexpr int kFirstTeam = 10;
constexpr int kNoClubs = 90;  // a country of kind 0
const std::string kList = single_block_name(0x1c49278);

TEST(TransferWeek, DeclineChancesByDayAndGrade) {
    struct Case {
        int day;
        int grade;
        int chance;
    };
    const Case cases[] = {{216, 3, 0},   {217, 0, 0},   {217, 1, 4},  {239, 3, 20}, {240, 2, 12},
                          {269, 1, 8},   {270, 2, 35},  {329, 0, 0},  {329, 3, 100}, {330, 0, 100}};
    for (const Case& c : cases) EXPECT_EQ(transfer_week::decline_chance(c.day, c.grade), c.chance) << c.day << c.grade;
}

TEST(TransferWeek, RetirementByAgePositionAndDraw) {
    struct Case {
        int age;
        bool keeper;
        std::uint32_t s;
        bool retires;
    };
    const Case cases[] = {
        {36, false, 23, false}, {36, false, 24, true},  {36, false, 51, true},  {36, false, 52, false},
        {36, true, 41, false},  {36, true, 42, true},   {36, true, 51, true},   {39, true, 0, true},
        {32, false, 50, true},  {31, false, 50, false}, {37, false, 10, true},  {38, true, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transfer_week::retires(c.age, c.keeper, c.s), c.retires) << c.age << c.keeper << c.s;
    }
}

// Main country 14 with two computer clubs at level 0; season 1998, day `day`, today in May 1999.
testkit::WorldBuilder week_world(int day) {
    testkit::WorldBuilder b;
    put_i16(b.countries, 952 + 2 * kMain, kFirstTeam);
    put_i16(b.countries, 718 + 2 * kMain, 2);
    put_u8(b.countries, 1654 + kMain, 1);
    put_i16(b.globals, 40, kMain);
    put_u16(b.globals, 66, 1998);
    put_u16(b.globals, 76, static_cast<std::uint16_t>(day));
    put_u16(b.globals, 82, 20);
    put_u16(b.globals, 84, 5);
    put_u16(b.globals, 86, 1999);
    b.blocks.push_back({kList, std::vector<std::uint8_t>(11208)});
    return b;
}

void set_player(Player& p, int birth_year, std::uint8_t strength, std::uint8_t position, std::uint16_t contract_end) {
    put_u8(p, 328, 1);
    put_u8(p, 329, 1);
    put_u16(p, 330, static_cast<std::uint16_t>(birth_year));
    put_u8(p, 508, strength);
    put_u8(p, 509, position);
    p.set_contract_word(contract_end);
}

std::vector<std::uint16_t> listed(const World& w) {
    const auto& b = *w.block(kList);
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < rd::u16(b, 0); ++i) out.push_back(rd::u16(b, 8 + 28 * i));
    return out;
}

// From day 330 every player in his last year declines: the 41-year-old is marked to retire, the
// 33-year-old keeper of strength 2 is listed (the strength rule needs 34).
TEST(TransferWeek, DecliningPlayersRetireOrAreListed) {
    testkit::WorldBuilder b = week_world(330);
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20, 21, 22});
    set_player(b.players[20], 1958, 8, 4, 1999);
    set_player(b.players[21], 1966, 2, 1, 1999);
    set_player(b.players[22], 1970, 8, 4, 2001);  // two years left: no decision
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    transfer_week::run(w, rng);
    EXPECT_EQ(w.players[20].flags_591() & 0x80, 0x80);
    EXPECT_EQ(w.players[21].flags_591(), 1);
    EXPECT_EQ(listed(w), (std::vector<std::uint16_t>{21}));
    EXPECT_EQ(w.players[22].flags_591(), 0);
}

// A content player in his last year is never asked before day 330: no draw for the decision.
TEST(TransferWeek, AContentPlayerNeverDeclinesBeforeDay330) {
    testkit::WorldBuilder b = week_world(300);
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20});
    set_player(b.players[20], 1975, 8, 4, 1999);
    for (int i = 0; i < 7; ++i) put_u8(b.players[20], 623 + static_cast<std::size_t>(i), 120);
    World w = b.world();
    ASSERT_EQ(transfer_week::satisfaction_grade(w.players[20]), 0);
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_seed(1);
    transfer_week::run(w, rng);
    const auto log = DrawLog::take();
    DrawLog::set_recording(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.players[20].flags_591(), 0);
}

void add_row(World& w, std::uint16_t player, std::uint8_t country, std::int16_t club, std::int16_t day) {
    auto& b = *w.block(kList);
    const std::uint16_t n = rd::u16(b, 0);
    std::uint8_t* row = b.data() + 8 + 28 * n;
    le::put_u16(row, player);
    row[2] = country;
    le::put_u16(row + 4, static_cast<std::uint16_t>(club));
    le::put_u16(row + 10, static_cast<std::uint16_t>(day));
    le::put_u16(b.data(), static_cast<std::uint16_t>(n + 1));
}

// Rows listed on day 10, looked at on day 200 (past the 140 days of a simulated country): a
// player of 33 with one year left is marked to retire, one of 32 stays listed; with two years
// left both leave the list, the older marked to retire with his contract ending next summer.
TEST(TransferWeek, StaleListingsByAgeAndYearsLeft) {
    struct Case {
        int birth_year;
        std::uint16_t contract_end;
        bool stays_listed;
        std::uint8_t flags;
        std::uint16_t contract_after;
    };
    const Case cases[] = {
        {1966, 1999, false, 0x80, 1999},
        {1967, 1999, true, 0x01, 1999},
        {1966, 2001, false, 0x80, 1999},
        {1967, 2001, false, 0x00, 2001},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = week_world(200);
        b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{20});
        set_player(b.players[20], c.birth_year, 8, 4, c.contract_end);
        put_u8(b.players[20], 591, 1);
        World w = b.world();
        add_row(w, 20, kMain, 0, 10);
        GameRng rng = GameRng::from_seed(1);
        transfer_week::close_stale_listings(w, false, rng);
        EXPECT_EQ(listed(w).size(), c.stays_listed ? 1u : 0u) << c.birth_year << " " << c.contract_end;
        EXPECT_EQ(w.players[20].flags_591(), c.flags);
        EXPECT_EQ(w.players[20].contract_word(), c.contract_after);
        EXPECT_EQ(w.teams[kFirstTeam].squad(), (std::vector<std::uint16_t>{20}));
    }
}

// Listings of a country without clubs: at the season end all are released; during the season
// those listed today stay. A listed player who moved to another club keeps his stale row.
TEST(TransferWeek, ListingsWithoutClubsAreReleased) {
    for (const bool season_end : {false, true}) {
        World w = week_world(200).world();
        add_row(w, 30, kNoClubs, 2, 200);
        add_row(w, 31, kNoClubs, 2, 150);
        add_row(w, 32, kMain, 1, 10);  // not in club 1's squad
        GameRng rng = GameRng::from_seed(1);
        transfer_week::close_stale_listings(w, season_end, rng);
        EXPECT_EQ(listed(w), season_end ? std::vector<std::uint16_t>{32} : (std::vector<std::uint16_t>{30, 32}));
    }
}

}  // namespace transfer_week_tests
}  // namespace qz
