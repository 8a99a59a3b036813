// SDL scancodes to the engine's key codes, which are the Windows virtual-key
// codes the game's handlers test (65 'A', 49 '1', 112 F1, ...).
//
// Scancodes name physical keys, so a lane key stays where it is whatever the
// keyboard layout prints on it. The main-row digits (48-57) and the keypad
// digits (96-105) stay apart; left and right Shift, Ctrl and Alt share the
// plain codes 16, 17 and 18.
#pragma once

#include <SDL_scancode.h>

namespace qs::sdl {

// The virtual-key code of a physical key, or 0 for a key the engine has no code for.
int virtual_key_from_scancode(SDL_Scancode scancode);

}  // namespace qs::sdl
