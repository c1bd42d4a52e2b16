/*
 * Supplies the default answers for screens that do not override `message`, `returned` or `tick`,
 * and small shared bodies that turn an event, a child's answer or elapsed time into `Stay` or
 * `Close`.
 */
#include "qz_screens/host/screen.hpp"

namespace qz {

bool DialogScreen::message(ScreenContext&, View&, const DialogArgs&) { return false; }

Transition DialogScreen::returned(ScreenContext&, View&, const CycleAnswer&) { return transition::Stay{}; }

Transition DialogScreen::tick(ScreenContext&, View&, float) { return transition::Stay{}; }

namespace screen {

Transition stay(const UiEvent&) { return transition::Stay{}; }

Transition close_on_click(const UiEvent& event) {
    if (std::holds_alternative<ev::Click>(event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition close_when_done(const CycleAnswer& answer) {
    if (std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition close_when_confirmed(bool& confirm_pending, const CycleAnswer& answer) {
    const bool pending = confirm_pending;
    // Cleared before the answer is examined, so an answer other than `Done` also uses up the
    // confirmation and a later `Done` cannot close the screen by mistake.
    confirm_pending = false;
    if (pending && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition timed_close(float& elapsed, float dt, const SharedState& state) {
    elapsed += dt;
    // Time also counts while no game exists: with 3.0 s elapsed, the first call that finds one
    // closes.
    if (elapsed >= 1.2f && state.game.has_value()) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace screen
}  // namespace qz
