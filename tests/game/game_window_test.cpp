// The game in a real SDL window shows, pixel for pixel, the frame that the
// headless runner writes for the same step and the same input: the window only
// presents the engine's own framebuffer.
//
// Needs an X display (scripts/test runs the tests under xvfb-run); without one
// the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/presenter.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"
#include "resource_ids.h"
#include "tests/game/sdl_script.h"
#include "tests/scratch_root.h"

namespace qs {
namespace {

constexpr int steps = 30;
constexpr int key_q = 81;  // a lane-1 press, which shrinks its button
constexpr int q_step = 12;

using test::read_png;
using test::run_program;

TEST(GameWindow, ShowsTheHeadlessFrameOfTheSameStep) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";

    // The headless runner's frame of the last step.
    const std::filesystem::path dir = test::scratch_root() / "game_window";
    std::filesystem::create_directories(dir);
    {
        std::ofstream input(dir / "input.txt");
        input << q_step << " key-down Q\n";
    }
    ASSERT_EQ(run_program({QS_GAME_EXE,
                           "--headless",
                           "--start-room",
                           "rm_song_Velloran_Glimmerholt",
                           "--steps",
                           std::to_string(steps),
                           "--global",
                           "showreflines=1",
                           "--input",
                           (dir / "input.txt").string(),
                           "--frames",
                           dir.string(),
                           "--frame-at",
                           std::to_string(steps)}),
              0);
    std::string error;
    const std::optional<Image> headless =
        read_png(dir / ("frame_" + std::to_string(steps) + ".png"), error);
    ASSERT_TRUE(headless) << error;

    // The same steps in a window, presenting every frame the engine presents.
    std::unique_ptr<test::WindowedGame> game = test::open_windowed_game(1, error);
    ASSERT_TRUE(game) << error;
    std::unique_ptr<sdl::Presenter>& window = game->window;
    Canvas& canvas = game->canvas;
    Engine& engine = game->engine;
    engine.preset_global(showreflines, 1);  // the guide lines show too
    engine.start(rm_song_Velloran_Glimmerholt);
    for (int s = 1; s <= steps; ++s) {
        if (s == q_step)
            engine.key_down(key_q);
        const StepResult result = engine.step();
        ASSERT_FALSE(result.fatal) << *result.fatal;
        if (result.presented)
            window->present(canvas.frame());
    }
    Image shown;
    ASSERT_TRUE(window->read_back(shown, error)) << error;
    ASSERT_EQ(shown.width, headless->width);
    ASSERT_EQ(shown.height, headless->height);
    EXPECT_TRUE(shown.rgba == headless->rgba)
        << "the window's picture differs from the headless frame";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qs
