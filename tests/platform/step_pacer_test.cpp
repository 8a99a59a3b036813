// The step schedule on a fake clock: drift-free timing, catching up after a
// small delay, restarting after a stall.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/sdl/step_pacer.h"

namespace qs::sdl {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Time moves only when the test says so or when the pacer sleeps.
class FakeClock final : public Clock {
public:
    nanoseconds now() override { return m_now; }
    void sleep_until(nanoseconds deadline) override {
        sleeps.push_back(deadline);
        EXPECT_GT(deadline, m_now) << "slept until a time already past";
        if (deadline > m_now) {
            m_now = deadline;
        }
    }
    void advance(nanoseconds d) { m_now += d; }

    std::vector<nanoseconds> sleeps;

private:
    nanoseconds m_now{5'000'000'000};  // any origin; the schedule is relative to start()
};

constexpr std::int64_t k_start = 5'000'000'000;

// When step n of a schedule begun at `origin` is due, at 30 steps per second, in whole nanoseconds.
nanoseconds due(std::int64_t origin, std::int64_t n) {
    return nanoseconds(origin + n * 1'000'000'000 / 30);
}

TEST(StepPacer, StepsStartOnTheScheduleWithoutDrift) {
    FakeClock clock;
    StepPacer pacer(clock, 30);
    pacer.start();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> work_us(0, 30'000);  // each step takes 0-30 ms
    for (std::int64_t n = 0; n < 30 * 120; ++n) {
        pacer.wait_for_next_step();
        ASSERT_EQ(clock.now(), due(k_start, n)) << "step " << n;
        clock.advance(std::chrono::microseconds(work_us(random)));
    }
    // Two minutes of steps end exactly two minutes after the start.
    EXPECT_EQ(due(k_start, 3600).count(), k_start + 120'000'000'000);
    EXPECT_EQ(pacer.next_due(), due(k_start, 3600));
    EXPECT_EQ(pacer.restarts(), 0);
}

TEST(StepPacer, ASmallDelayIsCaughtUpOnTheSameSchedule) {
    FakeClock clock;
    StepPacer pacer(clock, 30);
    pacer.start();
    pacer.wait_for_next_step();       // step 0
    clock.advance(milliseconds(80));  // step 0 overran into step 2's slot
    pacer.wait_for_next_step();       // step 1: late, starts at once
    EXPECT_EQ(clock.now(), nanoseconds(k_start + 80'000'000));
    pacer.wait_for_next_step();  // step 2: still late, at once
    EXPECT_EQ(clock.now(), nanoseconds(k_start + 80'000'000));
    EXPECT_TRUE(clock.sleeps.empty());
    pacer.wait_for_next_step();  // step 3: back on the original schedule
    EXPECT_EQ(clock.now(), due(k_start, 3));
    EXPECT_EQ(pacer.restarts(), 0);
}

TEST(StepPacer, AStallRestartsTheScheduleInsteadOfABurst) {
    FakeClock clock;
    StepPacer pacer(clock, 30);
    pacer.start();
    for (int n = 0; n < 10; ++n) {
        pacer.wait_for_next_step();
    }
    clock.advance(std::chrono::seconds(3));  // the window was dragged for three seconds
    const nanoseconds resumed = clock.now();
    pacer.wait_for_next_step();
    EXPECT_EQ(clock.now(), resumed);
    EXPECT_EQ(pacer.restarts(), 1);
    // From here the steps keep the rate from the moment of resuming: no step
    // runs early to make up the 90 missed ones.
    for (std::int64_t n = 1; n <= 30; ++n) {
        pacer.wait_for_next_step();
        ASSERT_EQ(clock.now(), due(resumed.count(), n)) << "step " << n << " after the stall";
    }
    EXPECT_EQ(pacer.steps_begun(), 41);
}

TEST(StepPacer, StallThresholdIsTheStepCountGiven) {
    // Late by exactly the threshold catches up; later than that restarts.
    const struct {
        nanoseconds lateness;
        std::int64_t restarts;
    } cases[] = {
        {nanoseconds(4 * 1'000'000'000LL / 30), 0},
        {nanoseconds(4 * 1'000'000'000LL / 30 + 1), 1},
        {milliseconds(10), 0},
        {std::chrono::hours(5), 1},  // a suspended machine
    };
    for (const auto& c : cases) {
        FakeClock clock;
        StepPacer pacer(clock, 30, 4);
        pacer.start();
        pacer.wait_for_next_step();
        clock.advance(nanoseconds(1'000'000'000 / 30) + c.lateness);
        pacer.wait_for_next_step();
        EXPECT_EQ(pacer.restarts(), c.restarts) << c.lateness.count() << " ns late";
    }
}

TEST(MonotonicClock, SleepsUntilTheDeadlineAndNotBefore) {
    MonotonicClock clock;
    const nanoseconds before = clock.now();
    const nanoseconds deadline = before + milliseconds(5);
    clock.sleep_until(deadline);
    EXPECT_GE(clock.now(), deadline);
    clock.sleep_until(before);  // a passed deadline returns at once
    EXPECT_GE(clock.now(), deadline);
}

}  // namespace
}  // namespace qs::sdl
