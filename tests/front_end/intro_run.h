// Runs of rm_title_screen for the intro, logo and title-screen tests: the room
// entered directly with the uncensored title song chosen, the inputs that skip
// the intro, and the one instance of an object in a dump.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/note_play/headless_run.h"

namespace qs::test {

// Without input the third letter hands over in this step of the room.
inline constexpr int unskipped_handover = 56;
// The title screen comes up this many steps after the hand-over.
inline constexpr int title_screen_delay = 19;

// A run of rm_title_screen as entered from the title-song choice.
inline RunSpec title_room_run(std::vector<std::string> input, int steps,
                              std::vector<int> dumps = {}) {
    RunSpec spec;
    spec.start_room = "rm_title_screen";
    spec.globals = {{"titlesong", 11}};
    spec.input = std::move(input);
    spec.steps = steps;
    spec.dump_at = std::move(dumps);
    return spec;
}

// Steps from..to, both included, for --dump-at.
inline std::vector<int> steps_between(int from, int to) {
    std::vector<int> out;
    for (int s = from; s <= to; ++s)
        out.push_back(s);
    return out;
}

// The ways to skip the intro, each a press in one step.
enum class Skip { Space, Enter, Click };

inline std::vector<std::string> skip_input(Skip how, int step) {
    const std::string s = std::to_string(step);
    switch (how) {
        case Skip::Space:
            return {s + " key-down SPACE", std::to_string(step + 1) + " key-up SPACE"};
        case Skip::Enter:
            return {s + " key-down ENTER", std::to_string(step + 1) + " key-up ENTER"};
        case Skip::Click:
            return {s + " mouse-down 37 401", std::to_string(step + 1) + " mouse-up 37 401"};
    }
    return {};
}

inline const char* skip_name(Skip how) {
    switch (how) {
        case Skip::Space:
            return "Space";
        case Skip::Enter:
            return "Enter";
        case Skip::Click:
            return "click";
    }
    return "?";
}

// The one instance of `object` in the dump of step s; throws unless there is exactly one.
inline const Json& only(const Trace& t, int s, const std::string& object) {
    const std::vector<const Json*> found = t.instances(s, object);
    if (found.size() != 1) {
        throw std::runtime_error(object + ": " + std::to_string(found.size()) +
                                 " instances in step " + std::to_string(s));
    }
    return *found[0];
}

}  // namespace qs::test
