// Turns SDL's window, keyboard and mouse events into the engine's input.
//
//  - Keys go to virtual-key codes (letters as the layout labels them, the
//    rest by physical key, see key_map.h); a key's first press and its
//    release are passed on, the system's key repeat is not. Two physical keys
//    with one code (left and right Shift) hold that code until both are up.
//  - Alt+Enter switches full screen when the game allows it, and is then not
//    passed on as an Enter press.
//  - The left mouse button and the pointer are passed on, the pointer mapped
//    to room pixels; other buttons and the wheel raise nothing.
//  - Closing the window is reported to the caller, who ends the game.
#pragma once

#include <SDL.h>

#include <array>

#include "engine/platform/sdl/presenter.h"

namespace qs::sdl {

// Receives the engine's input between steps.
class InputSink {
public:
    virtual ~InputSink() = default;
    // A key went down (a virtual-key code).
    virtual void key_down(int code) = 0;
    // A key went up.
    virtual void key_up(int code) = 0;
    // The pointer is over this room position.
    virtual void mouse_move(double x, double y) = 0;
    // The left button went down (true) or up (false).
    virtual void mouse_button(bool down) = 0;
};

// Whether Alt+Enter may switch between the window and full screen.
enum class FullscreenSwitch { Disabled, Enabled };

// What the events since the last step asked for.
enum class PumpResult { Running, CloseRequested };

class EventPump {
public:
    EventPump(WindowControl& window, FullscreenSwitch fullscreen_switch);

    // Handles every waiting SDL event.
    PumpResult pump(InputSink& sink);
    // Handles one event.
    PumpResult handle(const SDL_Event& event, InputSink& sink);

private:
    void on_key(const SDL_KeyboardEvent& key, InputSink& sink);

    WindowControl& m_window;
    FullscreenSwitch m_fullscreen_switch;
    std::array<bool, SDL_NUM_SCANCODES> m_down{};  // physical keys passed on as down
    std::array<int, SDL_NUM_SCANCODES> m_code{};   // the code each held key took
    std::array<int, 256> m_holders{};              // physical keys holding each code
};

}  // namespace qs::sdl
