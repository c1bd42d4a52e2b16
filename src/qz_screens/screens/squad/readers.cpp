/*
 * Turns the present state of dialog controls into plain numbers. Both readers find a control by id
 * in the template, take the state at the same index of the view, and leave 0 where the control or
 * the expected widget is absent.
 */
#include "qz_screens/screens/squad/readers.hpp"

#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::readers {
namespace {

// Controls and states are parallel lists, so one index serves both, and the shorter list ends the
// search. The result points into the view and is valid only as long as its states are.
const ControlState* first_with_id(const DialogTemplate& dialog_template, const View& view, std::uint16_t id) {
    for (std::size_t i = 0; i < dialog_template.controls.size() && i < view.states.size(); ++i) {
        if (dialog_template.controls[i].id == id) return &view.states[i];
    }
    return nullptr;
}

std::int32_t range_value(const ControlState* state) {
    const widget::Range* range = state != nullptr ? screen::range_of(*state) : nullptr;
    return range != nullptr ? range->value : 0;
}

}  // namespace

std::array<std::int32_t, 3> listing_amounts(const DialogTemplate& dialog_template, const View& view) {
    constexpr std::array<std::uint16_t, 3> kSliders = {3971, 3972, 3973};
    std::array<std::int32_t, 3> out{};
    for (std::size_t k = 0; k < kSliders.size(); ++k) {
        const std::int32_t steps = range_value(first_with_id(dialog_template, view, kSliders[k]));
        const std::int64_t amount = std::int64_t{qz::discipline::amount_for_steps(qz::discipline::listing_scale(), steps)} * 1000;
        // Keeps the low 32 bits of the product: 3,000,000,000 would come out as -1,294,967,296.
        out[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(amount));
    }
    return out;
}

std::array<std::uint64_t, 5> tactics_choices(const DialogTemplate& dialog_template, const View& view) {
    constexpr std::array<std::uint16_t, 5> kButtons = {3737, 3738, 3739, 3756, 3757};
    std::array<std::uint64_t, 5> out{};
    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        const ControlState* state = first_with_id(dialog_template, view, kButtons[k]);
        if (state == nullptr) continue;
        if (const auto* button = state->as<widget::Button>()) out[k] = button->picture_index;
    }
    return out;
}

}  // namespace qz::screens::readers
