// The fade-in overlay of a song room, end to end: its alpha after each of its
// Steps as the single-precision sums give it, and its removal in the 20th.
#include <gtest/gtest.h>

#include <vector>

#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

const std::vector<double> alpha_after_step = {
    0.949999988, 0.899999976, 0.849999964, 0.799999952, 0.749999940, 0.699999928, 0.649999917,
    0.599999905, 0.549999893, 0.499999881, 0.449999869, 0.399999857, 0.349999845, 0.299999833,
    0.249999836, 0.199999839, 0.149999842, 0.099999845, 0.049999844,
};

TEST(FadeIn, AlphaTableAndRemovalInTheTwentiethStep) {
    for (const char* room : {"rm_song_Velloran_Glimmerholt", "rm_song_Ostrevane_Pomarind"}) {
        SCOPED_TRACE(room);
        std::vector<int> dumps;
        for (int s = 1; s <= 20; ++s)
            dumps.push_back(s);
        const Trace t = run_headless(room_run(room, {}, 20, dumps));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        for (int s = 1; s <= 19; ++s) {
            const auto overlay = t.instances(s, "obj_title_fade_in");
            ASSERT_EQ(overlay.size(), 1u) << "step " << s;
            EXPECT_NEAR((*overlay[0])["alpha"].number(),
                        alpha_after_step[static_cast<std::size_t>(s - 1)],
                        5e-10)
                << "step " << s;
            EXPECT_EQ((*overlay[0])["x"].number(), 0);
            EXPECT_EQ((*overlay[0])["y"].number(), 0);
            EXPECT_EQ((*overlay[0])["xscale"].number(), 13);
            EXPECT_EQ((*overlay[0])["yscale"].number(), 20);
        }
        EXPECT_TRUE(t.instances(20, "obj_title_fade_in").empty());
    }
}

}  // namespace
}  // namespace qs::test
