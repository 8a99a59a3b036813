// Parsing the headless runner's input file.
#include "engine/runner/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/data/printable.h"

namespace qs {
namespace {

// Reads an input script into a list of actions ordered by step. parse_input_script goes line by
// line, splits each into words, checks their number and form against the verb, and sorts the list
// at the end; the first malformed line stops it. key_code_from_text supplies the code stored in a
// key action, and the constants here are the codes it gives for named keys.
constexpr int key_space = 32;
constexpr int key_enter = 13;
constexpr int key_f1 = 112;

// Carriage returns count as blanks, so files with CRLF line ends leave nothing stuck to the last
// word. The words are views into `line`, whose text must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of a line leave an empty run here, which is not a word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Succeeds only if the whole text is consumed, so "12a" is not a number.
template <class T>
bool number_of(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<int> key_code_from_text(std::string_view text) {
    // A single character is taken as a key name, not as a code: "5" means the digit key, code 53.
    // Lower-case letters give the code of their capital.
    if (text.size() == 1) {
        const char ch = text[0];
        if (ch >= 'A' && ch <= 'Z')
            return ch;
        if (ch >= 'a' && ch <= 'z')
            return ch - 'a' + 'A';
        if (ch >= '0' && ch <= '9')
            return ch;  // the main row's digit keys
        return std::nullopt;
    }
    if (text == "SPACE")
        return key_space;
    if (text == "ENTER")
        return key_enter;
    // F1 is 112, so F12 gives 112 + 12 - 1 = 123; "F13" is refused. A lone "F" was handled above
    // as a letter.
    if (text.size() >= 2 && text[0] == 'F') {
        int n = 0;
        if (number_of(text.substr(1), n) && n >= 1 && n <= 12) {
            return key_f1 + n - 1;
        }
        return std::nullopt;
    }
    int code = 0;
    if (number_of(text, code) && code >= 1 && code <= 255) {
        return code;
    }
    return std::nullopt;
}

bool parse_input_script(std::string_view text, std::vector<InputAction>& out, std::string& error) {
    std::size_t line_number = 0;
    std::size_t start = 0;
    // A last line without a newline is still read: `end` is then the text's size, and `start`
    // moves past it and ends the loop.
    while (start < text.size()) {
        ++line_number;
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::vector<std::string_view> words = words_of(line);
        if (words.empty()) {
            continue;
        }
        const auto malformed = [&] {
            error =
                "input line " + std::to_string(line_number) + " is malformed: " + printable(line);
            return false;
        };
        InputAction action;
        // The count is tested first, so words[0] to words[2] exist from here on.
        if (words.size() < 3 || !number_of(words[0], action.step) || action.step < 1) {
            return malformed();
        }
        const std::string_view verb = words[1];
        if (verb == "key-down" || verb == "key-up") {
            const std::optional<int> key = key_code_from_text(words[2]);
            if (!key || words.size() != 3) {
                return malformed();
            }
            action.kind =
                verb == "key-down" ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp;
            action.key = *key;
        } else if (verb == "mouse-move" || verb == "mouse-down" || verb == "mouse-up") {
            // from_chars also reads "inf" and "nan" as doubles, hence the finite checks.
            if (words.size() != 4 || !number_of(words[2], action.x) ||
                !number_of(words[3], action.y) || !std::isfinite(action.x) ||
                !std::isfinite(action.y)) {
                return malformed();
            }
            action.kind = verb == "mouse-move"   ? InputAction::Kind::MouseMove
                          : verb == "mouse-down" ? InputAction::Kind::MouseDown
                                                 : InputAction::Kind::MouseUp;
        } else {
            return malformed();
        }
        out.push_back(action);
    }
    // Lines for one step apply in file order, whatever order the steps come in.
    std::stable_sort(out.begin(), out.end(), [](const InputAction& a, const InputAction& b) {
        return a.step < b.step;
    });
    return true;
}

}  // namespace qs
