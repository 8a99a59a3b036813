// The scancode table. Everything not listed maps to 0 and raises nothing.
#include "engine/platform/sdl/key_map.h"

#include <array>

namespace qs::sdl {

namespace {

// Several scancodes may share one code, as both Shift keys do with 16, so the table cannot be
// turned round to find a key from its code.
struct KeyPair {
    SDL_Scancode scancode;
    int code;
};

// Keys whose codes do not follow from a run (letters, digits and F-keys are filled in below).
constexpr KeyPair k_named_keys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// The whole table, indexed by scancode.
constexpr std::array<int, SDL_NUM_SCANCODES> make_table() {
    std::array<int, SDL_NUM_SCANCODES> table{};
    // Both SDL's letter scancodes and the character codes run A to Z without gaps, so
    // SDL_SCANCODE_C, at i = 2, gets 'C', which is 67.
    for (int i = 0; i < 26; ++i) {
        table[SDL_SCANCODE_A + i] = 'A' + i;
    }
    // SDL orders the main row 1..9 then 0; the codes run '0'..'9'.
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_1 + i] = '1' + i;
    }
    table[SDL_SCANCODE_0] = '0';
    // The keypad likewise runs 1..9 then 0; its codes are 96 (0) to 105 (9).
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_KP_1 + i] = 97 + i;
    }
    table[SDL_SCANCODE_KP_0] = 96;
    // F1 to F12 take 112 to 123 and F13 to F24 take 124 to 135. The codes run on but SDL's
    // scancodes do not, F13 not following F12, hence two loops.
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = 112 + i;
    }
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F13 + i] = 124 + i;
    }
    // No named key lies in the runs above, so nothing is overwritten; a key added to both places
    // would take its code from here.
    for (const KeyPair& pair : k_named_keys) {
        table[pair.scancode] = pair.code;
    }
    return table;
}

// Built at compile time, so an index outside the array stops the build rather than writing past
// it.
constexpr std::array<int, SDL_NUM_SCANCODES> k_table = make_table();

}  // namespace

int virtual_key_from_scancode(SDL_Scancode scancode) {
    const int index = static_cast<int>(scancode);
    // An out-of-range scancode gives 0, the same answer as an unlisted key, so callers have one
    // case to test.
    if (index < 0 || index >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return k_table[static_cast<std::size_t>(index)];
}

int virtual_key_from_key(SDL_Scancode scancode, SDL_Keycode sym) {
    // A letter on the key's label wins over its position: on a French layout the key at
    // SDL_SCANCODE_Q sends SDLK_a and gives 65, and the one at SDL_SCANCODE_SEMICOLON sends SDLK_m
    // and gives 77, not 186. Any other symbol, such as a Cyrillic letter or an accented one in the
    // digit row, falls through to the physical key, so those keys still have a code.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return 'A' + static_cast<int>(sym - SDLK_a);
    }
    return virtual_key_from_scancode(scancode);
}

}  // namespace qs::sdl
