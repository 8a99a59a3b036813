// Autoplay, end to end: where autoplayed notes are hit, whole songs played by
// themselves, and notes that autoplay can no longer reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

// A note of each remainder is hit in the step whose motion brings it to 540,
// 542 or 544, for 100, and was last seen at 534, 536 or 538.
TEST(Autoplay, HitsEveryNoteForAHundredAtTheLine) {
    struct Case {
        int lane;
        int placed_y;
        int hit_y;
    };
    const std::vector<Case> cases = {{1, -600, 540}, {2, -604, 542}, {3, -224, 544}};
    std::vector<Placed> room = song_furniture();
    std::vector<int> dumps;
    for (const Case& c : cases) {
        room.push_back(
            Placed{note_object(c.lane), lane_x(c.lane), static_cast<double>(c.placed_y)});
        const int hit_step = (c.hit_y - c.placed_y) / 6;
        dumps.push_back(hit_step - 1);
        dumps.push_back(hit_step);
    }
    const Trace t =
        run_headless(fixture_run(room, {}, 200, dumps, {{"autoplayon", 1}, {"showreflines", 0}}));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    const char* const sounds[] = {"snd_Q", "snd_W", "snd_E", "snd_R"};
    for (const Case& c : cases) {
        SCOPED_TRACE("placed at " + std::to_string(c.placed_y));
        const int hit_step = (c.hit_y - c.placed_y) / 6;
        EXPECT_EQ(score_gain(t, hit_step), 100);
        EXPECT_EQ(combo_gain(t, hit_step), 1);
        EXPECT_EQ(t.sounds_played(hit_step), std::vector<std::string>{sounds[c.lane - 1]});
        const auto before = t.instances(hit_step - 1, note_object(c.lane));
        ASSERT_EQ(before.size(), 1u);
        EXPECT_EQ((*before[0])["y"].number(), c.hit_y - 6);
        EXPECT_TRUE(t.instances(hit_step, note_object(c.lane)).empty());
    }
    EXPECT_EQ(score(t, 200), 300);
    EXPECT_EQ(lives(t, 200), 3);
}

// The unused lane-3 variant takes everything from obj_p3 through its parent:
// the inherited Create (fall at 6, then its own lane-3 sound), the boundary
// event that shows it, and the autoplay hit, which plays the sound it keeps.
TEST(Autoplay, LaneThreeVariantPlaysThroughItsParent) {
    std::vector<Placed> room = song_furniture();
    room.push_back(Placed{"obj_p3_sp1", lane_x(3), -224});
    const int hit_step = (544 + 224) / 6;
    const Trace t = run_headless(fixture_run(
        room, {}, hit_step, {1, hit_step - 1, hit_step}, {{"autoplayon", 1}, {"showreflines", 0}}));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    const auto first = t.instances(1, "obj_p3_sp1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(user_var(*first[0], "soundname"), 4);
    EXPECT_EQ((*first[0])["y"].number(), -218);
    EXPECT_TRUE((*first[0])["visible"].boolean());
    EXPECT_EQ(t.instances(hit_step - 1, "obj_p3_sp1").size(), 1u);
    EXPECT_EQ(score_gain(t, hit_step), 100);
    EXPECT_EQ(combo_gain(t, hit_step), 1);
    EXPECT_EQ(t.sounds_played(hit_step), std::vector<std::string>{"snd_E"});
    EXPECT_TRUE(t.instances(hit_step, "obj_p3_sp1").empty());
}

// Switched on by P, autoplay reaches a note that is still above 549 when the
// collisions of that step are tested, and never one that is at 549 or below.
TEST(Autoplay, SwitchedOnTooLateNeverHits) {
    struct Case {
        int centre_at_press;  // before the press step's motion
        bool hit;
    };
    const std::vector<Case> cases = {{537, true}, {543, false}, {550, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("centre " + std::to_string(c.centre_at_press));
        std::vector<Placed> room = song_furniture();
        room.push_back({"obj_global_vars", 0, 0});
        room.push_back(note_at(1, c.centre_at_press));
        const Trace t = run_headless(fixture_run(room, {"1 key-down P", "2 key-up P"}, 40));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(t.step(1)["globals"]["autoplayon"].number(), 1);
        if (c.hit) {
            EXPECT_EQ(score(t, 1), 100);
            EXPECT_EQ(t.sounds_played(1), std::vector<std::string>{"snd_Q"});
        } else {
            for (int s = 1; s <= 40; ++s) {
                EXPECT_EQ(score(t, s), 0) << "step " << s;
                EXPECT_EQ(lives(t, s), 0) << "step " << s;
                EXPECT_TRUE(t.sounds_played(s).empty()) << "step " << s;
            }
        }
    }
}

// A whole song under autoplay: every note scores 100 and the combo is never broken.
TEST(Autoplay, WholeSongsScoreAHundredPerNote) {
    struct Song {
        const char* room;
        int last_step;  // the step before the song menu is asked for
        int notes;
    };
    const std::vector<Song> songs = {
        {"rm_song_Velloran_Glimmerholt", 4051, 46},
        {"rm_song_Brindlemay_sprocketsong", 6844, 79},
        {"rm_song_Ostrevane_Pomarind", 5754, 114},
        {"rm_song_Brackenfold_Wobbleferry", 4816, 49},
        {"rm_song_KRV_Tindlemoor", 2088, 19},
    };
    for (const Song& song : songs) {
        SCOPED_TRACE(song.room);
        const Trace t =
            run_headless(room_run(song.room, {}, song.last_step, {1, song.last_step}, 1));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        int placed = 0;
        for (int lane = 1; lane <= 4; ++lane)
            placed += static_cast<int>(t.instances(1, note_object(lane)).size());
        EXPECT_EQ(placed, song.notes);
        EXPECT_EQ(score(t, song.last_step), 100 * song.notes);
        EXPECT_EQ(lives(t, song.last_step), song.notes);
        for (int lane = 1; lane <= 4; ++lane)
            EXPECT_TRUE(t.instances(song.last_step, note_object(lane)).empty());
    }
}

}  // namespace
}  // namespace qs::test
