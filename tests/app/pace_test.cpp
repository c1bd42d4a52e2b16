// Frame pacing on a clock the test drives: the rate chosen from the monitor's answer, the
// deadline cadence, the sleep that stops short of the deadline and the spin to it.
#include "app/pace.hpp"

#include <gtest/gtest.h>

namespace brenlow_3_1::pace {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);

TEST(Pace, RateFromTheMonitor) {
    const std::vector<std::pair<std::optional<double>, double>> cases = {
        {std::nullopt, 60.0}, {0.0, 60.0}, {29.0, 60.0}, {29.999, 60.0}, {30.0, 30.0},
        {59.0, 59.0},         {75.0, 75.0}, {144.0, 144.0}, {240.0, 240.0},
    };
    for (const auto& [monitor, rate] : cases) EXPECT_EQ(pacing_rate(monitor), rate) << monitor.value_or(-1);
    EXPECT_EQ(period_of(144.0), nanoseconds(6'944'444));
    EXPECT_EQ(period_of(60.0), nanoseconds(16'666'666));
}

// A probe that counts its calls and answers what the test says.
struct Monitor {
    std::optional<double> hz;
    int asked = 0;
    std::function<std::optional<double>()> probe() {
        return [this] {
            ++asked;
            return hz;
        };
    }
};

TEST(Pace, DeadlinesFollowThePeriodAndProbesOnceASecond) {
    Monitor monitor{144.0};
    Pace pace{60.0, t0, t0};
    const auto probe = monitor.probe();
    // First frame: the probe is due at once, so the first period is already 1/144 s.
    auto sleep = end_frame(pace, t0 + milliseconds(2), probe);
    EXPECT_EQ(monitor.asked, 1);
    EXPECT_EQ(pace.hz, 144.0);
    EXPECT_EQ(pace.deadline, t0 + period_of(144.0));
    EXPECT_EQ(sleep, period_of(144.0) - milliseconds(2) - kSpinMargin);
    EXPECT_EQ(pace.next_probe, t0 + milliseconds(2) + std::chrono::seconds(1));

    // The monitor changes to 60 Hz: frames go on at 144 Hz until the next probe, a second later.
    monitor.hz = 60.0;
    Clock::time_point now = pace.deadline;
    while (now < t0 + milliseconds(1002)) {
        end_frame(pace, now, probe);
        EXPECT_EQ(pace.hz, 144.0);
        now = pace.deadline;
    }
    end_frame(pace, now, probe);
    EXPECT_EQ(monitor.asked, 2);
    EXPECT_EQ(pace.hz, 60.0);
    EXPECT_EQ(pace.deadline, now + period_of(60.0));
}

TEST(Pace, ALateFrameStartsANewCadence) {
    Monitor monitor{60.0};
    Pace pace{60.0, t0, t0};
    const auto probe = monitor.probe();
    end_frame(pace, t0, probe);
    const auto first = pace.deadline;
    // The frame ran 50 ms: no wait at its end, and the next deadline is one period after it,
    // not a burst of frames catching up.
    const auto late = first + milliseconds(50);
    EXPECT_EQ(end_frame(pace, late, probe), nanoseconds::zero());
    EXPECT_EQ(pace.deadline, late);
    EXPECT_EQ(end_frame(pace, late + milliseconds(1), probe), period_of(60.0) - milliseconds(1) - kSpinMargin);
    EXPECT_EQ(pace.deadline, late + period_of(60.0));
}

TEST(Pace, SleepStopsShortOfTheDeadline) {
    struct Case {
        nanoseconds remaining;
        nanoseconds sleep;
    };
    const std::vector<Case> cases = {
        {nanoseconds(1'500'000), nanoseconds::zero()},  // exactly the margin: only spun
        {nanoseconds(1'499'999), nanoseconds::zero()},
        {nanoseconds(1'500'001), nanoseconds(1)},
        {milliseconds(10), nanoseconds(8'500'000)},
    };
    for (const auto& c : cases) {
        // A rate whose period is the wanted remaining time from a deadline at `now`.
        Pace pace{60.0, t0, t0 + std::chrono::seconds(5)};
        pace.deadline = t0 - nanoseconds(period_of(60.0)) + c.remaining;
        EXPECT_EQ(end_frame(pace, t0, [] { return std::optional<double>(); }), c.sleep) << c.remaining.count();
        EXPECT_EQ(pace.deadline, t0 + c.remaining);
    }
}

TEST(Pace, WaitSleepsThenSpinsToTheDeadline) {
    Clock::time_point clock = t0;
    std::vector<nanoseconds> slept;
    int reads = 0;
    const auto now = [&] {
        ++reads;
        clock += std::chrono::microseconds(100);  // every read of the clock takes a moment
        return clock;
    };
    const auto sleep_for = [&](nanoseconds d) {
        slept.push_back(d);
        clock += d;
    };
    const Clock::time_point deadline = t0 + milliseconds(5);
    wait_until(deadline, milliseconds(5) - kSpinMargin, now, sleep_for);
    EXPECT_EQ(slept, (std::vector<nanoseconds>{milliseconds(5) - kSpinMargin}));
    EXPECT_EQ(reads, 15);  // 1.5 ms spun in steps of 0.1 ms
    EXPECT_GE(clock, deadline);

    slept.clear();
    reads = 0;
    wait_until(clock - milliseconds(1), nanoseconds::zero(), now, sleep_for);
    EXPECT_TRUE(slept.empty());  // nothing to sleep: no zero sleep either
    EXPECT_EQ(reads, 1);
}

// The real clock: a frame of the plugin's system ends at its deadline, not before.
TEST(Pace, PaceFrameWaitsForTheDeadline) {
    engine::App app;
    app.add_plugins(plugin);
    app.update(0.0);
    const auto deadline = app.world().resource<Pace>()->deadline;
    EXPECT_GE(Clock::now(), deadline);
    EXPECT_EQ(app.world().resource<Pace>()->hz, 60.0);  // no window: no rate known
    app.update(0.0);
    const auto next = app.world().resource<Pace>()->deadline;
    EXPECT_GE(next - deadline, period_of(60.0));
    EXPECT_GE(Clock::now(), next);
}

}  // namespace
}  // namespace brenlow_3_1::pace
