/*
 * Gives the honours pages one shared rule for closing and one shared lookup of the manager they
 * show. close_on_ok rests on ok_click, and both page_manager overloads rest on manager_slot, so
 * they return null when no slot is found.
 */
#include "qz_screens/screens/honours/pages.hpp"

#include "qz_screens/screens/honours/market.hpp"

namespace qz::screens::honours::pages {

bool ok_click(const DialogTemplate& d, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return false;
    const rch::DialogControl& c = d.controls[click->control];
    const auto* button = c.kind.get<rch::ControlKind::Button>();
    // An id of 1 is not enough by itself: the control must also be a button.
    return button != nullptr && (button->picture == 1272 || c.id == std::optional<std::uint16_t>{1});
}

Transition close_on_ok(const DialogTemplate& d, const UiEvent& event) {
    if (ok_click(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

std::optional<std::size_t> manager_slot(const SharedState& state) {
    if (!state.game) return std::nullopt;
    return market::manager_slot(state);
}

const Manager* page_manager(const SharedState& state) {
    const auto slot = manager_slot(state);
    return slot ? &state.world->managers[*slot] : nullptr;
}

Manager* page_manager(SharedState& state) {
    const auto slot = manager_slot(state);
    return slot ? &state.world->managers[*slot] : nullptr;
}

}  // namespace qz::screens::honours::pages
