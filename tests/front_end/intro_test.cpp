// The intro of rm_title_screen end to end: the placed letters and
// obj_global_vars, the three flights with the chant and the hand-over when
// nothing is pressed, the skip in every step it can happen in, one skip per
// step, and a second visit that plays the whole intro again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/front_end/intro_run.h"
#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

const char* const chant = "snd_K_R_V_";
const std::vector<std::string> letters = {"obj_KRV_logo_K", "obj_KRV_logo_R", "obj_KRV_logo_V"};

const char* const title_song = "title_song";

// Steps in which `sound` starts.
std::vector<int> play_steps(const Trace& t, const std::string& sound) {
    std::vector<int> out;
    for (int s = 1; s <= static_cast<int>(t.steps.size()); ++s) {
        for (const std::string& name : t.sounds_played(s)) {
            if (name == sound) {
                out.push_back(s);
            }
        }
    }
    return out;
}
std::vector<int> chant_steps(const Trace& t) { return play_steps(t, chant); }

int count_of(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (const std::string& s : names)
        n += s == name ? 1 : 0;
    return n;
}

// A flight's coordinate: 28 px per step from `start`, on the logo's spot once
// arrived. The path position is a single-precision sum, so in flight it is a
// few hundred-thousandths off the whole pixel.
double flight(double start, double direction, int steps_flown) {
    const double at = start + direction * 28 * steps_flown;
    return steps_flown >= 16 ? start + direction * 432 : at;
}

TEST(Intro, PlacedInstancesInRoomOrder) {
    RunSpec spec = title_room_run({}, 1, {1});
    spec.globals.push_back({"autoplayon", 1});
    spec.globals.push_back({"showreflines", 1});
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    const std::vector<Json>& dumped = t.dumps.at(1)["instances"].array();
    ASSERT_EQ(dumped.size(), 4u);
    const std::vector<std::pair<int, std::string>> expected = {
        {100003, "obj_KRV_logo_K"},
        {100004, "obj_KRV_logo_R"},
        {100005, "obj_global_vars"},
        {100006, "obj_KRV_logo_V"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dumped[i]["id"].number(), expected[i].first);
        EXPECT_EQ(dumped[i]["object"].string(), expected[i].second);
    }
    // obj_global_vars's Create ran: both switches off.
    EXPECT_EQ(t.step(1)["globals"]["autoplayon"].number(), 0);
    EXPECT_EQ(t.step(1)["globals"]["showreflines"].number(), 0);
    // The letters hold their white frame; only the first one flies.
    for (const std::string& letter : letters) {
        const Json& l = only(t, 1, letter);
        EXPECT_EQ(l["image_index"].number(), 0) << letter;
        EXPECT_EQ(l["image_speed"].number(), 0) << letter;
    }
    EXPECT_EQ(only(t, 1, "obj_KRV_logo_K")["path"]["name"].string(), "path_intro");
    EXPECT_TRUE(only(t, 1, "obj_KRV_logo_R")["path"].is_null());
    EXPECT_EQ(user_var(only(t, 1, "obj_KRV_logo_K"), "introskipped"), 0);
}

TEST(Intro, TimelineWithoutInput) {
    const Trace t = run_headless(title_room_run({}, unskipped_handover + 1, steps_between(1, 57)));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    // The first letter flies in steps 1-16, the second in 16-31, the third in 31-46.
    for (int s = 1; s <= 55; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        const Json& k = only(t, s, "obj_KRV_logo_K");
        const Json& r = only(t, s, "obj_KRV_logo_R");
        const Json& v = only(t, s, "obj_KRV_logo_V");
        EXPECT_NEAR(k["x"].number(), flight(-224, 1, s), 1e-4);
        EXPECT_EQ(k["y"].number(), 90);
        EXPECT_EQ(r["x"].number(), 208);
        EXPECT_NEAR(r["y"].number(), flight(-342, 1, s < 16 ? 0 : s - 15), 1e-4);
        EXPECT_NEAR(v["x"].number(), flight(640, -1, s < 31 ? 0 : s - 30), 1e-4);
        EXPECT_EQ(v["y"].number(), 90);
        if (s >= 46) {
            EXPECT_EQ(v["alarms"][0].number(), 56 - s);
        }
    }
    // Arrivals land exactly on the logo's spot.
    EXPECT_EQ(only(t, 16, "obj_KRV_logo_K")["x"].number(), 208);
    EXPECT_EQ(only(t, 31, "obj_KRV_logo_R")["y"].number(), 90);
    EXPECT_EQ(only(t, 46, "obj_KRV_logo_V")["x"].number(), 208);
    EXPECT_EQ(chant_steps(t), std::vector<int>{16});
    const Json& played = *t.events(16, "sound_play")[0];
    EXPECT_EQ(played["priority"].number(), 1);
    EXPECT_FALSE(played["loop"].boolean());
    // The chosen title song starts with the hand-over, looped, at priority 100.
    EXPECT_EQ(play_steps(t, title_song), std::vector<int>{56});
    const Json& song = *t.events(56, "sound_play")[0];
    EXPECT_EQ(song["sound_play"].string(), title_song);
    EXPECT_EQ(song["priority"].number(), 100);
    EXPECT_TRUE(song["loop"].boolean());

    // The hand-over: the letters are gone, the logo and the caption stand in their place.
    for (const std::string& letter : letters)
        EXPECT_TRUE(t.instances(56, letter).empty()) << letter;
    const Json& logo = only(t, 56, "obj_KRV_logo");
    EXPECT_EQ(logo["x"].number(), 208);
    EXPECT_EQ(logo["y"].number(), 90);
    const Json& presents = only(t, 56, "obj_title_presents");
    EXPECT_EQ(presents["x"].number(), 0);
    EXPECT_EQ(presents["y"].number(), 19);
    EXPECT_EQ(t.instances(56, "obj_title_song").size(), 1u);
    EXPECT_TRUE(t.instances(55, "obj_title_song").empty());
}

// A skip in step s: the letters stand at (208, 80) in that step's frame, the
// flight in progress is stopped and the chain breaks there, and the third
// letter hands over in step s + 1. Every step of the intro, each way of
// skipping in turn, so each way meets every phase of the intro.
TEST(Intro, SkipInEveryStep) {
    for (int s = 1; s <= 55; ++s) {
        const Skip how = static_cast<Skip>(s % 3);
        SCOPED_TRACE(std::string(skip_name(how)) + " in step " + std::to_string(s));
        const Trace t = run_headless(
            title_room_run(skip_input(how, s), s + 2, steps_between(std::max(1, s - 1), s + 1)));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        for (const std::string& letter : letters) {
            const Json& l = only(t, s, letter);
            EXPECT_EQ(l["x"].number(), 208) << letter;
            EXPECT_EQ(l["y"].number(), 80) << letter;
            EXPECT_TRUE(l["path"].is_null()) << letter;
        }
        EXPECT_EQ(only(t, s, "obj_KRV_logo_V")["alarms"][0].number(), 1);
        EXPECT_EQ(user_var(only(t, s, "obj_KRV_logo_K"), "introskipped"), 1);
        // obj_global_vars's Room Start stops the chant too, traced with step 1.
        EXPECT_EQ(count_of(t.sounds_stopped(s), chant), s == 1 ? 2 : 1);
        // The chant starts only if the first letter arrived before the skip.
        EXPECT_EQ(chant_steps(t), s > 16 ? std::vector<int>{16} : std::vector<int>{});
        // The letters after the one in flight never set off.
        if (s > 1) {
            if (s <= 16) {
                EXPECT_EQ(only(t, s - 1, "obj_KRV_logo_R")["y"].number(), -342);
            }
            if (s <= 31) {
                EXPECT_EQ(only(t, s - 1, "obj_KRV_logo_V")["x"].number(), 640);
            }
        }
        EXPECT_TRUE(t.instances(s, "obj_KRV_logo").empty());
        EXPECT_EQ(play_steps(t, title_song), std::vector<int>{s + 1});
        const Json& logo = only(t, s + 1, "obj_KRV_logo");
        EXPECT_EQ(logo["x"].number(), 208);
        EXPECT_EQ(logo["y"].number(), 90);
        for (const std::string& letter : letters)
            EXPECT_TRUE(t.instances(s + 1, letter).empty());
    }
}

// Enter, Space and a click in one step skip once: the first handler to run
// sets introskipped and the others find it set.
TEST(Intro, OneSkipPerStep) {
    std::vector<std::string> input;
    for (const Skip how : {Skip::Space, Skip::Enter, Skip::Click}) {
        for (const std::string& line : skip_input(how, 20))
            input.push_back(line);
    }
    const Trace t = run_headless(title_room_run(input, 22, {20, 21}));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_EQ(count_of(t.sounds_stopped(20), chant), 1);
    EXPECT_EQ(t.instances(21, "obj_KRV_logo").size(), 1u);
}

// Presses in the hand-over step come after its alarm phase: they reach no
// letter and the logo stays where the hand-over put it.
TEST(Intro, PressesInTheHandoverStepDoNothing) {
    for (const Skip how : {Skip::Space, Skip::Enter, Skip::Click}) {
        SCOPED_TRACE(skip_name(how));
        const Trace t = run_headless(title_room_run(skip_input(how, unskipped_handover), 57, {56}));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(count_of(t.sounds_stopped(56), chant), 0);
        EXPECT_EQ(only(t, 56, "obj_KRV_logo")["y"].number(), 90);
    }
}

// Back from a song room's "Title Screen" button the whole intro plays again,
// with the carried obj_global_vars in the placed one's place: autoplay, turned
// on during the first visit, stays on.
TEST(Intro, SecondVisitPlaysTheIntroAgain) {
    // Room 2 stands in for the song menu and a song room: only the button.
    RunSpec spec = title_room_run(
        {
            "5 key-down SPACE",
            "6 key-up SPACE",  // hand-over in 6, title screen in 25
            "30 key-down P",
            "31 key-up P",  // autoplay on, and off to room 2
            "40 mouse-down 300 30",
            "41 mouse-up 300 30",  // "Title Screen"
        },
        100);
    spec.data = pack_with_rooms({{2, {Placed{"obj_reset_button", 208, 16}}}});
    const int back = 40 + 1;  // the first step of the second visit
    spec.dump_at = {back, back + 54, back + 55};
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_song_menu")), 30);
    EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_title_screen")), 40);
    ASSERT_EQ(t.step(back)["room"].string(), "rm_title_screen");
    EXPECT_EQ(t.step(back)["room_step"].number(), 1);
    EXPECT_EQ(t.step(back)["globals"]["autoplayon"].number(), 1);
    const std::vector<const Json*> keepers = t.instances(back, "obj_global_vars");
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ((*keepers[0])["id"].number(), 100005);
    EXPECT_NEAR(only(t, back, "obj_KRV_logo_K")["x"].number(), -196, 1e-4);
    EXPECT_EQ(only(t, back, "obj_KRV_logo_R")["y"].number(), -342);
    EXPECT_EQ(chant_steps(t), std::vector<int>{back + 15});
    EXPECT_EQ(play_steps(t, title_song), (std::vector<int>{6, back + 55}));
    EXPECT_TRUE(t.instances(back + 54, "obj_KRV_logo").empty());
    EXPECT_EQ(t.instances(back + 55, "obj_KRV_logo").size(), 1u);
}

}  // namespace
}  // namespace qs::test
