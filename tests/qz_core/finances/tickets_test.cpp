#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/finances/tickets.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace gate_test {

constexpr std::uint8_t kCountry = 5;
constexpr std::int16_t kFirst = 40;
constexpr std::uint8_t kClub = 3;
constexpr std::size_t kIndex = kFirst + kClub;

// Places per category: 0 = places_b, 1 = places_c of stands 2 and 3, 2 = places_c of stands 0
// and 1, 3 = places_a; each put on a single stand.
std::vector<std::uint8_t> stadium_block(std::array<std::uint16_t, 4> places, std::int32_t capacity = 50'000) {
    std::vector<std::uint8_t> data(208 * 3);
    le::put_u32(data.data() + 60, static_cast<std::uint32_t>(capacity));
    le::put_u16(data.data() + 72, places[0]);
    le::put_u16(data.data() + 86, places[1]);
    le::put_u16(data.data() + 80, places[2]);
    le::put_u16(data.data() + 66, places[3]);
    return data;
}

constexpr std::array<std::uint16_t, 4> kRoomy = {60'000, 60'000, 60'000, 60'000};

struct Fixture {
    testkit::WorldBuilder b;

    explicit Fixture(std::array<std::uint16_t, 4> places = kRoomy) {
        testkit::put_i16(b.countries, 952 + 2 * kCountry, kFirst);
        b.stadiums[kIndex] = stadium_block(places);
        Team& t = team();
        testkit::put_u8(t, 269, kCountry);
        testkit::put_u8(t, 265, kClub);
        set_prices({15, 20, 40, 150});
    }
    Team& team() { return b.teams[kIndex]; }
    void set_prices(std::array<std::int16_t, 4> p) {
        for (std::size_t k = 0; k < 4; ++k) testkit::put_i16(team(), 1780 + 10 * k, p[k]);
    }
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
    EXPECT_EQ(tickets::price_factor(90, 15), tickets::price_factor(30, 15));
    EXPECT_NEAR(tickets::price_factor(75, 150), 1.6630, 1e-4);
    EXPECT_EQ(tickets::price_factor(1, 15), tickets::price_factor(7, 15));
    // A small rise weighs a little less than 1, a small cut a little more.
    EXPECT_LT(tickets::price_factor(16, 15), 1.0F);
    EXPECT_GT(tickets::price_factor(14, 15), 1.0F);
}

TEST(TicketPrices, LevelsByMatchday) {
    Team t;
    testkit::put_u8(t, 1840, 0xE4);  // matchdays 1..4: levels 0, 1, 2, 3
    testkit::put_u8(t, 1851, 0x0B);  // matchdays 45, 46: levels 3, 2
    struct Case {
        std::int32_t matchday;
        int level;
    };
    for (const Case c : std::vector<Case>{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {45, 3}, {46, 2}, {47, 0}, {0, 0}, {-3, 0}}) {
        EXPECT_EQ(tickets::price_level(t, c.matchday), c.level) << c.matchday;
    }
}

TEST(TicketPrices, ChoicesAndSliderPosition) {
    const auto c0 = tickets::price_choices(0);
    ASSERT_EQ(c0.size(), 36U);
    EXPECT_EQ(c0.front(), 5);
    EXPECT_EQ(c0.back(), 40);
    EXPECT_EQ(tickets::price_choices(2).size(), 81U);
    const auto c3 = tickets::price_choices(3);
    ASSERT_EQ(c3.size(), 81U);
    EXPECT_EQ(c3[1], 52);
    EXPECT_EQ(c3.back(), 210);
    EXPECT_TRUE(tickets::price_choices(4).empty());
    EXPECT_EQ(tickets::bracket_index(c0, c0.size(), 7), 2U);
    EXPECT_EQ(tickets::bracket_index(c0, c0.size(), 7'000), 33U);  // only the first count - 3 choices
    EXPECT_EQ(tickets::bracket_index(c0, 2, 7), 0U);
}

TEST(GateRevenue, ReferencePricesSpreadByTheBaseShares) {
    // 57 %, 10 %, 30 %, 3 % of 10,000 day buyers at 15, 20, 40, 150.
    EXPECT_EQ(Fixture().gross(10'000), 5'700 * 15 + 1'000 * 20 + 3'000 * 40 + 300 * 150);
}

TEST(GateRevenue, SeasonTicketHoldersPayLessAndOverflowDownwards) {
    Fixture f({60'000, 60'000, 60'000, 100});
    testkit::put_i32(f.team(), 888 + 4, 5'000);  // season-ticket holders
    testkit::put_i16(f.team(), 1768, 20);
    // Category 3: 150 holders and 30 day buyers for 100 places; the day buyers and 50 holders
    // move to category 2.
    const std::int64_t season = (2'850 * 15 + 500 * 20 + 1'550 * 40 + 100 * 150) * 80 / 100;
    const std::int64_t day = 570 * 15 + 100 * 20 + 330 * 40;
    EXPECT_EQ(f.gross(6'000), season + day);
}

TEST(GateRevenue, SpillGoesDownThenUpAndCategoryThreeTurnsTheRestAway) {
    struct Case {
        std::array<std::uint16_t, 4> places;
        std::int32_t gross;
    };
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
    testkit::put_u8(f.team(), 2133, 10);  // shares -3, 30, 50, 23
    EXPECT_EQ(f.gross(10'000), -300 * 15 + 3'000 * 20 + 5'000 * 40 + 2'300 * 150);
}

TEST(GateRevenue, DearTicketsMoveBuyersToTheOtherCategories) {
    Fixture f;
    f.set_prices({30, 20, 40, 150});
    const World w = f.b.world();
    // Category 0 now weighs 57 x 0.1307; the weights are normalised back to 100.
    const float w0 = 57.0F * tickets::price_factor(30, 15);
    const float t = (w0 + 10.0F + 30.0F + 3.0F) / 100.0F;
    const auto day = [&](float wk) { return static_cast<std::int64_t>(static_cast<double>(wk / t) * 10'000 / 100); };
    EXPECT_EQ(tickets::gate_revenue(w, w.teams[kIndex], 10'000),
              day(w0) * 30 + day(10.0F) * 20 + day(30.0F) * 40 + day(3.0F) * 150);
}

TEST(GateRevenue, NoUsableStadiumNoRevenue) {
    {
        Fixture f;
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
        testkit::put_i16(f.b.countries, 952 + 2 * kCountry, -1);
        EXPECT_EQ(f.gross(10'000), std::nullopt);
    }
    {
        // Places past the block count 0: categories 1 and 2 have none and pass their buyers down.
        
        Fixture f;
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

}  // namespace gate_test
}  // namespace qz
