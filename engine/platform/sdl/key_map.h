// SDL scancodes to the engine's key codes, which are the Windows virtual-key
// codes the game's handlers test (65 'A', 49 '1', 112 F1, ...).
//
// As on Windows, a letter's code follows the keyboard layout: the key that
// types Q is Q (65-90), so "Controls: QWER" holds on a French keyboard too. A
// key whose layout gives no Latin letter, and every other key, goes by its
// physical place: the main-row digits (48-57) stay the top row and apart from
// the keypad digits (96-105); left and right Shift, Ctrl and Alt share the
// plain codes 16, 17 and 18.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace qs::sdl {

// The virtual-key code of a physical key, or 0 for a key the engine has no code for.
int virtual_key_from_scancode(SDL_Scancode scancode);

// The virtual-key code of a key as the layout labels it: the letter of `sym`
// when it is a to z, else the code of the physical key.
int virtual_key_from_key(SDL_Scancode scancode, SDL_Keycode sym);

}  // namespace qs::sdl
