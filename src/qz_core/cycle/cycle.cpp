/*
 * Runs the game cycle on a detached thread and joins it to the screen host by two channels. The
 * spawn functions create both channels, move the cycle's two ends into the thread and return the
 * opposite ends to the caller. On the thread, the start menu reaches the host through a callback
 * built on the exchange function, and starts the running game through another.
 */
#include "qz_core/cycle/cycle.hpp"

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/log.hpp"
#include "qz_files/fatal.hpp"

namespace qz::cycle {

// A shape inserted before Text would move it from position 6 to 7 and stop the build here. Only
// the listed positions are checked, so the order between them has to be kept by hand.
static_assert(std::variant_size_v<DialogArgs> == 45);
static_assert(std::is_same_v<std::variant_alternative_t<0, DialogArgs>, args::Plain>);
static_assert(std::is_same_v<std::variant_alternative_t<1, DialogArgs>, args::YearReview>);
static_assert(std::is_same_v<std::variant_alternative_t<6, DialogArgs>, args::Text>);
static_assert(std::is_same_v<std::variant_alternative_t<7, DialogArgs>, args::Job>);
static_assert(std::is_same_v<std::variant_alternative_t<9, DialogArgs>, args::Number>);
static_assert(std::is_same_v<std::variant_alternative_t<29, DialogArgs>, args::Medical>);
static_assert(std::is_same_v<std::variant_alternative_t<33, DialogArgs>, args::Club>);
static_assert(std::is_same_v<std::variant_alternative_t<43, DialogArgs>, args::ThreeValues>);
static_assert(std::is_same_v<std::variant_alternative_t<44, DialogArgs>, args::Message>);

namespace {

void name_this_thread() {
#if defined(__linux__)
    // Linux takes at most 15 characters here and refuses a longer name; this one has 10.
    pthread_setname_np(pthread_self(), "game cycle");
#endif
}

}  // namespace

CycleHostEnds spawn_game_cycle_with(CycleBody body, BaseDataHandle base, SharedStateHandle state,
                                    SeedSource seed_source) {
    auto [request_tx, request_rx] = make_channel<CycleRequest>();
    auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
    GameCycleContext context{std::move(request_tx), std::move(answer_rx), std::move(base), std::move(state),
                             std::move(seed_source)};

    // Mutable, because the body moves the context out of the capture. The channel ends make the
    // closure move-only, which std::thread accepts.
    auto run = [context = std::move(context), body = std::move(body)]() mutable {
        name_this_thread();
        // The context lives in this scope only, so that the request channel closes as soon as
        // the cycle function is over, whichever way it ends.
        GameCycleContext owned = std::move(context);
        // An exception that left the thread's function would call std::terminate and take the
        // whole program down.
        try {
            body(owned);
        } catch (const std::exception& e) {
            logger("qz_core::cycle")->error("game cycle ended by a failure: {}", e.what());
        } catch (...) {
            logger("qz_core::cycle")->error("game cycle ended by a failure");
        }
    };
    try {
        std::thread(std::move(run)).detach();
    } catch (const std::system_error&) {
        fatal("a thread for the game cycle");
    }
    return CycleHostEnds{std::move(request_rx), std::move(answer_tx)};
}

CycleHostEnds spawn_game_cycle(BaseDataHandle base, SharedStateHandle state, SeedSource seed_source) {
    return spawn_game_cycle_with(run_game_cycle, std::move(base), std::move(state), std::move(seed_source));
}

std::optional<CycleRequest> send_request(Sender<CycleRequest>& requests, CycleRequest request) {
    return requests.send(std::move(request));
}

std::optional<CycleAnswer> receive_answer(Receiver<CycleAnswer>& answers) { return answers.receive(); }

std::optional<CycleAnswer> exchange(GameCycleContext& context, CycleRequest request) {
    // A returned value is the undelivered request, so a non-empty result means failure; waiting
    // for an answer would then be pointless.
    if (send_request(context.requests, std::move(request))) return std::nullopt;
    return receive_answer(context.answers);
}

void run_game_cycle(GameCycleContext& context) {
    // Never destroyed: the detached cycle thread may still be inside a step when the process
    // exits and runs its static destructors.
    static const StartSteps& steps = *new StartSteps(default_start_steps());
    // The callbacks hold the context by reference, so they must not outlive this call.
    StartEnvironment env{*context.base, *context.state,
                         [&context](CycleRequest r) { return exchange(context, std::move(r)); },
                         context.seed_source, steps,
                         [&context](bool show_overlay) { return run_game(context, show_overlay); }};
    run_start_menu(env);
}

}  // namespace qz::cycle
