// The user-interface side of the game cycle. The host owns every screen (the registry), the
// stack of open screens and its ends of the two cycle channels. Each frame the presentation asks
// it for new requests of the game cycle (`poll`), hands it the user's events (`event`) and the
// frame time (`tick`), and shows the dialog of the top screen; the script runner drives it the
// same way without a window. Every call into a screen happens here, with the shared-state mutex
// held for exactly that call, and every `Transition` a screen returns is carried out at once.
//
// The stack is empty at first; a request replaces it with one root screen; screens push
// children with `Open` and pop them with `Close`. When the root closes, its answer goes to the
// game cycle and the root stays on the stack, visible and frozen (`waiting`), until the next
// request replaces it or is taken in place by its `message`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qz_core/cycle/cycle.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

// What `poll`, `event` and `tick` tell the presentation.
enum class DialogAction : std::uint8_t {
    Nothing = 0,  // the top dialog is the same
    Show = 1,     // the top screen changed: show the dialog of the new top
    Gone = 2,     // the game cycle has ended: the application ends
};

struct OpenScreen {
    std::size_t screen = 0;  // registry position
    View view;               // its `dialog` is the classic dialog shown
};

namespace host {

inline constexpr std::uint16_t kHelpDialog = 423;
inline constexpr std::uint16_t kHelpButton = 5417;
// A title-bar button that is never usable.
inline constexpr std::uint16_t kDeadButton = 3945;

}  // namespace host

class ScreenHost {
public:
    // The application's host: the full registry, a fresh shared state whose play time is the
    // record "zeit.saq" of the game directory, and the game cycle started on its own thread with
    // the game's base data.
    static ScreenHost start(const Game& game, SeedSource seed_source);

    // A host over a registry, a shared state and channel ends at hand (the script runner and the
    // tests drive the other ends themselves).
    ScreenHost(ScreenRegistry registry, SharedStateHandle state, CycleHostEnds ends);

    ScreenHost(ScreenHost&&) noexcept = default;
    ScreenHost& operator=(ScreenHost&&) noexcept = default;

    // Takes at most one request without blocking.
    DialogAction poll(const Game& game);
    // Blocks until the game cycle sends a request and takes it as `poll` does; `Gone` once the
    // cycle has ended (the script runner waits this way instead of polling each frame). The
    // number of the requested dialog goes to `dialog` when given.
    DialogAction receive(const Game& game, std::uint16_t* dialog = nullptr);
    // A user event in classic dialog coordinates for the top screen.
    DialogAction event(const Game& game, const UiEvent& event, bool flag);
    // The time since the last frame, in seconds, for the top screen.
    DialogAction tick(const Game& game, float dt);
    // Whether the top screen's tick can change its view (see `DialogScreen::ticks`).
    bool top_ticks() const;
    // How many requests of the game cycle the host has taken so far: one more means the screens
    // may have changed.
    std::uint64_t requests_taken() const { return requests_taken_; }

    // The view of the top screen; with an empty stack the program ends ("a screen is open").
    const View& top_view() const;
    View& top_view_mut();

    StateMutex::Guard lock_state() { return state_->lock(); }
    // The lock only when it is free now: for the window's own requests, which can wait a frame.
    std::optional<StateMutex::Guard> try_lock_state() { return state_->try_lock(); }
    const SharedStateHandle& state() const { return state_; }

    const std::vector<OpenScreen>& stack() const { return stack_; }
    bool waiting() const { return waiting_; }
    const ScreenRegistry& registry() const { return registry_; }

private:
    DialogAction on_request(const Game& game, CycleRequest request);
    std::optional<OpenScreen> open(const Game& game, const CycleRequest& request);
    DialogAction apply(const Game& game, Transition transition);
    DialogAction send_answer(CycleAnswer answer);

    Sender<CycleAnswer> answers_;
    ScreenRegistry registry_;
    std::vector<OpenScreen> stack_;
    std::unordered_map<std::uint16_t, std::size_t> by_dialog_;
    SharedStateHandle state_;
    Receiver<CycleRequest> requests_;
    bool waiting_ = false;
    std::uint64_t requests_taken_ = 0;
};

namespace host {

// Every dialog number of every screen of a fresh registry, in registry order and, within a
// screen, in the order of its dialogs.
std::vector<std::uint16_t> served_dialogs();

}  // namespace host
}  // namespace qz
