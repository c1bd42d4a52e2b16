/*
 * Shows the evaluations of up to four managers side by side and adds up the values whose criterion
 * is on. open evaluates the managers once and keeps the results in state_; after that a click on a
 * criterion only makes show_totals add the kept values again, with the switches read from the
 * view. The totals therefore depend on open having run first.
 */
#include "qz_screens/screens/honours/vergleich.hpp"

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::vergleich {
namespace {

constexpr std::array<std::uint16_t, 1> kVergleichDialogs = {211};

// Each column owns 12 ids from 3070 on: two names, nine values (the last with the level) and the
// total at offset 11. The total of column 2 is 3070 + 24 + 11 = 3105.
std::uint16_t vergleich_id(std::size_t column, std::size_t offset) {
    return static_cast<std::uint16_t>(kFirstColumn + kColumnStep * column + offset);
}

std::optional<std::size_t> vergleich_criterion_at(const DialogTemplate& d, std::size_t index) {
    if (index >= d.controls.size() || !d.controls[index].id) return std::nullopt;
    const std::uint16_t id = *d.controls[index].id;
    // Ids 3061 to 3069 map to 0 to 8; the first column's ids start right behind them.
    if (id < kFirstCriterion || id >= kFirstCriterion + kCriteria) return std::nullopt;
    return id - kFirstCriterion;
}

}  // namespace

bool criterion_on(const DialogTemplate& d, const View& view, std::size_t k) {
    const auto i = screen::control_index(d, static_cast<std::uint16_t>(kFirstCriterion + k));
    if (!i || *i >= view.states.size()) return false;
    const ControlState& s = view.states[*i];
    if (const auto* options = s.as<widget::Options>()) return options->selected >= 0;
    // A bar always has a current part: it counts as switched on.
    return true;
}

void show_totals(const VergleichState& state, const DialogTemplate& d, View& view) {
    std::array<bool, kCriteria> on{};
    for (std::size_t k = 0; k < kCriteria; ++k) on[k] = criterion_on(d, view, k);
    for (std::size_t c = 0; c < state.count && c < kColumns; ++c) {
        std::int64_t total = 0;
        for (std::size_t k = 0; k < kCriteria; ++k) {
            if (on[k]) total += state.evaluations[c][k];
        }
        view.set_text(d, vergleich_id(c, 11), std::to_string(total));
    }
}

std::span<const std::uint16_t> ManagerComparisonScreen::dialogs() const { return kVergleichDialogs; }

void ManagerComparisonScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // Drops the results of an earlier opening. count must start at 0, as it is also the next free
    // column.
    state_ = VergleichState{};
    for (std::size_t k = 0; k < kCriteria; ++k) {
        const auto id = static_cast<std::uint16_t>(kFirstCriterion + k);
        if (auto* options = screen::control_state<widget::Options>(d, view, id)) {
            options->selected = 0;
            // A criterion is one item that switches on and off; without this a second click would
            // leave it on for good.
            options->deselectable = true;
        } else if (auto* bar = screen::control_state<widget::Bar>(d, view, id)) {
            bar->current = 0;
        }
    }
    if (context.state.world) {
        const World& world = *context.state.world;
        for (const Manager* m : lookups::active_managers(world)) {
            // Managers after the fourth are left out. The evaluation gets the column's number
            // counted from 1.
            if (state_.count == kColumns) break;
            const std::size_t i = state_.count;
            state_.evaluations[i] = evaluation::evaluate_manager(world, *m, static_cast<std::uint16_t>(i + 1));
            state_.count = i + 1;
            view.set_text(d, vergleich_id(i, 0), m->first_name());
            view.set_text(d, vergleich_id(i, 1), m->last_name());
            for (std::size_t k = 0; k < 8; ++k) view.set_text(d, vergleich_id(i, 2 + k), std::to_string(state_.evaluations[i][k]));
            view.set_text(d, vergleich_id(i, 10), fmt::format("{} ({})", state_.evaluations[i][8], m->effective_level()));
        }
    }
    // Columns without a manager are blanked down to their total, which show_totals does not touch.
    for (std::size_t c = state_.count; c < kColumns; ++c) {
        for (std::size_t k = 0; k < kColumnStep; ++k) view.set_text(d, vergleich_id(c, k), std::string());
    }
    show_totals(state_, d, view);
    // The function returns true for a target to be disabled. Of the clicks only OK and help stay,
    // of the items only item 0 of a criterion; targets of other kinds are not disabled.
    view.disable_targets(d, [&d](const TargetKey& key) {
        if (const auto* click = std::get_if<ev::Click>(&key)) {
            if (pages::ok_click(d, key)) return false;
            return !(click->control < d.controls.size() && d.controls[click->control].id == kHelpButton);
        }
        if (const auto* item = std::get_if<ev::Item>(&key)) {
            return !(item->item == 0 && vergleich_criterion_at(d, item->control));
        }
        return false;
    });
}

Transition ManagerComparisonScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (pages::ok_click(d, event)) return transition::Close{answer::Done{}};
    // show_totals reads the switches from the view, so the selection must already be changed there
    // when the event arrives.
    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && vergleich_criterion_at(d, item->control)) {
        show_totals(state_, d, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::honours::vergleich
