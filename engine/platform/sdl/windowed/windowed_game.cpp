// run_windowed: builds the window, the canvas, the sound device, the URL
// opener and the engine, in the order that lets each be torn down after
// everything that points at it, and runs the paced loop.
#include "engine/platform/sdl/windowed/windowed_game.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/song_dir.h"
#include "engine/core/engine.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/audio/device_audio.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/paced_loop.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/step_pacer.h"
#include "engine/platform/sdl/system_url_opener.h"

namespace qs {

namespace {

// Steps later than this behind the schedule restart it instead of catching up.
constexpr int k_stall_steps = 4;
// The rate used if the game data gives none.
constexpr int k_default_rate = 30;

// The engine as the paced loop drives it.
class EngineGame final : public sdl::SteppedGame {
public:
    EngineGame(Engine& engine, Canvas& canvas) : m_engine(engine), m_canvas(canvas) {}

    void key_down(int code) override { m_engine.key_down(code); }
    void key_up(int code) override { m_engine.key_up(code); }
    void mouse_move(double x, double y) override { m_engine.mouse_move(x, y); }
    void mouse_button(bool down) override { m_engine.mouse_button(down); }

    sdl::LoopStep step() override {
        StepResult result = m_engine.step();
        return sdl::LoopStep{result.presented, result.ended, std::move(result.fatal)};
    }
    const Image& frame() override { return m_canvas.frame(); }
    void window_closed() override { m_engine.end_game(); }

private:
    Engine& m_engine;
    Canvas& m_canvas;
};

}  // namespace

int run_windowed(const GameData& data, const HandoverRecord& record, std::uint64_t seed) {
    std::string error;
    const sdl::WindowSettings settings = sdl::window_settings_from(data.options);
    std::unique_ptr<sdl::Presenter> presenter = sdl::Presenter::open(settings, error);
    if (!presenter) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Canvas canvas(settings.width, settings.height);
    std::unique_ptr<AudioOut> audio = open_device_audio_in_background(data, executable_dir());
    SystemUrlOpener url_opener;
    Engine engine(data, record, Services{&canvas, audio.get(), &url_opener}, seed);
    EngineGame game(engine, canvas);
    sdl::EventPump pump(*presenter,
                        data.options.fullscreen_switch ? sdl::FullscreenSwitch::Enabled
                                                       : sdl::FullscreenSwitch::Disabled);
    sdl::MonotonicClock clock;
    sdl::StepPacer pacer(clock,
                         data.options.room_speed > 0 ? data.options.room_speed : k_default_rate,
                         k_stall_steps);
    engine.start();
    const sdl::LoopOutcome outcome = sdl::run_paced_loop(game, *presenter, pump, pacer, clock);
    if (outcome.end == sdl::LoopEnd::Fatal) {
        std::fprintf(stderr, "%s\n", outcome.fatal ? outcome.fatal->c_str() : "fatal error");
        return 1;
    }
    return 0;
}

}  // namespace qs
