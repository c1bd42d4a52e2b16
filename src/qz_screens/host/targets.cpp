/*
 * Builds the list of clickable rectangles for an open dialog from its template and live state, and
 * resets which of them are switched off. The control code appends the targets; this code fixes
 * their order.
 */
#include "qz_screens/host/targets.hpp"

#include <algorithm>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

std::vector<InteractionTarget> View::targets(const rch::DialogTemplate& dialog_template,
                                             const TargetGeometry& geometry) const {
    std::vector<InteractionTarget> out;
    // The shorter length bounds both loops, so each index is valid in the template and in the
    // states.
    const std::size_t n = std::min(dialog_template.controls.size(), states.size());
    out.reserve(2 * n);  // most controls give one target or two; lists make room for their rows
    for (std::size_t i = 0; i < n; ++i) {
        if (!states[i].hidden) controls::control_targets(states[i], i, dialog_template.controls[i], geometry, out);
    }
    // Open drop-downs come last: they lie over every control.
    for (std::size_t i = 0; i < n; ++i) {
        const auto* combo = states[i].as<widget::Combo>();
        if (combo && combo->open && !states[i].hidden) {
            controls::combo_drop_targets(*combo, i, dialog_template.controls[i], geometry, out);
        }
    }
    return out;
}

void View::enable_all_targets(const rch::DialogTemplate& dialog_template) {
    disabled.clear();
    disable_title_buttons(dialog_template);
}

void View::disable_title_buttons(const rch::DialogTemplate& dialog_template) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        // The key carries the control's index, not its id: a control with id 3945 at index 4
        // disables `Click{4}`. `disable` skips a key that a filter has already put in.
        if (dialog_template.controls[i].id == 3945) disable(ev::Click{i});
    }
}

}  // namespace qz
