// Key-to-screen latency of the real game in its window: the engine plays the
// first song room inside the SDL window and paced loop, while a second thread
// pushes Q key downs and ups into SDL's event queue.
// Q is a lane-1 key, so the lane-1 button shrinks to 0.9 on each down and
// returns to full size on each up. After every present the frame is looked at
// (a few pixels of the button that differ between its two sizes) and each push
// gets the time from the push to the present of the first frame showing it.
// One file, as the pushing thread, the frame check and the report share the
// timing records and read best together.
//
// The pixels are found before the run: a separate headless engine plays the
// same room with Q held and released in turns, and keeps the pixels of the
// button's box that are steady within each state but differ between them
// (so notes passing under the half-transparent button do not count).
//
// Most of the latency is the wait for the next step, which depends only on
// where in the step period a push falls. Pushes at random moments make the
// median move by a millisecond or more from run to run, so by default each
// push falls a seeded random number of whole steps after a step's start plus
// a fraction of the period that walks it evenly (golden-ratio steps): every
// part of the period is sampled alike. --random-moments pushes at seeded
// random moments instead.
//
// Prints the median, the 99th percentile and the max. Needs an X display:
//   xvfb-run -a ./qs_game_latency [seconds=60] [seed=1] [--device-audio] [--random-moments]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/audio/song_dir.h"
#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/audio/device_audio.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/paced_loop.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/step_pacer.h"
#include "objects/game_handover.h"
#include "resource_ids.h"

namespace {

using std::chrono::nanoseconds;

constexpr int k_key_q = 81;  // virtual-key code of Q, a lane-1 key
constexpr int k_room = qs::rm_song_Velloran_Glimmerholt;
constexpr int k_button = qs::obj_b1;
constexpr int k_stall_steps = 4;  // as the windowed game
constexpr std::uint64_t k_engine_seed = 0;

// Calibration: steps before looking, steps per held/released phase, phases,
// and steps skipped at the start of each phase before its frames count.
constexpr int k_warmup_steps = 30;
constexpr int k_phase_steps = 12;
constexpr int k_phases = 20;
constexpr int k_settle_steps = 2;

// A push not seen on screen within this many steps is counted as lost.
constexpr int k_lost_after_steps = 10;

enum class ButtonState { Released, Pressed, Unknown };

// One pixel of the frame and its colour with the button at each size.
struct Marker {
    int offset = 0;  // byte offset into the RGBA frame
    std::uint32_t released = 0;
    std::uint32_t pressed = 0;
};

std::uint32_t pixel_at(const qs::Image& image, int offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, image.rgba.data() + offset, sizeof v);
    return v;
}

// The button's box on screen, from its instance in the room and its sprite.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

std::optional<Box> button_box(const qs::GameData& data) {
    const qs::Room& room = data.rooms.at(k_room);
    const qs::ObjectDef& object = data.objects.at(k_button);
    if (object.sprite < 0)
        return std::nullopt;
    const qs::Sprite& sprite = data.sprites.at(static_cast<std::size_t>(object.sprite));
    for (const qs::RoomInstance& inst : room.instances) {
        if (inst.object != k_button)
            continue;
        Box box;
        box.left = std::max(0, static_cast<int>(inst.x) - sprite.origin_x - 1);
        box.top = std::max(0, static_cast<int>(inst.y) - sprite.origin_y - 1);
        box.right = std::min(data.options.window_width,
                             static_cast<int>(inst.x) - sprite.origin_x + sprite.width + 1);
        box.bottom = std::min(data.options.window_height,
                              static_cast<int>(inst.y) - sprite.origin_y + sprite.height + 1);
        return box;
    }
    return std::nullopt;
}

// Plays the room headless with Q held and released in turns and returns the
// button pixels that tell the two sizes apart.
std::vector<Marker> find_markers(const qs::GameData& data, const qs::HandoverRecord& record,
                                 const Box& box) {
    qs::Canvas canvas(data.options.window_width, data.options.window_height);
    qs::SilentAudio audio;
    qs::Engine engine(data, record, qs::Services{&canvas, &audio, nullptr}, k_engine_seed);
    engine.start(k_room);
    for (int i = 0; i < k_warmup_steps; ++i)
        engine.step();

    const int width = canvas.width();
    const int box_w = box.right - box.left;
    const std::size_t count = static_cast<std::size_t>(box_w * (box.bottom - box.top));
    // Per pixel and state: the first colour seen and whether it stayed that colour.
    std::vector<std::uint32_t> value[2];
    std::vector<bool> seen[2], steady[2];
    for (int s = 0; s < 2; ++s) {
        value[s].assign(count, 0);
        seen[s].assign(count, false);
        steady[s].assign(count, true);
    }
    for (int phase = 0; phase < k_phases; ++phase) {
        const int s = phase % 2;  // 0 released, 1 pressed
        if (s == 1)
            engine.key_down(k_key_q);
        else
            engine.key_up(k_key_q);
        for (int step = 0; step < k_phase_steps; ++step) {
            const qs::StepResult r = engine.step();
            if (r.ended || engine.room() != k_room)
                return {};
            if (step < k_settle_steps)
                continue;
            const qs::Image& frame = canvas.frame();
            for (int y = box.top; y < box.bottom; ++y) {
                for (int x = box.left; x < box.right; ++x) {
                    const std::size_t i =
                        static_cast<std::size_t>((y - box.top) * box_w + (x - box.left));
                    const std::uint32_t v = pixel_at(frame, (y * width + x) * 4);
                    if (!seen[s][i]) {
                        seen[s][i] = true;
                        value[s][i] = v;
                    } else if (value[s][i] != v) {
                        steady[s][i] = false;
                    }
                }
            }
        }
    }
    std::vector<Marker> markers;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const std::size_t i = static_cast<std::size_t>((y - box.top) * box_w + (x - box.left));
            if (steady[0][i] && steady[1][i] && value[0][i] != value[1][i]) {
                markers.push_back(Marker{(y * width + x) * 4, value[0][i], value[1][i]});
            }
        }
    }
    return markers;
}

// Which size the button has in `frame`: the state most marker pixels agree
// with, if at least half of them do.
ButtonState classify(const qs::Image& frame, std::span<const Marker> markers) {
    std::size_t released = 0, pressed = 0;
    for (const Marker& m : markers) {
        const std::uint32_t v = pixel_at(frame, m.offset);
        if (v == m.released)
            ++released;
        else if (v == m.pressed)
            ++pressed;
    }
    const std::size_t half = (markers.size() + 1) / 2;
    if (pressed >= half && pressed > released)
        return ButtonState::Pressed;
    if (released >= half && released > pressed)
        return ButtonState::Released;
    return ButtonState::Unknown;
}

// The pushes so far, in push order (SDL's queue keeps that order).
struct Push {
    nanoseconds at{0};
    ButtonState shows = ButtonState::Unknown;  // the button state it leads to
};
struct PushLog {
    std::mutex mutex;
    std::vector<Push> pushes;
};

// The engine as the paced loop drives it, ending after `steps` steps or when
// the room is left.
class EngineGame final : public qs::sdl::SteppedGame {
public:
    EngineGame(qs::Engine& engine, qs::Canvas& canvas, std::int64_t steps)
        : m_engine(engine), m_canvas(canvas), m_steps(steps) {}

    void key_down(int code) override { m_engine.key_down(code); }
    void key_up(int code) override { m_engine.key_up(code); }
    void mouse_move(double x, double y) override { m_engine.mouse_move(x, y); }
    void mouse_button(bool down) override { m_engine.mouse_button(down); }

    qs::sdl::LoopStep step() override {
        step_started = m_clock.now();
        last_step_start.store(step_started.count());
        qs::StepResult result = m_engine.step();
        step_ended = m_clock.now();
        ++m_step;
        if (m_engine.room() != k_room)
            left_room = true;
        const bool done = result.ended || left_room || m_step >= m_steps;
        return qs::sdl::LoopStep{result.presented, done, std::move(result.fatal)};
    }
    const qs::Image& frame() override { return m_canvas.frame(); }
    void window_closed() override { m_engine.end_game(); }

    nanoseconds step_started{0};  // the last step's start and end
    nanoseconds step_ended{0};
    std::atomic<std::int64_t> last_step_start{0};  // the same, for the pushing thread
    bool left_room = false;

private:
    qs::sdl::MonotonicClock m_clock;
    qs::Engine& m_engine;
    qs::Canvas& m_canvas;
    std::int64_t m_steps;
    std::int64_t m_step = 0;
};

// Matches presents to pushes.
class Matcher {
public:
    Matcher(PushLog& log, std::span<const Marker> markers, nanoseconds lost_after)
        : m_log(log), m_markers(markers), m_lost_after(lost_after) {}

    // The frame of the step that started at `step_started` was presented at `at`.
    void presented(const qs::Image& frame, nanoseconds step_started, nanoseconds at) {
        const ButtonState shown = classify(frame, m_markers);
        if (shown == ButtonState::Unknown) {
            if (ready.load())
                ++unknown_frames;
        } else {
            ready.store(true);
        }
        std::lock_guard<std::mutex> lock(m_log.mutex);
        while (m_next < m_log.pushes.size()) {
            const Push& push = m_log.pushes[m_next];
            if (shown == push.shows) {
                latencies.push_back(at - push.at);
                queue_waits.push_back(step_started - push.at);
                ++m_next;
                // A later push may already be waiting: it needs a frame of its own.
                break;
            }
            if (at - push.at > m_lost_after) {
                ++lost;
                ++m_next;
                continue;
            }
            break;
        }
    }

    std::vector<nanoseconds> latencies;
    std::vector<nanoseconds> queue_waits;  // push to the start of the step that took it in
    long lost = 0;
    long unknown_frames = 0;  // since the first clear frame
    // Set once a frame shows the button clearly (the room's opening fade is over).
    std::atomic<bool> ready{false};

private:
    PushLog& m_log;
    std::span<const Marker> m_markers;
    nanoseconds m_lost_after;
    std::size_t m_next = 0;
};

SDL_Event q_event(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    e.key.keysym.sym = SDLK_q;
    return e;
}

double ms(nanoseconds d) { return static_cast<double>(d.count()) / 1e6; }

nanoseconds quantile(const std::vector<nanoseconds>& sorted, double q) {
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    unsigned seed = 1;
    bool device_audio = false;
    bool random_moments = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--device-audio") {
            device_audio = true;
        } else if (arg == "--random-moments") {
            random_moments = true;
        } else if (positional == 0) {
            seconds = std::max(1, std::atoi(argv[i]));
            ++positional;
        } else {
            seed = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
            ++positional;
        }
    }

    const qs::HandoverRecord& record = qs::game_handover();
    std::string error;
    const std::optional<qs::GameData> data =
        qs::load_game_data(std::span(record.game_data, record.game_data_size), error);
    if (!data) {
        std::fprintf(stderr, "game data: %s\n", error.c_str());
        return 1;
    }
    const std::optional<Box> box = button_box(*data);
    if (!box) {
        std::fprintf(stderr, "the lane-1 button is not in the song room\n");
        return 1;
    }
    const std::vector<Marker> markers = find_markers(*data, record, *box);
    if (markers.empty()) {
        std::fprintf(stderr, "no pixel tells the button's two sizes apart\n");
        return 1;
    }

    const qs::sdl::WindowSettings settings = qs::sdl::window_settings_from(data->options);
    std::unique_ptr<qs::sdl::Presenter> presenter = qs::sdl::Presenter::open(settings, error);
    if (!presenter) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    qs::Canvas canvas(settings.width, settings.height);
    std::unique_ptr<qs::AudioOut> audio =
        device_audio ? qs::open_device_audio_in_background(*data, qs::executable_dir())
                     : std::make_unique<qs::SilentAudio>();
    qs::Engine engine(*data, record, qs::Services{&canvas, audio.get(), nullptr}, k_engine_seed);
    const int rate = data->options.room_speed > 0 ? data->options.room_speed : 30;
    // Pushing starts once the room's opening is over, so the run gets that much longer.
    EngineGame game(engine, canvas, static_cast<std::int64_t>(seconds) * rate + k_warmup_steps);
    qs::sdl::EventPump pump(*presenter, qs::sdl::FullscreenSwitch::Disabled);
    qs::sdl::MonotonicClock clock;
    qs::sdl::StepPacer pacer(clock, rate, k_stall_steps);
    const nanoseconds period{1'000'000'000LL / rate};

    PushLog log;
    Matcher matcher(log, markers, period * k_lost_after_steps);
    std::vector<nanoseconds> step_times;     // the engine's step, drawing included
    std::vector<nanoseconds> present_times;  // upload and present

    engine.start(k_room);
    std::atomic<bool> done{false};
    std::thread pusher([&] {
        qs::sdl::MonotonicClock push_clock;
        std::mt19937 random(seed);
        // A hold always spans at least two steps so the engine's once-a-step
        // keyboard sample sees every press.
        std::uniform_int_distribution<int> gap_us(70'000, 400'000);
        std::uniform_int_distribution<int> whole_steps(3, 12);
        double fraction = 0.0;
        bool down = true;
        while (!done.load() && !matcher.ready.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        while (!done.load()) {
            if (random_moments) {
                std::this_thread::sleep_for(std::chrono::microseconds(gap_us(random)));
            } else {
                fraction = std::fmod(fraction + 0.6180339887498949, 1.0);
                const nanoseconds last_start{game.last_step_start.load()};
                const double periods = whole_steps(random) + fraction;
                push_clock.sleep_until(last_start +
                                       nanoseconds(static_cast<std::int64_t>(
                                           periods * static_cast<double>(period.count()))));
            }
            if (done.load())
                break;
            SDL_Event e = q_event(down);
            {
                std::lock_guard<std::mutex> lock(log.mutex);
                log.pushes.push_back(
                    Push{push_clock.now(), down ? ButtonState::Pressed : ButtonState::Released});
                SDL_PushEvent(&e);
            }
            down = !down;
        }
    });

    const qs::sdl::LoopOutcome outcome = qs::sdl::run_paced_loop(
        game, *presenter, pump, pacer, clock, [&](std::int64_t, nanoseconds at) {
            step_times.push_back(game.step_ended - game.step_started);
            present_times.push_back(at - game.step_ended);
            matcher.presented(canvas.frame(), game.step_started, at);
        });
    done.store(true);
    pusher.join();
    engine.end_game();

    if (outcome.end == qs::sdl::LoopEnd::Fatal) {
        std::fprintf(stderr, "%s\n", outcome.fatal ? outcome.fatal->c_str() : "fatal error");
        return 1;
    }
    std::vector<nanoseconds> l = matcher.latencies;
    if (l.empty()) {
        std::fprintf(stderr, "no key push reached the screen\n");
        return 1;
    }
    std::sort(l.begin(), l.end());
    std::vector<nanoseconds> waits = matcher.queue_waits;
    for (std::vector<nanoseconds>* v : {&waits, &step_times, &present_times}) {
        std::sort(v->begin(), v->end());
    }
    std::printf(
        "game key-to-present latency, room %s, %zu steps (step period %.1f ms), %s%s\n",
        data->rooms.at(k_room).name.c_str(),
        step_times.size(),
        ms(period),
        random_moments ? "pushes at random moments" : "pushes spread evenly over the period",
        game.left_room ? ", ended early: the room was left" : "");
    std::printf(
        "  %zu Q pushes seen on screen, %ld lost, %zu marker pixels, %ld frames unclear after the "
        "opening\n",
        l.size(),
        matcher.lost,
        markers.size(),
        matcher.unknown_frames);
    std::printf(
        "  median %.2f ms   p99 %.2f ms   max %.2f ms   min %.2f ms   schedule restarts %lld\n",
        ms(quantile(l, 0.5)),
        ms(quantile(l, 0.99)),
        ms(l.back()),
        ms(l.front()),
        static_cast<long long>(pacer.restarts()));
    const auto line = [](const char* what, const std::vector<nanoseconds>& v) {
        std::printf("  %-34s median %6.2f ms   p99 %6.2f ms   max %6.2f ms\n",
                    what,
                    ms(quantile(v, 0.5)),
                    ms(quantile(v, 0.99)),
                    ms(v.back()));
    };
    line("of it, push to step start:", waits);
    line("engine step (with drawing):", step_times);
    line("upload and present:", present_times);
    const SDL_Surface* surface = SDL_GetWindowSurface(presenter->window());
    std::printf("  present: window surface, video driver %s, %s   audio: %s\n",
                SDL_GetCurrentVideoDriver(),
                surface != nullptr ? SDL_GetPixelFormatName(surface->format->format) : "?",
                device_audio ? "device" : "silent");
    return 0;
}
