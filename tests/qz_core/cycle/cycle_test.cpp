/*
 * Tests the two-way channel between a host and a game cycle running on its own thread, and the
 * state both sides share under a lock. A cycle sends a request through one channel and blocks in
 * exchange until an answer arrives on the other, while the host polls without blocking. Closing or
 * dropping an end is what stops the other side, so most cases check who wakes up and what is still
 * delivered. The later cases cover the dialog argument numbering, the queue of pending files, the
 * defaults, the job offers and the choice of playing countries.
 */
#include "qz_core/cycle/cycle.hpp"

#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qz_core/cycle/channel.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_core/world/shared_state.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

using namespace std::chrono_literals;

// The host's poll, repeated until something other than "nothing yet" comes.
TryReceived<CycleRequest> poll_until_something(Receiver<CycleRequest>& requests) {
    // The deadline keeps a cycle that never sends from hanging the test: after ten seconds the
    // last empty result is returned and the caller's own check on value or closed fails.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        auto got = requests.try_receive();
        if (got.value || got.closed || std::chrono::steady_clock::now() > deadline) return got;
        std::this_thread::sleep_for(1ms);
    }
}

// Closing does not discard queued values. With 1, 2 and 3 sent before the close, the receiver
// still gets all three in order, and the end shows up only after that.
TEST(Channel, KeepsOrderAndDeliversWhatWasQueuedBeforeTheClose) {
    auto [tx, rx] = make_channel<int>();
    EXPECT_FALSE(rx.try_receive().value);
    EXPECT_FALSE(rx.try_receive().closed);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(tx.send(i), std::nullopt);
    tx.close();
    EXPECT_EQ(rx.receive(), 1);
    EXPECT_EQ(rx.try_receive().value, 2);
    // The third value empties the queue of a channel that is already closed, yet it comes with
    // closed unset. A host may therefore treat closed as "nothing more to handle".
    auto third = rx.try_receive();
    EXPECT_EQ(third.value, 3);
    EXPECT_FALSE(third.closed);
    EXPECT_TRUE(rx.try_receive().closed);
    EXPECT_EQ(rx.receive(), std::nullopt);
}

// The failed send returns its argument, so a nullopt result means the value was accepted.
TEST(Channel, SendToADroppedReceiverGivesTheValueBack) {
    auto [tx, rx] = make_channel<std::string>();
    { auto gone = std::move(rx); }
    EXPECT_EQ(tx.send("request"), std::optional<std::string>("request"));
}

TEST(Channel, DroppingTheSenderWakesABlockedReceiver) {
    auto channel = make_channel<int>();
    // The pair is taken apart into named variables because the lambda below captures rx, and
    // structured bindings cannot be captured before C++20.
    Sender<int> tx = std::move(channel.first);
    Receiver<int> rx = std::move(channel.second);
    auto waiting = std::async(std::launch::async, [&rx] { return rx.receive(); });
    // The timeout shows that receive really blocks on an open, empty channel; otherwise the
    // wake-up checked below would prove nothing.
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    { auto gone = std::move(tx); }
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), std::nullopt);
}

// A fake cycle: asks for the start menu, reports each answer, asks again, and ends on a closed
// channel or a choice above 5.
void fake_cycle(GameCycleContext& context, std::promise<std::vector<CycleAnswer>>& seen) {
    std::vector<CycleAnswer> answers;
    for (;;) {
        // An empty result means no answer can come any more, so the loop ends without recording
        // anything.
        auto answer = cycle::exchange(context, CycleRequest{9, args::Plain{}});
        if (!answer) break;
        answers.push_back(*answer);
        // The choice is recorded before this test, so Choice 6 ends the loop and still appears in
        // the list, while Choice 5 would lead to another request.
        if (auto* choice = std::get_if<answer::Choice>(&*answer); choice && choice->value > 5) break;
    }
    // This runs before the cycle function returns, so a ready future does not yet mean that the
    // request channel is closed. The tests poll for the close afterwards.
    seen.set_value(answers);
}

TEST(GameCycle, RequestBlocksUntilTheAnswerAndEndsWhenTheHostGoes) {
    std::promise<std::vector<CycleAnswer>> seen;
    auto finished = seen.get_future();
    auto state = make_shared_state(cycle::new_play_time());
    auto host = cycle::spawn_game_cycle_with([&seen](GameCycleContext& c) { fake_cycle(c, seen); }, nullptr,
                                             state, [] { return std::uint64_t{7}; });

    auto first = poll_until_something(host.requests);
    ASSERT_TRUE(first.value);
    EXPECT_EQ(*first.value, (CycleRequest{9, args::Plain{}}));
    // The cycle waits for the answer: no second request, and it has not finished.
    std::this_thread::sleep_for(20ms);
    // The pause gives a cycle that wrongly runs on enough time to send a second request, which
    // would be seen here.
    EXPECT_FALSE(host.requests.try_receive().value);
    EXPECT_EQ(finished.wait_for(0s), std::future_status::timeout);

    EXPECT_EQ(host.answers.send(answer::Done{}), std::nullopt);
    auto second = poll_until_something(host.requests);
    ASSERT_TRUE(second.value);
    EXPECT_EQ(second.value->dialog, 9);

    // The host drops its answer end: the cycle's wait ends, the cycle returns, and the host's
    // poll sees the request channel closed.
    host.answers.close();
    ASSERT_EQ(finished.wait_for(10s), std::future_status::ready);
    // Only Done is in the list: the second request was still waiting when the answer channel
    // closed, and that added no entry.
    EXPECT_EQ(finished.get(), (std::vector<CycleAnswer>{answer::Done{}}));
    EXPECT_TRUE(poll_until_something(host.requests).closed);
}

TEST(GameCycle, ReturningClosesTheRequestChannel) {
    std::promise<std::vector<CycleAnswer>> seen;
    auto finished = seen.get_future();
    auto host = cycle::spawn_game_cycle_with([&seen](GameCycleContext& c) { fake_cycle(c, seen); }, nullptr,
                                             make_shared_state(cycle::new_play_time()), nullptr);
    ASSERT_TRUE(poll_until_something(host.requests).value);
    EXPECT_EQ(host.answers.send(answer::Choice{6}), std::nullopt);
    ASSERT_EQ(finished.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(poll_until_something(host.requests).closed);
    // An answer that can no longer be delivered comes back to the host.
    EXPECT_TRUE(host.answers.send(answer::Done{}));
}

// The host goes out of scope after taking a request but before answering it, so the blocked
// exchange must end with nothing recorded.
TEST(GameCycle, DroppingBothHostEndsEndsTheCycle) {
    std::promise<std::vector<CycleAnswer>> seen;
    auto finished = seen.get_future();
    {
        auto host = cycle::spawn_game_cycle_with([&seen](GameCycleContext& c) { fake_cycle(c, seen); }, nullptr,
                                                 make_shared_state(cycle::new_play_time()), nullptr);
        ASSERT_TRUE(poll_until_something(host.requests).value);
    }
    ASSERT_EQ(finished.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(finished.get().empty());
}

// The exception unwinds the guard, which releases the lock, and must not leave the thread
// function, since that would call std::terminate. The value 3 written before the throw stays;
// nothing is rolled back.
TEST(GameCycle, AFailureOnTheCycleThreadEndsItAndLeavesTheStateUsable) {
    auto state = make_shared_state(cycle::new_play_time());
    auto host = cycle::spawn_game_cycle_with(
        [](GameCycleContext& c) {
            auto guard = c.state->lock();
            guard->start_mode = 3;
            throw std::runtime_error("broken step");
        },
        nullptr, state, nullptr);
    EXPECT_TRUE(poll_until_something(host.requests).closed);
    auto guard = state->lock();
    EXPECT_EQ(guard->start_mode, 3);
}

TEST(GameCycleDeathTest, TheProcessEndsWhileTheCycleWaits) {
    // The threadsafe style runs the test binary again for the child process instead of continuing
    // from a bare fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit does not destroy local objects, so host stays alive and the cycle is still blocked
    // when the process ends. Exit code 3 marks a request that never came, apart from the expected
    // 0.
    EXPECT_EXIT(
        {
            auto host = cycle::spawn_game_cycle_with(
                [](GameCycleContext& c) { (void)cycle::exchange(c, CycleRequest{9, args::Plain{}}); }, nullptr,
                make_shared_state(cycle::new_play_time()), nullptr);
            if (!poll_until_something(host.requests).value) std::_Exit(3);
            // The window closes: the program ends without joining the blocked thread.
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DialogArgs, PositionsAreTheShapeNumbers) {
    const std::pair<DialogArgs, std::size_t> cases[] = {
        {args::Plain{}, 0},        {args::YearReview{}, 1},        {args::Text{5053}, 6},
        {args::Job{2}, 7},         {args::Number{461}, 9},         {args::TwoTexts{1, 2}, 12},
        {args::Medical{7, 1, 4}, 29}, {args::Club{3, 4}, 33},      {args::ThreeValues{}, 43},
        {args::Message{"x"}, 44},
    };
    // index() is the zero-based place of the alternative in the variant, so inserting or
    // reordering alternatives shifts these numbers.
    for (const auto& [value, position] : cases) EXPECT_EQ(value.index(), position);
}

// The repeated name also moves to the back: high03, musik.cfg, high03 leaves musik.cfg first and
// high03 second, holding only the byte 9.
TEST(SharedState, QueuingAFileAgainKeepsOneEntryWithTheLaterContents) {
    SharedState state;
    queue_file(state, "Highscore/high03", {1, 2});
    queue_file(state, "musik.cfg", {3});
    queue_file(state, "Highscore/high03", {9});
    ASSERT_EQ(state.pending_files.size(), 2u);
    EXPECT_EQ(state.pending_files[0].name, "musik.cfg");
    EXPECT_EQ(state.pending_files[1].name, "Highscore/high03");
    EXPECT_EQ(state.pending_files[1].bytes, std::vector<std::uint8_t>{9});
}

TEST(SharedState, StaysUsableAfterAFailureWhileLocked) {
    auto state = make_shared_state(cycle::new_play_time());
    auto fail_while_locked = [&] {
        auto guard = state->lock();
        queue_file(*guard, "musik.cfg", {1});
        throw std::runtime_error("step failed");
    };
    // The guard is released while the exception unwinds, before the second thread asks for the
    // lock.
    EXPECT_THROW(fail_while_locked(), std::runtime_error);
    // Another thread can take the lock, and sees the change made before the failure.
    auto other = std::async(std::launch::async, [&] { return state->lock()->pending_files.size(); });
    ASSERT_EQ(other.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(other.get(), 1u);
}

TEST(SharedState, Defaults) {
    auto state = make_shared_state(cycle::new_play_time());
    auto s = state->lock();
    EXPECT_EQ(s->network_choice, 2u);
    EXPECT_EQ(s->network_date.day, 15u);
    EXPECT_EQ(s->network_date.month, 5u);
    EXPECT_EQ(s->network_date.year, 1975);
    EXPECT_EQ(s->start_mode, 0);
    EXPECT_EQ(s->setup.duration_index, 5u);
    EXPECT_FALSE(s->game);
    EXPECT_FALSE(s->world);
    EXPECT_EQ(s->play_time.runs, 1u);
}

TEST(SharedState, ClearJobRowsEmptiesTheCurrentHumansOffersOnly) {
    auto state = make_shared_state(cycle::new_play_time());
    cycle::clear_job_rows(*state);  // no game: nothing happens
    {
        auto s = state->lock();
        s->game.emplace();
        s->game->humans.resize(2);
        s->game->humans[0].job_offers = {testkit::job_offer(0, 3, true)};
        s->game->humans[1].job_offers = {testkit::job_offer(1, 4, true), testkit::job_offer(2, 5, false)};
        s->game->current_human = 1;
    }
    // The function receives the lockable state and not a guard, so the block above has to release
    // its lock first.
    cycle::clear_job_rows(*state);
    auto s = state->lock();
    EXPECT_EQ(s->game->humans[0].job_offers.size(), 1u);
    EXPECT_TRUE(s->game->humans[1].job_offers.empty());
}

// The main country comes first, then the flagged ones by ascending index, without repeats and
// without countries that have no data.
TEST(SharedState, PlayingCountries) {
    DataFiles data;
    // Only indexes 0 to 10 get data, which is why flagging 11 and 3 yields just 3 after the main
    // country.
    for (std::size_t i = 0; i < 11; ++i) data.countries[i] = CountryData{};
    struct Case {
        std::uint64_t main;
        std::vector<std::size_t> flagged;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {0, {}, {0}},
        {4, {7, 1}, {4, 1, 7}},
        {4, {4, 2}, {4, 2}},    // the main country is not repeated
        {0, {11, 3}, {0, 3}},   // the bonus country is absent
    };
    for (const auto& c : cases) {
        NewGameSetup setup;
        setup.main_country = c.main;
        // Flags carry no order, so 7 and 1 flagged with main country 4 come out as 4, 1, 7.
        for (auto i : c.flagged) setup.further_countries[i] = true;
        EXPECT_EQ(playing_countries(setup, data), c.expected) << c.main;
    }
}

}  // namespace
}  // namespace qz
