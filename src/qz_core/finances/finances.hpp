// A club's money as its Team record keeps it: the plan sheet and the current sheet of the
// running season, the cash, and the figures derived from them. An 18-row statement sums a sheet
// for the finance screens; the season's result, the net worth and the assets that the licence,
// the opponent report and the bank pages start from come from the same row table, so a
// statement's balance and the season's result cannot tell different stories.
//
// Money fields are little-endian. Sheet fields are i32 unless said otherwise and add with
// wrap-around, as the classic sums did; the bank's bookings that saturate are in bank.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/world/extra.hpp"
#include "qz_core/world/manager.hpp"
#include "qz_core/world/records.hpp"
#include "qz_core/world/team.hpp"

namespace qz::finances {

// The five loan index values of the Globals record, one per loan rate class 0..4.
using IndexValues = records::I32s<5>;

inline constexpr std::size_t kSheetSize = 240;
inline constexpr int kSummaryRows = 18;

// Where the sheets lie in the records that hold one.
inline constexpr std::size_t kPlanSheetAt = 888;        // Team
inline constexpr std::size_t kCurrentSheetAt = 1152;    // Team
inline constexpr std::size_t kLastSeasonSheetAt = 1192; // Extra: the season-start copy
inline constexpr std::size_t kManagerSheetAt = 5336;    // Manager

// Money fields of the Team record (stored offsets).
namespace team_at {
inline constexpr std::int64_t kAccountBalanceStart = 1136;  // i64
inline constexpr std::int64_t kTransferIncome = 1736;       // i64
inline constexpr std::int64_t kTransferExpenses = 1744;     // i64
inline constexpr std::int64_t kRatingSteps = 1864;          // i16
inline constexpr std::int64_t kPastResults = 2280;          // 3 x i64, newest first
inline constexpr std::int64_t kListed = 2308;               // u8, bit 0
inline constexpr std::int64_t kListedMark = 745;            // u8, bit 7
}  // namespace team_at

// Fields of a sheet (offsets inside the 240 bytes) that bookings name.
namespace sheet_at {
inline constexpr int kTransferBalance = 48;
inline constexpr int kDonations = 152;
inline constexpr int kPaymentsReceived = 156;
inline constexpr int kInterestCosts = 160;
inline constexpr int kRepaymentGains = 164;
inline constexpr int kShareProceeds = 168;
inline constexpr int kTaxes = 232;
inline constexpr int kMerchandiseOrders = 224;
}  // namespace sheet_at

// Money read from a savegame may be anything: 64-bit sums wrap rather than overflow.
inline std::int64_t plus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t minus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// A copy of one 240-byte sheet.
struct AccountSheet {
    std::array<std::uint8_t, kSheetSize> bytes{};

    // A field at an offset inside the sheet; one reaching past its 240 bytes ends the program.
    std::int32_t i32_at(int offset) const;
    std::int64_t i64_at(int offset) const;
    std::uint8_t u8_at(int offset) const;
    // The stadium and grounds costs: i64 at 176 + i64 at 192 + i32 at 200.
    std::int64_t grounds_total() const;

    friend bool operator==(const AccountSheet&, const AccountSheet&) = default;
};

// The 18 rows of a statement. Rows 0, 1, 2, 3, 5, 7, 9, 13, 15 and 16 are income, rows 4, 6,
// 8, 10, 11, 12, 14 and 17 expenses.
struct AccountSummary {
    std::array<std::int64_t, kSummaryRows> rows{};

    // Income less expenses.
    std::int64_t balance() const;

    friend bool operator==(const AccountSummary&, const AccountSummary&) = default;
};

// Whether a statement row counts as income.
bool is_income_row(int row);

// Sheet copies out of a record's bytes; a record too short for the whole sheet gives zeros.
AccountSheet current_sheet(std::span<const std::uint8_t> team);
AccountSheet plan_sheet(std::span<const std::uint8_t> team);
AccountSheet last_season_sheet(std::span<const std::uint8_t> extra);
// None while the Extra u16 at 2168 is 0: no season's copy has been kept yet.
std::optional<AccountSheet> last_season_sheet_if_kept(std::span<const std::uint8_t> extra);

// The yearly cost of the two service levels (Team bytes 2105 and 2106); values above 3 cost
// nothing.
std::int64_t service_cost(const Team& team);

// The statement of the current sheet; rows 6 and 7 are the season's transfer expenses and
// income (Team i64 1744 and 1736).
AccountSummary current_statement(const Team& team);

// The statement of the plan: row 0 is the expected gate income given, a planned transfer
// balance below 0 is an expense of row 6 and one above an income of row 7, and row 10 holds
// the whole planned wage bill.
AccountSummary plan_statement(const Team& team, std::int64_t expected_gate_income);

// Last season's statement beside `shown`, from the human's Extra copy; none before a copy has
// been kept. Its row 13 is the one of the statement shown beside it.
std::optional<AccountSummary> overview_rows(const Team& team, const Extra& extra,
                                            const AccountSummary& shown);

// The club's figures less the manager's own sheet (Manager byte 5336) and transfer totals.
AccountSummary manager_statement(const Team& team, const Manager& manager);

// The transfer amount given plus the income of the current sheet less its expenses and the
// service cost; share proceeds and dividends are not part of it.
std::int64_t season_result(const Team& team, std::int64_t transfer_amount);

// The first terms of a club's money: cash, share proceeds and the season's result with the
// season's transfer totals.
struct MoneyTerms {
    std::int64_t cash = 0;
    std::int64_t share_proceeds = 0;
    std::int64_t season_result = 0;
    // Their sum, the club's money before deposits and loans.
    std::int64_t sum() const;
};
MoneyTerms money_terms(const Team& team);

// Cash + share proceeds + the season's result with the season's transfer totals.
std::int64_t net_worth(const Team& team);

// The amounts of the deposit slots in use.
std::int64_t deposits_total(const Team& team);

// The current values of the loan slots in use: index(class) x revalued amount / index base,
// 0 for a base of 0 or a class above 4.
std::int64_t loans_total(const Team& team, const IndexValues& index_values);

// Cash + share proceeds + the season's result with the current transfer balance (i32 at 1200)
// + the loans' current value - the active deposits. Changes nothing.
std::int64_t assets(const Team& team, const IndexValues& index_values);
// The same figure under the name the bank pages give it.
inline std::int64_t account_balance(const Team& team, const IndexValues& index_values) {
    return assets(team, index_values);
}

// Field 48 of the current sheet, the season's result counting it, and field 232 (taxes).
std::int32_t current_figure(const Team& team);
std::int64_t current_figure_worth(const Team& team);
std::int32_t current_sheet_value(const Team& team);

// Adds an amount to an i32 field of the current sheet, wrapping like the classic sums.
void book(Team& team, int sheet_offset, std::int64_t amount);

// A grounds payment: an amount of at least 1 is a cost, added to the 64-bit stadium and grounds
// field 192 of the current sheet (Team byte 1344); any other amount is money back, its size
// added to field 184 (Team byte 1336). Both wrap; 0 changes nothing.
void book_amount(Team& team, std::int64_t amount);

// A donation of the manager's club: books it into field 152 and moves the manager's talk values,
// standing and the club's byte 280 by up to ten steps. Nothing happens for 0. The receiving
// club is paid later, through a pending payment.
void donate(Team& team, Manager& manager, std::int64_t amount);

// Marks the club as listed on the share market and books 40 per share as share proceeds.
void go_public(Team& team, std::uint32_t shares);

}  // namespace qz::finances
