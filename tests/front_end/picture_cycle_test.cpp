// The title screen's cycle of pictures end to end: when each picture lives,
// its fade in single precision, the change-over steps with nothing visible,
// the depths each picture's Create writes, the 796-step period, the fatal
// error of a depth write with no instance to take it, and leaving the room
// mid-fade.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/front_end/front_end_fixture.h"
#include "tests/front_end/intro_run.h"
#include "tests/note_play/headless_run.h"
#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

// The title screen comes up in this step of a run; the first picture follows
// 95 steps later, in step `first` of the room.
constexpr int title_up = unskipped_handover + title_screen_delay;
constexpr int first = title_up + 95;

const char* const pictures[] = {"obj_ostrevane",
                                "obj_karaoke_chicks",
                                "obj_dunmerel",
                                "obj_brindlemay",
                                "obj_velloran",
                                "obj_brackenfold_girl"};

// The one picture in the dump of step s, if any; fails when there are two.
std::optional<Json> picture(const Trace& t, int s) {
    std::optional<Json> found;
    for (const char* name : pictures) {
        for (const Json* inst : t.instances(s, name)) {
            EXPECT_FALSE(found.has_value()) << "two pictures in step " << s;
            found = *inst;
        }
    }
    return found;
}

struct Life {
    const char* object;
    int created;    // cycle step (0 = the first picture's)
    int destroyed;  // cycle step
    double start_x, start_y;
    int peak;  // cycle step of the Step in which the alpha reaches 1 or more
    double peak_alpha;
    double last_alpha;  // in the step before it is destroyed
    double pixelized_depth, button_depth;
};

const Life lives_of[] = {
    {"obj_ostrevane", 0, 125, 45, 160, 57, 1.0149997, 0.0100005, 0, 1},
    {"obj_karaoke_chicks", 125, 259, -168, 50, 125 + 67, 1.0049993, 0.0149999866, 0, 1},
    {"obj_dunmerel", 259, 393, 135, 125, 259 + 67, 1.0049993, 0.0149999866, 0, 1},
    {"obj_brindlemay", 393, 527, -25, -50, 393 + 67, 1.0049993, 0.0149999866, 0, 1},
    {"obj_velloran", 527, 661, 250, 385, 527 + 67, 1.0049993, 0.0149999866, 3, 4},
    {"obj_brackenfold_girl", 661, 795, 16, 105, 661 + 67, 1.0049993, 0.0149999866, 0, 1},
    {"obj_ostrevane", 795, 921, 45, 160, 795 + 58, 1.0149997, 0.0100005, 0, 1},
};

double depth_of(const Trace& t, int s, const char* object) {
    return only(t, s, object)["depth"].number();
}

TEST(PictureCycle, EveryPictureInItsStepsWithItsFadeAndDepths) {
    const int last = first + 921 + 2;
    const Trace t = run_headless(title_room_run({}, last, steps_between(first - 1, last)));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    // Nothing before the first; the depths are still the screen's own.
    EXPECT_FALSE(picture(t, first - 1).has_value());
    EXPECT_EQ(depth_of(t, first - 1, "obj_title_krv_pixelized"), 3);
    EXPECT_EQ(depth_of(t, first - 1, "obj_title_start_button"), 4);

    for (const Life& life : lives_of) {
        SCOPED_TRACE(std::string(life.object) + " created in cycle step " +
                     std::to_string(life.created));
        for (int k = life.created; k < life.destroyed; ++k) {
            const std::optional<Json> p = picture(t, first + k);
            ASSERT_TRUE(p.has_value()) << "cycle step " << k;
            ASSERT_EQ((*p)["object"].string(), life.object) << "cycle step " << k;
            EXPECT_EQ((*p)["depth"].number(), 2);
            EXPECT_EQ(depth_of(t, first + k, "obj_title_krv_pixelized"), life.pixelized_depth);
            EXPECT_EQ(depth_of(t, first + k, "obj_title_start_button"), life.button_depth);
            EXPECT_EQ(depth_of(t, first + k, "obj_KRV_logo"), 3);
            EXPECT_EQ(depth_of(t, first + k, "obj_title_presents"), 3);
            const double alpha = (*p)["alpha"].number();
            if (k == life.created && k > 0) {
                // Created in the Step phase: at its start point, unseen.
                EXPECT_EQ(alpha, 0);
                EXPECT_EQ((*p)["x"].number(), life.start_x);
                EXPECT_EQ((*p)["y"].number(), life.start_y);
                EXPECT_EQ((*p)["xscale"].number(), 1);
            } else {
                EXPECT_GT(alpha, 0) << "cycle step " << k;
            }
            EXPECT_EQ(alpha >= 1, k == life.peak) << "cycle step " << k << " alpha " << alpha;
            EXPECT_EQ(user_var(*p, "fadedin"), k >= life.peak ? 1 : 0) << "cycle step " << k;
        }
        EXPECT_NEAR(picture(t, first + life.peak)->find("alpha")->number(), life.peak_alpha, 5e-8);
        EXPECT_NEAR(
            picture(t, first + life.destroyed - 1)->find("alpha")->number(), life.last_alpha, 5e-8);
    }

    // The first picture is drawn at 0.0175 in its creation step, having run
    // its first Step; 796 steps later its successor of the same object is in
    // exactly that state.
    const Json p0 = *picture(t, first);
    const Json p796 = *picture(t, first + 796);
    EXPECT_EQ(p0["alpha"].number(), 0.017500000074505806);
    for (const char* field : {"x", "y", "xscale", "yscale", "alpha"}) {
        EXPECT_EQ(p796[field].number(), p0[field].number()) << field;
    }
}

// Each Create writes the four depths through a write-to-all that needs an
// instance of each object: with the objects missing in turn, the game stops
// naming the first missing one, in the order of the writes; with all present
// every instance takes its depth.
TEST(PictureCycle, DepthWritesNeedEveryObject) {
    struct Case {
        std::vector<std::string> present;
        std::optional<int> missing;  // object index named by the error
    };
    const std::vector<Case> cases = {
        {{}, 17},
        {{"obj_title_krv_pixelized"}, 18},
        {{"obj_title_krv_pixelized", "obj_title_start_button"}, 14},
        {{"obj_title_krv_pixelized", "obj_title_start_button", "obj_KRV_logo"}, 15},
        {{"obj_title_krv_pixelized",
          "obj_title_krv_pixelized",
          "obj_title_start_button",
          "obj_KRV_logo",
          "obj_title_presents"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.present.size()) + " present");
        std::vector<Placed> placed;
        for (const std::string& object : c.present)
            placed.push_back({object, 0, 700});
        placed.push_back({"obj_velloran", 0, 0});
        RunSpec spec;
        spec.data = pack_with_rooms({{fixture_room_index, placed}});
        spec.start_room = fixture_room_name;
        spec.steps = 1;
        spec.dump_at = {1};
        const Trace t = run_headless(spec);
        if (c.missing) {
            EXPECT_EQ(t.exit_code, 1);
            EXPECT_NE(t.stderr_text.find("Unable to find any instance for object index '" +
                                         std::to_string(*c.missing) + "'"),
                      std::string::npos)
                << t.stderr_text;
        } else {
            ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
            const auto pixelized = t.instances(1, "obj_title_krv_pixelized");
            ASSERT_EQ(pixelized.size(), 2u);
            for (const Json* p : pixelized)
                EXPECT_EQ((*p)["depth"].number(), 3);
            EXPECT_EQ(depth_of(t, 1, "obj_title_start_button"), 4);
            EXPECT_EQ(depth_of(t, 1, "obj_velloran"), 2);
        }
    }
}

// Leaving the title screen mid-fade ends the picture without its Destroy, so
// no successor is made, in the menu or anywhere after; the next visit of the
// title screen starts the cycle afresh with the first picture.
TEST(PictureCycle, LeavingMidFadeCreatesNoSuccessorAndTheNextVisitStartsAfresh) {
    const int leave = first + 300;  // obj_dunmerel fading in
    std::vector<std::string> input = click(leave, 200, 300);
    // Into song 3 from the menu, and back to the title screen by its button.
    for (const std::string& line : click(leave + 20, 200, 180))
        input.push_back(line);
    for (const std::string& line : click(leave + 40, 300, 30))
        input.push_back(line);
    const int back = leave + 41;  // the title screen's first step again
    const int again = back - 1 + title_up + 95;
    std::vector<int> dumps = steps_between(leave, leave + 45);
    dumps.push_back(again - 1);
    dumps.push_back(again);
    const Trace t = run_headless(title_room_run(input, again, dumps));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    ASSERT_EQ(t.step(leave + 1)["room"].string(), "rm_song_menu");
    ASSERT_EQ(t.step(leave + 21)["room"].string(), "rm_song_Ostrevane_Pomarind");
    ASSERT_EQ(t.step(back)["room"].string(), "rm_title_screen");
    ASSERT_EQ(t.step(back)["room_step"].number(), 1);
    for (int s = leave; s <= leave + 45; ++s)
        EXPECT_FALSE(picture(t, s).has_value()) << "step " << s;
    EXPECT_FALSE(picture(t, again - 1).has_value());
    const std::optional<Json> p = picture(t, again);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ((*p)["object"].string(), "obj_ostrevane");
    EXPECT_EQ((*p)["x"].number(), 45.75);
    EXPECT_EQ((*p)["alpha"].number(), 0.017500000074505806);
}

}  // namespace
}  // namespace qs::test
