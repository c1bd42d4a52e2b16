/*
 * Drives four dialogs that work on the active manager's record and the active club's team record
 * through raw offsets. In the options dialog a pick either runs a one-time check at once or opens
 * the animation dialog, and the reward is paid only when control comes back from that animation.
 * The budget and person dialogs load the stored values in open, keep edits in members or in the
 * view, and write to the records only on OK, so Cancel leaves the records as they were. A missing
 * manager or club is an expected case: the helpers then return early or answer with a fallback
 * text.
 */
#include "qz_screens/screens/contacts/relations.hpp"

#include <algorithm>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/contact_view.hpp"
#include "qz_screens/screens/contacts/staff.hpp"

namespace qz::screens::contacts {
namespace {

// These one-element arrays have static storage because dialogs() hands out a span, which does not
// own its data; a local array would leave the caller with a dangling view.
constexpr std::array<std::uint16_t, 1> kActionsDialogs = {kActionsDialog};
constexpr std::array<std::uint16_t, 1> kAnimationDialogs = {kActionsAnimationDialog};
constexpr std::array<std::uint16_t, 1> kBudgetDialogs = {kBudgetDialog};
constexpr std::array<std::uint16_t, 1> kPersonDialogs = {kContactPersonDialog};
constexpr std::uint16_t kRefusedFirstText = 3207;
// A single bit of the dword at 7996. The other bits belong to other state, so it is tested with a
// mask and set with OR.
constexpr std::uint32_t kActionDone = 0x800;
constexpr std::uint16_t kNoPersonText = 1092;
constexpr std::size_t kPersonsPerSlot = 40;

Transition relation_message(std::uint16_t text) { return transition::Open{CycleRequest{kContactMessageDialog, args::Text{text}}}; }

// Control id 2 is the cancel button in both the budget and the person dialog; the options dialog
// does not test for it.
bool relation_cancel_click(const DialogTemplate& d, const UiEvent& event) { return clicked_id(d, event) == 2; }

}  // namespace

std::uint16_t one_time_action(SharedState& state) {
    Manager* m = screen::current_manager(state);
    if (m == nullptr) return 4288;
    const std::uint32_t done = m->dword_at(7996);
    if ((done & kActionDone) != 0) return 4288;
    // The level is capped at 15 before it indexes the table, so higher levels share the last row
    // used here.
    const std::int64_t h = m->ability_table()[std::min<std::size_t>(m->level(), 15)][0];
    const std::int64_t v = m->byte_at(296);
    // Integer form of a threshold. With h = 5 the factor is 100, so v = 80 gives 8000 and succeeds
    // while v = 79 gives 7900 and fails. With h = 0 the factor is 80 and v must reach 100.
    if ((4 * h + 80) * v >= 8000) {
        // Only success sets the bit. A failure leaves the record untouched, so the action can be
        // tried again, while a second try after a success gets 4288.
        m->set_dword_at(7996, done | kActionDone);
        return 4953;
    }
    return 4952;
}

// Called from ContactOptionsScreen::returned once the animation has closed. Each call lowers the
// two values again, so it must run once per animation.
void grant_contacts(SharedState& state) {
    Manager* m = screen::current_manager(state);
    if (m == nullptr) return;
    m->set_byte_at(377, static_cast<std::uint8_t>(m->byte_at(377) | 1));
    const int talk = m->byte_at(295);
    // Clamping to 5..105 before subtracting 5 keeps the result in 0..100 and prevents wrapping
    // below zero: 3 becomes 0, 60 becomes 55 and 200 becomes 100.
    m->set_byte_at(295, static_cast<std::uint8_t>(std::min(std::max(talk, 5), 105) - 5));
    const int standing = m->word_at(388);
    // Same idea with a step of 10 on a word: 9 becomes 0, 45 becomes 35 and 150 is held at 100.
    m->set_word_at(388, static_cast<std::uint16_t>(standing < 10 ? 0 : std::min(standing - 10, 100)));
}

std::vector<std::string> entry_items(const Game& game, const World& world, std::size_t slot) {
    std::vector<std::string> items = {game.text(kNoPersonText)};
    for (std::size_t k = 1; k <= kPersonsPerSlot; ++k) {
        // Persons are numbered from 1 in runs of 40 per slot, so slot 0 covers 1..40 and slot 2
        // covers 81..120. ContactPersonScreen::open builds its numbers with the same formula, and
        // the two must stay in step.
        const auto n = static_cast<std::uint16_t>(kPersonsPerSlot * slot + k);
        // A nameless person still gets an empty item; skipping him would shift every later item
        // away from its person number.
        items.push_back(lookups::numbered_person_name(world, n).value_or(std::string{}));
    }
    return items;
}

void apply_contact_person(const Game& game, SharedState& state, std::uint16_t person) {
    const Team* found = screen::active_club_record(game, state);
    if (found == nullptr) return;
    // The active club record comes back read-only, so the same club is looked up again by country
    // and club number to get a writable one.
    Team* team = lookups::country_team_mut(*state.world, found->country(), found->club_number());
    const std::uint16_t old = team->get_at<records::U16>(2312, "contact_person");
    // The classic game draws here and throws the number away; the draw keeps the sequence.
    if (person != 0 && person != old && state.game) state.game->rng.below(2);
    // Written for 0 as well, which leaves the club without a contact person.
    team->put_at<records::U16>(2312, person, "contact_person");
}

// 493 -----------------------------------------------------------------------------------------

std::span<const std::uint16_t> ContactOptionsScreen::dialogs() const { return kActionsDialogs; }

void ContactOptionsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Cleared on every open so that a flag left from an earlier showing cannot trigger the reward.
    animation_open_ = false;
    const DialogTemplate& d = context.dialog_template;
    const Manager* m = screen::current_manager(context.state);
    const bool offered = m != nullptr && m->byte_at(376) != 0;
    if (auto* options = screen::control_state<widget::Options>(d, view, kActionOptions)) {
        // Only the first entry depends on the offer in byte 376; the other three stay available.
        options->disabled = {!offered, false, false, false};
        options->hide_selected_mark = true;
        options->selected = -1;
    }
    const auto at = screen::control_index(d, kActionOptions);
    // The first entry is also taken out of the input targets, not just marked as disabled. The
    // control index is checked before it is dereferenced because the template may lack the
    // control.
    view.disable_targets(d, [&](const TargetKey& key) {
        const auto* item = std::get_if<ev::Item>(&key);
        return !offered && at && item != nullptr && item->control == *at && item->item == 0;
    });
}

Transition ContactOptionsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || event_control_id(d, event) != kActionOptions) return transition::Stay{};
    // Dropping the selection makes the entries behave like buttons: nothing stays chosen after a
    // pick.
    if (auto* options = view.states[item->control].as<widget::Options>()) options->selected = -1;
    // Entries 1 to 3 all lead to the same action and share its one done bit, so a success through
    // one of them uses up the others too.
    if (item->item != 0) return relation_message(one_time_action(context.state));
    // The offer is checked again here, so an event for the first entry has no effect without it,
    // even if its target was not disabled.
    const Manager* m = screen::current_manager(context.state);
    if (m == nullptr || m->byte_at(376) == 0) return transition::Stay{};
    if ((m->byte_at(377) & 2) != 0) return relation_message(kRefusedFirstText);
    // Must be set before the animation opens, since returned() has no other way to tell that
    // dialog from a message dialog.
    animation_open_ = true;
    return transition::Open{CycleRequest{kActionsAnimationDialog, args::Plain{}}};
}

Transition ContactOptionsScreen::returned(ScreenContext& context, View&, const CycleAnswer&) {
    // The exchange reads and clears the flag in one step, so one animation pays out once and
    // closing a message pays nothing. The answer itself is ignored: the animation closes with
    // Cancel and still counts.
    if (std::exchange(animation_open_, false)) grant_contacts(context.state);
    return transition::Stay{};
}

// 66 ------------------------------------------------------------------------------------------

std::span<const std::uint16_t> ContactAnimationScreen::dialogs() const { return kAnimationDialogs; }

void ContactAnimationScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    play_frames(context.dialog_template, view, 1336, screen::kUpAndDownFrames);
}

Transition ContactAnimationScreen::event(ScreenContext&, View&, const UiEvent& event, bool) {
    if (std::holds_alternative<ev::Click>(event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// 166 -----------------------------------------------------------------------------------------

std::span<const std::uint16_t> ContactBudgetScreen::dialogs() const { return kBudgetDialogs; }

void ContactBudgetScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    // The stored byte is read as signed, so 0xFF counts as -1 and becomes category 0. Values from
    // 5 to 127 are kept; refresh then marks no category and shows a total of 0.
    category_ = static_cast<std::uint8_t>(std::max<std::int8_t>(static_cast<std::int8_t>(team->get_at<records::U8>(2104, "budget")), 0));
    const Manager* m = screen::current_manager(context.state);
    count1_ = m != nullptr ? m->word_at(8040) : 0;
    count2_ = m != nullptr ? m->word_at(8042) : 0;
    // Only the control's position is limited to 10. A stored count of 15 stays 15 in the member,
    // in the text and in the total until the control is changed.
    set_range(d, view, kBudgetCount1, 0, 10, std::min<std::uint16_t>(count1_, 10));
    set_range(d, view, kBudgetCount2, 0, 10, std::min<std::uint16_t>(count2_, 10));
    view.set_text(d, 2791, money_text(context.game, team->get_at<records::I32>(1292, "budget")));
    view.set_text(d, 2792, money_text(context.game, team->get_at<records::I32>(1028, "budget")));
    refresh(context, view);
    view.enable_all_targets(d);
}

// Redraws everything derived from the members. It must follow each change to the category or a
// count, or the marks, numbers and total go stale.
void ContactBudgetScreen::refresh(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    for (std::uint16_t id = kFirstCategory; id < kFirstCategory + 5; ++id) {
        if (auto* options = screen::control_state<widget::Options>(d, view, id)) {
            // Each category is an options control of its own, so exclusive choice is made by hand:
            // the matching one selects its item 0 and the others get -1.
            options->selected = id - kFirstCategory == category_ ? 0 : -1;
        }
    }
    view.set_text(d, 2793, std::to_string(count1_));
    view.set_text(d, 2794, std::to_string(count2_));
    std::int64_t total = 0;
    if (category_ < kBudgetPrices.size()) {
        // The prices are 64-bit, which widens the products before they can overflow. Category 2
        // with counts 3 and 1 gives (3 * 20 + 1 * 80) * 1000 = 140000.
        total = (count1_ * kBudgetPrices[category_][0] + count2_ * kBudgetPrices[category_][1]) * 1000;
    }
    view.set_text(d, kBudgetTotal, money_text(context.game, total));
}

Transition ContactBudgetScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok_click(d, event)) {
        // The only place the budget dialog writes to the records. Club and manager are handled
        // separately, so one is saved even if the other is absent.
        if (Team* team = screen::active_club_record_mut(context)) team->put_at<records::U8>(2104, category_, "budget");
        if (Manager* m = screen::current_manager(context.state)) {
            m->set_word_at(8040, count1_);
            m->set_word_at(8042, count2_);
        }
        return transition::Close{answer::Done{}};
    }
    if (relation_cancel_click(d, event)) return transition::Close{answer::Cancel{}};
    const auto id = event_control_id(d, event);
    const bool value_change = std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
                              std::holds_alternative<ev::SetValue>(event);
    if (value_change && (id == kBudgetCount1 || id == kBudgetCount2)) {
        // The new value is read from the control in the view, not from the event; a missing or
        // negative value counts as 0.
        const auto value = static_cast<std::uint16_t>(std::max(range_value(d, view, *id).value_or(0), 0));
        (id == kBudgetCount1 ? count1_ : count2_) = value;
        refresh(context, view);
    } else if (std::holds_alternative<ev::Item>(event)) {
        if (id && *id >= kFirstCategory && *id < kFirstCategory + 5) category_ = static_cast<std::uint8_t>(*id - kFirstCategory);
        // Runs even when the item belongs to no category, which puts the selection marks back in
        // line with category_.
        refresh(context, view);
    }
    return transition::Stay{};
}

// 398 -----------------------------------------------------------------------------------------

std::span<const std::uint16_t> ContactPersonScreen::dialogs() const { return kPersonDialogs; }

void ContactPersonScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Emptied before the early return, so that OK without a club finds no valid index and changes
    // nothing.
    choices_.clear();
    const Team* team = screen::active_club_record(context);
    const auto slot = club_country_slot(context.game, context.state);
    if (team == nullptr || !slot) return;
    const DialogTemplate& d = context.dialog_template;
    const std::uint16_t current = team->get_at<records::U16>(2312, "contact_person");
    choices_.push_back(0);
    for (std::size_t k = 1; k <= kPersonsPerSlot; ++k) choices_.push_back(static_cast<std::uint16_t>(kPersonsPerSlot * *slot + k));
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kPersonCombo)) {
        combo->items = entry_items(context.game, *context.state.world, *slot);
        const auto it = std::find(choices_.begin(), choices_.end(), current);
        // With slot 1 the choices are 0, 41, 42, 43 and so on, so person 43 selects index 3. A
        // person outside this slot is not found and the first item is selected.
        combo->selected = current != 0 && it != choices_.end() ? static_cast<std::size_t>(it - choices_.begin()) : 0;
        // The person the club deals with now carries the mark; no one does while there is none.
        combo->item_marks.assign(combo->items.size(), false);
        for (std::size_t k = 0; k < combo->item_marks.size() && k < choices_.size(); ++k) {
            combo->item_marks[k] = current != 0 && choices_[k] == current;
        }
    }
    view.enable_all_targets(d);
}

Transition ContactPersonScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok_click(d, event)) {
        const auto* combo = screen::control_state<widget::Combo>(d, view, kPersonCombo);
        // The combo's index is used directly in choices_, which works because both lists have the
        // same order; the bound check covers an empty list.
        if (combo != nullptr && combo->selected && *combo->selected < choices_.size()) {
            apply_contact_person(context.game, context.state, choices_[*combo->selected]);
        }
        return transition::Close{answer::Done{}};
    }
    if (relation_cancel_click(d, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

}  // namespace qz::screens::contacts
