/*
 * Runs the bank dialogs for loans, a notice, the list of deposits and a single deposit, and builds
 * text rows for loans, deposits and accounts. The screens keep the pending choice, while limits
 * and bookings come from the core finance functions working on the active club's record. After a
 * booking the lists are rebuilt from that record, so slots, limits and buttons fit it again. Lists
 * carry keys beside their rows; the deposits list hands a slot to the single deposit dialog and
 * refills when that returns. Loan and deposit spins share one scale, spin_amount and its inverse
 * spin_position.
 */
#include "qz_screens/screens/finances/bank.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/finances/bank.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::bank {
namespace {

constexpr std::uint16_t kActiveText = 1028;
constexpr std::uint16_t kInactiveText = 1029;
constexpr std::uint16_t kAccountKindText = 2804;

namespace core = ::qz::finances;

constexpr std::array<std::uint16_t, 1> kLoanDialogs = {kLoanDialog};
constexpr std::array<std::uint16_t, 1> kNoticeDialogs = {kNoticeDialog};
constexpr std::array<std::uint16_t, 1> kDepositsDialogs = {kDepositsDialog};
constexpr std::array<std::uint16_t, 1> kDepositDialogs = {kDepositDialog};

// Dialog 16.
constexpr std::uint16_t kLoanList = 1266;
constexpr std::uint16_t kLoanOffer = 1267;
constexpr std::uint16_t kLoanMoney = 1268;
constexpr std::uint16_t kLoanCredit = 1269;
constexpr std::uint16_t kLoanTotal = 1275;
constexpr std::uint16_t kTakeLoan = 1276;
constexpr std::uint16_t kRepayLoan = 1277;
constexpr std::uint16_t kLoanSpin = 1278;
constexpr std::uint16_t kLoanTerms = 6050;
// Dialog 335.
constexpr std::uint16_t kDepositList = 4299;
constexpr std::uint16_t kDepositAmount = 4351;
constexpr std::uint16_t kDepositMoney = 4352;
constexpr std::uint16_t kDepositLimit = 4353;
constexpr std::uint16_t kDepositTotal = 4360;
constexpr std::uint16_t kOpenDeposit = 4361;
constexpr std::uint16_t kShowDeposit = 4362;
constexpr std::uint16_t kDepositSpin = 4363;
constexpr std::uint16_t kDepositRates = 6061;
// Dialog 138.
constexpr std::uint16_t kWithdrawal = 2447;
constexpr std::uint16_t kDepositWords = 2448;
constexpr std::uint16_t kDepositYears = 2449;
constexpr std::uint16_t kDepositRate = 2450;
constexpr std::uint16_t kLossText = 2451;
constexpr std::uint16_t kDifference = 2452;
constexpr std::uint16_t kDepositBankMoney = 2453;
constexpr std::uint16_t kDepositBankCredit = 2454;
constexpr std::uint16_t kWithdrawalSpin = 2455;
constexpr std::uint16_t kWithdraw = 2457;

// Gives none for an index past the template's controls and for a control without an id. None
// equals no id constant, so callers can compare the result directly.
std::optional<std::uint16_t> bank_id(const DialogTemplate& d, std::size_t control) {
    return control < d.controls.size() ? d.controls[control].id : std::nullopt;
}

void bank_disable(View& view, const DialogTemplate& d, std::uint16_t id, bool disabled) {
    if (auto* button = screen::control_state<widget::Button>(d, view, id)) button->inactive = disabled;
}

core::BankSummary bank_summary_of(const World& world, const Team& team) {
    return core::bank_summary(team, world.globals.finance_figures(), lookups::finance_entries(world));
}

// The stamp is made from day and month alone; the year in today[2] does not enter it.
std::int16_t bank_today_stamp(const World& world) {
    const auto today = world.globals.today();  // day, month, year
    return core::term_days(today[0], today[1]);
}

// Every class above 1 counts as five years.
int bank_term_years(std::uint8_t term_class) { return term_class == 0 ? 1 : term_class == 1 ? 2 : 5; }

// The spin's value when the control is a spin; none otherwise.
std::optional<std::int32_t> bank_spin_value(const DialogTemplate& d, const View& view, std::size_t control) {
    (void)d;
    // Callers turn none into an amount of 0.
    if (control >= view.states.size()) return std::nullopt;
    if (const auto* spin = view.states[control].as<widget::Spin>()) return spin->value;
    return std::nullopt;
}

void bank_set_spin(View& view, const DialogTemplate& d, std::uint16_t id, std::int32_t value, std::int32_t min,
                   std::int32_t max) {
    if (auto* spin = screen::control_state<widget::Spin>(d, view, id)) {
        spin->min = min;
        spin->max = max;
        spin->value = value;
    }
}

// Recognises both ways a spin changes, a step and a directly set value, and leaves the control's
// index in control. Callers read the amount from the view and not from the event, so the view must
// hold the new value by then.
bool bank_spin_event(const UiEvent& event, const DialogTemplate& d, std::uint16_t id, std::size_t& control) {
    if (const auto* step = std::get_if<ev::SpinStep>(&event)) control = step->control;
    else if (const auto* set = std::get_if<ev::SetValue>(&event)) control = set->control;
    else return false;
    return bank_id(d, control) == id;
}

// rows and keys must agree in length and order, since bank_selected_key uses the selected row's
// index in the keys. The selection is dropped because after a refill the same index could mean
// another entry; a further repayment needs a new selection.
void bank_set_rows(View& view, const DialogTemplate& d, std::uint16_t id, std::vector<std::string> rows,
                   std::vector<std::uint64_t> keys) {
    if (auto* list = screen::control_state<widget::List>(d, view, id)) {
        list->items = std::move(rows);
        list->row_values = std::move(keys);
        list->selected.reset();
        list->first_row = 0;
    }
}

std::optional<std::uint64_t> bank_selected_key(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* list = screen::control_state<widget::List>(d, view, id);
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return std::nullopt;
    return list->row_values[*list->selected];
}

}  // namespace

// Gives the four templates the caption control whose text the open methods set, so it has to run
// before those screens open. A number absent from the map is skipped.
void patch_dialogs(rch::DialogMap& dialogs) {
    for (std::uint16_t number : {kLoanDialog, kDepositsDialog, kDepositDialog, kNoticeDialog}) {
        auto it = dialogs.find(number);
        if (it == dialogs.end()) continue;
        patches::insert_caption(it->second, kCaptionId, it->second.title);
        it->second.controls.front().align = 0;
    }
}

// Turns a spin position into money, in steps that widen: 10,000 up to position 10, 20,000 up to
// 30, 50,000 up to 40, then 100,000. The pieces join without a gap: 10 gives 100,000 and 11 gives
// 120,000; 30 gives 500,000 and 31 gives 550,000; 40 gives 1,000,000 and 41 gives 1,100,000.
std::int64_t spin_amount(std::int64_t g) {
    if (g <= 10) return 10'000 * g;
    if (g <= 30) return 10'000 * (2 * g - 10);
    if (g <= 40) return 10'000 * (5 * g - 100);
    return 10'000 * (10 * g - 300);
}

// Inverse of spin_amount for amounts from 0 up. It rounds down between steps, so the position
// found for a limit never stands for more than that limit: 730,000 gives b = 73 and (73 - 50) / 5
// + 30 = 34, and position 34 is 700,000. A step changed in one function has to change in the
// other.
std::int32_t spin_position(std::int64_t amount) {
    const auto b = static_cast<std::int32_t>(amount / 10'000);
    if (amount < 110'000) return b;
    if (amount <= 509'999) return b / 2 + 5;
    if (amount <= 1'009'999) return (b - 50) / 5 + 30;
    return (b - 100) / 10 + 40;
}

std::string rate_text(std::int32_t rate) {
    // Rates are in hundredths, so 725 becomes 7.25. The sign is written separately because the
    // integer division would lose it for small values: -5 / 100 is 0, yet the text has to be
    // -0.05.
    const std::int32_t size = rate < 0 ? -rate : rate;
    return fmt::format("{}{}.{:02}", rate < 0 ? "-" : "", size / 100, size % 100);
}

// ---------------------------------------------------------------------------------------------
// Dialog 16

std::span<const std::uint16_t> LoanScreen::dialogs() const { return kLoanDialogs; }

void LoanScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    // Drops the choices of an earlier opening. Later refills by fill_loans keep the term but set
    // amount and slot anew.
    state_ = LoanState{};
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const std::string bank_rate = rate_text(context.state.world->globals.bank_rate());
    if (auto* options = screen::control_state<widget::Options>(d, view, kLoanTerms); options && !options->texts.empty()) {
        // This text does not go through a printf formatter, so the rate is put in for %s and the
        // doubled percent sign reduced by hand.
        options->texts[0] = screen::replace_all(screen::replace_first(options->texts[0], "%s", bank_rate), "%%", "%");
        if ((team->licence_conditions() & 0x80u) != 0) {
            // The flags are extended to five first, since indices 2 to 4 would lie outside a
            // shorter vector. Terms 0 and 1 keep their state.
            if (options->disabled.size() < 5) options->disabled.resize(5, false);
            for (std::size_t k = 2; k <= 4; ++k) options->disabled[k] = true;
        }
    }
    fill_loans(context, view);
}

void LoanScreen::fill_loans(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const core::IndexValues rates = world.globals.finance_figures();
    const auto loans = core::collect_bank_rows(*team, rates);

    std::vector<std::string> rows;
    std::vector<std::uint64_t> keys;
    std::int64_t total = 0;
    for (const core::LoanRow& loan : loans) {
        // Rate classes above 4 share the text of class 4, so the numbers stay within 2804 to 2808.
        const auto term = static_cast<std::uint16_t>(kAccountKindText + std::min<std::uint8_t>(loan.rate_class, 4));
        // The row shows the slot counted from 1, while the key keeps it from 0, as event compares
        // it with loan.slot.
        rows.push_back(fmt::format("{}\t{}\t{}\t{}", loan.slot + 1, game.text(term),
                                   finances::money_words(game, loan.borrowed), finances::money_words(game, loan.current_value)));
        keys.push_back(static_cast<std::uint64_t>(loan.slot));
        total = core::plus(total, loan.borrowed);
    }
    bank_set_rows(view, d, kLoanList, std::move(rows), std::move(keys));
    view.set_text(d, kLoanTotal, finances::money_words(game, total));
    bank_disable(view, d, kRepayLoan, loans.empty());

    const core::BankSummary s = bank_summary_of(world, *team);
    const std::int64_t limit = core::credit_limit(*team, s);
    // A loan needs a limit of at least 100,000, which is spin position 10, so amount and spin
    // start there together. With a limit of 730,000 the spin runs from 10 to 34.
    if (limit > 99'999) {
        state_.amount = 100'000;
        state_.free_slot = core::free_loan_slot(*team);
        bank_set_spin(view, d, kLoanSpin, 10, 10, std::max(spin_position(limit), 10));
    } else {
        state_.amount = 0;
        // The empty slot is what blocks the loan: it makes the button inactive, and event tests it
        // too. Moving the spin to 1 sets an amount of 10,000 but still opens nothing.
        state_.free_slot.reset();
        bank_set_spin(view, d, kLoanSpin, 0, 0, 1);
    }
    view.set_text(d, kLoanOffer, finances::money_words(game, state_.amount));
    view.set_text(d, kLoanMoney, finances::money_words(game, s.money_less_debts()));
    view.set_text(d, kLoanCredit, finances::money_words(game, s.credit_line()));
    bank_disable(view, d, kTakeLoan, !state_.free_slot);
    if (auto* options = screen::control_state<widget::Options>(d, view, kLoanTerms)) {
        // Puts the remembered term back on display, so that the marked option and the term used
        // for the next loan agree after a refill.
        options->selected = static_cast<std::int64_t>(state_.term_option);
    }
}

Transition LoanScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (bank_id(d, item->control) == kLoanTerms) state_.term_option = item->item;
        return transition::Stay{};
    }
    std::size_t spin = 0;
    if (bank_spin_event(event, d, kLoanSpin, spin)) {
        const auto value = bank_spin_value(d, view, spin);
        state_.amount = value ? spin_amount(*value) : 0;
        view.set_text(d, kLoanOffer, finances::money_words(context.game, state_.amount));
        return transition::Stay{};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto id = bank_id(d, click->control);
    // Handled before the club is looked up, so the dialog can be closed even when there is no
    // active club.
    if (id == 1) return transition::Close{answer::Done{}};
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr || !context.state.world) return transition::Stay{};
    const core::IndexValues rates = context.state.world->globals.finance_figures();
    if (id == kTakeLoan && state_.free_slot) {
        // The slot comes from the last fill_loans. The refill below has to follow, so that a
        // second click works with a newly searched slot and limit.
        core::open_loan(*team, *state_.free_slot, state_.amount, static_cast<std::uint8_t>(state_.term_option), rates,
                        bank_today_stamp(*context.state.world));
        fill_loans(context, view);
    } else if (id == kRepayLoan) {
        if (const auto key = bank_selected_key(d, view, kLoanList)) {
            // The list holds slot numbers only, so the loans are collected again and the one in
            // the selected slot is repaid. Without a selection nothing happens.
            for (const core::LoanRow& loan : core::collect_bank_rows(*team, rates)) {
                if (static_cast<std::uint64_t>(loan.slot) == *key) core::repay_loan(*team, loan);
            }
            fill_loans(context, view);
        }
    }
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialog 24

std::span<const std::uint16_t> NoticeScreen::dialogs() const { return kNoticeDialogs; }

void NoticeScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    view.set_text(context.dialog_template, kCaptionId, context.dialog_template.title);
    view.reset_anims(context.dialog_template);
}

Transition NoticeScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    if (const auto* click = std::get_if<ev::Click>(&event); click && bank_id(context.dialog_template, click->control) == 1) {
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialog 335

std::span<const std::uint16_t> DepositsScreen::dialogs() const { return kDepositsDialogs; }

void DepositsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    state_ = DepositsState{};
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const core::RateTable table = core::rate_table(context.state.world->globals.calculation_rate());
    if (auto* options = screen::control_state<widget::Options>(d, view, kDepositRates)) {
        // The texts follow the order that event decodes: three terms of the upper group, then
        // three of the other. The second bound protects a template with fewer options.
        for (std::size_t k = 0; k < 6 && k < options->texts.size(); ++k) options->texts[k] = rate_text(table.rates[k]);
        // Marking the first option does not touch state_; the defaults of DepositsState hold until
        // an Item event writes class and group.
        options->selected = 0;
    }
    fill_deposits(context, view);
}

void DepositsScreen::fill_deposits(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const auto deposits = core::collect_deposit_rows(*team);

    LoanRows listed = loan_rows(game, world.globals, deposits);
    // Each key belongs to the row at the same index: slot + 1 for an active deposit,
    // kInactiveLoanKey for another.
    std::vector<std::uint64_t> keys(listed.keys.begin(), listed.keys.end());
    std::int64_t total = 0;
    for (const core::BankOffer& deposit : deposits) total = core::plus(total, deposit.amount);
    bank_set_rows(view, d, kDepositList, std::move(listed.rows), std::move(keys));
    view.set_text(d, kDepositTotal, finances::money_words(game, total));
    bank_disable(view, d, kShowDeposit, deposits.empty());

    const core::BankSummary s = bank_summary_of(world, *team);
    const std::int64_t limit = s.loan_limit();
    view.set_text(d, kDepositMoney, finances::money_words(game, s.money_less_debts()));
    view.set_text(d, kDepositLimit, finances::money_words(game, limit));
    // 10,000 is the amount at spin position 1, so a lower limit leaves no step to choose.
    state_.refused = limit < 10'000;
    if (state_.refused) {
        state_.amount = 0;
        view.set_text(d, kDepositAmount, money_text(game, 0));
    } else {
        // A refill keeps the chosen amount but cuts it to the new limit. The spin shows the
        // position at or below it: an amount cut to 135,000 puts the spin at 13 / 2 + 5 = 11.
        state_.amount = std::min(state_.amount, limit);
        view.set_text(d, kDepositAmount, finances::money_words(game, state_.amount));
        const std::int32_t top = spin_position(limit);
        // std::clamp needs an upper bound no lower than the lower one, which the inner max
        // ensures.
        bank_set_spin(view, d, kDepositSpin, std::clamp(spin_position(state_.amount), 1, std::max(top, 1)), 1, top);
    }
    state_.free_slot = core::first_free_deposit(*team);
    bank_disable(view, d, kOpenDeposit, !state_.free_slot || state_.refused);
}

Transition DepositsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (bank_id(d, item->control) == kDepositRates) {
            // The six options are two groups of three terms. Item 4 gives 4 % 3 = 1, the two-year
            // class, outside the upper group.
            state_.term_class = static_cast<std::uint8_t>(item->item % 3);
            state_.upper_group = item->item < 3;
        }
        return transition::Stay{};
    }
    std::size_t spin = 0;
    if (bank_spin_event(event, d, kDepositSpin, spin)) {
        const auto value = bank_spin_value(d, view, spin);
        state_.amount = value ? spin_amount(*value) : 0;
        view.set_text(d, kDepositAmount, finances::money_words(context.game, state_.amount));
        return transition::Stay{};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto id = bank_id(d, click->control);
    if (id == 1) return transition::Close{answer::Done{}};
    if (id == kShowDeposit) {
        const auto key = bank_selected_key(d, view, kDepositList);
        if (!key) return transition::Stay{};
        // Keys 1 to 8 stand for slots 0 to 7. Others get a message, and 0 must not reach the
        // subtraction below, where the unsigned key would wrap.
        if (*key == 0 || *key > 8) return transition::Open{CycleRequest{380, args::Text{3235}}};
        return transition::Open{CycleRequest{kDepositDialog, args::Club{0, *key - 1}}};
    }
    Team* team = screen::active_club_record_mut(context);
    // Repeats the conditions that make the button inactive and also turns away an amount of 0,
    // which the button state does not cover.
    if (id == kOpenDeposit && team != nullptr && context.state.world && state_.amount != 0 && state_.free_slot &&
        !state_.refused) {
        const World& world = *context.state.world;
        core::open_deposit(*team, *state_.free_slot, state_.amount, state_.term_class, state_.upper_group,
                           core::rate_table(world.globals.calculation_rate()), bank_today_stamp(world),
                           world.globals.season_day());
        fill_deposits(context, view);
    }
    return transition::Stay{};
}

// Refills whatever the answer was, because a withdrawal in the deposit dialog changes the rows,
// the total and the limit.
Transition DepositsScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    fill_deposits(context, view);
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialog 138

std::span<const std::uint16_t> DepositScreen::dialogs() const { return kDepositDialogs; }

// row_ must hold a deposit; event tests that before the call. Run after each spin change, as the
// difference depends on the amount withdrawn.
void DepositScreen::show_difference(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const std::int16_t days = context.state.world ? bank_today_stamp(*context.state.world) : 0;
    const std::int32_t difference = core::term_interest_difference(*row_, static_cast<std::int32_t>(withdrawal_), days);
    // The figure is shown without its sign. It is widened before the negation, because the
    // smallest 32-bit value has no positive counterpart in 32 bits.
    view.set_text(d, kDifference, money_text(context.game, difference < 0 ? -std::int64_t{difference} : difference));
}

void DepositScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    row_.reset();
    withdrawal_ = 0;
    const auto* request = std::get_if<args::Club>(&args);
    const Team* team = screen::active_club_record(context);
    if (request == nullptr || team == nullptr || !context.state.world) return;
    for (const core::BankOffer& deposit : core::collect_deposit_rows(*team)) {
        // The club field carries a deposit slot here, which the deposits list sends as its key
        // less 1. Without a match row_ stays empty, and the withdraw button then closes the dialog
        // without a booking.
        if (static_cast<std::uint64_t>(deposit.slot) == request->club) row_ = deposit;
    }
    if (!row_) return;
    const Game& game = context.game;
    // The whole deposit is proposed at first, so the difference and the loss text below refer to a
    // full withdrawal.
    withdrawal_ = row_->amount;
    view.set_text(d, kWithdrawal, money_text(game, static_cast<std::int32_t>(withdrawal_)));
    view.set_text(d, kDepositWords, finances::money_words(game, withdrawal_));
    const core::BankSummary s = bank_summary_of(*context.state.world, *team);
    view.set_text(d, kDepositBankMoney, finances::money_words(game, s.money_less_debts()));
    view.set_text(d, kDepositBankCredit, finances::money_words(game, s.credit_line()));
    view.set_text(d, kDepositYears, std::to_string(bank_term_years(row_->term_class)));
    view.set_text(d, kDepositRate, rate_text(row_->rate_for_term()));
    const std::int32_t difference = core::term_interest_difference(
        *row_, static_cast<std::int32_t>(withdrawal_), bank_today_stamp(*context.state.world));
    view.set_text(d, kDifference, money_text(game, difference < 0 ? -std::int64_t{difference} : difference));
    if (difference < 0) view.set_text(d, kLossText, game.text(1093));
    // This spin counts plain steps of 10,000, unlike the widening scale of spin_amount: a deposit
    // of 250,000 gives a top of 25, and position 5 means 50,000.
    const auto top = static_cast<std::int32_t>(withdrawal_ / 10'000);
    bank_set_spin(view, d, kWithdrawalSpin, top, 0, top);
}

Transition DepositScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    std::size_t spin = 0;
    if (bank_spin_event(event, d, kWithdrawalSpin, spin)) {
        const auto value = bank_spin_value(d, view, spin);
        withdrawal_ = value ? std::int64_t{*value} * 10'000 : 0;
        view.set_text(d, kWithdrawal, money_text(context.game, withdrawal_));
        if (row_) show_difference(context, view);
        return transition::Stay{};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto id = bank_id(d, click->control);
    if (id == 1) return transition::Close{answer::Done{}};
    if (id == kWithdraw) {
        Team* team = screen::active_club_record_mut(context);
        if (row_ && team != nullptr && context.state.world) {
            core::withdraw_deposit(*team, *row_, static_cast<std::int32_t>(withdrawal_), bank_today_stamp(*context.state.world));
        }
        // Closes whether or not anything was booked; DepositsScreen::returned then reads the
        // deposits again.
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const ::qz::finances::BankOffer> loans) {
    LoanRows out;
    const auto today = globals.today();  // day, month, year
    const std::int32_t season_year = globals.season_year();
    std::int64_t counted = 0;
    for (const ::qz::finances::BankOffer& loan : loans) {
        // Only active entries advance the count, so an inactive one shares its number with the
        // entry after it: active, inactive, active are numbered 1, 2, 2. The key is built from the
        // slot and does not depend on this number.
        const std::int64_t number = counted + 1;
        if (loan.kind) ++counted;
        out.keys.push_back(loan.kind ? std::int64_t{loan.slot} + 1 : kInactiveLoanKey);
        const std::int32_t end = static_cast<std::int16_t>(loan.end_marker);
        // The end marker holds years after the season year in its thousands and a day count below
        // them, taken as months of 30 days. For season year 2001, marker 2045 and a date in month
        // 8 of 2001 this is 2 * 12 + 45 / 30 - 8 + 7 = 24 months. The 7 makes day 0 fall in month
        // 7.
        const std::int32_t months =
            (season_year + end / 1000 - std::int32_t{today[2]}) * 12 + (end % 1000) / 30 - std::int32_t{today[1]} + 7;
        out.rows.push_back(fmt::format("{}\t{}\t{:.2f}\t{}\t{}\t{}", number, finances::money_words(game, loan.amount),
                                       loan.rate_for_term() / 100.0, game.text(loan.kind ? kActiveText : kInactiveText),
                                       bank_term_years(loan.term_class), months));
    }
    return out;
}

LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const std::uint8_t> entries) {
    std::vector<::qz::finances::BankOffer> loans;
    // Reads whole entries only; a shorter rest at the end is left out. The entry size must cover
    // byte 29, the last one read.
    for (std::size_t at = 0; at + kLoanEntrySize <= entries.size(); at += kLoanEntrySize) {
        const std::uint8_t* e = entries.data() + at;
        ::qz::finances::BankOffer& loan = loans.emplace_back();
        loan.slot = le::i32(e);
        loan.amount = le::i64(e + 8);
        // The rates are 16-bit values from byte 16 on, and the end marker starts at byte 26, so an
        // entry has room for five of them.
        for (std::size_t r = 0; r < loan.rates.size(); ++r) loan.rates[r] = le::i16(e + 16 + 2 * r);
        loan.end_marker = le::u16(e + 26);
        loan.term_class = e[28];
        loan.kind = e[29] != 0;
    }
    return loan_rows(game, globals, loans);
}

std::vector<std::string> account_rows(const Game& game, std::span<const std::uint8_t> entries) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at + kAccountEntrySize <= entries.size(); at += kAccountEntrySize) {
        const std::uint8_t* e = entries.data() + at;
        // Kinds above 4 share the text of kind 4, the same limit that fill_loans sets for rate
        // classes.
        const auto kind = static_cast<std::uint16_t>(std::min<std::uint8_t>(e[24], 4));
        // Unsigned, so that the largest index wraps instead of overflowing.
        rows.push_back(fmt::format("{}\t{}\t{}\t{}", static_cast<std::int64_t>(le::u64(e) + 1),
                                   game.text(static_cast<std::uint16_t>(kAccountKindText + kind)),
                                   finances::money_words(game, le::i64(e + 8)),
                                   finances::money_words(game, le::i64(e + 16))));
    }
    return rows;
}

}  // namespace qz::screens::bank
