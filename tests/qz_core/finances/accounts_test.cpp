/*
 * Checks the club accounts by writing numbers at fixed byte offsets of records and comparing the
 * statement, sheet or total that comes back. The common unit is a 240-byte sheet, which starts at
 * byte 888 of a Team for the plan, 1152 for the current season, 1192 of an Extra for last season
 * and 5336 of a Manager. fill_sheet puts recognisable values in a sheet, and kFilledRows holds the
 * 18 rows they lead to; tests copy those rows and adjust them for transfers, service cost or a
 * manager's share. The later tests cover the calls that change records: bookings, donations, going
 * public and credited payments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/payments.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using finances::AccountSummary;
using testkit::put_i32;
using testkit::put_i64;
using testkit::put_u16;
using testkit::put_u8;


// Reads a field of the current season's sheet straight from the record, so a test sees what a
// booking stored without going through a statement.
std::int32_t sheet_field(const Team& t, int offset) {
    return t.get_at<records::I32>(1152 + offset, "test");
}

// Every i32 field of a sheet holds its own offset, the two i64 fields likewise.
template <class R> void fill_sheet(R& rec, std::size_t at) {
    // Bytes 0 to 7 stay untouched. The last i32 sits at 236, so the sheet ends at 240.
    for (int o = 8; o < 240; o += 4) {
        // 176/180 and 192/196 are the halves of the two i64 fields written below. 216 stays zero
        // because the plan multiplies the byte there by 80,000; PlanStatement sets it separately.
        if (o == 176 || o == 180 || o == 192 || o == 196 || o == 216) continue;
        put_i32(rec, at + static_cast<std::size_t>(o), o);
    }
    put_i64(rec, at + 176, 176);
    put_i64(rec, at + 192, 192);
}

// The rows of a sheet filled by `fill_sheet`, written out from the row table.
constexpr std::array<std::int64_t, 18> kFilledRows{
    8 + 12 + 16 + 20,             // 0
    24 + 28,                      // 1
    32 + 36 + 40,                 // 2
    204 + 208 + 212,              // 3
    224,                          // 4
    228,                          // 5
    0, 0,                         // 6, 7: transfers, set apart
    176 + 192 + 200,              // 8
    184,                          // 9
    88,                           // 10
    92 + 96 - 100 + 104 + 108 + 136,  // 11
    116 + 120 + 124 + 128 + 132,  // 12
    112,                          // 13
    144 + 152 + 160 + 232 + 140,  // 14 (before the service cost)
    156 + 44 + 164 + 236 + 112,   // 15
    168,                          // 16
    172,                          // 17
};

TEST(Accounts, CurrentStatementFollowsTheRowTable) {
    Team t;
    fill_sheet(t, 1152);
    // The transfer totals lie outside the sheet, 592 and 584 bytes past its start. Last season and
    // the manager keep the same distances: 1192 + 592 = 1784 and 5336 + 592 = 5928.
    put_i64(t, 1744, 7'000);  // transfer expenses
    put_i64(t, 1736, 9'000);  // transfer income
    put_u8(t, 2105, 1);       // 20,000
    put_u8(t, 2106, 2);       // 1,000,000
    const AccountSummary s = finances::current_statement(t);
    std::array<std::int64_t, 18> want = kFilledRows;
    want[6] = 7'000;
    want[7] = 9'000;
    want[14] += 1'020'000;
    EXPECT_EQ(s.rows, want);

    std::int64_t balance = 0;
    // An expense row keeps its amount without a minus sign, so the direction comes from
    // is_income_row alone.
    for (int r = 0; r < 18; ++r) balance += finances::is_income_row(r) ? want[r] : -want[r];
    EXPECT_EQ(s.balance(), balance);
    // The balance less share proceeds and dividends is the season's result with the transfer
    // totals.
    EXPECT_EQ(finances::season_result(t, 9'000 - 7'000), balance - 168 + 172);
    // Net worth adds the share proceeds back to the season's result. The cash at byte 1128 belongs
    // in it too but is 0 here; DerivedFigures covers it.
    EXPECT_EQ(finances::net_worth(t), balance - 168 + 172 + 168);
}

// A negative i32 read as unsigned gains 2^32: -5 in field 224 becomes 4,294,967,296 - 5 =
// 4,294,967,291. The last four cases are the signed contrast; field 100 is subtracted in row 11,
// so 50 gives -50.
TEST(Accounts, RowsThreeFourFiveAndNineAreUnsigned) {
    struct Case {
        int field;
        std::int32_t value;
        int row;
        std::int64_t want;
    };
    for (const Case c : std::vector<Case>{
             {204, -1, 3, 4'294'967'295},
             {224, -5, 4, 4'294'967'291},
             {228, -7, 5, 4'294'967'289},
             {184, -9, 9, 4'294'967'287},
             {8, -3, 0, -3},
             {88, -2, 10, -2},
             {100, 50, 11, -50},
             {236, -11, 15, -11},
         }) {
        Team t;
        put_i32(t, 1152 + static_cast<std::size_t>(c.field), c.value);
        EXPECT_EQ(finances::current_statement(t).rows[c.row], c.want) << c.field;
    }
}

// Field 112 feeds rows 13 and 15, both counted as income, so 10 in the field moves the balance and
// the season's result by 20.
TEST(Accounts, FieldOneHundredTwelveCountsTwice) {
    Team t;
    put_i32(t, 1152 + 112, 10);
    const AccountSummary s = finances::current_statement(t);
    EXPECT_EQ(s.rows[13], 10);
    EXPECT_EQ(s.rows[15], 10);
    EXPECT_EQ(s.balance(), 20);
    EXPECT_EQ(finances::season_result(t, 0), 20);
}

// The costs of bytes 2105 and 2106 add up. Levels 1, 2 and 3 cost 20,000, 200,000 and 1,000,000 in
// the first byte, and 200,000, 1,000,000 and 3,000,000 in the second. A higher level is not
// clamped to 3 but costs 0, and it leaves the other byte's cost in place: {255, 3} gives
// 3,000,000.
TEST(Accounts, ServiceLevelsAboveThreeCostNothing) {
    struct Case {
        std::uint8_t a, b;
        std::int64_t cost;
    };
    for (const Case c : std::vector<Case>{
             {0, 0, 0}, {1, 0, 20'000}, {2, 1, 400'000}, {3, 3, 4'000'000}, {4, 9, 0}, {2, 4, 200'000}, {255, 3, 3'000'000}}) {
        Team t;
        put_u8(t, 2105, c.a);
        put_u8(t, 2106, c.b);
        EXPECT_EQ(finances::service_cost(t), c.cost) << int(c.a) << " " << int(c.b);
        EXPECT_EQ(finances::current_statement(t).rows[14], c.cost);
        EXPECT_EQ(finances::season_result(t, 0), -c.cost);
    }
}

TEST(Accounts, PlanStatement) {
    Team t;
    fill_sheet(t, 888);
    // Adds 3 * 80,000 = 240,000 to row 10, whose fields 52 to 84 sum to 612.
    put_u8(t, 888 + 216, 3);
    put_u8(t, 2105, 1);
    // The plan has one signed transfer field where the current season has two totals. Its sign
    // picks the row: -500 gives 500 in row 6 and 0 in row 7, and +500 the reverse.
    for (const std::int32_t transfers : {-500, 0, 500}) {
        put_i32(t, 888 + 48, transfers);
        const AccountSummary s = finances::plan_statement(t, 123'456);
        // Row 0 comes from the argument; the sheet's own fields would give 56.
        EXPECT_EQ(s.rows[0], 123'456);
        EXPECT_EQ(s.rows[6], transfers < 0 ? 500 : 0) << transfers;
        EXPECT_EQ(s.rows[7], transfers > 0 ? 500 : 0) << transfers;
        EXPECT_EQ(s.rows[10], 52 + 56 + 60 + 64 + 68 + 72 + 76 + 80 + 84 + 3 * 80'000);
        EXPECT_EQ(s.rows[14], kFilledRows[14] + 20'000);
        EXPECT_EQ(s.rows[3], kFilledRows[3]);
    }
    // The plan does not reach the current statement, which holds only the service cost.
    AccountSummary service_only;
    // The plan sheet ends at byte 1128, below the current one at 1152, while both statements take
    // the service levels from the same two bytes.
    service_only.rows[14] = 20'000;
    EXPECT_EQ(finances::current_statement(t), service_only);
}

TEST(Accounts, ShortRecordsGiveAllZeroSheets) {
    std::vector<std::uint8_t> team(2416, 0);
    // The filled range runs from the start of the plan sheet to the end of the current one. With
    // one repeated byte an i32 reads 0x5A5A5A5A in either byte order.
    for (std::size_t i = 888; i < 1392; ++i) team[i] = 0x5A;
    const std::span<const std::uint8_t> all = team;
    // A sheet needs all of its bytes: 1152 + 240 = 1392, so 1391 bytes give an empty sheet and not
    // a partly filled one. The plan's limit is 888 + 240 = 1128, last season's 1192 + 240 = 1432.
    EXPECT_EQ(finances::current_sheet(all.first(1391)), finances::AccountSheet{});
    EXPECT_NE(finances::current_sheet(all.first(1392)), finances::AccountSheet{});
    EXPECT_EQ(finances::plan_sheet(all.first(1127)), finances::AccountSheet{});
    EXPECT_EQ(finances::plan_sheet(all.first(1128)).i32_at(0), 0x5A5A5A5A);
    // Bytes 1192 to 1391 are filled, so the zeros here come from the length check and not from the
    // data.
    EXPECT_EQ(finances::last_season_sheet(all.first(1431)), finances::AccountSheet{});
    EXPECT_EQ(finances::current_sheet(std::span<const std::uint8_t>{}), finances::AccountSheet{});
}

TEST(Accounts, SheetFieldsAndGroundsTotal) {
    Team t;
    // Too large for an i32, so a read or a sum that narrowed on the way would fail. The total is
    // 5,000,000,000 + 7 - 2.
    put_i64(t, 1152 + 176, 5'000'000'000);
    put_i64(t, 1152 + 192, 7);
    put_i32(t, 1152 + 200, -2);
    const finances::AccountSheet s = finances::current_sheet(t.bytes);
    EXPECT_EQ(s.grounds_total(), 5'000'000'005);
    EXPECT_EQ(s.i64_at(176), 5'000'000'000);
    // 236 is the last offset at which an i32 still fits; the death test below takes the next one.
    EXPECT_EQ(s.i32_at(236), 0);
    EXPECT_EQ(finances::current_statement(t).rows[8], 5'000'000'005);
}

TEST(AccountsDeathTest, FieldPastTheSheetEndsTheProgram) {
    const finances::AccountSheet s;
    // 237 + 4 = 241 and 236 + 8 = 244 both pass the end at 240. Unlike a short record, which gives
    // zeros, a bad offset ends the process, with "AccountSheet" in the error output.
    EXPECT_DEATH((void)s.i32_at(237), "AccountSheet");
    EXPECT_DEATH((void)s.i64_at(236), "AccountSheet");
}

TEST(Accounts, LastSeasonOnlyOnceKept) {
    Team t;
    put_u8(t, 2106, 1);  // 200,000 from the club's current service level
    Extra e;
    fill_sheet(e, 1192);
    put_i64(e, 1784, 44);
    put_i64(e, 1776, 55);
    AccountSummary shown;
    // Row 13 of last season is taken from the statement passed in, while field 112 of the kept
    // sheet still counts in row 15.
    shown.rows[13] = 999;

    // The sheet is already filled at this point, so it is the zero at byte 2168 that holds it
    // back.
    EXPECT_FALSE(finances::overview_rows(t, e, shown).has_value());
    EXPECT_FALSE(finances::last_season_sheet_if_kept(e.bytes).has_value());

    put_u16(e, 2168, 1);
    ASSERT_TRUE(finances::last_season_sheet_if_kept(e.bytes).has_value());
    const auto s = finances::overview_rows(t, e, shown);
    ASSERT_TRUE(s.has_value());
    std::array<std::int64_t, 18> want = kFilledRows;
    want[6] = 44;
    want[7] = 55;
    want[13] = 999;
    want[14] += 200'000;
    EXPECT_EQ(s->rows, want);
}

// The manager's sheet is subtracted from the club's row by row, transfer totals included: 1,000 -
// 600 = 400 in row 6. Row 13 is set to 0 outright, while the manager's field 112 lowers row 15 by
// 12.
TEST(Accounts, ManagerStatementTakesTheManagersShareOff) {
    Team t;
    fill_sheet(t, 1152);
    put_i64(t, 1744, 1'000);
    put_i64(t, 1736, 2'000);
    put_u8(t, 2105, 3);  // no service cost in this statement
    Manager m;
    put_i32(m, 5336 + 8, 3);
    put_i32(m, 5336 + 224, 4);
    put_i64(m, 5336 + 176, 100);
    put_i32(m, 5336 + 112, 12);
    put_i64(m, 5928, 600);
    put_i64(m, 5920, 700);
    const AccountSummary s = finances::manager_statement(t, m);
    std::array<std::int64_t, 18> want = kFilledRows;
    want[0] -= 3;
    want[4] -= 4;
    want[8] -= 100;
    want[15] -= 12;
    want[13] = 0;
    want[6] = 1'000 - 600;
    want[7] = 2'000 - 700;
    EXPECT_EQ(s.rows, want);
}

TEST(Accounts, DerivedFigures) {
    Team t;
    put_i64(t, 1128, 1'000'000);         // cash
    put_i32(t, 1152 + 168, 40'000);      // share proceeds
    // Field 48 and the totals at 1736 and 1744 are separate figures, made to differ here: -300,000
    // against 50,000 - 20,000 = 30,000. net_worth uses the totals; current_figure,
    // current_figure_worth and account_balance use the field.
    put_i32(t, 1152 + 48, -300'000);     // transfer balance
    put_i32(t, 1152 + 8, 500'000);       // gate income
    put_i32(t, 1152 + 232, 77);          // taxes
    put_i64(t, 1736, 50'000);
    put_i64(t, 1744, 20'000);
    EXPECT_EQ(finances::current_figure(t), -300'000);
    EXPECT_EQ(finances::current_sheet_value(t), 77);
    EXPECT_EQ(finances::current_figure_worth(t), -300'000 + 500'000 - 77);
    EXPECT_EQ(finances::net_worth(t), 1'000'000 + 40'000 + 30'000 + 500'000 - 77);
    EXPECT_EQ(finances::account_balance(t, {1000, 1000, 1000, 1000, 1000}),
              1'000'000 + 40'000 - 300'000 + 500'000 - 77);
}

// book adds in 32 bits and wraps from the largest i32 to the smallest. The deposit and loan
// bookings in bank_test.cpp saturate instead.
TEST(Accounts, BookingsWrap) {
    Team t;
    put_i32(t, 1152 + 152, 2'147'483'647);
    finances::book(t, 152, 1);
    EXPECT_EQ(sheet_field(t, 152), -2'147'483'647 - 1);
}

// k is the number of whole 100,000s in the amount, at most 10. Byte 294 and the standing rise by
// k, byte 296 rises and the u16 at 388 falls by (k + 1) / 2. Then 294 and 296 are held to at most
// 100, 388 to 0..100 and the standing to 10..50. For 300,000 that is 10 + 3, 10 + 2, 50 - 2 and 20
// + 3.
TEST(Accounts, Donations) {
    struct Case {
        std::int64_t amount;
        std::uint8_t b294, b296;
        std::uint16_t u388;
        std::uint8_t b280;
        std::uint8_t want294, want296;
        std::uint16_t want388;
        std::uint8_t want280;
    };
    for (const Case c : std::vector<Case>{
             {50'000, 40, 40, 40, 5, 40, 40, 40, 10},       // k = 0: only the clamps
             {50'000, 40, 40, 400, 30, 40, 40, 100, 30},
             {1'000'000, 95, 98, 3, 45, 100, 100, 0, 50},   // k = 10
             {5'000'000, 10, 10, 50, 20, 20, 15, 45, 30},   // k capped at 10
             {300'000, 10, 10, 50, 20, 13, 12, 48, 23},     // k = 3, (k + 1) / 2 = 2
         }) {
        Team t;
        Manager m;
        put_u8(m, 294, c.b294);
        // A marker between the two bytes that change, to catch a write wider than one byte.
        put_u8(m, 295, 77);
        put_u8(m, 296, c.b296);
        put_u16(m, 388, c.u388);
        t.set_standing(c.b280);
        finances::donate(t, m, c.amount);
        EXPECT_EQ(sheet_field(t, 152), c.amount);
        EXPECT_EQ(m.get_at<records::U8>(294, "t"), c.want294) << c.amount;
        EXPECT_EQ(m.get_at<records::U8>(295, "t"), 77);
        EXPECT_EQ(m.get_at<records::U8>(296, "t"), c.want296) << c.amount;
        EXPECT_EQ(m.get_at<records::U16>(388, "t"), c.want388) << c.amount;
        EXPECT_EQ(t.standing_280(), c.want280) << c.amount;
    }
    Team t;
    Manager m;
    // A donation of 0 skips even the clamps: the standing stays at 5, where 50,000 lifted it to
    // 10.
    t.set_standing(5);
    finances::donate(t, m, 0);
    EXPECT_EQ(t.standing_280(), 5);
}

TEST(Accounts, GoPublic) {
    Team t;
    put_i32(t, 1152 + 168, 10);
    // 1,000 adds 40,000 to the share proceeds on top of the 10 already there. Bit 0 of byte 2308
    // and bit 7 of byte 745 record the change.
    finances::go_public(t, 1'000);
    EXPECT_EQ(t.get_at<records::U8>(2308, "t") & 1, 1);
    EXPECT_EQ(t.get_at<records::U8>(745, "t") & 0x80, 0x80);
    EXPECT_EQ(sheet_field(t, 168), 40'010);
}

TEST(Accounts, CreditPaymentsGoToTheFirstMatchingClub) {
    World w;
    w.teams.resize(10);
    const auto club = [&](std::size_t i, std::uint8_t country, std::uint8_t number) {
        put_u8(w.teams[i], 269, country);
        put_u8(w.teams[i], 265, number);
    };
    club(3, 5, 2);
    club(7, 5, 2);  // a later club with the same numbers gets nothing
    club(4, 6, 2);
    std::vector<PendingPayment> list{
        {0, 5, 2, 1'000}, {1, 5, 2, 0}, {0, 5, 2, -50}, {0, 9, 9, 300}, {2, 6, 2, 70}, {0, 5, 2, 200},
    };
    // Amounts of 0 or below are skipped, so club 3 gets 1,000 + 200 and not 1,150. The 300 for 9/9
    // matches no club and is dropped. The list is emptied whatever became of its entries, so a
    // second call cannot pay them again.
    finances::credit_payments(w, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(sheet_field(w.teams[3], 156), 1'200);
    EXPECT_EQ(sheet_field(w.teams[7], 156), 0);
    EXPECT_EQ(sheet_field(w.teams[4], 156), 70);
    EXPECT_EQ(sheet_field(w.teams[0], 156), 0);
}

}  // namespace
}  // namespace qz
