// Misses, end to end: a fixture song room first scores a few hits, then lets
// notes fall unhit to the miss line, and the trace shows where the penalty
// lands and what it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"
#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

// Hits that build a score before the misses: notes and the presses that hit them.
struct Opening {
    std::vector<Placed> notes;
    std::vector<std::string> input;
};

// Builds hits worth exactly `target` from 100s and 75s, judged in steps 1 and 2.
Opening score_to(int target) {
    static const char* const keys[] = {"Q", "W", "E", "R"};
    Opening o;
    int hundreds = target / 100;
    int seventy_fives = 0;
    while ((target - 100 * hundreds) % 75 != 0)
        --hundreds;
    seventy_fives = (target - 100 * hundreds) / 75;
    // Up to four per step, one per lane; steps 1, 21, 41 ... so nothing overlaps.
    int step = 1;
    auto place = [&](int count, int centre) {
        while (count > 0) {
            const int batch = count < 4 ? count : 4;
            for (int lane = 1; lane <= batch; ++lane) {
                o.notes.push_back(note_at(lane, centre, step - 1));
                o.input.push_back(std::to_string(step) + " key-down " + keys[lane - 1]);
                o.input.push_back(std::to_string(step + 1) + " key-up " + keys[lane - 1]);
            }
            count -= batch;
            step += 20;
        }
    };
    place(hundreds, 544);
    place(seventy_fives, 534);
    return o;
}

struct MissCase {
    const char* name;
    int score_before;
    int missed_notes;  // lanes 1.. at one y, all missed in the same step
    int score_after;
};

TEST(Miss, PenaltyFlooredAtZeroAndComboReset) {
    const std::vector<MissCase> cases = {
        {"1250 becomes 750", 1250, 1, 750},
        {"500 becomes 0", 500, 1, 0},
        {"0 stays 0", 0, 1, 0},
        {"chord: 1200 becomes 200", 1200, 2, 200},
        {"chord: 700 becomes 0", 700, 2, 0},
    };
    constexpr int miss_step = 400;  // well after the opening hits
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.name);
        Opening o = score_to(c.score_before);
        std::vector<Placed> room = song_furniture();
        room.insert(room.end(), o.notes.begin(), o.notes.end());
        // Unhit notes whose motion in step miss_step brings them to 680.
        for (int lane = 1; lane <= c.missed_notes; ++lane) {
            room.push_back(note_at(lane, 680, miss_step));
        }
        const Trace t = run_headless(fixture_run(room, o.input, miss_step + 1));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(score(t, miss_step - 1), c.score_before);
        EXPECT_EQ(score(t, miss_step), c.score_after);
        EXPECT_EQ(lives(t, miss_step), 0);
        if (c.score_before > 0) {
            EXPECT_GT(lives(t, miss_step - 1), 0);  // the combo stood until the miss
        }
    }
}

// A note placed with remainder 0, 2 or 4 meets the miss line in the step
// whose motion brings it to 678, 680 or 682, and is removed in that step.
TEST(Miss, LandsWhereTheMotionReachesTheLine) {
    struct Case {
        int placed_y;
        int landing_y;
    };
    const std::vector<Case> cases = {{-600, 678}, {-604, 680}, {-224, 682}};
    for (const Case& c : cases) {
        SCOPED_TRACE("placed at " + std::to_string(c.placed_y));
        const int landing_step = (c.landing_y - c.placed_y) / 6;
        Opening o = score_to(1000);
        std::vector<Placed> room = song_furniture();
        room.insert(room.end(), o.notes.begin(), o.notes.end());
        room.push_back(Placed{"obj_p2", lane_x(2), static_cast<double>(c.placed_y)});
        const Trace t = run_headless(
            fixture_run(room, o.input, landing_step + 1, {landing_step - 1, landing_step}));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(score(t, landing_step - 1), 1000);
        EXPECT_EQ(score(t, landing_step), 500);
        EXPECT_EQ(lives(t, landing_step), 0);
        const auto before = t.instances(landing_step - 1, "obj_p2");
        ASSERT_EQ(before.size(), 1u);
        EXPECT_EQ((*before[0])["y"].number(), c.landing_y - 6);
        EXPECT_TRUE(t.instances(landing_step, "obj_p2").empty());
    }
}

}  // namespace
}  // namespace qs::test
