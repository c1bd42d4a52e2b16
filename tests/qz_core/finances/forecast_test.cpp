/*
 * Builds a World around team 0, reads it into a ForecastInput with season_forecast and checks the
 * figures derived from that input: the projected statement, the budget, the total and the balance.
 * The projection extends the season so far by the months to come, while the budget sets the season
 * so far against the plan. The tests write both statements straight into the Team record and vary
 * one influence at a time, such as month, league place, equipment, merchandise or staff. Expected
 * values are worked out by hand from the same integer divisions, so remainders and rounding count.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "qz_core/finances/forecast.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace forecast_test {

// These numbers tie the records together: the team, the country tables and the cup block must all
// carry the same ones for the cup winner to be recognised.
constexpr std::uint8_t kCountry = 7;
constexpr std::uint8_t kClub = 17;
constexpr std::uint8_t kCupSlot = 2;
constexpr std::uint8_t kCupKind = 3;

MarketTables forecast_tables(std::uint8_t months_in_july) {
    MarketTables m;
    // Indexed by the month number, with entry 0 unused: July gives the argument, September 10,
    // March 4 and June 1. There is no entry 13, which one test uses on purpose.
    m.months = {0, 6, 5, 4, 3, 2, 1, months_in_july, 11, 10, 9, 8, 7};
    // The factor for each equipment level from 0 to 4. A level above 4 has no entry and must bring
    // no extra income.
    m.words = {0, 5, 300, 1'000, 6'000};
    m.tickets.cup_rounds.assign(1024, 0);
    m.tickets.country_kind_flags.assign(128, 0);
    return m;
}

// Team 0 of country 7 in the top league, today a day in the given month.
testkit::WorldBuilder forecast_builder(std::uint16_t month) {
    testkit::WorldBuilder b;
    Team& t = b.teams[0];
    testkit::put_u8(t, 269, kCountry);
    testkit::put_u8(t, 265, kClub);
    testkit::put_u16(b.globals, 84, month);
    testkit::put_u16(b.globals, 76, 70);
    return b;
}

// Both statements have the same layout, the season so far from byte 1152 and the plan from byte
// 888. `field` is a byte offset within the statement, not an index, so one number names the same
// item in both.
void put_current(Team& t, int field, std::int32_t v) { testkit::put_i32(t, 1152 + static_cast<std::size_t>(field), v); }
void put_plan(Team& t, int field, std::int32_t v) { testkit::put_i32(t, 888 + static_cast<std::size_t>(field), v); }

// EXPECT_TRUE is used since the ASSERT macros return without a value, which a function with a
// result does not allow.
finances::ForecastInput forecast_of(const World& w, const MarketTables& m) {
    const auto in = finances::season_forecast(w, 0, m, CalendarTemplate{});
    EXPECT_TRUE(in);
    return *in;
}

TEST(Forecast, TheFirstMonthMultipliesByTwelveAndTakesThePlannedWages) {
    testkit::WorldBuilder b = forecast_builder(7);
    Team& t = b.teams[0];
    put_current(t, 224, 100'000);
    put_current(t, 184, 1'234'567);
    put_current(t, 152, 10'000);
    put_current(t, 88, 999'999);
    put_plan(t, 88, 3'333'333);
    const World w = b.world();
    const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
    EXPECT_EQ(in.months, 12);
    const auto r = finances::projected_statement(in).rows;
    // 12 x 100,000. In July the first month stands for the whole season, so each current amount is
    // multiplied by 12, except the wages below, where the plan's 3,333,333 replaces the current
    // 999,999.
    EXPECT_EQ(r[4], 1'200'000);
    EXPECT_EQ(r[9], 14'810'000);  // 14,814,804 rounded down to 10,000
    EXPECT_EQ(r[14], 120'000);
    EXPECT_EQ(r[10], 3'333'333);
}

TEST(Forecast, AMonthPastTheTableHasNoMonthsToCome) {
    testkit::WorldBuilder b = forecast_builder(13);
    Team& t = b.teams[0];
    put_current(t, 184, 1'234'567);
    put_current(t, 92, 1'200'017);
    put_current(t, 104, 40);
    put_plan(t, 116, 1'200'007);
    const World w = b.world();
    const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
    EXPECT_EQ(in.months, 0);
    const auto r = finances::projected_statement(in).rows;
    // q = v / 12, 12 q and, from July on, q mod 12: 1,234,560 + 4, rounded.
    EXPECT_EQ(r[9], 1'230'000);
    // The yearly amounts add only their remainder.
    EXPECT_EQ(r[11], 40 + 5);
    EXPECT_EQ(r[12], 1'200'007);  // the plan's sum is more than its remainder 7
}

TEST(Forecast, TheEuropeFlagAndItsBonus) {
    struct Case {
        std::string what;
        std::uint8_t place;
        std::uint8_t league;
        bool cup_won;
        std::uint8_t flag;
    };
    // The flag needs a place from second to fifth, the top league (0) and no cup win. The champion
    // does not get it either, but has a bonus of its own, so the place and the flag decide
    // separately what row 3 shows.
    const std::vector<Case> cases = {
        {"second place", 2, 0, false, 1},
        {"fifth place in a country of the first three", 5, 0, false, 1},
        {"sixth place", 6, 0, false, 0},
        {"the champion", 1, 0, false, 0},
        {"second place and the cup", 2, 0, true, 0},
        {"second place one level down", 2, 1, false, 0},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = forecast_builder(9);
        Team& t = b.teams[0];
        testkit::put_u8(t, 274, c.place);
        testkit::put_u8(t, 270, c.league);
        testkit::put_i32(t, 1900, 7'000'000);
        testkit::put_i32(t, 1904, 3'000'000);
        // The country is entry 0 of the coefficient table: five places.
        testkit::put_i16(b.countries, 598 + 2 * kCountry, 33);
        testkit::put_i16(b.globals, 1568, 33);
        MarketTables m = forecast_tables(12);
        // The cup is found in steps: two country tables give the slot and the kind, the slot names
        // the block, and the kind selects the flag entry. All of these must agree, or the win goes
        // unnoticed.
        if (c.cup_won) {
            testkit::put_u8(b.countries, 351 + kCountry, kCupSlot);
            testkit::put_u8(b.countries, 468 + kCountry, kCupKind);
            std::vector<std::uint8_t> cup(12 + 14 * 4);
            le::put_u16(cup.data(), kCountry);
            le::put_u16(cup.data() + 4, 1);
            // Entries of 14 bytes follow a 12-byte head, so the third starts at 12 + 2 x 14 = 40.
            // The club is at 42, its opponent 29 at 46 and the state at 52.
            le::put_u16(cup.data() + 42, kClub);
            le::put_u16(cup.data() + 46, 29);
            cup[52] = 0x30;  // decided
            b.blocks.emplace_back(group_block_name(0x1ba5390, kCupSlot), cup);
            le::put_u16(m.tickets.cup_rounds.data() + 128 + 16 * 6, 2);
            m.tickets.country_kind_flags[kCupKind] = 1;
        }
        const World w = b.world();
        const finances::ForecastInput in = forecast_of(w, m);
        EXPECT_EQ(in.europe_flag, c.flag) << c.what;
        // The champion's 7,000,000 and the 3,000,000 that goes with the flag never meet in these
        // cases, as first place leaves the flag at 0.
        const std::int64_t bonus = (c.place == 1 ? 7'000'000 : 0) + (c.flag == 1 ? 3'000'000 : 0);
        EXPECT_EQ(finances::projected_statement(in).rows[3], bonus) << c.what;
    }
}

TEST(Forecast, TheBudgetNeverShowsLessThanThePlan) {
    struct Field {
        int offset;
        std::size_t row;
    };
    // One plan field for each row the budget compares with the plan.
    const std::vector<Field> fields = {{24, 1}, {32, 2}, {204, 3}, {228, 5}, {184, 9}, {52, 10}, {92, 11}, {140, 14}, {44, 15}};
    // Each amount is put once into the plan and once into the season so far, with the other side
    // at 0. The budget has to show the same figure both times. Amounts rise by 1,000 per row, so a
    // value landing in the wrong row is noticed.
    for (const bool plan_larger : {true, false}) {
        testkit::WorldBuilder b = forecast_builder(10);
        Team& t = b.teams[0];
        std::int32_t value = 1'000;
        for (const Field& f : fields) {
            (plan_larger ? put_plan : put_current)(t, f.offset, value);
            value += 1'000;
        }
        // Field 176 is a 64-bit amount. It fills bytes 176..183 and so ends just before field 184,
        // which is set by the loop.
        testkit::put_i64(t, 888 + 176, plan_larger ? 77'000 : 0);
        testkit::put_i64(t, 1152 + 176, plan_larger ? 0 : 77'000);
        const World w = b.world();
        const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
        const auto budget = finances::budget_statement(in).rows;
        value = 1'000;
        for (const Field& f : fields) {
            // The wages row compares the plan with the staff's salaries, not with the season so far.
            if (plan_larger || f.row != 10) {
                EXPECT_EQ(budget[f.row], value) << f.row << " " << plan_larger;
            }
            // This must also run for the skipped wages row, or the rows after it would be compared
            // with the wrong amounts.
            value += 1'000;
        }
        EXPECT_EQ(budget[8], 77'000);
    }
}

// Rows 3 and 5 take the larger value compared as unsigned 32-bit numbers, yet keep the value
// they chose: a loss of 50,000 stays -50,000 and reaches the balance as such.
TEST(Forecast, TheUnsignedComparisonKeepsTheChosenValue) {
    struct Case {
        int offset;
        std::size_t row;
        std::int32_t current;
        std::int32_t plan;
        std::int64_t expected;
    };
    // As unsigned numbers -50,000 is 4,294,917,296 and -5 is 4,294,967,291, so a negative amount
    // beats any positive one, whichever side it is on. Only between 10,000 and 20,000 does the
    // order look as expected.
    const std::vector<Case> cases = {
        {204, 3, -50'000, 10'000, -50'000},  // as u32 the loss is the larger
        {204, 3, 10'000, -5, -5},
        {204, 3, 10'000, 20'000, 20'000},
        {228, 5, -50'000, 1'000, -50'000},
        {228, 5, 3'000, -7, -7},
    };
    const auto input = [](int offset, std::int32_t current, std::int32_t plan) {
        testkit::WorldBuilder b = forecast_builder(10);
        b.stadiums.resize(0);  // no equipment: row 3 has no monthly extra
        put_current(b.teams[0], offset, current);
        put_plan(b.teams[0], offset, plan);
        return b.world();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.current);
        const World w = input(c.offset, c.current, c.plan);
        const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
        EXPECT_EQ(finances::budget_statement(in).rows[c.row], c.expected);
        // The same world with both amounts at 0 serves as the base. Subtracting its balance
        // removes the gate and everything else the two share, leaving just the effect of the row
        // under test.
        const World zero = input(c.offset, 0, 0);
        EXPECT_EQ(finances::forecast_balance(in) - finances::forecast_balance(forecast_of(zero, forecast_tables(12))),
                  c.expected);
    }
}

TEST(Forecast, MonthlyExtraFromTheEquipmentAndTheRecentGates) {
    struct Case {
        std::string what;
        std::size_t stadium_size;
        std::uint8_t level;
        std::vector<std::int32_t> recent;
        std::uint8_t count;
        std::int32_t expected;
    };
    // With level 2, W is 300 and the factors cancel out: the average gate of 15,000 gives 15,000 x
    // 1,000 x 300 / 25,000 / 12 = 15,000. Level 1 with W = 5 turns 60,000 into 1,000. At level 4
    // the result would be 40,000,000,000, far above the i32 range.
    const std::vector<Case> cases = {
        // L x 1,000 x W / 25,000 / 12.
        {"two recent gates", 656, 2, {10'000, 20'000}, 2, 15'000},
        {"none yet: the planned gate", 656, 2, {}, 0, 24'000},
        {"a count past the list reads its 23 places", 656, 1, std::vector<std::int32_t>(23, 60'000), 200, 1'000},
        {"no equipment value above level 4", 656, 5, {10'000}, 1, 0},
        {"no stadium block", 0, 2, {10'000}, 1, 0},
        {"held to the i32 range", 656, 4, std::vector<std::int32_t>(23, 2'000'000'000), 23, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = forecast_builder(9);
        Team& t = b.teams[0];
        put_plan(t, 0, 24'000);
        // The count at byte 576 is separate from the list of gates at 580, so it can claim more
        // entries than there are. A count of 200 must still average only the 23 places, and a
        // count of 0 must fall back to the plan instead of dividing by zero.
        testkit::put_u8(t, 576, c.count);
        for (std::size_t i = 0; i < c.recent.size(); ++i) testkit::put_i32(t, 580 + 4 * i, c.recent[i]);
        b.stadiums[0].assign(c.stadium_size, 0);
        if (c.stadium_size > 102) b.stadiums[0][102] = c.level;
        // Assigning zero bytes leaves an empty block in place; this removes the stadium entry
        // itself.
        if (c.stadium_size == 0) b.stadiums.resize(0);
        const World w = b.world();
        EXPECT_EQ(forecast_of(w, forecast_tables(12)).monthly_extra, c.expected) << c.what;
    }
    // A team number without a forecast gives an empty result, not an input full of zeros.
    EXPECT_EQ(finances::season_forecast(testkit::WorldBuilder().world(), 492, forecast_tables(12), CalendarTemplate{}), std::nullopt);
}

TEST(Forecast, TotalAndBalance) {
    testkit::WorldBuilder b = forecast_builder(7);
    Team& t = b.teams[0];
    // July makes the difference between the two sums visible: the total takes merchandise and
    // articles times 12, whereas the balance takes them once, as booked, and adds the planned
    // fixed costs that the total leaves out.
    put_current(t, 228, 120'000);   // merchandise so far
    put_current(t, 224, 50'000);    // fan articles bought
    put_plan(t, 140, 30'000);
    testkit::put_i64(t, 1736, 2'000'000);  // transfers in
    testkit::put_i64(t, 1744, 500'000);    // transfers out
    put_plan(t, 168, 9'999);               // share proceeds: not in the balance
    const World w = b.world();
    const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
    // The merchandise over 12 months and the gate, less 12 x 50,000 of articles, and the transfers.
    EXPECT_EQ(finances::forecast_total(in), 1'440'000 + in.gate2 - 600'000 - 500'000 + 2'000'000);
    // The budget: the gate, merchandise 120,000 and the transfers, less articles 50,000 and the
    // planned fixed costs 30,000; not the share proceeds.
    EXPECT_EQ(finances::forecast_balance(in), in.gate1 + 120'000 + 2'000'000 - 500'000 - 50'000 - 30'000);
}

// Slot k of the human club's merchandise block: in use or not, with its weekly sales.
struct ForecastArticle {
    // A slot takes 80 bytes: the first one says whether it is in use and the last four, from 76,
    // hold the weekly sales.
    int slot;
    bool in_use;
    std::int32_t weekly;
};

TEST(Forecast, TheBudgetsMerchandiseAddsTheWeeklySalesForTheWeeksLeft) {
    struct Case {
        std::string what;
        std::uint8_t human;  // Team byte 149
        bool block;
        std::uint8_t own_row;  // Team byte 2049
        std::uint16_t today;
        std::int32_t planned;
        std::int64_t expected;
    };
    // Sales of 1,500 a week in use (the slot not in use counts nothing) and 5,000 so far.
    const std::vector<Case> cases = {
        {"day 70: 42 weeks left", 1, true, 0, 70, 0, 42 * 1'500 + 5'000},
        {"day 69: 43 weeks left", 1, true, 0, 69, 0, 43 * 1'500 + 5'000},
        {"the plan is more", 1, true, 0, 70, 100'000, 100'000},
        {"the club's own row: only the season so far", 1, true, 1, 70, 100'000, 5'000},
        {"no human", 0, true, 0, 70, 0, 5'000},
        {"no merchandise block", 1, false, 0, 70, 0, 5'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = forecast_builder(9);
        Team& t = b.teams[0];
        testkit::put_u8(t, 149, c.human);
        testkit::put_u8(t, 2049, c.own_row);
        testkit::put_u16(b.globals, 76, c.today);
        put_current(t, 228, 5'000);
        put_plan(t, 228, c.planned);
        if (c.block) {
            std::vector<std::uint8_t> block(40 * 80 + 64, 0);
            // The 9,999 in slot 5 is there to be ignored: adding it would change every result that
            // depends on the weekly sales.
            for (const ForecastArticle& a : {ForecastArticle{0, true, 1'000}, ForecastArticle{3, true, 500}, ForecastArticle{5, false, 9'999}}) {
                block[80 * static_cast<std::size_t>(a.slot)] = a.in_use ? 1 : 0;
                le::put_u32(block.data() + 80 * static_cast<std::size_t>(a.slot) + 76, static_cast<std::uint32_t>(a.weekly));
            }
            // Humans count from 1 in Team byte 149 but their blocks from 0, so human 1 owns block
            // 0.
            b.blocks.emplace_back(group_block_name(0xa32860, 0), block);
        }
        const World w = b.world();
        EXPECT_EQ(finances::budget_statement(forecast_of(w, forecast_tables(12))).rows[5], c.expected) << c.what;
    }
}

TEST(Forecast, TheBudgetsWagesAddTheStaffsSalariesForTheMonthsToCome) {
    struct Case {
        std::string what;
        // A 1 in these two bytes puts the human manager in that post, and the coach references are
        // then not used. With 0 the posts are filled from the references.
        std::uint8_t low, high;                 // Team bytes 136 and 137
        std::uint16_t ref0, ref1, ref2;         // `Team::coach_refs`: u16 at 124, 126 and 128
        std::int16_t scout, staff;              // Team i16 130 and 132
        std::size_t staff_block;                // bytes of the staff member's block "0xbe17f8[n]"
        std::uint16_t role;                     // the manager's u16 at 34
        std::uint16_t month;
        std::uint8_t planned_extras;            // plan byte 216
        std::int64_t expected;
    };
    // Salaries: persons 5 120,005, 6 240,007, 7 36,001, 8 48,000; the staff block 12,011; the
    // manager 600,000. From September on 10 months are to come and the remainders mod 12 count.
    const std::vector<Case> cases = {
        {"coaches, scout and staff from the persons", 0, 0, 6, 5, 0, 7, 4, 20, 0, 9, 0, 10 * (10'000 + 20'000 + 3'000 + 1'000) + 5 + 7 + 1 + 11},
        {"no low word: the second coach from bits 32..47", 0, 0, 0, 5, 8, 0, 0, 20, 0, 9, 0, 10 * (10'000 + 4'000) + 5},
        {"a negative second number", 0, 0, 0, 5, 0x8008, 0, 0, 20, 0, 9, 0, 10 * 10'000 + 5},
        {"the human manager twice", 1, 1, 6, 5, 0, 0, 0, 20, 0, 9, 0, 10 * 2 * 50'000},
        {"the human manager of role 3 only once", 1, 1, 6, 5, 0, 0, 0, 20, 3, 9, 0, 10 * 50'000},
        {"a person past the list, a staff number past 100", 0, 0, 0, 0, 0, 1'500, 101, 20, 0, 9, 0, 0},
        {"a staff block too short", 0, 0, 0, 0, 0, 0, 4, 19, 0, 9, 0, 0},
        {"March: four months, no remainders", 0, 0, 6, 5, 0, 7, 4, 20, 0, 3, 0, 4 * (10'000 + 20'000 + 3'000 + 1'000)},
        {"the planned extras are more", 0, 0, 6, 5, 0, 7, 4, 20, 0, 9, 50, 50 * 80'000 + 1'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = forecast_builder(c.month);
        Team& t = b.teams[0];
        testkit::put_u8(t, 149, 1);
        testkit::put_u8(t, 136, c.low);
        testkit::put_u8(t, 137, c.high);
        testkit::put_u16(t, 124, c.ref0);
        testkit::put_u16(t, 126, c.ref1);
        testkit::put_u16(t, 128, c.ref2);
        testkit::put_i16(t, 130, c.scout);
        testkit::put_i16(t, 132, c.staff);
        // Fields 88 and 52 are both set to 1,000, so the planned wages are the same whichever of
        // the two is read.
        put_plan(t, 88, 1'000);
        put_plan(t, 52, 1'000);
        testkit::put_u8(t, 888 + 216, c.planned_extras);
        for (const auto& [person, salary] : std::vector<std::pair<std::size_t, std::int32_t>>{{5, 120'005}, {6, 240'007}, {7, 36'001}, {8, 48'000}}) {
            testkit::put_i32(b.persons.at(person), 16, salary);
        }
        testkit::put_i32(b.managers.at(0), 348, 600'000);
        testkit::put_u16(b.managers.at(0), 34, c.role);
        std::vector<std::uint8_t> staff(c.staff_block, 0);
        // The salary fills bytes 16..19, so a block of 19 bytes cannot hold it and must count as
        // no salary.
        if (staff.size() >= 20) le::put_u32(staff.data() + 16, 12'011);
        // The block carries the staff member's own number, even 101. That block is complete, so
        // the expected 0 can only come from the limit on the number.
        b.blocks.emplace_back(group_block_name(0xbe17f8, c.staff > 0 ? static_cast<std::size_t>(c.staff) : 4), staff);
        const World w = b.world();
        const finances::ForecastInput in = forecast_of(w, forecast_tables(12));
        // The staff's salaries come on top of the planned wages (1,000) unless the planned extras
        // are more.
        const std::int64_t expected = c.planned_extras != 0 ? c.expected : c.expected + 1'000;
        EXPECT_EQ(finances::budget_statement(in).rows[10], std::max<std::int64_t>(expected, 1'000)) << c.what;
    }
}

}  // namespace forecast_test
}  // namespace qz
