// The bank: a club's fixed deposits and loans in the slots of its Team record, the rates of
// the season in the Globals record, the five index values that revalue the loans, and the bank
// summary from which the money a club may spend follows.
//
// Deposit slot k (24 bytes at Team 1392 + 24 k, k = 0..7): i64 amount; three i16 rates (term
// classes 0, 1, 2) at 8; u8 term class at 14; flags at 15 (bit 0 in use, bit 1 the kind chosen);
// i16 at 16 added to the days held; i16 start stamp at 18; u16 end marker at 20.
// Loan slot k (24 bytes at Team 1584 + 24 k, k = 0..5): i64 amount borrowed; i64 amount at the
// last revaluation at 8; i16 index base at 16; u8 rate class at 18; flags at 19 (bit 0 in use);
// u16 opening stamp at 20.
//
// Rates are in hundredths of a percent. A slot number outside the slots is refused and books
// nothing: slot 8 of the deposits or 6 of the loans would lie inside the record, over the next
// slots, where no bounds check would catch it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/globals.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz::finances {

// The deposit rates offered for a rate g: [g, g - 25, g - 50] (row 0) and
// [g - 150, g - 175, g - 200] (row 1).
struct RateTable {
    std::array<std::int16_t, 6> rates{};

    std::array<std::int16_t, 3> row(int r) const;
};
RateTable rate_table(int g);

// A deposit in use as the bank dialogs list it.
struct BankOffer {
    int slot = 0;
    std::int64_t amount = 0;
    std::array<std::int16_t, 3> rates{};
    std::int16_t extra_days = 0;  // i16 at 16
    std::int16_t start_stamp = 0;
    std::uint16_t end_marker = 0;
    std::uint8_t term_class = 0;
    bool kind = false;  // flag bit 1

    // The rate of its term class (classes above 2 count as 2).
    std::int16_t rate_for_term() const;

    friend bool operator==(const BankOffer&, const BankOffer&) = default;
};

// A loan in use as the loan dialog lists it.
struct LoanRow {
    int slot = 0;
    std::int64_t borrowed = 0;
    std::int64_t current_value = 0;
    std::uint8_t rate_class = 0;

    friend bool operator==(const LoanRow&, const LoanRow&) = default;
};

// A club's money position.
struct BankSummary {
    std::int64_t cash = 0;
    std::int64_t share_proceeds = 0;
    std::int64_t season_result = 0;
    std::int64_t deposits = 0;
    std::int64_t loans = 0;
    std::int32_t league_credit = 0;
    std::int32_t receivables = 0;
    std::int32_t payables = 0;

    // Cash + share proceeds + the season's result: `net_worth` of the club.
    std::int64_t money() const;
    // That money + the deposits - the loans, the figure the bank and finance dialogs show beside
    // the credit line.
    std::int64_t money_less_debts() const;
    // The money every screen treats as available to spend (never below 0).
    std::int64_t credit_line() const;
    std::int64_t net_receivables() const;
    // How much more the deposit dialog lets the club put away.
    std::int64_t loan_limit() const;

    friend bool operator==(const BankSummary&, const BankSummary&) = default;
};

// The bank summary of a club; the deals are the world's finance entries.
BankSummary bank_summary(const Team& team, const IndexValues& index_values,
                         std::span<const lookups::FinanceEntry> deals);

// What the loan dialog may lend at most: 0 once the club's money less its loans is below
// -100,000 x its rating steps (Team i16 1864), else that money + 100,000 x the steps, at most
// 50,000,000.
std::int64_t credit_limit(const Team& team, const BankSummary& summary);

// The date stamp of a day of a month; stamps repeat every three months.
std::int16_t term_days(std::uint16_t day, std::uint16_t month);

// The interest an early withdrawal of `amount` gains or loses against the rate of the term
// actually reached by `today_stamp`.
std::int32_t term_interest_difference(const BankOffer& row, std::int32_t amount, std::int16_t today_stamp);

std::optional<int> first_free_deposit(const Team& team);
std::optional<int> free_loan_slot(const Team& team);

// Opens deposit `slot`: the rates of row 1 of the table for kind 0 (false), of row 0 for
// kind 1; the end marker is the season day + 1000 x 1, 2 or 5 years by the term class.
// False (nothing written) for a slot outside 0..7.
bool open_deposit(Team& team, int slot, std::int64_t amount, std::uint8_t term_class, bool kind,
                  const RateTable& rates, std::int16_t start_stamp, std::uint16_t season_day);

// Takes `amount` out of the deposit of the row. A part of it books the interest lost into the
// interest costs (saturating), except on the opening day; the whole frees the slot. False
// (nothing changed) for a slot outside 0..7.
bool withdraw_deposit(Team& team, const BankOffer& row, std::int32_t amount, std::int16_t today_stamp);

// Opens loan `slot` at the class's index value; gives the stamp, or none (nothing written) for
// a slot outside 0..5.
std::optional<std::int16_t> open_loan(Team& team, int slot, std::int64_t amount, std::uint8_t rate_class,
                                      const IndexValues& index_values, std::int16_t stamp);

// Pays back the loan of the row: what it costs above the amount borrowed is an interest cost,
// what it costs less a gain; both book saturating. Frees the slot. False (nothing changed) for
// a slot outside 0..5.
bool repay_loan(Team& team, const LoanRow& row);

std::vector<BankOffer> collect_deposit_rows(const Team& team);
std::vector<LoanRow> collect_bank_rows(const Team& team, const IndexValues& index_values);

// The season's rates by the year (Globals u16 66): the base rate with one draw below 7, then
// one or two draws below 2 or 4 by its band. Writes Globals u16 248..258 and gives the loan rate.
std::uint16_t yearly_draw(Globals& globals, GameRng& rng);

// Revalues the loans of every club of the simulated countries with the index values and then
// sets every index value to 1000.
void season_start_loans(World& world);

}  // namespace qz::finances
