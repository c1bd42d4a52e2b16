// The club's money for the human whose turn it is: the overview (349) with rates, assets, debts,
// credit line, the season forecast and the club's shares, from which the bank dialogs open and
// the club can go public; and the statement (417) of incomes and expenses in two columns with
// bars, from which the calculation dialogs, the licence, donations and the illegal dealings open.
// The game cycle shows 417 once per human at the end of a season as the year review.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::finances {

inline constexpr std::uint16_t kOverviewDialog = 349;
inline constexpr std::uint16_t kStatementDialog = 417;
inline constexpr std::uint16_t kOverviewButton = 8;
inline constexpr std::uint16_t kStatementButton = 9;
inline constexpr std::uint16_t kShareIssue = 6152;
inline constexpr std::uint16_t kLoans = 4461;
inline constexpr std::uint16_t kDeposits = 4462;
inline constexpr std::uint16_t kStatementType = 2226;
inline constexpr std::uint16_t kComparison = 2227;
inline constexpr std::uint16_t kYearLine = 1621;
inline constexpr std::uint16_t kDonations = 2222;
inline constexpr std::uint16_t kIllegal = 2224;
inline constexpr std::uint16_t kLicence = 1619;
inline constexpr std::uint16_t kFirstCalculation = 5767;
inline constexpr std::uint16_t kLastCalculation = 5779;

// The shared open step: the navigation bar with the own button, the caption 9933 of `title`
// while a game runs.
void open_common(ScreenContext& context, View& view, std::uint64_t own_button, const std::string& title);

// Dialog 349's values; nothing without the human's club.
void fill_overview(ScreenContext& context, View& view);

// The share price text of a price in hundredths (texts 4461 and 4460, "--" for no hundredths).
std::string share_price_text(const Game& game, float price);

// One column of 417: the statement's rows into its 28 controls, and the 28 bar values.
std::array<std::int64_t, 28> fill_statement_column(const Game& game, const DialogTemplate& d, View& view,
                                                   const ::qz::finances::AccountSummary& statement,
                                                   std::span<const std::uint16_t, 28> controls);
// Dialog 417's columns, heading and bars for a statement type (0..3) and a comparison kind (0
// none, 1 last season, 2 plan); nothing without the human's club.
void fill_statement(std::uint64_t type, std::uint64_t comparison, ScreenContext& context, View& view);

// The Extra record of the human's club; none without one.
const Extra* active_extra_record(const Game& game, const SharedState& state);
// The comparison kinds combo 2227 offers: 0, 1, 2, or 0, 2 without a last-season sheet.
std::vector<std::uint64_t> collect_indices(bool last_season_present);
// The text of a comparison kind in combo 2227.
std::string account_items(const Game& game, std::uint64_t code);

struct OverviewState {
    bool issue_pending = false;
    std::int32_t offered = 0;
    bool navigation_pending = false;
};

class FinancesScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const OverviewState& state() const { return state_; }

private:
    Transition share_issue(ScreenContext& context);
    OverviewState state_;
};

struct StatementState {
    bool calculation_open = false;
    std::uint64_t calculation = 0;
    std::vector<std::uint64_t> comparisons;
    std::uint64_t type = 2;
    std::uint64_t comparison = 0;
    bool navigation_pending = false;
    bool child_open = false;
    bool year_review = false;
};

class StatementScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const StatementState& state() const { return state_; }

private:
    StatementState state_;
};

}  // namespace qz::screens::finances
