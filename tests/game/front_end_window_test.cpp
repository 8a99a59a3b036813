// The front end in a real SDL window, driven by SDL's own mouse and key
// events through the window's event pump: a left press chooses CLEAN in room
// 0, Space skips the intro, a left press leaves the title screen. At chosen
// steps the window shows, pixel for pixel, the frame that the headless runner
// writes for the same input.
//
// Needs an X display (scripts/test runs the tests under xvfb-run); without one
// the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/presenter.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"
#include "resource_ids.h"
#include "tests/game/sdl_script.h"
#include "tests/scratch_root.h"

extern char** environ;

namespace qs {
namespace {

// The script, in steps of the whole run (room 0's first step is step 1).
constexpr int choose_step = 10;  // a press on CLEAN: room 1 from step 11
constexpr int skip_step = 20;    // Space in the intro: hand-over in 21, title screen in 40
constexpr int leave_step = 60;   // a press beside the start button: room 2 from step 61
constexpr int last_step = 64;
constexpr int clean_x = 300;  // inside CLEAN's window, 232-391 x 256-317
constexpr int clean_y = 290;
constexpr int beside_x = 100;
constexpr int beside_y = 100;
// Room 0, the skipped letters, the title screen fading in and at rest, the song menu.
const std::vector<int> compared = {
    choose_step - 1, skip_step, 41, leave_step - 1, leave_step + 1, last_step};

using test::EngineInput;
using test::expect_window_shows_headless_frame;
using test::push_button;
using test::push_key;
using test::run_headless_frames;

TEST(FrontEndWindow, ChoosesCleanSkipsTheIntroAndLeavesTheTitleScreen) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";

    // The headless runner's frames for the same input.
    const std::filesystem::path dir = test::scratch_root() / "front_end_window";
    std::filesystem::create_directories(dir);
    {
        std::ofstream input(dir / "input.txt");
        input << choose_step << " mouse-down " << clean_x << ' ' << clean_y << "\n"
              << choose_step + 1 << " mouse-up " << clean_x << ' ' << clean_y << "\n"
              << skip_step << " key-down SPACE\n"
              << skip_step + 1 << " key-up SPACE\n"
              << leave_step << " mouse-down " << beside_x << ' ' << beside_y << "\n"
              << leave_step + 1 << " mouse-up " << beside_x << ' ' << beside_y << "\n";
    }
    ASSERT_EQ(run_headless_frames(dir, last_step, compared, QS_GAME_EXE), 0);

    // The same run in a window, its input queued as SDL events.
    std::string error;
    std::unique_ptr<test::WindowedGame> game = test::open_windowed_game(0, error);
    ASSERT_TRUE(game) << error;
    std::unique_ptr<sdl::Presenter>& window = game->window;
    Canvas& canvas = game->canvas;
    Engine& engine = game->engine;
    const Uint32 id = SDL_GetWindowID(window->window());
    EngineInput input(engine);
    sdl::EventPump pump(*window, sdl::FullscreenSwitch::Enabled);
    // Whatever the window system queued while the window opened comes first.
    pump.pump(input);
    engine.start();
    std::map<int, int> rooms;  // the room each step ran in
    std::vector<int> clean_song_starts;
    for (int s = 1; s <= last_step; ++s) {
        if (s == choose_step)
            push_button(id, true, clean_x, clean_y);
        if (s == choose_step + 1)
            push_button(id, false, clean_x, clean_y);
        if (s == skip_step)
            push_key(id, true, SDL_SCANCODE_SPACE, SDLK_SPACE);
        if (s == skip_step + 1)
            push_key(id, false, SDL_SCANCODE_SPACE, SDLK_SPACE);
        if (s == leave_step)
            push_button(id, true, beside_x, beside_y);
        if (s == leave_step + 1)
            push_button(id, false, beside_x, beside_y);
        ASSERT_EQ(pump.pump(input), sdl::PumpResult::Running);
        const StepResult result = engine.step();
        ASSERT_FALSE(result.fatal) << *result.fatal;
        rooms[s] = engine.step_room();
        for (const TraceEvent& e : engine.step_events()) {
            if (e.kind == TraceEvent::Kind::SoundPlay && e.name == "title_song_clean") {
                clean_song_starts.push_back(s);
            }
        }
        if (result.presented)
            window->present(canvas.frame());
        if (std::find(compared.begin(), compared.end(), s) == compared.end())
            continue;
        ASSERT_TRUE(result.presented) << "step " << s;
        expect_window_shows_headless_frame(*window, dir, s);
    }
    // The presses took the game where the script says, with CLEAN chosen.
    EXPECT_EQ(engine.global(titlesong), title_song_clean);
    EXPECT_EQ(rooms[choose_step], rm_title_song_warning);
    EXPECT_EQ(rooms[choose_step + 1], rm_title_screen);
    EXPECT_EQ(clean_song_starts, std::vector<int>{skip_step + 1});  // the skipped intro's hand-over
    EXPECT_EQ(rooms[leave_step], rm_title_screen);
    EXPECT_EQ(rooms[leave_step + 1], rm_song_menu);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qs
