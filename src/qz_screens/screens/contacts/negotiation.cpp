/*
 * Runs a staff negotiation as a small state machine and shows its answers. An offer leads to
 * acceptance, a counter-demand or a break-off; each opens an answer dialog, and the step number
 * stored beforehand tells the negotiation screen what to do when that dialog returns. Terms,
 * severance and person are kept in the screen's state across these dialogs. The answer screens
 * hold no state: they fill their texts from the arguments passed to them and report back through
 * Done or Cancel.
 */
#include "qz_screens/screens/contacts/negotiation.hpp"

#include <algorithm>
#include <array>

#include "qz_core/season/trainers.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/contact_view.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::contacts {
namespace {

constexpr std::array<std::uint16_t, 1> kNegotiationDialogs = {kNegotiationDialog};
constexpr std::array<std::uint16_t, 4> kMessageDialogs = {31, 34, 37, 39};
constexpr std::array<std::uint16_t, 2> kExtensionDialogs = {36, 38};
constexpr std::uint16_t kSeveranceDialog = 31;
constexpr std::uint16_t kBreakOffDialog = 34;
constexpr std::uint16_t kDemandDialog = 37;
constexpr std::uint16_t kEngagedDialog = 39;
constexpr std::uint16_t kSecondKindCaption = 1449;
constexpr std::uint16_t kSecondKindAnswerCaption = 1450;
constexpr std::uint16_t kRejectButton = 1369;
constexpr std::int32_t kTopOffer = 10000;  // thousands: ten million

// Takes thousands, not full units. The clamp comes before the narrowing, so a negative or huge
// amount cannot change its sign on the way to the slider.
std::int32_t offer_position(std::int64_t thousands) {
    return trainers::amount_to_slider(static_cast<std::int32_t>(std::clamp<std::int64_t>(thousands, 0, INT32_MAX)));
}

}  // namespace

std::int64_t opening_offer(std::int64_t salary) {
    // Dividing by 2000 halves the salary and turns it into thousands in one step: 300000 becomes
    // 150. The trip to a slider position and back leaves an amount the slider can show, which is
    // then scaled up to full units again.
    return std::int64_t{trainers::slider_to_amount(offer_position(salary / 2000))} * 1000;
}

std::span<const std::uint16_t> StaffNegotiationScreen::dialogs() const { return kNegotiationDialogs; }

void StaffNegotiationScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* pair = std::get_if<args::ContactPair>(&args);
    if (pair == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Starts afresh, so no step or agreed terms of an earlier negotiation remain.
    state_ = NegotiationState{};
    state_.person = pair->first;
    // Every value other than 1 is treated as kind 0, so the kind can serve as an index into the
    // two staff posts.
    state_.kind = pair->second == 1 ? 1 : 0;
    view.set_text(d, kCaptionId, state_.kind == 1 ? game.text(kSecondKindCaption) : d.title);
    const auto entry = contact_entry(context.state, state_.kind, state_.person);
    // Without an entry the person and kind stay set, but salary and offer stay 0 and the remaining
    // controls are not filled.
    if (!entry) return;
    state_.salary = entry->salary;
    state_.wanted_years = entry->wanted_years;
    state_.offer = opening_offer(state_.salary);
    // The first offer follows the wish within the spin's range of 1 to 5: a wish of 0 gives 1, 3
    // gives 3 and 8 gives 5. The wish itself is kept unclamped for the reaction to the offer.
    state_.offered_years = entry->wanted_years == 0 ? 1 : std::min<std::int32_t>(entry->wanted_years, 5);
    view.set_text(d, kNegotiationName, entry->name);
    view.set_text(d, kNegotiationSalary, money_text(game, state_.salary));
    view.set_text(d, kNegotiationWanted, duration_text(game, state_.wanted_years));
    view.set_text(d, kNegotiationOffer, money_text(game, state_.offer));
    view.set_text(d, kNegotiationYears, duration_text(game, state_.offered_years));
    // The slider works in positions, so both the top offer and the current one are converted from
    // thousands.
    set_range(d, view, kOfferSlider, 0, trainers::amount_to_slider(kTopOffer), offer_position(state_.offer / 1000));
    set_range(d, view, kYearsSpin, 1, 5, state_.offered_years);
}

// Builds the request for an answer dialog and leaves the step alone; callers set it themselves
// before returning the result. The person is a parameter because the severance dialog names the
// post's holder and not the candidate.
Transition StaffNegotiationScreen::answer_dialog(std::uint16_t dialog, std::int64_t amount, std::uint32_t years,
                                                 std::uint16_t person) const {
    return transition::Open{CycleRequest{
        dialog, args::ContactRecord{static_cast<std::uint64_t>(amount), years, dialog, person, state_.kind}}};
}

// Puts the current offer to the person and turns the reaction into the next dialog. The reaction
// draws from the generator before any demand does, so changing the order of the two calls would
// change the results of a given seed.
Transition StaffNegotiationScreen::make_offer(ScreenContext& context) {
    SharedState& shared = context.state;
    // Without a running game the offer draws from a spare generator of its own. It is made by
    // the plain constructor: `from_states` would empty a recording draw log, and the log belongs
    // to the game's run.
    GameRng spare{1, 1};
    GameRng& rng = shared.game ? shared.game->rng : spare;
    const int reaction = trainers::offer_reaction(state_.offer, state_.offered_years, state_.salary,
                                                  static_cast<std::int32_t>(state_.wanted_years), rng);
    if (reaction == trainers::kCounters) {
        const auto [amount, years] = trainers::salary_demand(state_.salary, state_.offer, state_.offered_years,
                                                             static_cast<std::int32_t>(state_.wanted_years), rng);
        // The demanded terms are stored now, because the dialog's answer brings back only yes or
        // no and the acceptance then needs them.
        state_.agreed_amount = amount;
        state_.agreed_years = years;
        state_.step = 2;
        return answer_dialog(kDemandDialog, amount, static_cast<std::uint32_t>(years), state_.person);
    }
    if (reaction == trainers::kAccepts) return accept(context, state_.offer, state_.offered_years);
    // The refusal is recorded before the break-off dialog opens, so it holds however that dialog
    // is closed.
    mark_refusal(shared, state_.person, state_.kind);
    state_.step = 1;
    return answer_dialog(kBreakOffDialog, 0, 0, state_.person);
}

// Reached with the manager's own offer or with the demand he agreed to. If the post is vacant, the
// person is engaged at once; if it is held, the engagement waits until the severance dialog
// returns, and the terms stored here are used then.
Transition StaffNegotiationScreen::accept(ScreenContext& context, std::int64_t amount, std::int32_t years) {
    SharedState& shared = context.state;
    state_.agreed_amount = amount;
    state_.agreed_years = years;
    const Team* team = screen::active_club_record(context);
    const std::uint16_t holder =
        team != nullptr ? team->get_at<records::U16>(kStaffPostOffset + 2 * state_.kind, "negotiation") : 0;
    if (holder != 0) {
        // Without a running game the severance is reckoned for month 12.
        const std::int32_t month = shared.game ? qz::calendar::current_date(*shared.game).month : 12;
        const auto entry = contact_entry(shared, state_.kind, holder);
        // A holder who has no entry is reckoned with salary 0 and 0 years of service.
        state_.severance = entry ? trainers::severance(entry->salary, entry->staff_years, month) : trainers::severance(0, 0, month);
        state_.step = 3;
        // Passes the holder, since this dialog is about the person who leaves.
        return answer_dialog(kSeveranceDialog, state_.severance, 0, holder);
    }
    state_.severance = 0;
    engage_staff(context.game, shared, Engagement{state_.person, state_.kind, 0}, amount, years);
    state_.step = 4;
    return answer_dialog(kEngagedDialog, 0, 0, state_.person);
}

Transition StaffNegotiationScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto clicked = clicked_id(d, event);
    // An event that is not a click gives an empty id, which equals neither button, so it falls
    // through to the controls below.
    if (clicked == kOfferButton) return make_offer(context);
    if (clicked == kLeaveButton) return transition::Close{answer::Cancel{}};
    const auto id = event_control_id(d, event);
    if (std::holds_alternative<ev::SpinStep>(event) && id == kYearsSpin) {
        // The new value is read from the spin's state in the view, not from the event.
        state_.offered_years = range_value(d, view, kYearsSpin).value_or(1);
        view.set_text(d, kNegotiationYears, duration_text(context.game, state_.offered_years));
    } else if ((std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SetValue>(event)) &&
               id == kOfferSlider) {
        // The position is turned into thousands and then into full units, the unit in which the
        // offer is held and shown.
        state_.offer = std::int64_t{trainers::slider_to_amount(range_value(d, view, kOfferSlider).value_or(0))} * 1000;
        view.set_text(d, kNegotiationOffer, money_text(context.game, state_.offer));
    }
    return transition::Stay{};
}

// Continues after an answer dialog, guided by the stored step. Breaking off ends in Cancel and an
// engagement in Done, so the caller can tell the two apart.
Transition StaffNegotiationScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    const bool done = std::holds_alternative<answer::Done>(answer);
    switch (state_.step) {
        case 1: state_.step = 0; return transition::Close{answer::Cancel{}};
        case 2:
            // Any answer but Done turns the demand down, which counts as a refusal just as a
            // broken-off offer does. The step moves to 1, so the next return closes the
            // negotiation.
            if (!done) {
                mark_refusal(context.state, state_.person, state_.kind);
                state_.step = 1;
                return answer_dialog(kBreakOffDialog, 0, 0, state_.person);
            }
            state_.step = 0;
            // Goes through the same check of the post as an accepted offer, so a severance dialog
            // may still follow; the step is then set to 3 or 4.
            return accept(context, state_.agreed_amount, state_.agreed_years);
        case 3:
            // Whatever the answer: the holder has been told, the engagement goes through.
            engage_staff(context.game, context.state, Engagement{state_.person, state_.kind, state_.severance},
                         state_.agreed_amount, state_.agreed_years);
            state_.step = 4;
            return answer_dialog(kEngagedDialog, 0, 0, state_.person);
        case 4: state_.step = 0; return transition::Close{answer::Done{}};
        default: return transition::Stay{};
    }
}

std::span<const std::uint16_t> StaffMessageScreen::dialogs() const { return kMessageDialogs; }

// Fills whichever of the four answer dialogs is open; the view's dialog number picks the caption,
// the text control and the values put into it.
void StaffMessageScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* record = std::get_if<args::ContactRecord>(&args);
    if (record == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const std::uint16_t dialog = view.dialog;
    // The severance dialog keeps its own title for both kinds.
    view.set_text(d, kCaptionId, dialog != kSeveranceDialog && record->d == 1 ? game.text(kSecondKindAnswerCaption) : d.title);
    const auto entry = contact_entry(context.state, record->d, record->c);
    // If the person is not found, the text is still written, with an empty name.
    const std::string name = entry ? entry->name : std::string{};
    const std::string amount = money_text(game, static_cast<std::int64_t>(record->a));
    const std::string years = contract_years_text(game, record->b);
    const std::uint16_t text_id = dialog == kSeveranceDialog ? 1338 : dialog == kBreakOffDialog ? 1357
                                : dialog == kDemandDialog    ? 1367
                                                             : 1373;
    if (const auto at = screen::control_index(d, text_id)) {
        // The pattern is the control's text in the template, which stays unchanged; only the view
        // receives the filled text. The values go in by position, so their order and number must
        // fit each dialog's pattern.
        const std::string& pattern = d.controls[*at].text;
        std::string text;
        if (dialog == kSeveranceDialog) text = finances::format_printf(pattern, {name, amount});
        else if (dialog == kDemandDialog) text = finances::format_printf(pattern, {name, amount, years});
        else text = finances::format_printf(pattern, {name});
        view.set_text_at(*at, std::move(text));
    }
    const auto run = frame_run(1762, 1773);
    const auto short_run = frame_run(1778, 1783);
    // All four animations are addressed without asking which dialog is open; those absent from the
    // current template are skipped.
    play_frames(d, view, 1340, run);
    play_frames(d, view, 1358, short_run);
    play_frames(d, view, 1370, run);
    play_frames(d, view, 1375, run);
}

Transition StaffMessageScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // Reject and OK give different answers because a demand can be turned down; the negotiation's
    // step 2 depends on this difference.
    if (clicked_id(d, event) == kRejectButton) return transition::Close{answer::Cancel{}};
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> StaffExtensionScreen::dialogs() const { return kExtensionDialogs; }

void StaffExtensionScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* record = std::get_if<args::ContactRecordShort>(&args);
    if (record == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const auto entry = contact_entry(context.state, record->d, record->c);
    const std::string name = entry ? entry->name : std::string{};
    // Dialog 38 puts the name and the number from the record into its text, dialog 36 the name
    // alone.
    const bool agreed = view.dialog == 38;
    const std::uint16_t text_id = agreed ? 1371 : 1364;
    if (const auto at = screen::control_index(d, text_id)) {
        const std::string& pattern = d.controls[*at].text;
        view.set_text_at(*at, agreed ? finances::format_printf(pattern, {name, record->b})
                                     : finances::format_printf(pattern, {name}));
    }
    play_frames(d, view, 1366, frame_run(1762, 1773));
}

Transition StaffExtensionScreen::event(ScreenContext&, View&, const UiEvent& event, bool) {
    return screen::close_on_click(event);
}

}  // namespace qz::screens::contacts
