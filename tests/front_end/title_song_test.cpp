// The title song player, end to end from the game's start: the recording
// chosen in room 0 starts, looped at priority 100, when the player is created
// in rm_title_screen, and stops when that room ends, whichever way it ends; at
// most one title-song voice at any time and none outside rm_title_screen.
//
// Room 1 here is a fixture holding the player itself (so it starts with the
// room) beside the global keys and one way out of the room.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {
namespace {

const char* const title_room = "rm_title_screen";
const char* const dirty_song = "title_song";
const char* const clean_song = "title_song_clean";

bool is_title_song(const std::string& name) { return name == dirty_song || name == clean_song; }

// One traced sound event as the tests compare it: "play NAME" or "stop NAME".
std::string event(std::string_view verb, std::string_view sound) {
    std::string out(verb);
    out += ' ';
    out += sound;
    return out;
}

// The title-song events of step s, in order: "play NAME" (with its priority
// and loop flag checked) or "stop NAME".
std::vector<std::string> title_song_events(const Trace& t, int s) {
    std::vector<std::string> out;
    for (const Json& e : t.step(s)["events"].array()) {
        if (const Json* play = e.find("sound_play");
            play != nullptr && is_title_song(play->string())) {
            EXPECT_EQ(e["priority"].number(), 100) << "step " << s;
            EXPECT_TRUE(e["loop"].boolean()) << "step " << s;
            out.push_back(event("play", play->string()));
        }
        if (const Json* stop = e.find("sound_stop");
            stop != nullptr && is_title_song(stop->string())) {
            out.push_back(event("stop", stop->string()));
        }
    }
    return out;
}

// The title-song voices sounding at the end of each step (index s - 1): a
// looped play adds one, a stop ends every voice of its sound. Checks that
// there is never more than one, and none in a step run outside the title
// screen.
std::vector<int> title_song_voices(const Trace& t) {
    std::map<std::string, int> voices;
    std::vector<int> out;
    for (int s = 1; s <= static_cast<int>(t.steps.size()); ++s) {
        for (const std::string& e : title_song_events(t, s)) {
            const bool plays = e.starts_with("play ");
            const std::string name = e.substr(e.find(' ') + 1);
            voices[name] = plays ? voices[name] + 1 : 0;
        }
        const int total = voices[dirty_song] + voices[clean_song];
        EXPECT_LE(total, 1) << "step " << s;
        if (t.step(s)["room"].string() != title_room) {
            EXPECT_EQ(total, 0) << "step " << s;
        }
        out.push_back(total);
    }
    return out;
}

std::vector<std::string> press(int step, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return {std::to_string(step) + " mouse-down " + at,
            std::to_string(step + 1) + " mouse-up " + at};
}

constexpr int choice_step = 3;
constexpr int start_step = choice_step + 1;  // rm_title_screen's first step
constexpr int leave_step = 10;

// Each recording, and each way the room ends: F10, the "Title Screen" button
// (the room starts again) and the end fade that asks for the song menu.
TEST(TitleSong, PlaysTheChosenRecordingUntilItsRoomEnds) {
    struct Way {
        const char* what;
        std::vector<std::string> input;  // from leave_step on
        const char* extra_object;        // the fixture's way out
        const char* next_room;
    };
    const std::vector<Way> ways = {
        {"F10", {"10 key-down F10", "11 key-up F10"}, nullptr, "rm_title_song_warning"},
        {"Title Screen button", press(leave_step, 300, 30), "obj_reset_button", title_room},
        {"end fade to the song menu", {}, "obj_endline_fade", "rm_song_menu"},
    };
    struct Choice {
        int x;
        const char* song;
        const char* other;
    };
    for (const Choice& choice :
         {Choice{100, dirty_song, clean_song}, Choice{300, clean_song, dirty_song}}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(choice.song) + ", left by " + way.what);
            std::vector<Placed> room1 = {{"obj_global_vars", 0, 0}, {"obj_title_song", 0, 0}};
            if (way.extra_object != nullptr)
                room1.push_back({way.extra_object, 208, 16});
            RunSpec spec;
            spec.data = pack_with_rooms({{1, room1}});
            spec.input = press(choice_step, choice.x, 300);
            spec.input.insert(spec.input.end(), way.input.begin(), way.input.end());
            spec.steps = 50;
            const Trace t = run_headless(spec);
            ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

            // The end fade asks for the song menu in its 41st step.
            const int end_step = way.input.empty() ? start_step + 40 : leave_step;
            ASSERT_EQ(t.step(start_step)["room"].string(), title_room);
            ASSERT_EQ(t.step(end_step + 1)["room"].string(), way.next_room);
            ASSERT_EQ(t.step(end_step + 1)["room_step"].number(), 1);

            const std::string play = event("play", choice.song);
            const std::string stop = event("stop", choice.song);
            EXPECT_EQ(title_song_events(t, start_step), (std::vector<std::string>{stop, play}));
            EXPECT_EQ(title_song_events(t, end_step), std::vector<std::string>{stop});
            const std::vector<int> voices = title_song_voices(t);
            for (int s = 1; s <= 50; ++s) {
                const bool sounding = s >= start_step && s < end_step;
                // Back on the title screen the song starts again from its beginning.
                const bool again = std::string(way.next_room) == title_room && s > end_step;
                EXPECT_EQ(voices[s - 1], sounding || again ? 1 : 0) << "step " << s;
                if (s != start_step && s != end_step && !(again && s == end_step + 1)) {
                    EXPECT_TRUE(title_song_events(t, s).empty()) << "step " << s;
                }
            }
            if (std::string(way.next_room) == title_room) {
                EXPECT_EQ(title_song_events(t, end_step + 1),
                          (std::vector<std::string>{stop, play}));
            }
            EXPECT_FALSE(t.first_step_with("sound_play", std::string(choice.other)).has_value());
        }
    }
}

// After F10 the other answer plays the other recording, never both.
TEST(TitleSong, TheOtherAnswerAfterARestart) {
    RunSpec spec;
    spec.data = pack_with_rooms({{1, {{"obj_global_vars", 0, 0}, {"obj_title_song", 0, 0}}}});
    spec.input = press(choice_step, 100, 300);
    spec.input.push_back("10 key-down F10");
    spec.input.push_back("11 key-up F10");
    const std::vector<std::string> second_choice = press(13, 300, 300);
    spec.input.insert(spec.input.end(), second_choice.begin(), second_choice.end());
    spec.steps = 20;
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    const std::vector<int> voices = title_song_voices(t);
    EXPECT_EQ(title_song_events(t, start_step),
              (std::vector<std::string>{"stop title_song", "play title_song"}));
    EXPECT_EQ(title_song_events(t, 10), std::vector<std::string>{"stop title_song"});
    EXPECT_EQ(title_song_events(t, 14),
              (std::vector<std::string>{"stop title_song_clean", "play title_song_clean"}));
    EXPECT_EQ(voices[20 - 1], 1);
}

}  // namespace
}  // namespace qs::test
