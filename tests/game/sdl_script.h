// Shared by the window tests: the headless runner started as a child, its
// PNG frames read back, SDL events queued as the window system would, and the
// engine fed by the window's event pump.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/data/png_decode.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/presenter.h"
#include "objects/game_handover.h"

extern char** environ;

namespace qs::test {

// Runs a program with `args` (the first being its path); its exit code, or -1.
inline int run_program(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::optional<Image> read_png(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return decode_png(bytes, 4096, error);
}

// Runs the game headless for `last_step` steps with the input script
// dir/input.txt, writing the frames of the `frames` steps into dir.
inline int run_headless_frames(const std::filesystem::path& dir, int last_step,
                               const std::vector<int>& frames, const char* game_exe) {
    std::ostringstream frame_list;
    for (std::size_t i = 0; i < frames.size(); ++i)
        frame_list << (i > 0 ? "," : "") << frames[i];
    return run_program({game_exe,
                        "--headless",
                        "--steps",
                        std::to_string(last_step),
                        "--input",
                        (dir / "input.txt").string(),
                        "--frames",
                        dir.string(),
                        "--frame-at",
                        frame_list.str()});
}

// The window shows, pixel for pixel, the headless frame of `step` in dir.
inline void expect_window_shows_headless_frame(sdl::Presenter& window,
                                               const std::filesystem::path& dir, int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    std::string error;
    const std::optional<Image> headless =
        read_png(dir / ("frame_" + std::to_string(step) + ".png"), error);
    ASSERT_TRUE(headless) << error;
    Image shown;
    ASSERT_TRUE(window.read_back(shown, error)) << error;
    ASSERT_EQ(shown.width, headless->width);
    ASSERT_EQ(shown.height, headless->height);
    EXPECT_TRUE(shown.rgba == headless->rgba)
        << "the window's picture differs from the headless frame";
}

// The game in a real window: its data, the window, the canvas the engine
// draws into, and the engine, silent.
struct WindowedGame {
    WindowedGame(GameData loaded, std::unique_ptr<sdl::Presenter> opened, std::uint64_t seed)
        : data(std::move(loaded)),
          window(std::move(opened)),
          canvas(data.options.window_width, data.options.window_height),
          engine(data, game_handover(), Services{&canvas, &audio, nullptr}, seed) {}

    GameData data;
    std::unique_ptr<sdl::Presenter> window;
    Canvas canvas;
    SilentAudio audio;
    Engine engine;
};

// Loads the game's data and opens its window; null with `error` set when either fails.
inline std::unique_ptr<WindowedGame> open_windowed_game(std::uint64_t seed, std::string& error) {
    const HandoverRecord& record = game_handover();
    std::optional<GameData> data = load_game_data({record.game_data, record.game_data_size}, error);
    if (!data)
        return nullptr;
    std::unique_ptr<sdl::Presenter> window =
        sdl::Presenter::open(sdl::window_settings_from(data->options), error);
    if (!window)
        return nullptr;
    return std::make_unique<WindowedGame>(std::move(*data), std::move(window), seed);
}

// A left button event as the window system would queue it.
inline void push_button(Uint32 window, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A key event as the window system would queue it.
inline void push_key(Uint32 window, bool down, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The engine as the event pump feeds it.
class EngineInput final : public sdl::InputSink {
public:
    explicit EngineInput(Engine& engine) : m_engine(engine) {}
    void key_down(int code) override { m_engine.key_down(code); }
    void key_up(int code) override { m_engine.key_up(code); }
    void mouse_move(double x, double y) override { m_engine.mouse_move(x, y); }
    void mouse_button(bool down) override { m_engine.mouse_button(down); }

private:
    Engine& m_engine;
};

}  // namespace qs::test
