// The contract of every screen: the value that serves one classic dialog or a group of related
// dialogs. The host owns all screens, opens them when the game cycle or another screen asks for a
// dialog, hands them the user's events and the frame time, and carries out the `Transition` each
// call returns. A screen never talks to the game-cycle thread and never locks the shared state:
// it works through the `ScreenContext` the host hands it (the host holds the lock for the whole
// call), fills the dialog's controls through the `View`, and says what comes next.
//
// One value per screen is made when the registry is built and serves every opening of its
// dialogs; what it keeps in its fields survives from one opening to the next, so a screen that
// needs fresh values resets them in `open`.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "qz_core/cycle/cycle.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_screens/host/events.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

struct ScreenContext {
    const Game& game;
    const DialogTemplate& dialog_template;  // the dialog of the view passed with the context
    SharedState& state;                     // locked by the host for the whole call
};

namespace transition {
struct Stay {
    friend bool operator==(const Stay&, const Stay&) = default;
};
// Opens the dialog as a child on top of the calling screen.
struct Open {
    CycleRequest request;
    friend bool operator==(const Open&, const Open&) = default;
};
// Closes the screen: a child's answer goes to its parent, a root's to the game cycle.
struct Close {
    CycleAnswer answer;
    friend bool operator==(const Close&, const Close&) = default;
};
}  // namespace transition

using Transition = std::variant<transition::Stay, transition::Open, transition::Close>;

class DialogScreen {
public:
    virtual ~DialogScreen() = default;

    // The classic dialog numbers the screen serves; the same on every call.
    virtual std::span<const std::uint16_t> dialogs() const = 0;
    // The dialog was just opened for this screen (its number is the view's `dialog`).
    virtual void open(ScreenContext& context, View& view, const DialogArgs& args) = 0;
    // A new cycle request for the dialog this screen already shows; true when taken in place,
    // false lets the host open the dialog afresh.
    virtual bool message(ScreenContext& context, View& view, const DialogArgs& args);
    // A user event, already passed through `View::handle_event`; `flag` comes with the event
    // from the dialog presentation.
    virtual Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) = 0;
    // A child dialog this screen opened has closed with `answer`.
    virtual Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer);
    // One frame has passed; must be cheap.
    virtual Transition tick(ScreenContext& context, View& view, float dt);
    // True for a screen whose `tick` can change its view: the window then draws the dialog anew
    // after every tick. A screen that overrides `tick` overrides this too.
    virtual bool ticks() const { return false; }
};

// Bodies that several screens share.
namespace screen {

// `Stay` for every event.
Transition stay(const UiEvent& event);
// A `Click` on any control closes with `Done`; every other event stays.
Transition close_on_click(const UiEvent& event);
// A child that answered `Done` closes this screen with `Done`; any other answer stays.
Transition close_when_done(const CycleAnswer& answer);
// Takes the pending confirmation (and resets it): when it was set and the child answered
// `Done`, closes with `Done`; otherwise stays.
Transition close_when_confirmed(bool& confirm_pending, const CycleAnswer& answer);
// Counts the frame time up; closes with `Done` once 1.2 s have passed and a game is running.
Transition timed_close(float& elapsed, float dt, const SharedState& state);

}  // namespace screen
}  // namespace qz
