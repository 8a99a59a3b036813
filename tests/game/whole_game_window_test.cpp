// The whole game in a real SDL window, driven by SDL's own mouse and key
// events: room 0's uncensored button, a press on the title screen, song 5's
// button in the menu, P for autoplay, and the song played to its end and back
// to the menu. At chosen steps the window shows, pixel for pixel, the frame
// that the headless runner writes for the same input.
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
#include "engine/platform/sdl/presenter.h"
#include "objects/game_handover.h"
#include "resource_ids.h"
#include "tests/game/sdl_script.h"
#include "tests/scratch_root.h"

namespace qs::test {
namespace {

// One SDL event queued before a step of the whole run (room 0's first step is 1).
struct Scripted {
    int step;
    enum class Kind { Press, Release, KeyDown, KeyUp } kind;
    int x = 0, y = 0;  // for the mouse
};

constexpr int choose_step = 3;  // uncensored button: the title screen from step 4
constexpr int leave_step = 90;  // a press on the title screen: the menu from step 91
constexpr int song_step = 101;  // song 5's button: its room from step 102
constexpr int autoplay_step = 105;
constexpr int song_entry = song_step + 1;
constexpr int song_length = 2089;  // its steps up to the one that asks for the menu
constexpr int menu_again = song_entry + song_length;
constexpr int last_step = menu_again + 5;

const std::vector<Scripted> script = {
    {choose_step, Scripted::Kind::Press, 100, 300},
    {choose_step + 1, Scripted::Kind::Release, 100, 300},
    {leave_step, Scripted::Kind::Press, 20, 20},
    {leave_step + 1, Scripted::Kind::Release, 20, 20},
    {song_step, Scripted::Kind::Press, 200, 440},
    {song_step + 1, Scripted::Kind::Release, 200, 440},
    {autoplay_step, Scripted::Kind::KeyDown},
    {autoplay_step + 1, Scripted::Kind::KeyUp},
};
// Room 0, the title screen, the menu's first frame, the song under autoplay,
// its end fade, the menu again.
const std::vector<int> compared = {choose_step - 1,
                                   leave_step - 1,
                                   leave_step + 1,
                                   song_entry,
                                   song_entry + 400,
                                   menu_again - 2,
                                   menu_again,
                                   last_step};

std::string input_file_text() {
    std::ostringstream out;
    for (const Scripted& s : script) {
        switch (s.kind) {
            case Scripted::Kind::Press:
                out << s.step << " mouse-down " << s.x << ' ' << s.y << "\n";
                break;
            case Scripted::Kind::Release:
                out << s.step << " mouse-up " << s.x << ' ' << s.y << "\n";
                break;
            case Scripted::Kind::KeyDown:
                out << s.step << " key-down P\n";
                break;
            case Scripted::Kind::KeyUp:
                out << s.step << " key-up P\n";
                break;
        }
    }
    return out.str();
}

TEST(WholeGameWindow, FromRoomZeroThroughASongUnderAutoplayBackToTheMenu) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";

    const std::filesystem::path dir = test::scratch_root() / "whole_game_window";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << input_file_text();
    ASSERT_EQ(run_headless_frames(dir, last_step, compared, QS_GAME_EXE), 0);

    std::string error;
    std::unique_ptr<test::WindowedGame> game = test::open_windowed_game(0, error);
    ASSERT_TRUE(game) << error;
    std::unique_ptr<sdl::Presenter>& window = game->window;
    Canvas& canvas = game->canvas;
    Engine& engine = game->engine;
    const Uint32 id = SDL_GetWindowID(window->window());
    EngineInput input(engine);
    sdl::EventPump pump(*window, sdl::FullscreenSwitch::Enabled);
    pump.pump(input);
    engine.start();
    std::map<int, int> rooms;
    std::map<int, std::int64_t> scores;
    for (int s = 1; s <= last_step; ++s) {
        for (const Scripted& e : script) {
            if (e.step != s)
                continue;
            switch (e.kind) {
                case Scripted::Kind::Press:
                    push_button(id, true, e.x, e.y);
                    break;
                case Scripted::Kind::Release:
                    push_button(id, false, e.x, e.y);
                    break;
                case Scripted::Kind::KeyDown:
                    push_key(id, true, SDL_SCANCODE_P, SDLK_p);
                    break;
                case Scripted::Kind::KeyUp:
                    push_key(id, false, SDL_SCANCODE_P, SDLK_p);
                    break;
            }
        }
        ASSERT_EQ(pump.pump(input), sdl::PumpResult::Running);
        const StepResult result = engine.step();
        ASSERT_FALSE(result.fatal) << *result.fatal;
        rooms[s] = engine.step_room();
        scores[s] = engine.score();
        if (result.presented)
            window->present(canvas.frame());
        if (std::find(compared.begin(), compared.end(), s) == compared.end())
            continue;
        ASSERT_TRUE(result.presented) << "step " << s;
        expect_window_shows_headless_frame(*window, dir, s);
    }
    EXPECT_EQ(rooms[choose_step + 1], rm_title_screen);
    EXPECT_EQ(rooms[leave_step + 1], rm_song_menu);
    EXPECT_EQ(rooms[song_entry], rm_song_KRV_Tindlemoor);
    EXPECT_EQ(rooms[menu_again - 1], rm_song_KRV_Tindlemoor);
    EXPECT_EQ(rooms[menu_again], rm_song_menu);
    EXPECT_GT(scores[menu_again - 1], 0);  // autoplay hit the notes
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qs::test
