// The logo and the presents caption end to end, counted from C, the step of
// the hand-over that creates them: white until C + 19, then dark red and
// black; the first rise and the 37-step bob by the alarm chain, exact at its
// resting heights after many cycles; depth 5 from C + 42.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/front_end/intro_run.h"

namespace qs::test {
namespace {

constexpr double white = 16777215;
constexpr double red = 255;

// The offset of y from the creation height after step C + k's motion.
double bob_offset(int k) {
    if (k < 19)
        return 0;
    if (k < 24)
        return -2.0 * (k - 18);
    const int p = (k - 24) % 37;
    if (p <= 13)
        return -10;
    if (p <= 17)
        return -10 + 2.0 * (p - 13);
    if (p <= 32)
        return -2;
    return -2 - 2.0 * (p - 32);
}

struct HandoverCase {
    const char* name;
    std::vector<std::string> input;
    int c;  // the hand-over step
};

const std::vector<HandoverCase> handovers = {
    {"no skip", {}, unskipped_handover},
    {"Space in step 1", skip_input(Skip::Space, 1), 2},
    {"click in step 50", skip_input(Skip::Click, 50), 51},
};

TEST(LogoAndPresents, LookMotionAndDepthFromTheHandover) {
    for (const HandoverCase& h : handovers) {
        SCOPED_TRACE(h.name);
        const int last = h.c + 24 + 2 * 37;
        const Trace t = run_headless(title_room_run(h.input, last, steps_between(h.c, last)));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        for (int k = 0; h.c + k <= last; ++k) {
            const int s = h.c + k;
            SCOPED_TRACE("C + " + std::to_string(k));
            const Json& logo = only(t, s, "obj_KRV_logo");
            const Json& presents = only(t, s, "obj_title_presents");
            const bool title_screen = k >= 19;
            EXPECT_EQ(logo["image_index"].number(), title_screen ? 0 : 1);
            EXPECT_EQ(logo["image_speed"].number(), 0);
            EXPECT_EQ(logo["blend"].number(), title_screen ? red : white);
            EXPECT_EQ(logo["alpha"].number(), 1);
            EXPECT_EQ(presents["image_index"].number(), title_screen ? 0 : 1);
            EXPECT_EQ(presents["blend"].number(), white);
            EXPECT_EQ(logo["x"].number(), 208);
            EXPECT_EQ(presents["x"].number(), 0);
            EXPECT_EQ(logo["hspeed"].number(), 0);
            EXPECT_EQ(logo["y"].number(), 90 + bob_offset(k));
            EXPECT_EQ(presents["y"].number(), 19 + bob_offset(k));
            const double depth = k >= 42 ? 5 : 0;
            EXPECT_EQ(logo["depth"].number(), depth);
            EXPECT_EQ(presents["depth"].number(), depth);
            // The title screen comes up with the new look, after both started rising.
            EXPECT_EQ(t.instances(s, "obj_game_title").size(), title_screen ? 1u : 0u);
        }
    }
}

// Sixty cycles on, the bob still rests exactly at 80 and 88 (9 and 17 for the
// caption), and no step leaves the two heights' range.
TEST(LogoAndPresents, NoDriftAfterManyCycles) {
    const int c = unskipped_handover;
    const int first = c + 24 + 60 * 37;
    const Trace t = run_headless(title_room_run({}, first + 36, steps_between(first, first + 36)));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    for (int s = first; s <= first + 36; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        const Json& logo = only(t, s, "obj_KRV_logo");
        const Json& presents = only(t, s, "obj_title_presents");
        EXPECT_EQ(logo["y"].number(), 90 + bob_offset(s - c));
        EXPECT_EQ(presents["y"].number(), 19 + bob_offset(s - c));
        EXPECT_EQ(logo["x"].number(), 208);
        EXPECT_EQ(presents["x"].number(), 0);
    }
    EXPECT_EQ(only(t, first, "obj_KRV_logo")["y"].number(), 80);
    EXPECT_EQ(only(t, first + 18, "obj_KRV_logo")["y"].number(), 88);
}

}  // namespace
}  // namespace qs::test
