// Step pacing: the game advances at a fixed rate on a drift-free schedule.
//
// Step n is due at t0 + n / rate seconds on a monotonic clock, worked out
// from n each time rather than by adding periods, so rounding never piles up.
// A step that starts a little late is followed by the next at once until the
// schedule is met again; when the loop has fallen more than a few steps behind
// (the window was dragged, the machine suspended) the schedule restarts from
// now instead of running a burst of catch-up steps.
//
// The clock is an interface so tests can drive the schedule with a fake one.
#pragma once

#include <chrono>
#include <cstdint>

namespace qs::sdl {

// A monotonic time source that can sleep until a given time.
class Clock {
public:
    virtual ~Clock() = default;
    // The current time on this clock.
    virtual std::chrono::nanoseconds now() = 0;
    // Returns at or after `deadline` (at once when it has passed).
    virtual void sleep_until(std::chrono::nanoseconds deadline) = 0;
};

// CLOCK_MONOTONIC, with absolute-deadline sleeps so a wake-up is not late by
// the time spent computing how long to sleep.
class MonotonicClock final : public Clock {
public:
    std::chrono::nanoseconds now() override;
    void sleep_until(std::chrono::nanoseconds deadline) override;
};

class StepPacer {
public:
    // `rate` steps per second; more than `stall_steps` steps behind restarts the schedule.
    StepPacer(Clock& clock, int rate, int stall_steps = 4);

    // Starts the schedule: the first step is due now.
    void start();
    // Sleeps until the next step is due (or restarts the schedule after a stall),
    // then counts that step as begun.
    void wait_for_next_step();

    // When the next step is due.
    std::chrono::nanoseconds next_due() const;
    // Steps begun since start().
    std::int64_t steps_begun() const { return m_steps_begun; }
    // How often the schedule restarted after a stall.
    std::int64_t restarts() const { return m_restarts; }

private:
    Clock& m_clock;
    std::int64_t m_rate;
    std::int64_t m_stall_steps;
    std::chrono::nanoseconds m_origin{0};  // when step 0 of the current schedule was due
    std::int64_t m_index = 0;              // the next step's number in the current schedule
    std::int64_t m_steps_begun = 0;
    std::int64_t m_restarts = 0;
};

}  // namespace qs::sdl
