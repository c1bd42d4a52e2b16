// Pieces the read-only honours pages opened from the personal page share: the OK click that
// closes them and the manager whose pages they are.
#pragma once

#include <cstdint>
#include <optional>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::pages {

// A click on a button showing the OK picture 1272, or on the control with id 1.
bool ok_click(const DialogTemplate& dialog_template, const UiEvent& event);
// Closes with `Done` on `ok_click`, stays on every other event.
Transition close_on_ok(const DialogTemplate& dialog_template, const UiEvent& event);

// The slot of the human whose turn it is, when a game and a world are running and his manager
// record exists.
std::optional<std::size_t> manager_slot(const SharedState& state);
const Manager* page_manager(const SharedState& state);
Manager* page_manager(SharedState& state);

}  // namespace qz::screens::honours::pages
