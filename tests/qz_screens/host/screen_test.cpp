/*
 * Checks the shared helpers that turn an event, an answer or passing time into a Transition, here
 * either Stay or Close with the answer Done. Two of them keep their memory in a variable of the
 * caller, passed by reference: a pending flag and a sum of seconds. The tests therefore look at
 * that variable after the call or carry it into the next one.
 */
#include "qz_screens/host/screen.hpp"

#include <gtest/gtest.h>

namespace qz {
namespace {

const Transition kStay = transition::Stay{};
const Transition kDone = transition::Close{answer::Done{}};

TEST(SharedBodies, CloseOnClickClosesOnlyOnAClick) {
    const std::vector<std::pair<UiEvent, Transition>> cases = {
        {ev::Click{0}, kDone},
        {ev::Click{17}, kDone},
        {ev::ControlClick{0}, kStay},
        {ev::Row{0, 1}, kStay},
        {ev::Item{2, 0}, kStay},
        {ev::SecondaryClick{element::Control{0}}, kStay},
        {ev::Drop{element::Control{0}, std::nullopt}, kStay},
    };
    for (const auto& [event, expected] : cases) {
        EXPECT_EQ(screen::close_on_click(event), expected) << events::kind(event);
        EXPECT_EQ(screen::stay(event), kStay);
    }
}

TEST(SharedBodies, CloseWhenDone) {
    EXPECT_EQ(screen::close_when_done(answer::Done{}), kDone);
    EXPECT_EQ(screen::close_when_done(answer::Cancel{}), kStay);
    EXPECT_EQ(screen::close_when_done(answer::Choice{1}), kStay);
}

// The flag is cleared on Cancel too, so a later Done cannot find an old true and close the screen.
TEST(SharedBodies, CloseWhenConfirmedTakesThePendingFlag) {
    struct Case {
        bool pending;
        CycleAnswer answer;
        Transition expected;
    };
    const std::vector<Case> cases = {
        {false, answer::Done{}, kStay},
        {true, answer::Done{}, kDone},
        {true, answer::Cancel{}, kStay},
        {false, answer::Cancel{}, kStay},
    };
    for (const auto& c : cases) {
        bool pending = c.pending;
        EXPECT_EQ(screen::close_when_confirmed(pending, c.answer), c.expected);
        EXPECT_FALSE(pending);
    }
}

// Time adds up even without a game: after 1.0 + 0.5 a step of 0 is enough once a game exists. A
// fresh sum stays at 1.1 and closes at 1.2.
TEST(SharedBodies, TimedCloseWaitsForARunningGame) {
    SharedState state;
    float elapsed = 0;
    EXPECT_EQ(screen::timed_close(elapsed, 1.0f, state), kStay);
    EXPECT_EQ(screen::timed_close(elapsed, 0.5f, state), kStay);  // 1.5 s, but no game yet
    state.game.emplace();
    EXPECT_EQ(screen::timed_close(elapsed, 0.0f, state), kDone);

    float fresh = 0;
    EXPECT_EQ(screen::timed_close(fresh, 1.1f, state), kStay);
    EXPECT_EQ(screen::timed_close(fresh, 0.1f, state), kDone);
}

}  // namespace
}  // namespace qz
