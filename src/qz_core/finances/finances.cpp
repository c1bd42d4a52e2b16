/*
 * Cuts 240-byte sheets out of the stored records, sums them into 18-row statements and derives the
 * club's results and worth from those rows. sheet_rows fills what a sheet gives by itself through
 * kRowTable; the statement functions then set the transfer rows and other special rows, and
 * balance signs each row through is_income_row. season_result runs the same path on the current
 * sheet, and money_terms, net_worth and assets build on it. The bookings at the end write straight
 * into the Team record, so a sheet or statement taken earlier does not show them.
 */
#include "qz_core/finances/finances.hpp"

#include <algorithm>
#include <array>

namespace qz::finances {

namespace {

constexpr std::string_view kFinancesAccessor = "finances";

// The fields each statement row sums, with their sign (a negative offset subtracts). Rows 6
// and 7 (transfers) and 8 (building costs, 64-bit fields) are filled apart.
struct RowFields {
    // Places past count hold 0, which is itself a readable offset, so loops must stop at count.
    std::array<int, 6> offsets{};
    int count = 0;
    // Matters only when the finished sum is widened: the bits 0xFFFFFFFF give 4,294,967,295 if set
    // and -1 if not.
    bool is_unsigned = false;
};

// clang-format off
constexpr std::array<RowFields, kSummaryRows> kRowTable{{
    {{8, 12, 16, 20}, 4, false},                 // 0 gate income
    {{24, 28}, 2, false},                        // 1 yearly payments
    {{32, 36, 40}, 3, false},                    // 2
    {{204, 208, 212}, 3, true},                  // 3
    {{224}, 1, true},                            // 4 fan articles ordered
    {{228}, 1, true},                            // 5
    {{}, 0, false},                              // 6 transfer expenses
    {{}, 0, false},                              // 7 transfer income
    {{}, 0, false},                              // 8 stadium and grounds
    {{184}, 1, true},                            // 9 money back
    {{88}, 1, false},                            // 10 wages
    {{92, 96, -100, 104, 108, 136}, 6, false},   // 11 bonuses less fines
    {{116, 120, 124, 128, 132}, 5, false},       // 12
    {{112}, 1, false},                           // 13
    {{144, 152, 160, 232, 140}, 5, false},       // 14 (+ service cost)
    {{156, 44, 164, 236, 112}, 5, false},        // 15
    {{168}, 1, false},                           // 16 share proceeds
    {{172}, 1, false},                           // 17 dividends
}};
// clang-format on

constexpr int kTransferExpensesRow = 6;
// These row numbers must match the positions in kRowTable and the cases of is_income_row; moving a
// row means changing all three.
constexpr int kTransferIncomeRow = 7;
constexpr int kBuildingRow = 8;
constexpr int kWagesRow = 10;
constexpr int kRow13 = 13;
constexpr int kServiceRow = 14;
constexpr int kShareRow = 16;
constexpr int kDividendRow = 17;

// An ordinary row: its fields summed as a 32-bit value that wraps like the classic sum, then
// taken as signed or unsigned.
std::int64_t ordinary_row(const AccountSheet& s, int row) {
    // The row must lie in 0..17, as the table is indexed without a check.
    const RowFields& r = kRowTable[static_cast<std::size_t>(row)];
    std::uint32_t sum = 0;
    for (int i = 0; i < r.count; ++i) {
        const int o = r.offsets[static_cast<std::size_t>(i)];
        const auto v = static_cast<std::uint32_t>(s.i32_at(o < 0 ? -o : o));
        // Row 11 with 500 at 92, 200 at 96 and 50 at 100 comes to 650, the fines being taken off.
        // Unsigned arithmetic gives the wrap without signed overflow.
        sum = o < 0 ? sum - v : sum + v;
    }
    return r.is_unsigned ? static_cast<std::int64_t>(sum)
                         : static_cast<std::int64_t>(static_cast<std::int32_t>(sum));
}

// Every row a sheet gives on its own: the ordinary rows, the building costs and the service
// cost in row 14; the transfer rows stay 0 for the caller.
AccountSummary sheet_rows(const AccountSheet& s, std::int64_t service) {
    AccountSummary out;
    for (int row = 0; row < kSummaryRows; ++row) {
        if (row == kTransferExpensesRow || row == kTransferIncomeRow) continue;
        // The building costs include 64-bit fields, which the 32-bit sum of ordinary_row would cut
        // short.
        out.rows[static_cast<std::size_t>(row)] =
            row == kBuildingRow ? s.grounds_total() : ordinary_row(s, row);
    }
    // Added after the row was widened, so the service cost takes no part in the 32-bit wrap.
    out.rows[kServiceRow] = plus(out.rows[kServiceRow], service);
    return out;
}

AccountSheet sheet_copy(std::span<const std::uint8_t> record, std::size_t at) {
    AccountSheet s;
    // The copy is whole or not made at all: the plan sheet at 888 needs a record of at least 1,128
    // bytes, otherwise all 240 bytes stay 0.
    if (record.size() >= at + kSheetSize) {
        std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(at), kSheetSize, s.bytes.begin());
    }
    return s;
}

std::int64_t team_i64(const Team& t, std::int64_t at) { return t.get_at<std::int64_t>(at, kFinancesAccessor); }

std::uint8_t slot_byte(const Team& t, std::int64_t base, int k, int at) {
    return t.get_at<records::U8>(base + static_cast<std::int64_t>(kSlotSize) * k + at, kFinancesAccessor);
}

}  // namespace

std::int32_t AccountSheet::i32_at(int offset) const {
    return records::load<records::I32>(bytes, offset, "AccountSheet", "i32_at");
}
std::int64_t AccountSheet::i64_at(int offset) const {
    return records::load<std::int64_t>(bytes, offset, "AccountSheet", "i64_at");
}
std::uint8_t AccountSheet::u8_at(int offset) const {
    return records::load<records::U8>(bytes, offset, "AccountSheet", "u8_at");
}
std::int64_t AccountSheet::grounds_total() const {
    // The i32 at 200 is widened with its sign before the wrapping 64-bit sum.
    return plus(plus(i64_at(176), i64_at(192)), i32_at(200));
}

bool is_income_row(int row) {
    // A row not listed here, even one outside 0..17, counts as an expense.
    switch (row) {
        case 0: case 1: case 2: case 3: case 5: case 7: case 9: case 13: case 15: case 16:
            return true;
        default:
            return false;
    }
}

std::int64_t AccountSummary::balance() const {
    std::int64_t b = 0;
    for (int row = 0; row < kSummaryRows; ++row) {
        const std::int64_t v = rows[static_cast<std::size_t>(row)];
        // Expense rows hold positive costs, so a negative figure in one raises the balance.
        b = is_income_row(row) ? plus(b, v) : minus(b, v);
    }
    return b;
}

AccountSheet current_sheet(std::span<const std::uint8_t> team) { return sheet_copy(team, kCurrentSheetAt); }
AccountSheet plan_sheet(std::span<const std::uint8_t> team) { return sheet_copy(team, kPlanSheetAt); }
AccountSheet last_season_sheet(std::span<const std::uint8_t> extra) {
    return sheet_copy(extra, kLastSeasonSheetAt);
}

std::optional<AccountSheet> last_season_sheet_if_kept(std::span<const std::uint8_t> extra) {
    // The mark has to be checked first, since last_season_sheet alone would return whatever bytes
    // lie there as if they were a kept season.
    if (records::load<records::U16>(extra, 2168, "Extra", "last_season_sheet_if_kept") == 0) return std::nullopt;
    return last_season_sheet(extra);
}

std::int64_t service_cost(const Team& team) {
    // Indexed by service level, where level 0 is free. Level 2 of the first and level 1 of the
    // second cost 200,000 + 200,000 = 400,000.
    constexpr std::array<std::int64_t, 4> kA{0, 20'000, 200'000, 1'000'000};
    constexpr std::array<std::int64_t, 4> kB{0, 200'000, 1'000'000, 3'000'000};
    const std::uint8_t a = team.get(Team::service_level_a, kFinancesAccessor);
    const std::uint8_t b = team.get(Team::service_level_b, kFinancesAccessor);
    return (a < kA.size() ? kA[a] : 0) + (b < kB.size() ? kB[b] : 0);
}

AccountSummary current_statement(const Team& team) {
    AccountSummary s = sheet_rows(current_sheet(team.bytes), service_cost(team));
    // The transfer totals are 64-bit fields of the Team record outside the sheet, so they are
    // filled in after sheet_rows.
    s.rows[kTransferExpensesRow] = team_i64(team, team_at::kTransferExpenses);
    s.rows[kTransferIncomeRow] = team_i64(team, team_at::kTransferIncome);
    return s;
}

AccountSummary plan_statement(const Team& team, std::int64_t expected_gate_income) {
    const AccountSheet plan = plan_sheet(team.bytes);
    AccountSummary s = sheet_rows(plan, service_cost(team));
    // Replaces the sum of the plan's own gate fields.
    s.rows[0] = expected_gate_income;
    const std::int32_t transfers = plan.i32_at(sheet_at::kTransferBalance);
    // A balance of -300,000 gives 300,000 in row 6 and 0 in row 7. Widening to 64 bits first lets
    // even the lowest i32 be negated.
    s.rows[kTransferExpensesRow] = -std::min<std::int64_t>(transfers, 0);
    s.rows[kTransferIncomeRow] = std::max<std::int64_t>(transfers, 0);
    std::uint32_t wages = 0;
    // Nine i32 fields, 52 to 84, make up the wage bill in place of field 88, which the row table
    // reads for the other statements.
    for (int o = 52; o <= 84; o += 4) wages += static_cast<std::uint32_t>(plan.i32_at(o));
    // Each unit of byte 216 adds 80,000, so 3 adds 240,000.
    wages += 80'000u * plan.u8_at(216);
    s.rows[kWagesRow] = static_cast<std::int32_t>(wages);
    return s;
}

std::optional<AccountSummary> overview_rows(const Team& team, const Extra& extra,
                                            const AccountSummary& shown) {
    const std::optional<AccountSheet> last = last_season_sheet_if_kept(extra.bytes);
    if (!last) return std::nullopt;
    // The service cost comes from the team's present levels, not from those of last season.
    AccountSummary s = sheet_rows(*last, service_cost(team));
    s.rows[kTransferExpensesRow] = extra.get_at<std::int64_t>(1784, kFinancesAccessor);
    s.rows[kTransferIncomeRow] = extra.get_at<std::int64_t>(1776, kFinancesAccessor);
    // Taking over this row also brings the shown value into the balance of last season's
    // statement.
    s.rows[kRow13] = shown.rows[kRow13];
    return s;
}

AccountSummary manager_statement(const Team& team, const Manager& manager) {
    const AccountSheet own = current_sheet(team.bytes);
    const AccountSheet theirs = sheet_copy(manager.bytes, kManagerSheetAt);
    // A service cost of 0 on both sides keeps row 14 to the sheet fields alone.
    const AccountSummary a = sheet_rows(own, 0);
    const AccountSummary b = sheet_rows(theirs, 0);
    AccountSummary s;
    for (int row = 0; row < kSummaryRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // Each side is summed and wrapped on its own before the 64-bit subtraction: club wages of
        // 5,000,000 less 3,000,000 leave 2,000,000.
        s.rows[r] = minus(a.rows[r], b.rows[r]);
    }
    // sheet_rows left both transfer rows at 0, so the loop's differences there are 0 and the real
    // ones are set here.
    s.rows[kTransferExpensesRow] =
        minus(team_i64(team, team_at::kTransferExpenses), manager.get_at<std::int64_t>(5928, kFinancesAccessor));
    s.rows[kTransferIncomeRow] =
        minus(team_i64(team, team_at::kTransferIncome), manager.get_at<std::int64_t>(5920, kFinancesAccessor));
    s.rows[kRow13] = 0;
    return s;
}

// The current statement without its transfer rows, share proceeds and dividends: what is left
// of its balance is the season's result.
std::int64_t season_result(const Team& team, std::int64_t transfer_amount) {
    AccountSummary s = sheet_rows(current_sheet(team.bytes), service_cost(team));
    // money_terms and assets add the share proceeds as a term of their own; leaving them in this
    // row would count them twice. The transfer rows are still 0 for the same reason, as
    // transfer_amount brings them in.
    s.rows[kShareRow] = 0;
    s.rows[kDividendRow] = 0;
    return plus(transfer_amount, s.balance());
}

std::int64_t MoneyTerms::sum() const { return plus(plus(cash, share_proceeds), season_result); }

MoneyTerms money_terms(const Team& team) {
    // The net of the season's 64-bit totals, unlike assets, which takes the i32 transfer balance
    // of the current sheet.
    const std::int64_t transfers =
        minus(team_i64(team, team_at::kTransferIncome), team_i64(team, team_at::kTransferExpenses));
    return MoneyTerms{team.get(Team::cash, kFinancesAccessor), team.get(Team::share_proceeds, kFinancesAccessor),
                      season_result(team, transfers)};
}

std::int64_t net_worth(const Team& team) { return money_terms(team).sum(); }

std::int64_t deposits_total(const Team& team) {
    std::uint64_t sum = 0;
    for (int k = 0; k < kDepositSlots; ++k) {
        // Bit 0 of byte 15 marks a slot in use; the amount is the i64 at the slot's start.
        if ((slot_byte(team, Team::deposit_slots.offset, k, 15) & 1) == 0) continue;
        sum += static_cast<std::uint64_t>(team.get_at<std::int64_t>(
            Team::deposit_slots.offset + static_cast<std::int64_t>(kSlotSize) * k, kFinancesAccessor));
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t loans_total(const Team& team, const IndexValues& index_values) {
    std::uint64_t sum = 0;
    for (int k = 0; k < kLoanSlots; ++k) {
        const std::int64_t at = Team::loan_slots.offset + static_cast<std::int64_t>(kSlotSize) * k;
        // Loan slots keep their mark in bit 0 of byte 19, their class in byte 18, the index base
        // at 16 and the amount at 8.
        if ((slot_byte(team, Team::loan_slots.offset, k, 19) & 1) == 0) continue;
        const std::int16_t base = team.get_at<records::I16>(at + 16, kFinancesAccessor);
        // Also keeps the division below from dividing by zero.
        if (base == 0) continue;
        const std::uint8_t rate_class = slot_byte(team, Team::loan_slots.offset, k, 18);
        const std::int64_t index = rate_class < index_values.size() ? index_values[rate_class] : 0;
        const std::int64_t amount = team.get_at<std::int64_t>(at + 8, kFinancesAccessor);
        // index x amount in 128 bits: a damaged amount must not overflow the product.
        const __int128 value = static_cast<__int128>(index) * amount / base;
        // Multiplying before dividing keeps the fraction: index 110, base 100 and amount 1,000,000
        // give 1,100,000, while 110 / 100 in whole numbers would give 1. A result beyond 64 bits
        // keeps its low 64 bits.
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t assets(const Team& team, const IndexValues& index_values) {
    const std::int64_t sum = plus(plus(team.get(Team::cash, kFinancesAccessor), team.get(Team::share_proceeds, kFinancesAccessor)),
                                  current_figure_worth(team));
    return minus(plus(sum, loans_total(team, index_values)), deposits_total(team));
}

std::int32_t current_figure(const Team& team) { return team.get(Team::current_figure, kFinancesAccessor); }
std::int64_t current_figure_worth(const Team& team) { return season_result(team, current_figure(team)); }
std::int32_t current_sheet_value(const Team& team) {
    return team.get_at<records::I32>(static_cast<std::int64_t>(kCurrentSheetAt) + sheet_at::kTaxes, kFinancesAccessor);
}

void book(Team& team, int sheet_offset, std::int64_t amount) {
    const std::int64_t at = static_cast<std::int64_t>(kCurrentSheetAt) + sheet_offset;
    const auto now = static_cast<std::uint32_t>(team.get_at<records::I32>(at, kFinancesAccessor));
    // Only the low 32 bits of the amount count, and a negative amount lowers the field: 1,000 with
    // -300 booked becomes 700.
    team.put_at<records::I32>(at, static_cast<std::int32_t>(now + static_cast<std::uint32_t>(amount)), kFinancesAccessor);
}

void book_amount(Team& team, std::int64_t amount) {
    constexpr int kGroundsCosts = 192;  // i64
    constexpr int kMoneyBack = 184;     // i32
    if (amount > 0) {
        const std::int64_t at = static_cast<std::int64_t>(kCurrentSheetAt) + kGroundsCosts;
        // Field 192 feeds the building costs of row 8 through grounds_total, while field 184 below
        // feeds the income row 9.
        team.put_at<std::int64_t>(at, plus(team.get_at<std::int64_t>(at, kFinancesAccessor), amount), kFinancesAccessor);
        return;
    }
    // Turns the sign, so -250 books 250. Negating as unsigned stays defined even for the lowest
    // i64.
    book(team, kMoneyBack, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(amount)));
}

void donate(Team& team, Manager& manager, std::int64_t amount) {
    // Without this return a donation of 0 would still pull the values below into their ranges.
    if (amount == 0) return;
    book(team, sheet_at::kDonations, amount);
    // One step per full 100,000, at most ten: 350,000 gives k = 3 and half = 2, and from 1,000,000
    // on they stay at 10 and 5. Less than 100,000 gives 0 for both.
    const std::int64_t k = std::min<std::int64_t>(amount / 100'000, 10);
    const std::int64_t half = (k + 1) / 2;
    const auto clamp_byte = [&](std::int64_t at, std::int64_t by) {
        // The sum is held to 0..100 in 64 bits before it is narrowed, so 98 with 5 steps ends at
        // 100.
        const std::int64_t v = manager.get_at<records::U8>(at, kFinancesAccessor);
        manager.put_at<records::U8>(at, static_cast<std::uint8_t>(std::clamp<std::int64_t>(v + by, 0, 100)), kFinancesAccessor);
    };
    clamp_byte(294, k);
    clamp_byte(296, half);
    const std::int64_t standing = manager.get_at<records::U16>(388, kFinancesAccessor);
    // This value falls by half, where the two bytes above rise, and is held to 0..100.
    manager.put_at<records::U16>(388, static_cast<std::uint16_t>(std::min<std::int64_t>(std::max<std::int64_t>(standing - half, 0), 100)),
                                 kFinancesAccessor);
    const std::int64_t fans = team.standing_280();
    // The range here is 10..50, so a club below 10 is lifted to at least 10 even when k is 0.
    team.set_standing(static_cast<std::uint8_t>(std::min<std::int64_t>(std::max<std::int64_t>(fans + k, 10), 50)));
}

void go_public(Team& team, std::uint32_t shares) {
    // Setting the bit with an OR leaves the other seven bits of the byte as they were.
    team.put_at<records::U8>(team_at::kListed, team.get_at<records::U8>(team_at::kListed, kFinancesAccessor) | 0x01, kFinancesAccessor);
    team.put_at<records::U8>(team_at::kListedMark, team.get_at<records::U8>(team_at::kListedMark, kFinancesAccessor) | 0x80,
                             kFinancesAccessor);
    // 1,000 shares book 40,000. The product is formed in 64 bits, and book then wraps it into the
    // i32 field that row 16 shows.
    book(team, sheet_at::kShareProceeds, 40 * static_cast<std::int64_t>(shares));
}

}  // namespace qz::finances
