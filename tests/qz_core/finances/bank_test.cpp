/*
 * Checks a club's dealings with the bank: the summary and credit limit, deposits, loans, the
 * yearly draw of rates and the revaluation of loans at season start. A Team holds eight 24-byte
 * deposit slots from byte 1392 and six 24-byte loan slots from 1584, directly behind them. The
 * usual path is to find a free slot, open it, collect the slots in use as rows and hand a row back
 * to withdraw or repay, which books the difference in field 160 or 164 of the current sheet. A
 * loan is worth its amount times the index of its rate class divided by the index stored when it
 * was opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "qz_core/finances/bank.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using finances::BankOffer;
using finances::BankSummary;
using finances::LoanRow;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_i64;
using testkit::put_u16;
using testkit::put_u8;

// Bank bookings land in two fields of the current sheet: 160 takes interest lost on a withdrawal
// and a fall in a loan's value, 164 a rise in a loan's value.
std::int32_t bank_sheet_field(const Team& t, int offset) { return t.get_at<records::I32>(1152 + offset, "test"); }

// With each class at 1000, a loan of base 1000 is worth exactly its stored amount.
constexpr finances::IndexValues kFlat{1000, 1000, 1000, 1000, 1000};

// The stamps fit 30-day months with day 31 counted as 30, plus 0, 30 or -30 for the first, second
// or third month of a quarter. So 1.2 gives 30 + 1 = 31, 1.3 gives 1 - 30 = -29 and 31.12 gives 30
// - 30 = 0. A stamp can be negative and does not grow through the year.
TEST(Bank, TermDays) {
    struct Case {
        std::uint16_t day, month;
        std::int16_t stamp;
    };
    for (const Case c : std::vector<Case>{
             {1, 1, 1}, {1, 2, 31}, {1, 3, -29}, {1, 4, 1}, {31, 1, 30}, {30, 3, 0}, {31, 12, 0}, {15, 7, 15}}) {
        EXPECT_EQ(finances::term_days(c.day, c.month), c.stamp) << c.day << "." << c.month;
    }
}

// Row 0 steps down by 25 from the given rate, and row 1 starts 150 lower with the same steps.
TEST(Bank, RateTable) {
    const finances::RateTable t = finances::rate_table(600);
    EXPECT_EQ(t.rates, (std::array<std::int16_t, 6>{600, 575, 550, 450, 425, 400}));
    EXPECT_EQ(t.row(0), (std::array<std::int16_t, 3>{600, 575, 550}));
    EXPECT_EQ(t.row(1), (std::array<std::int16_t, 3>{450, 425, 400}));
}

// The credit falls as the class number rises. The league 0 cases fit 16,000,000 - 1,500,000 *
// class: class 1 gives 14,500,000 and class 18 gives -11,000,000. League 7 gives no credit.
TEST(Bank, LeagueCredit) {
    struct Case {
        std::uint8_t league, base_class;
        std::int32_t credit;
    };
    for (const Case c : std::vector<Case>{
             {0, 1, 14'500'000}, {0, 18, -11'000'000}, {1, 8, 2'000'000}, {1, 0, 8'400'000}, {2, 0, 5'000'000}, {7, 10, 0}}) {
        Team t;
        put_u8(t, 270, c.league);
        put_u8(t, 252, c.base_class);
        const BankSummary s = finances::bank_summary(t, kFlat, {});
        EXPECT_EQ(s.league_credit, c.credit) << int(c.league) << " " << int(c.base_class);
    }
    // A negative league credit lowers the credit line, which stays at 0 or above.
    Team t;
    put_u8(t, 252, 18);
    put_i64(t, 1128, 12'000'000);
    // 12,000,000 of cash less 11,000,000. With 2,000,000 the sum would be -9,000,000, so the line
    // stops at 0, and net_receivables has the same floor.
    EXPECT_EQ(finances::bank_summary(t, kFlat, {}).credit_line(), 1'000'000);
    put_i64(t, 1128, 2'000'000);
    EXPECT_EQ(finances::bank_summary(t, kFlat, {}).credit_line(), 0);
    EXPECT_EQ(finances::bank_summary(t, kFlat, {}).net_receivables(), 0);
}

TEST(Bank, SummaryAndDeals) {
    Team t;
    put_u8(t, 269, 4);
    put_u8(t, 265, 9);
    put_u8(t, 270, 2);
    put_u8(t, 252, 8);  // league credit 1,000,000
    put_i64(t, 1128, 3'000'000);
    put_i32(t, 1152 + 168, 100'000);
    put_i32(t, 1152 + 8, 50'000);
    put_i64(t, 1736, 20'000);
    put_i64(t, 1744, 5'000);
    put_i64(t, 1392, 400'000);  // a deposit in use
    put_u8(t, 1392 + 15, 1);
    // Byte 15 of a deposit slot marks it as used. It is 0 in this second slot, so the 999 stays
    // out of the total.
    put_i64(t, 1392 + 24, 999);  // a free slot does not count
    // The loan's value is worked out from the amount at +8: 600,000 * 1500 / 1000 = 900,000, with
    // the index of class 1 passed in below and the base of 1000 stored at +16.
    put_i64(t, 1584 + 8, 600'000);
    put_i16(t, 1584 + 16, 1000);
    put_u8(t, 1584 + 18, 1);
    put_u8(t, 1584 + 19, 1);
    // A party matches only if country and number both agree. The last entry shares the country in
    // one party and the number in the other, and counts for nothing. Receivables come to 70,000 +
    // 5,000, payables to 30,000.
    const std::vector<lookups::FinanceEntry> deals{
        {4, 9, 1, 1, 70'000},           // the club is the first party: receivable
        {1, 1, 4, 9, 30'000},           // the second party: payable
        {1, 1, 4, 9, 11'000, 0, 0, 0, 0, true},  // settled (flag): not payable
        {4, 9, 4, 9, 5'000},            // both parties: receivable only
        {4, 8, 5, 9, 1'000'000},        // not the club
    };
    const BankSummary s = finances::bank_summary(t, {1000, 1500, 1000, 1000, 1000}, deals);
    EXPECT_EQ(s, (BankSummary{3'000'000, 100'000, 50'000 + 15'000, 400'000, 900'000, 1'000'000, 75'000, 30'000}));
    EXPECT_EQ(s.credit_line(), 3'000'000 + 100'000 + 65'000 + 1'000'000 + 75'000 - 30'000);
    EXPECT_EQ(s.net_receivables(), 1'045'000);
    // 450,000 is half of the 900,000 owed and 400,000 equals the deposits, so the limit is 450,000
    // + 4,210,000 - 400,000 = 4,260,000.
    EXPECT_EQ(s.loan_limit(), 450'000 + s.credit_line() - 400'000);
}

// The cases follow cash + steps * 100,000, held between 0 and 50,000,000. The bounds apply after
// the sum: -499,999 with 5 steps gives 1, whereas raising the cash to 0 first would give 500,000.
TEST(Bank, CreditLimit) {
    struct Case {
        std::int64_t cash;
        std::int16_t steps;
        std::int64_t limit;
    };
    for (const Case c : std::vector<Case>{
             {1'000'000, 0, 1'000'000},
             {1'000'000, 5, 1'500'000},
             {49'900'000, 5, 50'000'000},
             {900'000'000, 0, 50'000'000},
             {-500'000, 5, 0},
             {-500'001, 5, 0},
             {-499'999, 5, 1},
             {-1, 0, 0},
             {0, 0, 0},
             {2'000'000, -10, 1'000'000},
             {999'999, -10, 0},
         }) {
        Team t;
        put_i64(t, 1128, c.cash);
        put_i16(t, 1864, c.steps);
        EXPECT_EQ(finances::credit_limit(t, finances::bank_summary(t, kFlat, {})), c.limit) << c.cash << " " << c.steps;
    }
}

TEST(Bank, DepositSlots) {
    Team t;
    const finances::RateTable rates = finances::rate_table(600);
    for (int k = 0; k < 8; ++k) {
        ASSERT_EQ(finances::first_free_deposit(t), k);
        // The flag picks the row of the rate table, true for the higher rates. The final argument
        // is the start of the end marker, to which the term adds 1,000, 2,000 or 5,000: 100 +
        // 2,000 = 2,100 for class 1.
        ASSERT_TRUE(finances::open_deposit(t, k, 1'000 * (k + 1), static_cast<std::uint8_t>(k % 4), k % 2 == 1, rates,
                                           static_cast<std::int16_t>(k), 100));
    }
    // The ninth deposit finds no slot.
    EXPECT_EQ(finances::first_free_deposit(t), std::nullopt);
    const auto rows = finances::collect_deposit_rows(t);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], (BankOffer{0, 1'000, {450, 425, 400}, 0, 0, 1'100, 0, false}));
    EXPECT_EQ(rows[1], (BankOffer{1, 2'000, {600, 575, 550}, 0, 1, 2'100, 1, true}));
    EXPECT_EQ(rows[3].end_marker, 5'100);  // term class 3 counts as 2
    EXPECT_EQ(rows[3].rate_for_term(), 550);
    EXPECT_EQ(rows[2].rate_for_term(), 400);
    EXPECT_EQ(finances::deposits_total(t), 36'000);

    // Slot 8 would lie over the first loan: refused, nothing written.
    const Team before = t;
    // Deposits end at 1392 + 8 * 24 = 1584, where the loans begin. The slot number must therefore
    // be checked before a write, also in withdraw_deposit, where it comes from the caller's row.
    EXPECT_FALSE(finances::open_deposit(t, 8, 5, 0, false, rates, 0, 0));
    EXPECT_FALSE(finances::open_deposit(t, -1, 5, 0, false, rates, 0, 0));
    BankOffer stray = rows[0];
    stray.slot = 8;
    EXPECT_FALSE(finances::withdraw_deposit(t, stray, 1, 100));
    EXPECT_EQ(t, before);
}

// Slot 2 is the only one in use, so row 0 of the collected rows refers to it. The row, not its
// position in the list, carries the slot number.
TEST(Bank, Withdrawals) {
    const finances::RateTable rates = finances::rate_table(600);
    const auto opened = [&](std::int64_t amount, std::int16_t stamp) {
        Team t;
        finances::open_deposit(t, 2, amount, 1, true, rates, stamp, 0);  // rate 575
        return t;
    };
    {
        // A part: the interest lost on it is booked, the rest stays.
        Team t = opened(1'000'000, 10);
        const BankOffer row = finances::collect_deposit_rows(t).at(0);
        ASSERT_TRUE(finances::withdraw_deposit(t, row, 400'000, 100));
        // 100 - 10 = 90 days were held. The rate counts hundredths of a percent: 400,000 at 5.75%
        // is 23,000 a year, and 90 of 360 days make 5,750.
        EXPECT_EQ(bank_sheet_field(t, 160), (4'000 * 575 / 100) * 90 / 360);
        EXPECT_EQ(finances::deposits_total(t), 600'000);
        EXPECT_TRUE(finances::first_free_deposit(t) == 0);
    }
    {
        // On the opening day nothing is booked.
        Team t = opened(1'000'000, 10);
        ASSERT_TRUE(finances::withdraw_deposit(t, finances::collect_deposit_rows(t).at(0), 400'000, 10));
        EXPECT_EQ(bank_sheet_field(t, 160), 0);
        EXPECT_EQ(finances::deposits_total(t), 600'000);
    }
    for (const std::int32_t whole : {1'000'000, 1'500'000}) {
        // The whole amount or more frees the slot and books nothing.
        Team t = opened(1'000'000, 10);
        ASSERT_TRUE(finances::withdraw_deposit(t, finances::collect_deposit_rows(t).at(0), whole, 100));
        EXPECT_EQ(bank_sheet_field(t, 160), 0);
        EXPECT_TRUE(finances::collect_deposit_rows(t).empty());
        // Both the amount and the used flag are cleared. Slot 2 starts at 1392 + 2 * 24.
        EXPECT_EQ(t.get_at<std::int64_t>(1392 + 48, "t"), 0);
        EXPECT_EQ(t.get_at<records::U8>(1392 + 48 + 15, "t"), 0);
    }
    {
        // The booking saturates at the largest i32.
        Team t = opened(1'000'000, 10);
        // Only 647 below the largest i32, so adding 5,750 would wrap if the sum were stored as it
        // is.
        put_i32(t, 1152 + 160, 2'147'483'000);
        ASSERT_TRUE(finances::withdraw_deposit(t, finances::collect_deposit_rows(t).at(0), 400'000, 100));
        EXPECT_EQ(bank_sheet_field(t, 160), std::numeric_limits<std::int32_t>::max());
    }
}

// The rate for the time really held is set against the rate of the chosen term, and the gap is
// charged for the days held. Days are today less the start stamp plus extra_days. Divisions
// truncate toward zero, so the order of the steps matters: -50,000 * 100 / 360 gives -13,888.
TEST(Bank, TermInterestDifference) {
    BankOffer row;
    row.rates = {300, 500, 800};
    row.term_class = 2;
    row.start_stamp = 10;
    // 100 days held of a five-year term: the one-year rate applies, 5 points less.
    EXPECT_EQ(finances::term_interest_difference(row, 1'000'000, 110), ((10'000 * -500) / 100) * 100 / 360);
    // 400 days (extra days 300): two-year bracket.
    row.extra_days = 300;
    EXPECT_EQ(finances::term_interest_difference(row, 1'000'000, 110), ((10'000 * -300) / 100) * 400 / 360);
    // The term reached is the term chosen: nothing.
    row.extra_days = 800;
    // 800 + 100 = 900 days held reach the five-year bracket, so the gap is 800 - 800.
    EXPECT_EQ(finances::term_interest_difference(row, 1'000'000, 110), 0);
}

TEST(Bank, Loans) {
    Team t;
    const finances::IndexValues index{1000, 1100, 900, 1000, 1000};
    for (int k = 0; k < 6; ++k) {
        // Slots are handed out from the lowest number up. open_loan returns the stamp it was
        // given, or nullopt if it refuses the slot.
        ASSERT_EQ(finances::free_loan_slot(t), k);
        ASSERT_EQ(finances::open_loan(t, k, 100'000, static_cast<std::uint8_t>(k), index, 42), std::int16_t{42});
    }
    EXPECT_EQ(finances::free_loan_slot(t), std::nullopt);
    const Team before = t;
    EXPECT_EQ(finances::open_loan(t, 6, 1, 0, index, 0), std::nullopt);
    EXPECT_FALSE(finances::repay_loan(t, LoanRow{6, 1, 2, 0}));
    EXPECT_EQ(t, before);

    // After the index of class 1 rose to 1210 and that of class 2 fell to 810.
    const finances::IndexValues later{1000, 1210, 810, 1000, 1000};
    const auto rows = finances::collect_bank_rows(t, later);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], (LoanRow{1, 100'000, 110'000, 1}));
    EXPECT_EQ(rows[2], (LoanRow{2, 100'000, 90'000, 2}));
    EXPECT_EQ(rows[5].current_value, 0);  // class 5 has no index: base 0, value 0
    EXPECT_EQ(finances::loans_total(t, later), 100'000 + 110'000 + 90'000 + 100'000 + 100'000);

    // The rise of 10,000 goes to field 164. The fall of the next loan goes to 160 as a positive
    // 10,000, so neither field receives a minus sign.
    ASSERT_TRUE(finances::repay_loan(t, rows[1]));
    EXPECT_EQ(bank_sheet_field(t, 164), 10'000);
    ASSERT_TRUE(finances::repay_loan(t, rows[2]));
    EXPECT_EQ(bank_sheet_field(t, 160), 10'000);
    EXPECT_EQ(finances::free_loan_slot(t), 1);
    EXPECT_EQ(finances::collect_bank_rows(t, later).size(), 4u);

    // Both bookings stay inside the i32 range.
    put_i32(t, 1152 + 164, 2'147'480'000);
    put_i32(t, 1152 + 160, 2'147'480'000);
    // The booking follows the figures in the row, not the 100,000 stored in the slot. The
    // difference alone exceeds an i32, so it has to be limited before it is narrowed.
    ASSERT_TRUE(finances::repay_loan(t, LoanRow{0, 0, 10'000'000'000, 0}));
    ASSERT_TRUE(finances::repay_loan(t, LoanRow{3, 10'000'000'000, 0, 3}));
    EXPECT_EQ(bank_sheet_field(t, 164), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bank_sheet_field(t, 160), std::numeric_limits<std::int32_t>::max());
}

// Recording is shared by the whole process. The destructor switches it off even when a failed
// ASSERT leaves the test early, so later tests do not inherit it.
struct LogOff {
    ~LogOff() { DrawLog::set_recording(false); }
};

// The first draw, below 7, lowers the year's top value in steps of 50 and so selects a band; the
// band decides how many draws follow and their range. The log checks number and order as well as
// results, because an extra or swapped draw would shift whatever the generator gives next.
TEST(Bank, YearlyDrawFollowsTheBandsAndTheDrawOrder) {
    const LogOff off;
    struct Year {
        std::uint16_t year;
        int top;
    };
    // The years are chosen so that the bands are crossed: 1050 runs down to 750, past the limit at
    // 900, and 1550 down to 1250, past the one at 1300.
    for (const Year y : std::vector<Year>{{1994, 800}, {2001, 800}, {1997, 1550}, {1998, 1550}, {1995, 1050}}) {
        int lowest = 1'000'000, highest = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Globals g;
            put_u16(g, 66, y.year);
            GameRng rng = GameRng::from_seed(seed);
            DrawLog::set_recording(true);
            const std::uint16_t loan = finances::yearly_draw(g, rng);
            const std::vector<DrawEntry> log = DrawLog::take();
            DrawLog::set_recording(false);

            // ASSERT, not EXPECT, because the code below indexes the first two entries.
            ASSERT_GE(log.size(), 2u);
            ASSERT_EQ(log[0].n, 7u);
            const int base = y.top - 50 * static_cast<int>(log[0].result);
            lowest = std::min(lowest, base);
            highest = std::max(highest, base);
            const auto u16 = [&](int at) { return static_cast<int>(g.get_at<records::U16>(at, "t")); };
            EXPECT_EQ(u16(248), base);
            const int r2 = static_cast<int>(log[1].result);
            if (base < 900) {
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(log[1].n, 2u);
                EXPECT_EQ(u16(250), 50);
                EXPECT_EQ(u16(252), base - 150);
                EXPECT_EQ(u16(254), base - 150 - 50 * r2);
                EXPECT_EQ(u16(256), base - 250 - 50 * r2);
                // The lowest figure is 50 under the one at 256 if that is at least 450, otherwise
                // a fixed 300. Base 800 with r2 = 0 gives 550 and then 500; base 700 with r2 = 1
                // gives 400 and then 300.
                EXPECT_EQ(u16(258), base - 250 - 50 * r2 >= 450 ? base - 300 - 50 * r2 : 300);
            } else {
                const std::uint32_t n = base < 1300 ? 2 : 4;
                ASSERT_EQ(log.size(), 3u);
                EXPECT_EQ(log[1].n, n);
                EXPECT_EQ(log[2].n, n);
                const int r3 = static_cast<int>(log[2].result);
                const bool middle = base < 1300;
                EXPECT_EQ(u16(250), middle ? 75 : 100);
                EXPECT_EQ(u16(252), base - (middle ? 200 : 250));
                EXPECT_EQ(u16(254), base - (middle ? 200 : 250) - 50 * r2);
                EXPECT_EQ(u16(256), base - (middle ? 350 : 450) - 50 * r2);
                // The third draw touches only this figure. Base 1550 with r2 = r3 = 3 gives 1550 -
                // 700 - 150 - 150 = 550.
                EXPECT_EQ(u16(258), base - (middle ? 600 : 700) - 50 * r2 - 50 * r3);
            }
            EXPECT_EQ(loan, u16(258));
        }
        // 300 seeds reach every draw below 7.
        EXPECT_EQ(highest, y.top) << y.year;
        EXPECT_EQ(lowest, y.top - 300) << y.year;
    }
}

TEST(Bank, SeasonStartRevaluesTheLoansOfTheSimulatedCountries) {
    World w;
    w.teams.resize(40);
    // The simulated countries are the main one at 40 and a list from 44 on, whose length is at 38.
    // For each country number c, 718 + 2c holds the count of clubs and 952 + 2c the first team.
    put_i16(w.globals, 40, 3);   // main country 3: clubs 0..3 from team 10
    put_i16(w.globals, 38, 2);   // two further countries: 6, and 3 again
    put_i16(w.globals, 44, 6);   // country 6: 2 clubs from team 30
    put_i16(w.globals, 46, 3);
    put_i16(w.countries, 718 + 2 * 3, 4);
    put_i16(w.countries, 952 + 2 * 3, 10);
    put_i16(w.countries, 718 + 2 * 6, 2);
    put_i16(w.countries, 952 + 2 * 6, 30);
    put_i16(w.countries, 718 + 2 * 8, 2);  // country 8 is not simulated
    put_i16(w.countries, 952 + 2 * 8, 20);
    w.globals.set_finance_figures({1000, 1200, 900, 1000, 1000});
    const auto loan = [&](std::size_t team, int k, std::int64_t amount, std::int16_t base, std::uint8_t rate_class) {
        Team& t = w.teams[team];
        const std::size_t at = 1584 + 24 * static_cast<std::size_t>(k);
        put_i64(t, at, amount);
        put_i64(t, at + 8, amount);
        put_i16(t, at + 16, base);
        put_u8(t, at + 18, rate_class);
        put_u8(t, at + 19, 1);
        put_u16(t, at + 20, 77);
    };
    loan(10, 0, 100'000, 1000, 1);
    loan(13, 5, 100'000, 1000, 2);
    loan(31, 2, 100'000, 500, 1);
    // A base of 0 cannot be divided by, so the amount stays, but the base and stamp are still
    // reset like those of the other loans.
    loan(31, 3, 100'000, 0, 1);  // base 0: not revalued
    loan(20, 0, 100'000, 1000, 1);  // not simulated
    loan(32, 0, 100'000, 1000, 1);  // past the country's clubs

    finances::season_start_loans(w);

    const auto revalued = [&](std::size_t team, int k) {
        return w.teams[team].get_at<std::int64_t>(1584 + 24 * k + 8, "t");
    };
    const auto base = [&](std::size_t team, int k) { return w.teams[team].get_at<records::I16>(1584 + 24 * k + 16, "t"); };
    const auto stamp = [&](std::size_t team, int k) { return w.teams[team].get_at<records::U16>(1584 + 24 * k + 20, "t"); };
    // The base becomes 1000 after the first pass while the index is still 1200, so a second pass
    // would give 144,000.
    EXPECT_EQ(revalued(10, 0), 120'000);  // once, though country 3 is listed twice
    EXPECT_EQ(revalued(13, 5), 90'000);
    // 100,000 * 1200 / 500: the base stored in the loan counts, not a fixed 1000.
    EXPECT_EQ(revalued(31, 2), 240'000);
    EXPECT_EQ(revalued(31, 3), 100'000);
    for (const auto& [team, k] : std::vector<std::pair<std::size_t, int>>{{10, 0}, {13, 5}, {31, 2}, {31, 3}}) {
        EXPECT_EQ(base(team, k), 1000);
        EXPECT_EQ(stamp(team, k), 0);
    }
    EXPECT_EQ(revalued(20, 0), 100'000);
    EXPECT_EQ(stamp(20, 0), 77);
    EXPECT_EQ(revalued(32, 0), 100'000);
    // The index values may return to 1000 only after the loans are done, since the revaluation
    // still needs the old ones.
    EXPECT_EQ(w.globals.finance_figures(), (finances::IndexValues{1000, 1000, 1000, 1000, 1000}));
    // With the index values back at 1000 the loans are worth what they were revalued to.
    EXPECT_EQ(finances::loans_total(w.teams[10], w.globals.finance_figures()), 120'000);
}

}  // namespace
}  // namespace qz
