// The hit, end to end: notes placed in a fixture song room are judged by lane
// key presses at chosen steps, and each press's step in the trace shows the
// points, the combo and the hit sound.
//
// A press applied before step S is judged in that step's keyboard phase,
// before the step's motion, so a note placed at y is judged at y + 6 (S - 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"
#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

constexpr int case_spacing = 20;  // steps between two judged cases

RunSpec song_run(const std::vector<Placed>& room, std::vector<std::string> input, int steps,
                 std::vector<int> dumps = {}) {
    return fixture_run(room, std::move(input), steps, std::move(dumps));
}

struct WindowCase {
    int centre_y;  // where the lane-1 note is judged
    int points;    // 0: no hit at all
};

// Every edge of the judging window and of the band lines, and each remainder's
// nine judged positions with the steps just before and after them.
const std::vector<WindowCase> window_cases = {
    {512, 0},   {514, 0},   {516, 0},  {517, 20},  {518, 20},  {520, 20},  {522, 20},
    {524, 20},  {526, 20},  {528, 20}, {530, 20},  {531, 75},  {532, 75},  {534, 75},
    {535, 90},  {536, 90},  {538, 90}, {539, 100}, {540, 100}, {542, 100}, {544, 100},
    {546, 100}, {548, 100}, {549, 90}, {550, 90},  {552, 90},  {553, 75},  {554, 75},
    {556, 75},  {557, 20},  {558, 20}, {560, 20},  {562, 20},  {564, 20},  {566, 20},
    {568, 20},  {570, 20},  {571, 0},  {572, 0},   {574, 0},   {576, 0},
};

TEST(Hit, ScoresByCentreY) {
    std::vector<Placed> room = song_furniture();
    std::vector<std::string> input;
    std::vector<int> dumps;
    for (std::size_t i = 0; i < window_cases.size(); ++i) {
        const int step = 1 + case_spacing * static_cast<int>(i);
        room.push_back(note_at(1, window_cases[i].centre_y, step - 1));
        input.push_back(std::to_string(step) + " key-down Q");
        input.push_back(std::to_string(step + 1) + " key-up Q");
        dumps.push_back(step);
    }
    const int steps = case_spacing * static_cast<int>(window_cases.size());
    const Trace t = run_headless(song_run(room, input, steps, dumps));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    for (std::size_t i = 0; i < window_cases.size(); ++i) {
        const WindowCase& c = window_cases[i];
        const int step = 1 + case_spacing * static_cast<int>(i);
        SCOPED_TRACE("centre y " + std::to_string(c.centre_y));
        const bool hit = c.points > 0;
        EXPECT_EQ(score_gain(t, step), c.points);
        EXPECT_EQ(combo_gain(t, step), hit ? 1 : 0);
        const std::vector<std::string> sounds = t.sounds_played(step);
        EXPECT_EQ(sounds, hit ? std::vector<std::string>{"snd_Q"} : std::vector<std::string>{});
        // A hit note is gone before the step's motion; a missed one fell on by 6.
        int still_there = 0;
        for (const Json* note : t.instances(step, "obj_p1")) {
            if (note->operator[]("y").number() == c.centre_y + 6)
                ++still_there;
        }
        EXPECT_EQ(still_there, hit ? 0 : 1);
    }
}

struct LaneKeyCase {
    const char* key;
    int lane;
    const char* sound;
};

const std::vector<LaneKeyCase> lane_key_cases = {
    {"F1", 1, "snd_Q"},
    {"Q", 1, "snd_Q"},
    {"1", 1, "snd_Q"},
    {"F2", 2, "snd_W"},
    {"W", 2, "snd_W"},
    {"2", 2, "snd_W"},
    {"F3", 3, "snd_E"},
    {"E", 3, "snd_E"},
    {"3", 3, "snd_E"},
    {"F4", 4, "snd_R"},
    {"R", 4, "snd_R"},
    {"4", 4, "snd_R"},
};

// Each key hits only its own lane's note of a four-note chord on the line.
TEST(Hit, EachKeyHitsOnlyItsLane) {
    std::vector<Placed> room = song_furniture();
    std::vector<std::string> input;
    std::vector<int> dumps;
    for (std::size_t i = 0; i < lane_key_cases.size(); ++i) {
        const int step = 1 + case_spacing * static_cast<int>(i);
        for (int lane = 1; lane <= 4; ++lane)
            room.push_back(note_at(lane, 544, step - 1));
        input.push_back(std::to_string(step) + " key-down " + lane_key_cases[i].key);
        input.push_back(std::to_string(step + 1) + " key-up " + lane_key_cases[i].key);
        dumps.push_back(step);
    }
    const int steps = case_spacing * static_cast<int>(lane_key_cases.size());
    const Trace t = run_headless(song_run(room, input, steps, dumps));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    for (std::size_t i = 0; i < lane_key_cases.size(); ++i) {
        const LaneKeyCase& c = lane_key_cases[i];
        const int step = 1 + case_spacing * static_cast<int>(i);
        SCOPED_TRACE(std::string("key ") + c.key);
        EXPECT_EQ(score_gain(t, step), 100);
        EXPECT_EQ(combo_gain(t, step), 1);
        EXPECT_EQ(t.sounds_played(step), std::vector<std::string>{c.sound});
        for (int lane = 1; lane <= 4; ++lane) {
            int on_line = 0;
            for (const Json* note : t.instances(step, note_object(lane))) {
                if ((*note)["y"].number() == 550)
                    ++on_line;
            }
            EXPECT_EQ(on_line, lane == c.lane ? 0 : 1) << "lane " << lane;
        }
    }
}

struct PressCase {
    const char* name;
    std::vector<Placed> notes;      // placed where they are judged in step 1
    std::vector<std::string> keys;  // pressed before step 1
    int points;
    int combo;
    std::vector<std::string> sounds;
};

// Presses of one step: several notes of a lane, several keys of a lane, keys
// of different lanes, and a key whose lane has no note on the line.
TEST(Hit, PressesOfOneStep) {
    const std::vector<PressCase> cases = {
        {"two lane-1 notes at 530 and 560",
         {note_at(1, 530), note_at(1, 560)},
         {"Q"},
         40,
         2,
         {"snd_Q", "snd_Q"}},
        {"Q and 1 with one note", {note_at(1, 544)}, {"Q", "1"}, 100, 1, {"snd_Q"}},
        {"Q, 1 and F1 with one note", {note_at(1, 544)}, {"Q", "1", "F1"}, 100, 1, {"snd_Q"}},
        {"F1 and F2 with a chord",
         {note_at(1, 540), note_at(2, 540)},
         {"F1", "F2"},
         200,
         2,
         {"snd_Q", "snd_W"}},
        {"lane-2 key, lane-1 note", {note_at(1, 544)}, {"W"}, 0, 0, {}},
        {"lane key, note far above", {note_at(1, 400)}, {"Q"}, 0, 0, {}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Placed> room = song_furniture();
        room.insert(room.end(), c.notes.begin(), c.notes.end());
        std::vector<std::string> input;
        for (const std::string& key : c.keys)
            input.push_back("1 key-down " + key);
        for (const std::string& key : c.keys)
            input.push_back("2 key-up " + key);
        const Trace t = run_headless(song_run(room, input, 2));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(score(t, 1), c.points);
        EXPECT_EQ(lives(t, 1), c.combo);
        EXPECT_EQ(t.sounds_played(1), c.sounds);
    }
}

// A held key raises one press: the note that arrives while it is held is not hit.
TEST(Hit, HeldKeyPressesOnce) {
    std::vector<Placed> room = song_furniture();
    room.push_back(note_at(1, 544, 10));  // on the line in step 11
    const Trace t = run_headless(song_run(room, {"1 key-down Q", "30 key-up Q"}, 12));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(score(t, s), 0) << "step " << s;
        EXPECT_TRUE(t.sounds_played(s).empty()) << "step " << s;
    }
}

}  // namespace
}  // namespace qs::test
