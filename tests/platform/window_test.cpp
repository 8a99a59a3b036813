// The real window: a presented canvas frame reads back from the window pixel
// for pixel, at the window's own size and scaled when the window is resized;
// the paced loop runs steps in it and ends on a close.
//
// Needs an X display. With DISPLAY unset the suite starts its own Xvfb (when
// one is installed) and stops it afterwards; without either it is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/paced_loop.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/step_pacer.h"

extern char** environ;

namespace qs::sdl {
namespace {

// An Xvfb of our own, for as long as the suite runs.
class OwnXServer {
public:
    // Starts Xvfb, letting it pick a free display number; false when it cannot.
    bool start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {
            "Xvfb", "-displayfd", fd, "-screen", "0", "2000x1400x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            m_pid = 0;
            why = "DISPLAY is unset and Xvfb is not installed";
            return false;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~OwnXServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }

private:
    pid_t m_pid = 0;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::getenv("DISPLAY") != nullptr) {
            return;
        }
        s_server = std::make_unique<OwnXServer>();
        if (!s_server->start(s_skip_reason)) {
            s_server.reset();
        }
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << s_skip_reason;
        }
        std::string error;
        WindowSettings settings;
        settings.caption = "Quibblestomp window test";
        m_presenter = Presenter::open(settings, error);
        ASSERT_NE(m_presenter, nullptr) << error;
    }
    void TearDown() override { m_presenter.reset(); }

    // Waits until SDL has seen the window reach this output size.
    bool wait_for_output_size(int w, int h) {
        for (int i = 0; i < 200; ++i) {
            SDL_PumpEvents();
            int ow = 0;
            int oh = 0;
            if (m_presenter->output_size(ow, oh) && ow == w && oh == h) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static std::unique_ptr<OwnXServer> s_server;
    static std::string s_skip_reason;
    std::unique_ptr<Presenter> m_presenter;
};

std::unique_ptr<OwnXServer> WindowTest::s_server;
std::string WindowTest::s_skip_reason;

// A frame with something in every part of it: a grey clear, coloured bands,
// a half-transparent sheet and single pixels at the corners.
Canvas busy_canvas() {
    Canvas canvas(416, 640);
    canvas.clear(12632256);
    for (int i = 0; i < 20; ++i) {
        canvas.draw_rectangle(i * 21,
                              i * 32,
                              i * 21 + 30,
                              i * 32 + 40,
                              static_cast<std::uint32_t>(0x102030 * (i + 1)) & 0xFFFFFF,
                              1.0,
                              i % 2 == 0);
    }
    canvas.draw_rectangle(0, 0, 415, 639, 0xFFFFFF, 0.5, false);
    canvas.draw_rectangle(0, 0, 0, 0, 0x0000FF, 1.0, false);
    canvas.draw_rectangle(415, 639, 415, 639, 0xFF0000, 1.0, false);
    return canvas;
}

TEST_F(WindowTest, PresentedFrameReadsBackPixelForPixel) {
    Canvas canvas = busy_canvas();
    m_presenter->present(canvas.frame());
    Image shown;
    std::string error;
    ASSERT_TRUE(m_presenter->read_back(shown, error)) << error;
    ASSERT_EQ(shown.width, 416);
    ASSERT_EQ(shown.height, 640);
    EXPECT_TRUE(shown.rgba == canvas.frame().rgba);
}

TEST_F(WindowTest, ResizedWindowShowsTheFrameScaledAndLetterboxed) {
    Canvas canvas = busy_canvas();
    struct Case {
        int w, h;
        int picture_w, picture_h;
    };
    // Twice the size: every frame pixel becomes 2 x 2. Wider: bars at the sides, 1:1 inside,
    // the first with bars of 293 pixels, so the picture's rows start off the 16-byte grid
    // the copy streams its stores on.
    const Case cases[] = {{832, 1280, 832, 1280}, {1002, 640, 416, 640}, {1000, 640, 416, 640}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(m_presenter->window(), c.w, c.h);
        ASSERT_TRUE(wait_for_output_size(c.w, c.h)) << c.w << "x" << c.h;
        m_presenter->present(canvas.frame());
        Image shown;
        std::string error;
        ASSERT_TRUE(m_presenter->read_back(shown, error)) << error;
        ASSERT_EQ(shown.width, c.picture_w);
        ASSERT_EQ(shown.height, c.picture_h);
        const int scale = c.picture_w / 416;
        int mismatches = 0;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const std::size_t a = (static_cast<std::size_t>(y) * shown.width + x) * 4 + ch;
                    const std::size_t b =
                        (static_cast<std::size_t>(y / scale) * 416 + x / scale) * 4 + ch;
                    mismatches += shown.rgba[a] != canvas.frame().rgba[b] ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << c.w << "x" << c.h;
    }
    // A click on the right bar lies beyond the room's right edge.
    EXPECT_GE(m_presenter->to_room(990, 300).x, 416);
    EXPECT_EQ(m_presenter->to_room(292, 0).x, 0);
}

TEST_F(WindowTest, FullScreenSwitchesBothWays) {
    EXPECT_FALSE(m_presenter->fullscreen());
    m_presenter->toggle_fullscreen();
    EXPECT_TRUE(m_presenter->fullscreen());
    m_presenter->toggle_fullscreen();
    EXPECT_FALSE(m_presenter->fullscreen());
}

// A game of a few steps: the frame changes colour each step, and it keeps
// what input reached it.
class CountingGame final : public SteppedGame {
public:
    explicit CountingGame(int steps) : m_steps(steps), m_canvas(416, 640) {}
    void key_down(int code) override { keys.push_back(code); }
    void key_up(int code) override { keys.push_back(-code); }
    void mouse_move(double, double) override {}
    void mouse_button(bool) override {}
    LoopStep step() override {
        ++steps_run;
        m_canvas.clear(static_cast<std::uint32_t>(steps_run * 40));
        return LoopStep{true, steps_run == m_steps, std::nullopt};
    }
    const Image& frame() override { return m_canvas.frame(); }
    void window_closed() override { closed = true; }

    int steps_run = 0;
    bool closed = false;
    std::vector<int> keys;

private:
    int m_steps;
    Canvas m_canvas;
};

TEST_F(WindowTest, PacedLoopRunsStepsAndPresentsEach) {
    CountingGame game(6);
    EventPump pump(*m_presenter, FullscreenSwitch::Enabled);
    MonotonicClock clock;
    StepPacer pacer(clock, 30);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    std::vector<std::int64_t> presented;
    const LoopOutcome outcome = run_paced_loop(
        game, *m_presenter, pump, pacer, clock, [&](std::int64_t step, std::chrono::nanoseconds) {
            presented.push_back(step);
        });
    EXPECT_EQ(outcome.end, LoopEnd::GameEnded);
    EXPECT_EQ(game.steps_run, 6);
    EXPECT_EQ(presented, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(game.keys, (std::vector<int>{87}));
    EXPECT_FALSE(game.closed);
    // The window shows the last step's frame.
    Image shown;
    std::string error;
    ASSERT_TRUE(m_presenter->read_back(shown, error)) << error;
    EXPECT_TRUE(shown.rgba == game.frame().rgba);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheGameBeforeTheNextStep) {
    CountingGame game(1000);
    EventPump pump(*m_presenter, FullscreenSwitch::Enabled);
    MonotonicClock clock;
    StepPacer pacer(clock, 30);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const LoopOutcome outcome = run_paced_loop(game, *m_presenter, pump, pacer, clock);
    EXPECT_EQ(outcome.end, LoopEnd::WindowClosed);
    EXPECT_TRUE(game.closed);
    EXPECT_EQ(game.steps_run, 0);
}

}  // namespace
}  // namespace qs::sdl
