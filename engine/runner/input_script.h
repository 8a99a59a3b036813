// The headless runner's input file: one action a line, for the step it
// precedes.
//   S key-down KEY | S key-up KEY | S mouse-move X Y | S mouse-down X Y | S mouse-up X Y
// KEY is a key code (two or more digits) or a name: A-Z, 0-9 (the main
// keyboard row), F1-F12, SPACE, ENTER. Mouse down and up are the left button
// and move the pointer there first. Blank lines are allowed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

struct InputAction {
    enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp };
    long long step = 1;  // applied between step - 1 and step
    Kind kind = Kind::KeyDown;
    int key = 0;
    double x = 0;
    double y = 0;
};

// The key code of a key name or a written code, if it is one.
std::optional<int> key_code_from_text(std::string_view text);
// Parses the whole file; on a malformed line, false with an error naming its number.
bool parse_input_script(std::string_view text, std::vector<InputAction>& out, std::string& error);

}  // namespace qs
