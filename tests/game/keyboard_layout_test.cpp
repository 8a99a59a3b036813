// Lane keys on keyboards of other layouts: SDL key events as a US, French
// or Russian keyboard sends them go through the window's event pump into the
// game, in a song room, and hit (or miss) lane 1's first note. A letter counts
// as the layout labels it, as the Windows key codes the game tests do; a key
// without a Latin letter, and the digit row, count by their place.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/gfx/canvas.h"
#include "engine/platform/sdl/event_pump.h"
#include "objects/game_handover.h"
#include "resource_ids.h"
#include "tests/game/sdl_script.h"

namespace qs {
namespace {

// Song 5's first note is lane 1's; after step 506 its centre stands at 540,
// where a press in step 507 hits it for 100.
constexpr int press_step = 507;
constexpr int checked_step = 510;  // before the note could reach the miss line

class NoWindow final : public sdl::WindowControl {
public:
    sdl::RoomPoint to_room(int wx, int wy) const override {
        return sdl::RoomPoint{static_cast<double>(wx), static_cast<double>(wy)};
    }
    void toggle_fullscreen() override {}
};

SDL_Event key_event(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
}

TEST(KeyboardLayout, LaneKeysCountAsTheLayoutLabelsTheirLetters) {
    const struct {
        const char* keyboard;
        SDL_Scancode scancode;  // the physical key
        SDL_Keycode sym;        // what the layout prints on it
        int combo;              // 1: the note was hit
    } cases[] = {
        {"US, Q", SDL_SCANCODE_Q, SDLK_q, 1},
        {"French, Q (where US has A)", SDL_SCANCODE_A, SDLK_q, 1},
        {"French, A (where US has Q)", SDL_SCANCODE_Q, SDLK_a, 0},
        {"French, 1 (prints &)", SDL_SCANCODE_1, SDLK_AMPERSAND, 1},
        {"Russian, Q's place (prints a Cyrillic letter)", SDL_SCANCODE_Q, 0x439, 1},
        {"US, F1", SDL_SCANCODE_F1, SDLK_F1, 1},
    };
    const HandoverRecord& record = game_handover();
    std::string error;
    const std::optional<GameData> data =
        load_game_data({record.game_data, record.game_data_size}, error);
    ASSERT_TRUE(data) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        Canvas canvas(data->options.window_width, data->options.window_height);
        SilentAudio audio;
        Engine engine(*data, record, Services{&canvas, &audio, nullptr}, 0);
        test::EngineInput input(engine);
        NoWindow window;
        sdl::EventPump pump(window, sdl::FullscreenSwitch::Enabled);
        engine.start(rm_song_KRV_Tindlemoor);
        for (int s = 1; s <= checked_step; ++s) {
            if (s == press_step) {
                pump.handle(key_event(SDL_KEYDOWN, c.scancode, c.sym), input);
            }
            if (s == press_step + 1) {
                pump.handle(key_event(SDL_KEYUP, c.scancode, c.sym), input);
            }
            const StepResult result = engine.step();
            ASSERT_FALSE(result.fatal) << *result.fatal;
        }
        EXPECT_EQ(engine.lives(), c.combo);
        EXPECT_EQ(engine.score(), c.combo * 100);
    }
}

}  // namespace
}  // namespace qs
