// The bank dialogs (16, 24, 138, 335).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/finances/bank.hpp"
#include "qz_core/world/globals.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::bank {

// The bank: the loans (16), the notice shown instead of the deposits for a club without credit
// (24), the fixed deposits (335) and one deposit with its withdrawal (138), all for the active
// human's club. The bookings are the bank services of the finances library; these screens decide
// what is offered and with which amounts.

inline constexpr std::uint16_t kCaptionId = 9934;
inline constexpr std::uint16_t kLoanDialog = 16;
inline constexpr std::uint16_t kNoticeDialog = 24;
inline constexpr std::uint16_t kDepositsDialog = 335;
inline constexpr std::uint16_t kDepositDialog = 138;

// Dialogs 16, 335, 138 and 24: the title as a caption control 9934 at position 0.
void patch_dialogs(rch::DialogMap& dialogs);

// The amount of an amount spin's position: steps of 10,000 up to 100,000, of 20,000 up to
// 500,000, of 50,000 up to 1,000,000 and of 100,000 beyond; and the position of an amount.
std::int64_t spin_amount(std::int64_t position);
std::int32_t spin_position(std::int64_t amount);

// A rate in hundredths of a percent: "8.50" for 850.
std::string rate_text(std::int32_t rate);

struct LoanState {
    std::optional<int> free_slot;
    std::int64_t amount = 0;
    std::size_t term_option = 0;
};

class LoanScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    const LoanState& state() const { return state_; }

private:
    void fill_loans(ScreenContext& context, View& view);
    LoanState state_;
};

class NoticeScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

struct DepositsState {
    std::optional<int> free_slot;
    std::int64_t amount = 0;
    std::uint8_t term_class = 0;
    bool upper_group = true;
    bool refused = false;
};

class DepositsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    const DepositsState& state() const { return state_; }

private:
    void fill_deposits(ScreenContext& context, View& view);
    DepositsState state_;
};

// Opened by the deposits dialog with the request that names the deposit's slot (args::Club,
// its club field).
class DepositScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    void show_difference(ScreenContext& context, View& view);
    std::optional<::qz::finances::BankOffer> row_;
    std::int64_t withdrawal_ = 0;
};

inline constexpr std::size_t kLoanEntrySize = 32;
inline constexpr std::int64_t kInactiveLoanKey = 100;

// The rows of the loan list and, beside them, the key of each row.
struct LoanRows {
    std::vector<std::string> rows;
    std::vector<std::int64_t> keys;
    friend bool operator==(const LoanRows&, const LoanRows&) = default;
};

// One row per 32-byte loan entry (index i32 at 0, amount i64 at 8, three rates i16 at 16, end
// code i16 at 26, term class u8 at 28, active flag u8 at 29; a short tail is left out): number,
// amount, rate, status, years and months left, tab-separated. Only active loans count up the
// number; an active row is keyed index + 1, an inactive one 100.
LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const std::uint8_t> entries);
// The same rows over the club's deposits as the deposits dialog lists them: the slot is the
// index, the kind chosen the active flag and the end marker the end code.
LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const ::qz::finances::BankOffer> loans);

inline constexpr std::size_t kAccountEntrySize = 32;

// One row per 32-byte account entry (i64 index at 0, i64 amounts at 8 and 16, kind u8 at 24; a
// short tail is left out): index + 1, the kind's text (2804 + the kind, at most 2808) and the two
// amounts in money words, tab-separated.
std::vector<std::string> account_rows(const Game& game, std::span<const std::uint8_t> entries);

}  // namespace qz::screens::bank
