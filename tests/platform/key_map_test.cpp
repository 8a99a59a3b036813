// The scancode to virtual-key table.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/sdl/key_map.h"

namespace qs::sdl {
namespace {

TEST(KeyMap, ScancodesGiveWindowsVirtualKeyCodes) {
    const struct {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        // The lane keys: F1-F4, Q W E R and the main-row 1 2 3 4.
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F2, 113},
        {SDL_SCANCODE_F3, 114},
        {SDL_SCANCODE_F4, 115},
        {SDL_SCANCODE_Q, 81},
        {SDL_SCANCODE_W, 87},
        {SDL_SCANCODE_E, 69},
        {SDL_SCANCODE_R, 82},
        {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_2, 50},
        {SDL_SCANCODE_3, 51},
        {SDL_SCANCODE_4, 52},
        // The global keys and the intro skip.
        {SDL_SCANCODE_P, 80},
        {SDL_SCANCODE_T, 84},
        {SDL_SCANCODE_F10, 121},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_RETURN, 13},
        // Ends of the runs.
        {SDL_SCANCODE_A, 65},
        {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_F13, 124},
        {SDL_SCANCODE_F24, 135},
        // The keypad digits stay apart from the main row.
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_1, 97},
        {SDL_SCANCODE_KP_4, 100},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_KP_PLUS, 107},
        {SDL_SCANCODE_KP_PERIOD, 110},
        // Both sides of the modifiers share one code.
        {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_LALT, 18},
        {SDL_SCANCODE_RALT, 18},
        // Navigation and editing.
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_CAPSLOCK, 20},
        // Punctuation, as the OEM codes of a US keyboard.
        {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_EQUALS, 187},
        {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_BACKSLASH, 220},
        {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_APOSTROPHE, 222},
        // Keys without a code raise nothing.
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_MUTE, 0},
        {SDL_SCANCODE_AC_BACK, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtual_key_from_scancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(KeyMap, EveryCodeIsInTheEnginesRange) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = virtual_key_from_scancode(static_cast<SDL_Scancode>(s));
        EXPECT_TRUE(code == 0 || (code >= 8 && code <= 255)) << s << " -> " << code;
    }
    EXPECT_EQ(virtual_key_from_scancode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

}  // namespace
}  // namespace qs::sdl
