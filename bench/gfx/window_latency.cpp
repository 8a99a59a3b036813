// Key-to-screen latency of the real window: synthetic key presses are pushed
// into SDL's event queue at seeded random moments while the paced loop runs
// the busy song-room frame; each press changes a marker in the next frame,
// and the time from the push to the present of that frame is recorded.
// Prints the median and the 99th percentile. Needs an X display, e.g.
//   xvfb-run -a ./qs_window_latency 60
// Arguments: seconds to run (default 60), random seed (default 1).
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/gfx/song_frame.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/paced_loop.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/step_pacer.h"

namespace {

using std::chrono::nanoseconds;

constexpr int k_key_q = 81;

// Push times of the synthetic presses, in push order (SDL's queue keeps that order).
struct PushLog {
    std::mutex mutex;
    std::vector<nanoseconds> times;
};

// The song frame with a marker that changes colour on every Q press.
class LatencyGame final : public qs::sdl::SteppedGame {
public:
    LatencyGame(int steps, PushLog& log) : m_steps(steps), m_log(log), m_canvas(416, 640) {}

    void key_down(int code) override {
        if (code == k_key_q) {
            ++m_presses_seen;
        }
    }
    void key_up(int) override {}
    void mouse_move(double, double) override {}
    void mouse_button(bool) override {}

    qs::sdl::LoopStep step() override {
        m_step_started = m_clock.now();
        m_frame.draw(m_canvas, m_step);
        // The presses taken in before this step show in this frame.
        m_shown_this_step = m_presses_seen - m_presses_shown;
        m_presses_shown = m_presses_seen;
        m_canvas.draw_rectangle(
            180, 300, 236, 356, (m_presses_shown % 2) ? 0x0000FF : 0xFF0000, 1.0, false);
        ++m_step;
        return qs::sdl::LoopStep{true, m_step >= m_steps, std::nullopt};
    }
    const qs::Image& frame() override { return m_canvas.frame(); }
    void window_closed() override { m_step = m_steps; }

    // Called after the present of a step: the presses it showed get their latency.
    void presented(nanoseconds at) {
        step_to_present.push_back(at - m_step_started);
        std::lock_guard<std::mutex> lock(m_log.mutex);
        for (int i = 0; i < m_shown_this_step; ++i) {
            const std::size_t index =
                static_cast<std::size_t>(m_presses_shown - m_shown_this_step + i);
            if (index < m_log.times.size()) {
                latencies.push_back(at - m_log.times[index]);
            }
        }
    }

    std::vector<nanoseconds> latencies;
    std::vector<nanoseconds> step_to_present;  // drawing plus presenting, per step

private:
    qs::sdl::MonotonicClock m_clock;
    nanoseconds m_step_started{0};
    int m_steps;
    PushLog& m_log;
    qs::bench::SongFrame m_frame;
    qs::Canvas m_canvas;
    int m_step = 0;
    int m_presses_seen = 0;
    int m_presses_shown = 0;
    int m_shown_this_step = 0;
};

double ms(nanoseconds d) { return static_cast<double>(d.count()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;

    std::string error;
    qs::sdl::WindowSettings settings;
    settings.caption = "Quibblestomp latency";
    std::unique_ptr<qs::sdl::Presenter> presenter = qs::sdl::Presenter::open(settings, error);
    if (!presenter) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    PushLog log;
    LatencyGame game(seconds * 30, log);
    qs::sdl::EventPump pump(*presenter, qs::sdl::FullscreenSwitch::Enabled);
    qs::sdl::MonotonicClock clock;
    qs::sdl::StepPacer pacer(clock, 30);

    std::atomic<bool> done{false};
    std::thread pusher([&] {
        qs::sdl::MonotonicClock push_clock;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> gap_us(60'000, 250'000);  // off-grid on purpose
        while (!done.load()) {
            std::this_thread::sleep_for(std::chrono::microseconds(gap_us(random)));
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.type = SDL_KEYDOWN;
            down.key.state = SDL_PRESSED;
            down.key.keysym.scancode = SDL_SCANCODE_Q;
            {
                std::lock_guard<std::mutex> lock(log.mutex);
                log.times.push_back(push_clock.now());
                SDL_PushEvent(&down);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            SDL_Event up = down;
            up.type = SDL_KEYUP;
            up.key.type = SDL_KEYUP;
            up.key.state = SDL_RELEASED;
            SDL_PushEvent(&up);
        }
    });

    qs::sdl::run_paced_loop(
        game, *presenter, pump, pacer, clock, [&](std::int64_t, nanoseconds at) {
            game.presented(at);
        });
    done.store(true);
    pusher.join();

    std::vector<nanoseconds> l = game.latencies;
    std::vector<nanoseconds> work = game.step_to_present;
    if (l.empty() || work.empty()) {
        std::fprintf(stderr, "no key press reached the screen\n");
        return 1;
    }
    std::sort(l.begin(), l.end());
    std::sort(work.begin(), work.end());
    const auto quantile = [](const std::vector<nanoseconds>& v, double q) {
        return v[std::min(v.size() - 1,
                          static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    const auto at = [&](double q) { return quantile(l, q); };
    std::printf(
        "key-to-present latency over %d s, %zu presses (step period 33.3 ms)\n", seconds, l.size());
    std::printf(
        "  median %.2f ms   p99 %.2f ms   min %.2f ms   max %.2f ms   schedule restarts %lld\n",
        ms(at(0.5)),
        ms(at(0.99)),
        ms(l.front()),
        ms(l.back()),
        static_cast<long long>(pacer.restarts()));
    std::printf("  step start to present (draw + upload + present): median %.2f ms   p99 %.2f ms\n",
                ms(quantile(work, 0.5)),
                ms(quantile(work, 0.99)));
    const SDL_Surface* surface = SDL_GetWindowSurface(presenter->window());
    std::printf("  present: window surface, video driver %s, %s\n",
                SDL_GetCurrentVideoDriver(),
                surface != nullptr ? SDL_GetPixelFormatName(surface->format->format) : "?");
    return 0;
}
