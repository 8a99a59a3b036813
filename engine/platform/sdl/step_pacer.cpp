// The step schedule and the system's monotonic clock.
#include "engine/platform/sdl/step_pacer.h"

#include <cerrno>
#include <ctime>

namespace qs::sdl {

namespace {

constexpr std::int64_t k_nanos_per_second = 1'000'000'000;

}  // namespace

std::chrono::nanoseconds MonotonicClock::now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::nanoseconds(static_cast<std::int64_t>(ts.tv_sec) * k_nanos_per_second +
                                    ts.tv_nsec);
}

void MonotonicClock::sleep_until(std::chrono::nanoseconds deadline) {
    const std::int64_t ns = deadline.count();
    if (ns <= 0) {
        return;
    }
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / k_nanos_per_second);
    ts.tv_nsec = static_cast<long>(ns % k_nanos_per_second);
    // A signal cuts the sleep short; the absolute deadline makes resuming exact.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

StepPacer::StepPacer(Clock& clock, int rate, int stall_steps)
    : m_clock(clock),
      m_rate(rate > 0 ? rate : 1),
      m_stall_steps(stall_steps > 0 ? stall_steps : 1) {}

void StepPacer::start() {
    m_origin = m_clock.now();
    m_index = 0;
    m_steps_begun = 0;
    m_restarts = 0;
}

std::chrono::nanoseconds StepPacer::next_due() const {
    return m_origin + std::chrono::nanoseconds(m_index * k_nanos_per_second / m_rate);
}

void StepPacer::wait_for_next_step() {
    const std::chrono::nanoseconds due = next_due();
    const std::chrono::nanoseconds now = m_clock.now();
    const std::chrono::nanoseconds stall_limit(m_stall_steps * k_nanos_per_second / m_rate);
    if (now - due > stall_limit) {
        // Too far behind to catch up unnoticed: this step runs now and the
        // following ones keep the rate from here.
        m_origin = now;
        m_index = 0;
        ++m_restarts;
    } else if (now < due) {
        m_clock.sleep_until(due);
    }
    ++m_index;
    ++m_steps_begun;
}

}  // namespace qs::sdl
