/*
 * Checks how a task pool hands back results, through a poll that returns at once or a wait that
 * blocks, and what becomes of work whose task object is dropped or replaced. Where order matters,
 * a worker is held on a gate, a shared future opened by a promise, so the test decides when work
 * may go on. Results are mostly collected by a polling helper that gives up instead of hanging.
 */
#include "engine/tasks.hpp"

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Polls until the task delivers, as a frame loop would; fails after a generous time.
template <class T>
std::optional<T> poll_until_done(engine::Task<T>& task) {
    // 5000 rounds with a sleep of at least 1 ms each give the work five seconds or more before the
    // empty result.
    for (int i = 0; i < 5000; ++i) {
        if (auto r = task.poll()) return r;
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

TEST(TaskPool, PollDoesNotWaitAndDeliversTheResultOnce) {
    engine::TaskPool pool(2);
    std::promise<void> release;
    auto gate = release.get_future().share();
    auto task = pool.spawn([gate] {
        gate.wait();
        return std::string("decoded");
    });
    // The work is held until the gate opens, and the gate opens only after poll has returned:
    // a poll that waited for the work would never return. It is called on a thread of its own
    // so that such a wait fails the test instead of hanging it.
    auto polled = std::async(std::launch::async, [&task] { return std::pair{task.poll().has_value(), task.is_finished()}; });
    // The gate has to open before the test gives up: the async thread still uses `task` by
    // reference, and the destructor of `polled` would block on it.
    if (polled.wait_for(30s) != std::future_status::ready) {
        release.set_value();
        polled.wait();
        FAIL() << "poll must not block";
    }
    EXPECT_EQ(polled.get(), (std::pair{false, false}));
    release.set_value();
    auto result = poll_until_done(task);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "decoded");
    EXPECT_FALSE(task.poll().has_value()) << "the result is handed over once";
}

TEST(TaskPool, WaitBlocksUntilTheWorkIsDoneAndDeliversOnce) {
    engine::TaskPool pool(1);
    std::promise<void> release;
    auto gate = release.get_future().share();
    std::atomic<bool> released{false};
    // `released` is set before the gate opens, so work that passed the gate reads true and gives
    // 7; -1 would mean it ran ahead of the gate.
    auto task = pool.spawn([gate, &released] {
        gate.wait();
        return released.load() ? 7 : -1;
    });
    std::thread opener([&] {
        std::this_thread::sleep_for(20ms);
        released = true;
        release.set_value();
    });
    const auto result = task.wait();
    opener.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7) << "the result of the finished work, not an early one";
    EXPECT_FALSE(task.wait().has_value()) << "the result is handed over once";
    EXPECT_FALSE(task.poll().has_value());
}

TEST(TaskPool, ManyTasksAllDeliverTheirOwnResults) {
    engine::TaskPool pool(3);
    std::vector<engine::Task<int>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(pool.spawn([i] { return i * i; }));
    for (int i = 0; i < 50; ++i) {
        auto r = poll_until_done(tasks[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, i * i);
    }
}

TEST(TaskPool, DroppingATaskBeforeItStartsCancelsIt) {
    engine::TaskPool pool(1);
    std::promise<void> release;
    auto gate = release.get_future().share();
    auto blocker = pool.spawn([gate] {
        gate.wait();
        return 1;
    });
    std::atomic<bool> ran{false};
    {
        auto dropped = pool.spawn([&ran] {
            ran = true;
            return 2;
        });
    }
    // Spawned after the dropped task, so with work taken in order, the arrival of 3 means the
    // dropped work's turn has passed and `ran` can be checked without a delay.
    auto after = pool.spawn([] { return 3; });
    release.set_value();
    ASSERT_EQ(poll_until_done(after), 3);
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(poll_until_done(blocker), 1);
}

TEST(TaskPool, ReplacingATaskDropsThePreviousOne) {
    engine::TaskPool pool(1);
    std::promise<void> release;
    auto gate = release.get_future().share();
    auto blocker = pool.spawn([gate] {
        gate.wait();
        return 0;
    });
    std::atomic<int> runs{0};
    engine::Task<int> task = pool.spawn([&runs] { return ++runs; });
    // Had the replaced task run first, the counter would already be 1 and this one would return
    // 102 instead of 101.
    task = pool.spawn([&runs] { return 100 + ++runs; });
    release.set_value();
    EXPECT_EQ(poll_until_done(task), 101);
    EXPECT_EQ(runs.load(), 1);
}

TEST(TaskPool, TheSharedComputePoolRuns) {
    auto task = engine::compute_pool().spawn([] { return 7; });
    EXPECT_EQ(poll_until_done(task), 7);
    // The test does not choose this pool's size, so it checks only a lower bound.
    EXPECT_GE(engine::compute_pool().size(), 1u);
}

}  // namespace
