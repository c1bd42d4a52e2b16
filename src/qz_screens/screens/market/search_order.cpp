// The search order (dialog 156): a working copy of the active manager's order, filled by the
// form and written back into his record only by OK.
#include <algorithm>
#include <array>

#include "qz_core/players/search_order.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/market/search.hpp"

namespace qz::screens::search {
namespace {

using screen::control_index;
using screen::control_state;

// The one dialog this screen serves; the array has static storage because dialogs() returns a span
// over it.
constexpr std::array<std::uint16_t, 1> kOrderDialogs = {156};
constexpr std::uint16_t kOrderFirstNationalityText = 2271;
constexpr std::uint16_t kOrderLastNationalityText = 2277;
constexpr std::uint16_t kNoCostText = 2504;
constexpr std::uint8_t kOrderMaxLevel = 4;
constexpr std::uint16_t kOrderLevelPictureAtZero = 2541;
constexpr std::int32_t kMaxDays = 365;
constexpr std::int64_t kCostUnit = 10'000;
// Serves two purposes: it is the bit number of an option row without a restriction, and it is also
// the value stored in the order's trait and ability fields for "no restriction". A stored
// restriction is a single bit, and 100 is not a power of two, so the two can't be confused.
constexpr std::uint32_t kOrderNoBit = 100;

// Order fields (byte offsets within the 680 bytes).
constexpr std::size_t kKindAt = 0;
constexpr std::size_t kNameAt = 4;
constexpr std::size_t kField32 = 32;
// One bit, 1 << option item: item 0 gives 1, item 3 gives 8.
constexpr std::size_t kPositionsAt = 34;
// One bit, 1 << (option item + 1), so the first item gives 2 and bit 0 is skipped.
constexpr std::size_t kOrderKindAt = 36;
// Two single bytes rather than a 16-bit number: the country here and the scope in the byte after
// it.
constexpr std::size_t kRegionAt = 38;
constexpr std::size_t kNationalityAt = 40;
// Filled only on OK, from the own club's country.
constexpr std::size_t kCountryAt = 42;
constexpr std::size_t kAbilitiesAt = 44;
constexpr std::size_t kKeeperAbilitiesAt = 48;
constexpr std::size_t kTraitsAt = 52;
constexpr std::size_t kClearedByCheckAt = 60;
constexpr std::size_t kLevelAt = 70;

// The offset is not checked here; the two bytes from `at` on must lie within the order.
void put16(dremlor::SearchOrder& order, std::size_t at, std::uint16_t value) { le::put_u16(order.data() + at, value); }
void put32(dremlor::SearchOrder& order, std::size_t at, std::uint32_t value) { le::put_u32(order.data() + at, value); }
std::uint32_t get32(const dremlor::SearchOrder& order, std::size_t at) { return le::u32(order.data() + at); }

// The option list a combo shows for the option set: 2667 the third list (set 1) or the fifth,
// 2669 the fourth (set 1) or the sixth.
std::size_t list_of(std::uint16_t combo, std::uint8_t set) {
    if (combo == kOrderTraits) return set == 1 ? 2 : 4;
    return set == 1 ? 3 : 5;
}

// Returns a pointer into the game's base data, not a copy. It is null without base data or for a
// list number past the end, so callers must test it. Each pair is a text number and a bit number.
const std::vector<std::pair<std::uint32_t, std::uint32_t>>* order_list(const Game& game, std::size_t k) {
    const BaseData* base = game.base().get();
    if (base == nullptr || k >= base->rules.search.pair_lists.size()) return nullptr;
    return &base->rules.search.pair_lists[k];
}

// A missing range control reads as 0, which for the days means the cost is worked out for no days.
std::int32_t range_value(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const widget::Range* range = screen::range_of(d, view, id);
    return range != nullptr ? range->value : 0;
}

// The value is stored as given and not clamped, so the caller must keep it between min and max.
void set_range(const DialogTemplate& d, View& view, std::uint16_t id, std::int32_t min, std::int32_t max,
               std::int32_t value) {
    widget::Range* range = screen::range_of(d, view, id);
    if (range == nullptr) return;
    range->min = min;
    range->max = max;
    range->value = value;
}

// The picture numbers run downwards as the level rises: level 0 shows 2541, level 4 shows 2537.
// The level must already be within 0 to 4.
void show_order_level(const DialogTemplate& d, View& view, std::uint8_t level) {
    set_range(d, view, kLevelSpin, 0, kOrderMaxLevel, level);
    if (const auto i = control_index(d, kLevelPicture); i && *i < view.states.size()) {
        view.set_picture_at(
            *i, Picture{source::Graphic{static_cast<std::uint16_t>(kOrderLevelPictureAtZero - level)}, std::nullopt, false});
    }
}

void select_first(const DialogTemplate& d, View& view, std::uint16_t id) {
    if (auto* options = control_state<widget::Options>(d, view, id)) options->selected = 0;
}

// An empty list leaves nothing selected; otherwise the first row is selected and the list scrolled
// back to its top.
void fill_order_combo(const DialogTemplate& d, View& view, std::uint16_t id, std::vector<std::string> items) {
    auto* combo = control_state<widget::Combo>(d, view, id);
    if (combo == nullptr) return;
    combo->items = std::move(items);
    combo->selected = combo->items.empty() ? std::nullopt : std::optional<std::size_t>(0);
    combo->first_row = 0;
}

}  // namespace

std::span<const std::uint16_t> SearchOrderScreen::dialogs() const { return kOrderDialogs; }

// Refills the trait and ability combos from the lists of the current option set and selects the
// row that matches the value stored in the order. It only reads the order. It has to run whenever
// option_set_ changes, because event() turns a row number back into a bit through the list of that
// same set.
void SearchOrderScreen::fill_option_combos(ScreenContext& context, View& view) {
    if (!order_) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    for (const std::uint16_t combo_id : {kOrderTraits, kOrderAbilities}) {
        auto* combo = control_state<widget::Combo>(d, view, combo_id);
        if (combo == nullptr) continue;
        const auto* list = order_list(game, list_of(combo_id, option_set_));
        // Abilities have two fields: option set 1 is matched against the keepers' field, the other
        // set against the common one.
        const std::size_t stored_at =
            combo_id == kOrderTraits ? kTraitsAt : (option_set_ == 1 ? kKeeperAbilitiesAt : kAbilitiesAt);
        const std::uint32_t stored = get32(*order_, stored_at);
        combo->items.clear();
        // The first row stands unless a stored value matches. A stored 100 never matches, as the
        // rows are compared by their bit value, a power of two or 0.
        combo->selected = 0;
        combo->first_row = 0;
        bool matched = false;
        if (list != nullptr) {
            for (std::size_t r = 0; r < list->size(); ++r) {
                const auto& [text, bit] = (*list)[r];
                combo->items.push_back(game.text(static_cast<std::uint16_t>(text)));
                // Compares bit values, not bit numbers: a row with bit 5 matches a stored 32. If
                // several rows match, the first one wins.
                if (!matched && bit != kOrderNoBit && option_bit_value(bit) == stored) {
                    combo->selected = r;
                    matched = true;
                }
            }
        }
        // Without rows the preset selection must go, so that event() finds no selected row and
        // leaves the order alone.
        if (combo->items.empty()) combo->selected.reset();
    }
}

// Starts from a copy of the active manager's order and overwrites part of it with the form's
// starting values. Without a game or a manager order_ stays empty: the form is not filled, and
// event() then reacts only to OK and Cancel.
void SearchOrderScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    option_set_ = 1;
    level_ = 2;
    order_.reset();
    if (context.state.game) {
        if (const Manager* manager = market::active_manager_record(context.state)) {
            dremlor::SearchOrder order = dremlor::search_order(*manager);
            order[kNameAt] = 0;
            // The starting position and kind, 1 and 2, are the values event() writes for option
            // item 0, so they agree with the first options selected further down.
            put16(order, kPositionsAt, 1);
            put16(order, kField32, 2);
            put16(order, kOrderKindAt, 2);
            put32(order, kTraitsAt, kOrderNoBit);
            put32(order, kAbilitiesAt, kOrderNoBit);
            put32(order, kKeeperAbilitiesAt, kOrderNoBit);
            put16(order, kLevelAt, 2);
            order_ = order;
        }
    }
    if (order_) {
        // Kept as a member because the combo holds only the texts; event() looks up country and
        // scope by row number, so both must keep the same order.
        regions_ = region_options(context);
        std::vector<std::string> texts;
        for (const RegionOption& r : regions_) texts.push_back(r.text);
        fill_order_combo(d, view, kOrderRegion, std::move(texts));
        fill_order_combo(d, view, kOrderNationality,
                         screen::text_range(context.game, kOrderFirstNationalityText, kOrderLastNationalityText));
        fill_option_combos(context, view);
        set_range(d, view, kOrderDays, 0, kMaxDays, 0);
        view.set_text(d, kOrderCost, context.game.text(kNoCostText));
        show_order_level(d, view, level_);
        for (const std::uint16_t id : {std::uint16_t{2642}, kOrderPositions, kOrderKind, std::uint16_t{6040}}) select_first(d, view, id);
    }
    // Runs without an order too, as the dialog must still be closed by its buttons.
    view.enable_all_targets(d);
}

// Handles the buttons first, since they work without an order, then the edits, which change only
// the working copy and the view. The manager's record is touched by OK alone, so Cancel drops
// every edit.
Transition SearchOrderScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t control = events::control(event);
    if (control >= d.controls.size()) return transition::Stay{};
    const std::optional<std::uint16_t> id = d.controls[control].id;
    if (!id) return transition::Stay{};
    if (std::holds_alternative<ev::Click>(event)) {
        if (*id == kOrderCancel) return transition::Close{answer::Cancel{}};
        if (*id != kOrderOk) return transition::Stay{};
        if (order_) {
            // The typed name is not followed while it is edited; it is read from the control once,
            // here. Without that control the name becomes empty.
            std::string name;
            if (const auto i = control_index(d, kOrderName); i && *i < view.states.size()) name = view.control_text(*i);
            dremlor::set_order_name(*order_, name);
            const Team* own = screen::active_club_record(context);
            put16(*order_, kCountryAt, own != nullptr ? own->country() : 0);
            dremlor::set_order_kind(*order_, 1);
            // The manager is looked up again rather than kept from open(). If there is none,
            // nothing is stored and the dialog still closes as done.
            if (Manager* manager = market::active_manager_record(context.state)) {
                dremlor::store_search_order(*order_, *manager);
            }
        }
        return transition::Close{answer::Done{}};
    }
    if (!order_) return transition::Stay{};
    dremlor::SearchOrder& order = *order_;
    const Game& game = context.game;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (*id == kOrderKind) {
            // The remainder keeps the shift within 16 bits: item 0 gives 2, item 1 gives 4, item
            // 15 wraps round to 1.
            put16(order, kOrderKindAt, static_cast<std::uint16_t>(1u << ((item->item + 1) % 16)));
            // Must be set before the refill, which picks its lists by it. Only the first kind uses
            // set 1.
            option_set_ = item->item == 0 ? 1 : 0;
            fill_option_combos(context, view);
        } else if (*id == kOrderPositions) {
            put16(order, kPositionsAt, static_cast<std::uint16_t>(1u << (item->item % 16)));
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Row>(event)) {
        // The row is taken from the combo's selection, not from the event, so the view must
        // already hold the new selection when the event arrives.
        const auto* combo = control_state<widget::Combo>(d, view, *id);
        if (combo == nullptr || !combo->selected) return transition::Stay{};
        const std::size_t r = *combo->selected;
        if (*id == kOrderNationality) {
            put16(order, kNationalityAt, static_cast<std::uint16_t>(r));
        } else if (*id == kOrderRegion) {
            const bool known = r < regions_.size();
            order[kRegionAt] = known ? regions_[r].country : 0;
            order[kRegionAt + 1] = known ? regions_[r].scope : 0;
        } else if (*id == kOrderTraits || *id == kOrderAbilities) {
            const auto* list = order_list(game, list_of(*id, option_set_));
            const std::optional<std::uint32_t> bit =
                list != nullptr && r < list->size() ? std::optional((*list)[r].second) : std::nullopt;
            // A row without a list entry counts as no restriction, just like a row with bit number
            // 100.
            const bool open = !bit || *bit == kOrderNoBit;
            if (*id == kOrderTraits) {
                put32(order, kTraitsAt, open ? kOrderNoBit : option_bit_value(*bit));
            } else if (open) {
                // An ability may be stored in either field, so lifting the restriction has to
                // reset both.
                put32(order, kAbilitiesAt, kOrderNoBit);
                put32(order, kKeeperAbilitiesAt, kOrderNoBit);
            } else {
                // The flag picks the field and is left out of the value: 0x8003 stores 8 in the
                // keepers' field, plain 3 stores 8 in the common one.
                put32(order, (*bit & kSecondKindFlag) != 0 ? kKeeperAbilitiesAt : kAbilitiesAt, option_bit_value(*bit));
            }
        }
        return transition::Stay{};
    }
    if (const auto* step = std::get_if<ev::SpinStep>(&event); step != nullptr && *id == kLevelSpin) {
        // Worked out as int so that a step down from 0 gives -1 and is clamped to 0, where an
        // 8-bit value would wrap to 255. Direction 0 is down, any other is up.
        const int next = level_ + (step->direction == 0 ? -1 : 1);
        level_ = static_cast<std::uint8_t>(std::clamp(next, 0, int{kOrderMaxLevel}));
        put16(order, kLevelAt, level_);
        show_order_level(d, view, level_);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::CheckToggle>(event) && *id == kOrderClearCheck) {
        order[kClearedByCheckAt] = 0;
        return transition::Stay{};
    }
    if ((std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SetValue>(event)) && *id == kOrderDays) {
        // Takes the days from the range control, so it must already hold the new value. Cost units
        // are turned into money by the factor 10,000, so 3 units show as 30,000; 0 units show text
        // 2504 instead of an amount.
        const std::int64_t units = order_cost_units(range_value(d, view, kOrderDays));
        view.set_text(d, kOrderCost, units == 0 ? game.text(kNoCostText) : money_text(game, units * kCostUnit));
    }
    return transition::Stay{};
}

}  // namespace qz::screens::search
