// Leaving a song room before its end, end to end: the "Title Screen" button's
// click window, its use during the fade-in and the end fades, and F10; each
// way stops the song as the room ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

const char* const song3_room = "rm_song_Ostrevane_Pomarind";
const char* const song3_music = "songs_Ostrevane_Pomarind";

std::vector<std::string> click(int step, int x, int y) {
    return {std::to_string(step) + " mouse-down " + std::to_string(x) + " " + std::to_string(y),
            std::to_string(step + 1) + " mouse-up " + std::to_string(x) + " " + std::to_string(y)};
}

struct ClickCase {
    int x;
    int y;
    bool leaves;
};

// The button covers columns 208-407 and rows 16-55, both ends included.
TEST(TitleScreenButton, ClickWindow) {
    const std::vector<ClickCase> cases = {
        {208, 16, true},
        {407, 55, true},
        {300, 30, true},
        {207, 30, false},
        {408, 30, false},
        {300, 15, false},
        {300, 56, false},
    };
    constexpr int click_step = 30;
    for (const ClickCase& c : cases) {
        SCOPED_TRACE("click at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const Trace t =
            run_headless(room_run(song3_room, click(click_step, c.x, c.y), click_step + 1));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        if (c.leaves) {
            EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_title_screen")), click_step);
            EXPECT_FALSE(t.step(click_step)["presented"].boolean());
            EXPECT_EQ(t.sounds_stopped(click_step), std::vector<std::string>{song3_music});
            EXPECT_EQ(t.step(click_step + 1)["room"].string(), "rm_title_screen");
        } else {
            EXPECT_FALSE(t.first_step_with("room_goto").has_value());
            EXPECT_EQ(t.step(click_step + 1)["room"].string(), song3_room);
        }
    }
}

// Only the press counts, where it happens: pressed outside, released over it.
TEST(TitleScreenButton, ReleaseOverItDoesNothing) {
    const Trace t = run_headless(room_run(
        song3_room, {"30 mouse-down 100 300", "32 mouse-move 300 30", "34 mouse-up 300 30"}, 36));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_FALSE(t.first_step_with("room_goto").has_value());
}

// The button works while the fade-in fades, during the end fade, and in the
// very step in which the end fade would ask for the song menu.
TEST(TitleScreenButton, WorksDuringTheFades) {
    struct Case {
        const char* room;
        int step;
    };
    const std::vector<Case> cases = {
        {song3_room, 2},
        {song3_room, 5724},
        {song3_room, 5755},
        {"rm_song_Velloran_Glimmerholt", 4030},  // both fades running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " step " + std::to_string(c.step));
        const Trace t = run_headless(room_run(c.room, click(c.step, 300, 30), c.step));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        const auto gotos = t.events(c.step, "room_goto");
        ASSERT_EQ(gotos.size(), 1u);
        EXPECT_EQ((*gotos[0])["room_goto"].string(), "rm_title_screen");
        EXPECT_FALSE(t.first_step_with("room_goto", std::string("rm_song_menu")).has_value());
    }
}

// F10 restarts the game at room 0 and silences the song; the frame of that
// step is still shown.
TEST(GlobalKeys, F10RestartsAtRoomZero) {
    std::vector<Placed> room = song_furniture();
    room.push_back({"obj_song_Velloran_Glimmerholt", 16, 48});
    room.push_back({"obj_global_vars", 0, 0});
    const Trace t = run_headless(fixture_run(room, {"10 key-down F10", "11 key-up F10"}, 11));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_EQ(t.sounds_played(1), std::vector<std::string>{"songs_Velloran_Glimmerholt"});
    EXPECT_EQ(t.first_step_with("restart"), 10);
    EXPECT_TRUE(t.step(10)["presented"].boolean());
    const auto stops = t.sounds_stopped(10);
    EXPECT_NE(std::find(stops.begin(), stops.end(), "songs_Velloran_Glimmerholt"), stops.end());
    EXPECT_EQ(t.step(11)["room"].string(), "rm_title_song_warning");
    EXPECT_EQ(t.step(11)["room_step"].number(), 1);
}

// The global keys' object switches both globals off when it is created, and
// at every room start it stops the intro chant, playing or not.
TEST(GlobalKeys, CreateSwitchesOffAndRoomStartStopsTheChant) {
    std::vector<Placed> room = song_furniture();
    room.push_back({"obj_global_vars", 0, 0});
    const Trace t =
        run_headless(fixture_run(room, {}, 1, {}, {{"autoplayon", 1}, {"showreflines", 1}}));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_EQ(t.step(1)["globals"]["showreflines"].number(), 0);
    EXPECT_EQ(t.step(1)["globals"]["autoplayon"].number(), 0);
    EXPECT_EQ(t.sounds_stopped(1), std::vector<std::string>{"snd_K_R_V_"});
}

// T and P toggle their switches in the step of the press; both in one step.
TEST(GlobalKeys, TAndPToggle) {
    std::vector<Placed> room = song_furniture();
    room.push_back({"obj_global_vars", 0, 0});
    const Trace t = run_headless(fixture_run(
        room,
        {"2 key-down T", "2 key-down P", "3 key-up T", "3 key-up P", "4 key-down P", "5 key-up P"},
        5));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    struct Expect {
        int step;
        double guide_lines;
        double autoplay;
    };
    for (const Expect& e :
         {Expect{1, 0, 0}, Expect{2, 1, 1}, Expect{3, 1, 1}, Expect{4, 1, 0}, Expect{5, 1, 0}}) {
        EXPECT_EQ(t.step(e.step)["globals"]["showreflines"].number(), e.guide_lines)
            << "step " << e.step;
        EXPECT_EQ(t.step(e.step)["globals"]["autoplayon"].number(), e.autoplay)
            << "step " << e.step;
    }
}

}  // namespace
}  // namespace qs::test
