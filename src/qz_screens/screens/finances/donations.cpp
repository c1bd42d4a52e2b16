/*
 * Lets the manager of the active club pick an amount and a recipient and books the gift on
 * confirmation. Opening measures the club's net worth, derives the slider's range and start from
 * it and lists the other human managers. Later events change just the choice and the amount held
 * by the screen; the club and the pending payments are touched when the control with id 1 is
 * clicked. Of the two scale functions, opening uses the one from hundreds to positions and slider
 * events the one back.
 */
#include "qz_screens/screens/finances/donations.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/finances.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::donations {
namespace {

constexpr std::array<std::uint16_t, 1> kDonationDialogs = {kDialog};
constexpr std::int64_t kMostShown = 10'000'000;  // the slider reaches no further
constexpr std::int64_t kMostAtOpen = 1'000;      // hundreds: the amount offered at open

// One segment of the slider's scale: from `position` on, each step adds `step` hundreds to
// `hundreds`.
struct DonationSegment {
    std::int64_t position;
    std::int64_t hundreds;
    std::int64_t step;
};
// Neighbouring segments meet without a jump: position 60 gives 50 + 5 * 10 = 100 in the second
// segment, which is the start value of the third. Both scale functions walk the rows front to back
// and keep the last match, so the rows must stay in ascending order.
constexpr std::array<DonationSegment, 7> kDonationScale = {{
    {0, 0, 1},
    {50, 50, 5},
    {60, 100, 10},
    {90, 400, 50},
    {102, 1'000, 100},
    {142, 5'000, 500},
    {152, 10'000, 1'000},
}};

// The manager slot of the current human; none without a running game or world.
std::optional<std::size_t> donation_own_slot(const SharedState& state) {
    if (!state.game || !state.world) return std::nullopt;
    return lookups::human_slot(*state.world, state.game->current_human);
}

// The amount control: a slider in the classic dialog, any value control will do.
widget::Range* donation_range(const DialogTemplate& d, View& view) {
    if (auto* s = screen::control_state<widget::Slider>(d, view, kAmountSlider)) return s;
    if (auto* s = screen::control_state<widget::Spin>(d, view, kAmountSlider)) return s;
    return screen::control_state<widget::Fader>(d, view, kAmountSlider);
}

// The amount control may be a slider, a spin or a fader, so each kind of event that can change a
// value counts.
bool donation_value_event(const UiEvent& event) {
    return std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
           std::holds_alternative<ev::SetValue>(event);
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaption, it->second.title);
}

// Position 95 lies in the segment that starts at 90, so it stands for 400 + 50 * 5 = 650 hundreds.
std::int64_t scale_hundreds(std::int64_t position) {
    const std::int64_t p = std::max<std::int64_t>(position, 0);
    // A segment's first position is the one after its start.
    const DonationSegment* s = &kDonationScale[0];
    for (const DonationSegment& segment : kDonationScale) {
        if (p > segment.position) s = &segment;
    }
    return s->hundreds + s->step * (p - s->position);
}

std::int64_t scale_position(std::int64_t hundreds) {
    const std::int64_t w = std::max<std::int64_t>(hundreds, 0);
    // The segment holding w: the last whose start lies below w (the thresholds 51, 101, 401 ...).
    const DonationSegment* s = &kDonationScale[0];
    for (const DonationSegment& segment : kDonationScale) {
        if (w > segment.hundreds) s = &segment;
    }
    // The division rounds down to a whole step: 649 hundreds give 90 + 249 / 50 = position 94,
    // which stands for 600. A slider limit computed this way does not exceed the amount it came
    // from.
    return s->position + (w - s->hundreds) / s->step;
}

std::vector<Recipient> collect_recipients(const World& world, std::optional<std::size_t> own_slot) {
    std::vector<Recipient> out;
    const auto slots = world.globals.human_slots();
    for (std::size_t s = 0; s < slots.size() && s < world.managers.size(); ++s) {
        // Slots with a value below 1 hold no participating manager. Skipping them makes the result
        // dense, so an index into it is not a slot number; the slot is kept in the recipient.
        if (slots[s] < 1 || (own_slot && *own_slot == s)) continue;
        const Manager& manager = world.managers[s];
        Recipient r;
        r.slot = s;
        r.name = manager.first_name() + " " + manager.last_name();
        // The manager's club is named by its country and its number within that country; a
        // manager without a club, or whose club the world does not hold, has no key.
        if (manager.club_country() != 0) {
            if (const Team* team = lookups::country_team(world, manager.club_country(), manager.club_number())) {
                r.key = RecipientKey{team->country(), team->club_number()};
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::span<const std::uint16_t> DonationsScreen::dialogs() const { return kDonationDialogs; }

void DonationsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Reset before the early return below, so that a screen opened again without a club or world
    // does not keep the previous choice and amount.
    chosen_.reset();
    recipients_.clear();
    amount_ = 0;
    no_money_ = false;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    view.set_text(d, kCaption, d.title);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;

    const auto summary = ::qz::finances::bank_summary(*team, world.globals.finance_figures(), lookups::finance_entries(world));
    const std::int64_t worth = summary.money_less_debts();
    view.set_text(d, kNetWorth, finances::money_words(game, worth));
    view.set_text(d, kCreditLine, finances::money_words(game, summary.credit_line()));

    no_money_ = worth < 1;
    // Dividing first drops the part below 100: a net worth of 64,990 offers 64,900. From 100,000
    // upwards the offer stays at 100,000. A net worth of 1 to 99 offers 0.
    if (!no_money_) amount_ = std::min<std::int64_t>(worth / 100, kMostAtOpen) * 100;
    if (widget::Range* slider = donation_range(d, view)) {
        slider->min = 0;
        // The limit is the net worth, at most 10,000,000, which is position 152 + 90,000 / 1,000 =
        // 242. Without money the range is 0 to 1 with the value held at 0.
        slider->max = no_money_ ? 1 : static_cast<std::int32_t>(scale_position(std::min(worth, kMostShown) / 100));
        slider->set_clamped(no_money_ ? 0 : scale_position(amount_ / 100));
    }
    view.set_text(d, kAmount, money_text(game, amount_));

    recipients_ = collect_recipients(world, donation_own_slot(context.state));
    if (auto* options = screen::control_state<widget::Options>(d, view, kRecipients)) {
        for (std::size_t item = 1; item <= kRecipientItems && item < options->texts.size(); ++item) {
            const Recipient* r = item - 1 < recipients_.size() ? &recipients_[item - 1] : nullptr;
            options->texts[item] = r != nullptr ? r->name : "---";
            // The flag list may be shorter than the texts, so it is grown before the item's flag
            // is written.
            if (options->disabled.size() <= item) options->disabled.resize(item + 1, false);
            options->disabled[item] = r == nullptr || !r->key;
        }
        // Item 0 stands for no recipient and matches the chosen_ reset above.
        options->selected = 0;
    }
    disable_filters::apply(view, d, disable_filters::Rule::Donations, {});
}

Transition DonationsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (events::control(event) >= d.controls.size()) fatal("a control of the donations dialog");
    const std::uint16_t id = d.controls[events::control(event)].id.value_or(0);

    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && id == kRecipients) {
        // Items count from 1 and recipients_ from 0, so item 2 selects recipients_[1].
        if (item->item == 0) chosen_.reset();
        else chosen_ = item->item - 1;
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event) && id == 2) return transition::Close{answer::Cancel{}};
    if (std::holds_alternative<ev::Click>(event) && id == 1) {
        Team* team = screen::active_club_record_mut(context);
        const auto slot = donation_own_slot(context.state);
        // A slot is found only with a running game and a world, so both can be dereferenced from
        // here on.
        if (team != nullptr && slot && *slot < context.state.world->managers.size()) {
            Manager& manager = context.state.world->managers[*slot];
            ::qz::finances::donate(*team, manager, amount_);
            // A gift without a recipient ends with the donation itself. The range check is needed
            // because the options have three named items even when fewer managers were collected.
            if (amount_ != 0 && chosen_ && *chosen_ < recipients_.size() && recipients_[*chosen_].key) {
                const RecipientKey key = *recipients_[*chosen_].key;
                context.state.game->pending_payments.push_back(PendingPayment{
                    context.state.game->current_human, key.country, static_cast<std::int16_t>(key.club),
                    static_cast<std::int32_t>(amount_)});
            }
        }
        return transition::Close{answer::Done{}};
    }
    // Without money the slider can still reach position 1, which would stand for 100; ignoring the
    // event keeps the amount at 0.
    if (donation_value_event(event) && id == kAmountSlider && !no_money_) {
        if (const widget::Range* slider = donation_range(d, view)) {
            amount_ = scale_hundreds(slider->value) * 100;
            view.set_text(d, kAmount, money_text(context.game, amount_));
        }
    }
    return transition::Stay{};
}

}  // namespace qz::screens::donations
