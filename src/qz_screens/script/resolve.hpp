// Turns a script action into the event the dialog model understands — the same event that the
// window's pointer and keyboard handling would produce — from the dialog's template alone. Both
// runners use it: the one on our own host delivers the event, the one against the classic game
// clicks where the event's click target lies.
//
// Actions by pixel position, by time or on the random numbers are no control events and are
// refused with `NotDrivable`; the runner on our host plays them itself before they get here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_files/rch.hpp"
#include "qz_screens/host/events.hpp"
#include "qz_screens/script/script.hpp"

namespace qz::script {

// The first control (template order, any kind) whose classic id is `id`.
std::optional<std::size_t> control_with_id(std::span<const rch::DialogControl> controls, std::uint16_t id);

// The element a drag or right click addresses; `dialog` is what a failure reports.
ScriptResult<ElementRef> find_control_target(std::span<const rch::DialogControl> controls, std::uint16_t dialog,
                                             const ActionTarget& target);

// The event of the action on a dialog with these controls; `dialog` is what failures report.
// The drop of a drag carries no grab point and no displacement yet.
ScriptResult<UiEvent> resolve_action(std::span<const rch::DialogControl> controls, std::uint16_t dialog,
                                     const Action& action);

}  // namespace qz::script
