// Reference lines, end to end in a real song room: the step in which each is
// numbered, and which of them the miss line removes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

const char* const song3_room = "rm_song_Ostrevane_Pomarind";

// The column line placed at y0 in the dump of step s, or nullptr.
const Json* column_line(const Trace& t, int s, int y0) {
    for (const Json* line : t.instances(s, "obj_ref_line_hor")) {
        if ((*line)["x"].number() == 0 && (*line)["y"].number() == y0 + 6 * s)
            return line;
    }
    return nullptr;
}

TEST(ReferenceLines, NumberedAsTheyEnterTheWindow) {
    struct Case {
        int placed_y;
        int step;  // the step that numbers it
        int number;
    };
    const std::vector<Case> cases = {{-224, 38, 1}, {-480, 80, 2}, {-736, 123, 3}};
    std::vector<int> dumps;
    for (const Case& c : cases) {
        dumps.push_back(c.step - 1);
        dumps.push_back(c.step);
        dumps.push_back(c.step + 1);
    }
    const Trace t = run_headless(room_run(song3_room, {}, 124, dumps));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    for (const Case& c : cases) {
        SCOPED_TRACE("line placed at " + std::to_string(c.placed_y));
        const Json* before = column_line(t, c.step - 1, c.placed_y);
        const Json* at = column_line(t, c.step, c.placed_y);
        const Json* after = column_line(t, c.step + 1, c.placed_y);
        ASSERT_TRUE(before && at && after);
        EXPECT_EQ(user_var(*before, "reflinecount"), 0);
        EXPECT_EQ(user_var(*before, "reflinecount_counted"), 0);
        EXPECT_EQ(user_var(*at, "reflinecount"), c.number);
        EXPECT_EQ(user_var(*at, "reflinecount_counted"), 1);
        EXPECT_EQ(user_var(*after, "reflinecount"), c.number);  // counted once
        const auto display = t.instances(c.step + 1, "obj_score_display");
        ASSERT_EQ(display.size(), 1u);
        EXPECT_EQ(user_var(*display[0], "reflinecount"), c.number);
    }
}

// Only a line whose y lands exactly on 704 meets the one-row miss line; the
// removal costs nothing.
TEST(ReferenceLines, MissLineRemovesOnlyThoseLandingOn704) {
    struct Case {
        int placed_y;
        int step;  // the step after which it stands at or just past 704
        bool removed;
    };
    const std::vector<Case> cases = {{-736, 240, true}, {-224, 155, false}, {-480, 198, false}};
    std::vector<int> dumps;
    for (const Case& c : cases) {
        dumps.push_back(c.step - 1);
        dumps.push_back(c.step);
    }
    const Trace t = run_headless(room_run(song3_room, {}, 241, dumps, 1));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    for (const Case& c : cases) {
        SCOPED_TRACE("line placed at " + std::to_string(c.placed_y));
        EXPECT_NE(column_line(t, c.step - 1, c.placed_y), nullptr);
        EXPECT_EQ(column_line(t, c.step, c.placed_y) == nullptr, c.removed);
        EXPECT_EQ(score(t, c.step), score(t, c.step - 1));
        EXPECT_EQ(lives(t, c.step), lives(t, c.step - 1));
    }
    EXPECT_GT(lives(t, 240), 0);  // autoplay's hits are not touched by the removal
}

}  // namespace
}  // namespace qs::test
