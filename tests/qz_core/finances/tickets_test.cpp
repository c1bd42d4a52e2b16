/*
 * Checks ticket pricing, gate revenue, season estimates, cup ties and league figures against
 * hand-computed numbers. Fixtures write raw bytes at fixed offsets into a world builder's teams,
 * countries, stadiums and named blocks; a World is then built and handed to the functions under
 * test. Derived fixtures add a league block or a cup with its calendar on top of the basic club.
 * Tests therefore finish their byte changes before calling world(), or alter a copied Team
 * afterwards. Expected sums are spelled out per category so that truncation and the moving of
 * spectators between categories stay visible.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <cstdint>
#include <vector>

#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace gate_test {

constexpr std::uint8_t kCountry = 5;
constexpr std::int16_t kFirst = 40;
constexpr std::uint8_t kClub = 3;
// Index 43, shared by the team and its stadium: the country's first index, 40, plus the club byte,
// 3. Fixture writes both parts into the bytes, so these constants must stay in step with it.
constexpr std::size_t kIndex = kFirst + kClub;

// Places per category: 0 = places_b, 1 = places_c of stands 2 and 3, 2 = places_c of stands 0
// and 1, 3 = places_a; each put on a single stand.
std::vector<std::uint8_t> stadium_block(std::array<std::uint16_t, 4> places, std::int32_t capacity = 50'000) {
    // Three records of 208 bytes, zero-filled, so a place count that is not written below stays 0.
    // Tests later shorten this vector to cut off single fields.
    std::vector<std::uint8_t> data(208 * 3);
    le::put_u32(data.data() + 60, static_cast<std::uint32_t>(capacity));
    le::put_u16(data.data() + 72, places[0]);
    le::put_u16(data.data() + 86, places[1]);
    le::put_u16(data.data() + 80, places[2]);
    le::put_u16(data.data() + 66, places[3]);
    return data;
}

// 60,000 places per category exceed any attendance used with them here, so nobody is moved and the
// price shares can be checked on their own.
constexpr std::array<std::uint16_t, 4> kRoomy = {60'000, 60'000, 60'000, 60'000};

// A club with a stadium and reference prices, the base for the other fixtures. Change its bytes
// through team() or b first; gross() builds a fresh World on each call and so picks up earlier
// changes.
struct Fixture {
    testkit::WorldBuilder b;

    explicit Fixture(std::array<std::uint16_t, 4> places = kRoomy) {
        testkit::put_i16(b.countries, 952 + 2 * kCountry, kFirst);
        b.stadiums[kIndex] = stadium_block(places);
        Team& t = team();
        testkit::put_u8(t, 269, kCountry);
        testkit::put_u8(t, 265, kClub);
        // These equal the reference prices, so every category has price factor 1 and the base
        // shares of 57, 10, 30 and 3 % apply unchanged.
        set_prices({15, 20, 40, 150});
    }
    Team& team() { return b.teams[kIndex]; }
    void set_prices(std::array<std::int16_t, 4> p) {
        // Prices sit 10 bytes apart, at 1780, 1790, 1800 and 1810 for categories 0 to 3.
        for (std::size_t k = 0; k < 4; ++k) testkit::put_i16(team(), 1780 + 10 * k, p[k]);
    }
    // An empty result means that no usable stadium was found, which differs from a revenue of 0.
    std::optional<std::int32_t> gross(std::int32_t attendance) const {
        const World w = b.world();
        return tickets::gate_revenue(w, w.teams[kIndex], attendance);
    }
};

TEST(TicketPrices, FactorFollowsTheDistanceFromTheReference) {
    EXPECT_EQ(tickets::price_factor(15, 15), 1.0F);
    EXPECT_EQ(tickets::price_factor(150, 150), 1.0F);
    // Twice the reference and more weigh the same; so do half and less (held at -50 %).
    EXPECT_NEAR(tickets::price_factor(30, 15), 0.1307, 1e-4);
    // 90 is 500 % above 15 and 30 is 100 % above it; both end at the upper limit and must give the
    // identical float.
    EXPECT_EQ(tickets::price_factor(90, 15), tickets::price_factor(30, 15));
    EXPECT_NEAR(tickets::price_factor(75, 150), 1.6630, 1e-4);
    // 1 lies 93 % and 7 lies 53 % below 15, so both are held at the -50 % limit.
    EXPECT_EQ(tickets::price_factor(1, 15), tickets::price_factor(7, 15));
    // A small rise weighs a little less than 1, a small cut a little more.
    EXPECT_LT(tickets::price_factor(16, 15), 1.0F);
    EXPECT_GT(tickets::price_factor(14, 15), 1.0F);
}

TEST(TicketPrices, LevelsByMatchday) {
    Team t;
    // Two bits per matchday, lowest pair first: 0xE4 is 11 10 01 00 in binary, read from the right
    // as 0, 1, 2, 3.
    testkit::put_u8(t, 1840, 0xE4);  // matchdays 1..4: levels 0, 1, 2, 3
    // Matchday 45 starts a new byte, 44 / 4 = 11 bytes after 1840. 0x0B ends in 10 11, which gives
    // 3 for matchday 45 and 2 for 46.
    testkit::put_u8(t, 1851, 0x0B);  // matchdays 45, 46: levels 3, 2
    struct Case {
        std::int32_t matchday;
        int level;
    };
    // Matchdays 0, -3 and 47 lie outside 1 to 46 and must fall back to level 0 instead of reading
    // neighbouring bits.
    for (const Case c : std::vector<Case>{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {45, 3}, {46, 2}, {47, 0}, {0, 0}, {-3, 0}}) {
        EXPECT_EQ(tickets::price_level(t, c.matchday), c.level) << c.matchday;
    }
}

TEST(TicketPrices, ChoicesAndSliderPosition) {
    const auto c0 = tickets::price_choices(0);
    // Whole steps of 1 from 5 to 40, both ends included, make 36 choices.
    ASSERT_EQ(c0.size(), 36U);
    EXPECT_EQ(c0.front(), 5);
    EXPECT_EQ(c0.back(), 40);
    EXPECT_EQ(tickets::price_choices(2).size(), 81U);
    const auto c3 = tickets::price_choices(3);
    ASSERT_EQ(c3.size(), 81U);
    // The step is 2 here: 50 + 2 x 80 = 210 gives the 81 choices.
    EXPECT_EQ(c3[1], 52);
    EXPECT_EQ(c3.back(), 210);
    EXPECT_TRUE(tickets::price_choices(4).empty());
    // The choices begin 5, 6, 7, so a price of 7 sits at index 2.
    EXPECT_EQ(tickets::bracket_index(c0, c0.size(), 7), 2U);
    EXPECT_EQ(tickets::bracket_index(c0, c0.size(), 7'000), 33U);  // only the first count - 3 choices
    // With a count of 2 there is nothing left after taking off 3; the result has to be 0 and not
    // an unsigned wrap-around.
    EXPECT_EQ(tickets::bracket_index(c0, 2, 7), 0U);
}

TEST(GateRevenue, ReferencePricesSpreadByTheBaseShares) {
    // 57 %, 10 %, 30 %, 3 % of 10,000 day buyers at 15, 20, 40, 150.
    EXPECT_EQ(Fixture().gross(10'000), 5'700 * 15 + 1'000 * 20 + 3'000 * 40 + 300 * 150);
}

TEST(GateRevenue, SeasonTicketHoldersPayLessAndOverflowDownwards) {
    Fixture f({60'000, 60'000, 60'000, 100});
    // The holders are part of the attendance: 6,000 less 5,000 leaves 1,000 day buyers, and each
    // group is spread by the base shares separately.
    testkit::put_i32(f.team(), 888 + 4, 5'000);  // season-ticket holders
    // A discount of 20 %, hence the factor 80 / 100 on the holders' sum.
    testkit::put_i16(f.team(), 1768, 20);
    // Category 3: 150 holders and 30 day buyers for 100 places; the day buyers and 50 holders
    // move to category 2.
    const std::int64_t season = (2'850 * 15 + 500 * 20 + 1'550 * 40 + 100 * 150) * 80 / 100;
    // Category 3 is missing because holders are seated first and fill its 100 places; its 30 day
    // buyers raise category 2 from 300 to 330.
    const std::int64_t day = 570 * 15 + 100 * 20 + 330 * 40;
    EXPECT_EQ(f.gross(6'000), season + day);
}

TEST(GateRevenue, SpillGoesDownThenUpAndCategoryThreeTurnsTheRestAway) {
    struct Case {
        std::array<std::uint16_t, 4> places;
        std::int32_t gross;
    };
    // The 10,000 buyers start as 5,700, 1,000, 3,000 and 300. In the first case 200 leave category
    // 3, category 2 then has 3,200 for 2,000 places, and category 1 has 2,200 for 1,000, so 1,200
    // reach category 0 and make 6,900.
    const std::vector<Case> cases = {
        // Down only: 3 -> 2 -> 1 -> 0.
        {{10'000, 1'000, 2'000, 100}, 6'900 * 15 + 1'000 * 20 + 2'000 * 40 + 100 * 150},
        // Category 0 full: its surplus turns up to 1, then 2.
        {{1'000, 5'000, 5'000, 100}, 1'000 * 15 + 5'000 * 20 + 3'900 * 40 + 100 * 150},
        // Everything full: 6,900 spectators find no place and pay nothing.
        {{1'000, 1'000, 1'000, 100}, 1'000 * 15 + 1'000 * 20 + 1'000 * 40 + 100 * 150},
    };
    for (const Case& c : cases) EXPECT_EQ(Fixture(c.places).gross(10'000), c.gross) << c.places[0];
}

TEST(GateRevenue, ShiftedSharesMayCountCategoryZeroNegative) {
    Fixture f;
    // The value 10 adds 20 points to each of categories 1 to 3 and takes 60 from category 0: 57 -
    // 60 = -3. The negative share is kept, so it lowers the revenue by 300 x 15.
    testkit::put_u8(f.team(), 2133, 10);  // shares -3, 30, 50, 23
    EXPECT_EQ(f.gross(10'000), -300 * 15 + 3'000 * 20 + 5'000 * 40 + 2'300 * 150);
}

TEST(GateRevenue, DearTicketsMoveBuyersToTheOtherCategories) {
    Fixture f;
    f.set_prices({30, 20, 40, 150});
    const World w = f.b.world();
    // Category 0 now weighs 57 x 0.1307; the weights are normalised back to 100.
    const float w0 = 57.0F * tickets::price_factor(30, 15);
    // Doubling the price shrinks the weight sum from 100 to about 50.45. Dividing by it lifts
    // category 1 from 10 % to about 19.8 %, although its own price did not change.
    const float t = (w0 + 10.0F + 30.0F + 3.0F) / 100.0F;
    // The division is done in float and the rest in double before truncating. Keep this order and
    // these types, since another rounding could shift a count by one buyer and break the exact
    // comparison.
    const auto day = [&](float wk) { return static_cast<std::int64_t>(static_cast<double>(wk / t) * 10'000 / 100); };
    EXPECT_EQ(tickets::gate_revenue(w, w.teams[kIndex], 10'000),
              day(w0) * 30 + day(10.0F) * 20 + day(30.0F) * 40 + day(3.0F) * 150);
}

TEST(GateRevenue, NoUsableStadiumNoRevenue) {
    {
        Fixture f;
        // The capacity takes bytes 60 to 63, so a block of 63 bytes is one short of holding it.
        f.b.stadiums[kIndex].resize(63);
        EXPECT_EQ(f.gross(10'000), std::nullopt);
    }
    {
        Fixture f;
        f.b.stadiums[kIndex] = stadium_block(kRoomy, 0);
        EXPECT_EQ(f.gross(10'000), std::nullopt);
    }
    {
        Fixture f;
        // A negative first index means no stadium. Adding the club byte to -1 would point at index
        // 2, which belongs to another club.
        testkit::put_i16(f.b.countries, 952 + 2 * kCountry, -1);
        EXPECT_EQ(f.gross(10'000), std::nullopt);
    }
    {
        // Places past the block count 0: categories 1 and 2 have none and pass their buyers down.
        
        Fixture f;
        // The counts at 66 and 72 survive, those at 80 and 86 are cut off. The 300 and 100 buyers
        // of categories 2 and 1 join the 570 of category 0, which makes 970.
        f.b.stadiums[kIndex].resize(80);
        EXPECT_EQ(f.gross(1'000), 970 * 15 + 30 * 150);
    }
}

TEST(MatchIncome, LevelDiscountAndDeduction) {
    Fixture f;
    testkit::put_u8(f.team(), 1840, 0xE4);
    testkit::put_i16(f.team(), 1772, 10);
    const World w = f.b.world();
    const Team& t = w.teams[kIndex];
    // 5,700 x 15 + 1,000 x 20 + 3,000 x 40 + 300 x 150. The same gross is expected on every
    // matchday, because level, discount and deduction touch the income alone.
    constexpr std::int32_t kGross = 270'500;
    struct Case {
        std::int32_t matchday;
        std::int64_t income;
    };
    // trunc(factor x gross x 90 / 100 x 0.86); cup matches (0) and matchdays past 46 at 1.0.
    for (const Case c : std::vector<Case>{{1, 209'367}, {2, 261'708}, {3, 314'050}, {4, 104'683}, {0, 209'367}}) {
        EXPECT_EQ(tickets::match_income(w, t, 10'000, c.matchday), (tickets::MatchIncome{c.income, kGross})) << c.matchday;
    }
}

TEST(MatchIncome, NothingWithoutStadium) {
    Fixture f;
    f.b.stadiums[kIndex].clear();
    const World w = f.b.world();
    EXPECT_EQ(tickets::match_income(w, w.teams[kIndex], 10'000, 1), tickets::MatchIncome{});
}

// A league of four with 48 matchdays: the club (slot 2) is at home on matchday indices 0, 2
// and 46, away on 1, and listed past the league's teams on 47.
std::vector<std::uint8_t> league_block() {
    std::vector<std::uint8_t> data(2'500);
    le::put_u16(data.data() + 48, 4);
    le::put_u16(data.data() + 50, 48);
    // Each matchday is a row of 24 bytes from 1338 on, holding team slots in pairs: an even
    // position is the home side, an odd one the away side. The value written is the club's slot,
    // 2.
    const auto put = [&](int index, int position) { data[1338 + 24 * static_cast<std::size_t>(index) + static_cast<std::size_t>(position)] = 2; };
    put(0, 2);
    put(1, 1);
    put(2, 0);
    put(46, 0);
    put(47, 4);
    return data;
}

TicketTables ticket_tables() {
    TicketTables t;
    // The factors for levels 0 to 3 are stored as float bit patterns. They differ from those
    // behind match_income, so a sum that ignored the tables would show up.
    for (const float f : {1.0F, 2.0F, 3.0F, 0.5F}) t.price_level_words.push_back(std::bit_cast<std::uint32_t>(f));
    return t;
}

// The basic club placed in slot 2 of the four-team league, with price levels set so that the first
// matchday counts double.
struct LeagueFixture : Fixture {
    LeagueFixture() {
        testkit::put_u8(team(), 271, 2);
        testkit::put_u8(team(), 1840, 0x01);  // matchday 1 at level 1
        // All four bit pairs are set, so the pair after matchday 46 holds 3 as well. Matchday 47
        // still has to come out at level 0, which shows that the limit is checked before the bits
        // are read.
        testkit::put_u8(team(), 1851, 0xFF);  // 45, 46 at level 3; matchday 47 has no level
        b.blocks.push_back({"0x1a09d48[0]", league_block()});
    }
};

TEST(LeagueGateSum, HomeMatchesFromTheFirstMatchdayOn) {
    LeagueFixture f;
    const World w = f.b.world();
    const Team& t = w.teams[kIndex];
    const TicketTables tables = ticket_tables();
    constexpr std::int64_t kAtOne = 232'630;  // trunc(270,500 x 0.86)
    struct Case {
        std::int32_t first;
        std::int64_t sum;
    };
    // Matchday 47 (index 46) counts at the level-0 factor of the tables.
    for (const Case c : std::vector<Case>{{0, 1'000 + 2 * kAtOne + 2 * kAtOne}, {-5, 1'000 + 4 * kAtOne}, {1, 1'000 + 2 * kAtOne}, {47, 1'000}}) {
        EXPECT_EQ(tickets::league_gate_sum(w, tables, t, 1'000, 10'000, c.first), c.sum) << c.first;
    }
}

TEST(LeagueGateSum, NoStadiumDropsTheStartAmountToo) {
    LeagueFixture f;
    f.b.stadiums[kIndex].clear();
    const World w = f.b.world();
    // A result of 0 and not 1,000: without a stadium the start amount is lost as well, which the
    // season estimate below relies on.
    EXPECT_EQ(tickets::league_gate_sum(w, ticket_tables(), w.teams[kIndex], 1'000, 10'000, 0), 0);
}

TEST(SeasonGateEstimate, WithoutStadiumOnlyTheOtherFigures) {
    LeagueFixture f;
    f.b.stadiums[kIndex].clear();
    Team& t = f.team();
    // Each row gives an offset, the planned figure stored from 888 on and the current one stored
    // from 1152 on. Offset 8 is the league's start amount; 12, 16 and 20 are cup, European and
    // friendly figures.
    for (const auto& [at, plan, current] : std::vector<std::array<std::int32_t, 3>>{{8, 5'000, 0}, {12, 100, 10}, {16, 200, 20}, {20, 300, 400}}) {
        testkit::put_i32(t, 888 + static_cast<std::size_t>(at), plan);
        testkit::put_i32(t, 1152 + static_cast<std::size_t>(at), current);
    }
    const World w = f.b.world();
    // An empty calendar has no cup day, so the first value is 10 + 20 + 400 = 430 and the 5,000
    // drop out with the stadium. The third adds up the plans: 100 + 200 + 300.
    CalendarTemplate calendar;
    // No cup tie and no European entry: the current cup and European figures, the larger friendly one.
    EXPECT_EQ(tickets::season_gate_estimate(w, w.teams[kIndex], ticket_tables(), calendar),
              (std::array<std::int32_t, 3>{430, 0, 600}));
}

// A cup of size 1: round 2 holds fixtures 1 and 2, round 6 fixture 2. The club is the away side
// of fixture 1 against club 9 of country 7 and the home side of fixture 0 (no round) and 2.
constexpr std::uint32_t kCupOpponent = (7U << 16) | 9U;
// Opponents are packed into one number, with the country in the upper 16 bits and the club in the
// lower 16.
constexpr std::uint32_t kFinalOpponent = (std::uint32_t{kCountry} << 16) | 8U;

// Adds one cup block, its round table and a calendar to the basic club. The three must agree: a
// calendar word names a round, the table turns it into a range of fixtures, and the block holds
// those fixtures.
struct CupFixtureWorld : Fixture {
    CalendarTemplate calendar;
    TicketTables tables;

    CupFixtureWorld() {
        // The number in brackets of the cup block's name below; the two have to match for the
        // block to be found.
        testkit::put_u8(b.countries, 351 + kCountry, 2);
        testkit::put_u8(b.countries, 1654 + kCountry, 1);
        // A header of 12 bytes followed by three fixtures of 14 bytes each.
        std::vector<std::uint8_t> cup(12 + 3 * 14);
        le::put_u16(cup.data() + 4, 1);
        const auto fixture = [&](std::size_t i, std::uint8_t hc, std::uint16_t h, std::uint8_t ac, std::uint16_t a) {
            std::uint8_t* f = cup.data() + 12 + 14 * i;
            f[0] = hc;
            le::put_u16(f + 2, h);
            f[4] = ac;
            le::put_u16(f + 6, a);
            // Both bytes carry the fixture's number in their low digit, so a test can tell which
            // fixture was read.
            f[8] = static_cast<std::uint8_t>(0x10 + i);
            f[9] = static_cast<std::uint8_t>(0x20 + i);
        };
        fixture(0, kCountry, kClub, kCountry, 4);
        fixture(1, 7, 9, kCountry, kClub);
        fixture(2, kCountry, kClub, kCountry, 8);
        b.blocks.push_back({"0x1ba5390[2]", cup});
        tables.cup_rounds.assign(1024, 0);
        // Size 1 starts at 128 and each round takes 16 bytes, so round 2 is at +32 and round 6 at
        // +96. The 16-bit word is the first fixture, the 32-bit word four bytes later the number
        // of fixtures.
        le::put_u16(tables.cup_rounds.data() + 128 + 32, 1);
        le::put_u32(tables.cup_rounds.data() + 128 + 36, 2);
        le::put_u16(tables.cup_rounds.data() + 128 + 96, 2);
        le::put_u32(tables.cup_rounds.data() + 128 + 100, 1);
        calendar.rows.assign(4, std::vector<std::uint32_t>(364, 0));
        calendar.first_row.assign(117, 3);
        // The country's rows start at 1: row 1 carries the cup days, and the league row is 1 plus
        // the team's level byte. Row 0 is shared and takes precedence.
        calendar.first_row[kCountry] = 1;
        // 0x40000000 marks a cup day, the top bit a second leg, bit 19 a single match, and the low
        // bits hold the round.
        calendar.rows[1][100] = 0x40000002;              // round 2, first leg
        calendar.rows[1][101] = 0xC0000002;              // round 2, second leg
        calendar.rows[1][200] = 0x40000000 | 1U << 19 | 6;  // the final, one match
    }
};

TEST(SeasonGateEstimate, LeagueGatesWithCupAndEuropeanFigures) {
    constexpr std::int64_t kAtOne = 232'630;
    struct Case {
        bool active;
        std::uint16_t today;
        std::uint8_t recent_count;  // one recent attendance of 0
        std::array<std::int32_t, 3> values;
    };
    // other = cup + euro + friendly: 100 + 200 + 400 with the cup tie and the European day ahead,
    // 100 + 20 + 400 after the last European day.
    const std::vector<Case> cases = {
        {true, 50, 0, {1'700 + 2 * kAtOne, 460'000, 600 + 4 * kAtOne}},
        {false, 50, 0, {1'700 + 4 * kAtOne, 460'000, 600 + 4 * kAtOne}},
        {true, 160, 0, {1'520 + 2 * kAtOne, 460'000, 600 + 4 * kAtOne}},
        {true, 50, 1, {1'700 + 2 * kAtOne, 0, 600 + 4 * kAtOne}},
    };
    // League gates start at the block's matchday count, 2, if the country is active, leaving
    // indices 2 and 46; otherwise at 0, which also brings in the doubled first matchday. The third
    // value takes the whole season in every case.
    for (const Case& c : cases) {
        CupFixtureWorld f;
        Team& t = f.team();
        testkit::put_u8(t, 271, 2);
        testkit::put_u8(t, 1840, 0x01);
        for (const auto& [at, plan, current] :
             std::vector<std::array<std::int32_t, 3>>{{0, 10'000, 0}, {8, 1'000, 0}, {12, 100, 10}, {16, 200, 20}, {20, 300, 400}}) {
            testkit::put_i32(t, 888 + static_cast<std::size_t>(at), plan);
            testkit::put_i32(t, 1152 + static_cast<std::size_t>(at), current);
        }
        // With a count of 1 and the attendance itself left at 0, the second value drops from
        // 460,000, which is 46 x 10,000, to 0. The league gates keep using the planned 10,000.
        testkit::put_u8(t, 576, c.recent_count);
        if (c.active) testkit::put_i16(f.b.globals, 40, kCountry);
        testkit::put_u16(f.b.globals, 76, c.today);
        auto league = league_block();
        le::put_u16(league.data() + 70, 2);
        f.b.blocks.push_back({"0x1a09d48[0]", league});
        // The European entry: the country in byte 2 and the club as a 16-bit number from byte 4.
        // Without it the current European figure would count, as in the test above.
        f.b.blocks.push_back({"0x8e8940", {0, 0, kCountry, 0, kClub, 0}});
        // The European day. A today of 50 lies before it and takes the planned 200; 160 lies after
        // it and takes the current 20.
        f.calendar.rows[0][150] = 0x50000000;
        TicketTables tables = ticket_tables();
        tables.cup_rounds = f.tables.cup_rounds;
        const World w = f.b.world();
        EXPECT_EQ(tickets::season_gate_estimate(w, w.teams[kIndex], tables, f.calendar), c.values)
            << c.active << ' ' << c.today << ' ' << int{c.recent_count};
    }
}

TEST(CupFixture, FirstFixtureOfTheRoundWithHomeFlagPerLeg) {
    CupFixtureWorld f;
    const World w = f.b.world();
    const Team& t = w.teams[kIndex];
    // Round 2 holds fixtures 1 and 2, and the club plays in both. The lower one wins, so the
    // opponent is club 9; the club is its away side, hence false in the first leg and true in the
    // second.
    EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, t, f.calendar, 1, 100), (tickets::CupFixture{false, kCupOpponent}));
    EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, t, f.calendar, 1, 101), (tickets::CupFixture{true, kCupOpponent}));
    EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, t, f.calendar, 1, 200), (tickets::CupFixture{true, kFinalOpponent}));
    EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, t, f.calendar, 1, 99), std::nullopt);  // no cup day
    // The calendar rows have 364 days, so day 5,000 must be rejected before it is used as an
    // index.
    EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, t, f.calendar, 1, 5'000), std::nullopt);
    EXPECT_EQ(tickets::cup_fixture(w, {}, t, f.calendar, 1, 100), std::nullopt);  // no round table
}

TEST(CupFixture, NoneOnDaysTakenByTheFirstRowOrTheLeague) {
    {
        CupFixtureWorld f;
        f.calendar.rows[0][100] = 1;
        const World w = f.b.world();
        EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, w.teams[kIndex], f.calendar, 1, 100), std::nullopt);
    }
    {
        CupFixtureWorld f;
        testkit::put_u8(f.team(), 270, 1);
        // Level 1 moves the league row to 1 + 1 = 2. A matchday there on day 100 blocks the cup
        // match of the same day.
        f.calendar.rows[2][100] = 59;
        const World w = f.b.world();
        EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, w.teams[kIndex], f.calendar, 1, 100), std::nullopt);
    }
    {
        CupFixtureWorld f;
        f.b.blocks.clear();
        const World w = f.b.world();
        EXPECT_EQ(tickets::cup_fixture(w, f.tables.cup_rounds, w.teams[kIndex], f.calendar, 1, 100), std::nullopt);
    }
}

TEST(NextCupTie, BothLegsOrTheFinal) {
    CupFixtureWorld f;
    const World w = f.b.world();
    const Team& t = w.teams[kIndex];
    using Ties = std::vector<tickets::CupTie>;
    // The second leg is reported 14 days after the first, on day 114, although the calendar marks
    // day 101. The last two fields are the home flag and the single-match flag.
    EXPECT_EQ(tickets::next_cup_tie(w, t, f.tables.cup_rounds, f.calendar, 0),
              (Ties{{100, kCupOpponent, false, false}, {114, kCupOpponent, true, false}}));
    // From day 150 the search passes both legs of round 2 and finds the final, a single match
    // without a return leg.
    EXPECT_EQ(tickets::next_cup_tie(w, t, f.tables.cup_rounds, f.calendar, 150), (Ties{{200, kFinalOpponent, true, true}}));
    EXPECT_TRUE(tickets::next_cup_tie(w, t, f.tables.cup_rounds, f.calendar, 201).empty());
    // The first cup day decides: no fixture of the club in that round gives none.
    Team stranger = t;
    testkit::put_u8(stranger, 265, 50);
    EXPECT_TRUE(tickets::next_cup_tie(w, stranger, f.tables.cup_rounds, f.calendar, 0).empty());
}

TEST(NextCupTie, OnlyForCountriesOfKindOne) {
    CupFixtureWorld f;
    testkit::put_u8(f.b.countries, 1654 + kCountry, 2);
    const World w = f.b.world();
    EXPECT_TRUE(tickets::next_cup_tie(w, w.teams[kIndex], f.tables.cup_rounds, f.calendar, 0).empty());
}

TEST(ClubCompetitionValue, BytesOfTheSecondLegFixture) {
    CupFixtureWorld f;
    const World w = f.b.world();
    Team first = w.teams[kIndex];
    Team second;
    testkit::put_u8(second, 269, 7);
    testkit::put_u8(second, 265, 9);
    testkit::put_i16(first, 560, 101);
    // Captures by reference, so each call sees the bytes changed on the copied team since the last
    // one.
    const auto value = [&] { return stadium::club_competition_value(w, first, second, f.tables.cup_rounds, f.calendar); };
    // Day 101 is a second leg, and fixture 1 lists club 9 first and club 3 second, so the bytes
    // come from fixture 1: 0x10 + 1 and 0x20 + 1.
    EXPECT_EQ(value(), (std::array<std::uint8_t, 2>{0x11, 0x21}));
    testkit::put_i16(first, 566, 1);  // the first club at home: no such fixture
    EXPECT_EQ(value(), std::nullopt);
    testkit::put_i16(first, 566, 0);
    testkit::put_i16(first, 560, 100);  // a first leg
    EXPECT_EQ(value(), std::nullopt);
    testkit::put_i16(first, 560, -1);
    EXPECT_EQ(value(), std::nullopt);
}

TEST(LeagueFigures, ActiveCountriesReadTheirLeagueBlock) {
    struct Case {
        bool active;
        std::uint8_t level;
        std::size_t size;  // 0: no block
        std::uint16_t teams;
        std::uint16_t played;
        std::uint16_t to_count;
    };
    // Sizes probe each 16-bit field: teams need 50 bytes, played 52 and the count 72. A short
    // block gives 0 for a missing field, while no block, an inactive country or level 6 gives the
    // default of 18 teams. An inactive country still reads the played matchdays.
    const std::vector<Case> cases = {
        {true, 0, 80, 20, 7, 9},  {true, 5, 80, 20, 7, 9},  {true, 6, 80, 18, 7, 0},
        {false, 0, 80, 18, 7, 0}, {true, 0, 0, 18, 0, 0},   {true, 0, 49, 0, 0, 0},
        {true, 0, 51, 20, 0, 0},  {true, 0, 71, 20, 7, 0},  {true, 0, 72, 20, 7, 9},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.active) testkit::put_i16(f.b.globals, 40, kCountry);
        // The base number of the country's league blocks; the level is added to it, so level 5
        // reads block 15.
        testkit::put_u16(f.b.countries, 1186 + 2 * kCountry, 10);
        testkit::put_u8(f.team(), 270, c.level);
        if (c.size > 0) {
            std::vector<std::uint8_t> block(80);
            le::put_u16(block.data() + 48, 20);
            le::put_u16(block.data() + 50, 7);
            le::put_u16(block.data() + 70, 9);
            // Cut after the fields are written, so a shortened block keeps correct values up to
            // its end and loses just what lies beyond.
            block.resize(c.size);
            f.b.blocks.push_back({"0x1a09d48[" + std::to_string(10 + c.level) + "]", block});
        }
        const World w = f.b.world();
        const Team& t = w.teams[kIndex];
        EXPECT_EQ(stadium::league_figure(w, t), c.teams) << c.active << int{c.level} << ' ' << c.size;
        EXPECT_EQ(stadium::league_figures(w, t), (std::pair<std::uint16_t, std::uint16_t>{c.played, c.to_count}))
            << c.active << int{c.level} << ' ' << c.size;
    }
}

}  // namespace gate_test
}  // namespace qz
