// Lane buttons, end to end: the scale a button ends each step with, for key
// sequences that press, hold, overlap and tap the lane keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

// Drives the lane keys through scripted runs and checks how the buttons' scale reacts in the
// dumped steps. The first test walks a table of key sequences for the lane 1 button, and the
// second presses one key for each of the other lanes and looks at all four buttons. In both, a run
// is dumped at exactly the steps whose instances are read afterwards.
struct ButtonCase {
    const char* name;
    std::vector<std::string> input;
    std::vector<std::pair<int, double>> b1_scale;  // step -> obj_b1's scale after it
};

// Q, 1 and F1 all act on obj_b1. Both same-step cases list the release first, yet releasing Q
// while pressing 1 ends at 1 and releasing 1 while pressing Q ends at 0.9, so the outcome depends
// on which key does which.
const std::vector<ButtonCase> button_cases = {
    {"press and release", {"2 key-down Q", "5 key-up Q"}, {{1, 1}, {2, 0.9}, {4, 0.9}, {5, 1}}},
    {"overlapping keys: the first release ends the shrink",
     {"2 key-down Q", "4 key-down 1", "6 key-up Q", "8 key-down F1", "10 key-up 1", "12 key-up F1"},
     {{4, 0.9}, {6, 1}, {8, 0.9}, {10, 1}, {12, 1}}},
    {"release Q and press 1 in one step",
     {"2 key-down Q", "4 key-up Q", "4 key-down 1"},
     {{3, 0.9}, {4, 1}}},
    {"release 1 and press Q in one step",
     {"2 key-down 1", "4 key-up 1", "4 key-down Q"},
     {{3, 0.9}, {4, 0.9}}},
    {"a tap between two steps", {"2 key-down Q", "2 key-up Q"}, {{2, 1}, {3, 1}}},
    {"another lane's key", {"2 key-down W"}, {{2, 1}}},
};

TEST(LaneButtons, ScaleAfterEachStep) {
    for (const ButtonCase& c : button_cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> dumps;
        // The run must reach the latest step checked: the first case checks 1, 2, 4 and 5, so it
        // runs 5 steps.
        int last = 1;
        for (const auto& [step, scale] : c.b1_scale) {
            dumps.push_back(step);
            last = std::max(last, step);
        }
        const Trace t = run_headless(fixture_run(song_furniture(), c.input, last, dumps));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        for (const auto& [step, scale] : c.b1_scale) {
            const auto buttons = t.instances(step, "obj_b1");
            ASSERT_EQ(buttons.size(), 1u);
            EXPECT_NEAR((*buttons[0])["xscale"].number(), scale, 1e-6) << "step " << step;
            EXPECT_NEAR((*buttons[0])["yscale"].number(), scale, 1e-6) << "step " << step;
            EXPECT_EQ((*buttons[0])["alpha"].number(), 0.5) << "step " << step;
        }
    }
}

// Each button answers its own lane's keys only.
TEST(LaneButtons, EachLaneMovesItsOwnButton) {
    // keys[i] belongs to lanes[i]; the three cover a function key, a letter and a digit.
    const char* const keys[] = {"F2", "E", "4"};
    const int lanes[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(keys[i]);
        const Trace t = run_headless(
            fixture_run(song_furniture(), {std::string("1 key-down ") + keys[i]}, 1, {1}));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        for (int lane = 1; lane <= 4; ++lane) {
            const auto b = t.instances(1, "obj_b" + std::to_string(lane));
            ASSERT_EQ(b.size(), 1u);
            EXPECT_NEAR((*b[0])["xscale"].number(), lane == lanes[i] ? 0.9 : 1.0, 1e-6)
                << "lane " << lane;
        }
    }
}

}  // namespace
}  // namespace qs::test
