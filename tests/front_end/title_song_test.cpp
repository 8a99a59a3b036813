// The title song player, end to end from the game's start: the recording
// chosen in room 0 starts, looped at priority 100, when the player is created
// in rm_title_screen, and stops when that room ends, whichever way it ends; at
// most one title-song voice at any time and none outside rm_title_screen.
//
// The first test's room 1 is a fixture holding the player itself (so it
// starts with the room) beside the global keys and one way out of the room;
// the second goes through the real intro.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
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

// The whole road through the real rooms 0 and 1, with a song room standing in
// room 2's place: choose CLEAN, let the intro hand over, leave the title screen
// by a key, turn autoplay on, come back by the "Title Screen" button (the whole
// intro again, with the one carried obj_global_vars), restart by F10 during
// the title screen and choose NSFW. Each hand-over starts the recording chosen
// last; no title song sounds outside rm_title_screen, never two at once.
TEST(TitleSong, ThroughTheGameAndBack) {
    std::vector<Placed> song_room = song_furniture();
    song_room.push_back({"obj_song_Velloran_Glimmerholt", 16, 48});
    RunSpec spec;
    spec.data = pack_with_rooms({{2, song_room}});
    constexpr int first_visit = 3;   // room 1's first step after choosing in step 2
    constexpr int leave = 90;        // any key on the title screen
    constexpr int back = 101;        // room 1 again after the click in step 100
    constexpr int restart = 170;     // F10 on the title screen
    constexpr int second_run = 176;  // room 1 after choosing again in step 175
    spec.input = press(2, 300, 300);
    for (const char* line : {"90 key-down 65", "91 key-up 65", "95 key-down P", "96 key-up P"}) {
        spec.input.emplace_back(line);
    }
    for (const std::string& line : press(100, 300, 30))
        spec.input.push_back(line);
    spec.input.emplace_back("170 key-down F10");
    spec.input.emplace_back("171 key-up F10");
    for (const std::string& line : press(175, 100, 300))
        spec.input.push_back(line);
    spec.steps = 240;
    spec.dump_at = {leave + 1, back, restart + 1};
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    // The intro hands over in its room's step 56.
    const int handover = 56 - 1;
    std::vector<std::pair<int, std::string>> plays;
    for (int s = 1; s <= 240; ++s) {
        for (const std::string& e : title_song_events(t, s)) {
            if (e.starts_with("play "))
                plays.emplace_back(s, e.substr(5));
        }
    }
    const std::vector<std::pair<int, std::string>> expected_plays = {
        {first_visit + handover, clean_song},
        {back + handover, clean_song},
        {second_run + handover, dirty_song}};
    EXPECT_EQ(plays, expected_plays);
    title_song_voices(t);
    EXPECT_EQ(title_song_events(t, leave), std::vector<std::string>{event("stop", clean_song)});
    EXPECT_EQ(t.step(leave + 1)["room"].string(), "rm_song_menu");
    EXPECT_EQ(title_song_events(t, restart), std::vector<std::string>{event("stop", clean_song)});

    // The question, hidden, goes along into the song room.
    const auto hidden = t.instances(leave + 1, "obj_title_song_warning");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_FALSE((*hidden[0])["visible"].boolean());

    // Back from the song room: the intro from its start, chant included, and
    // the carried keeper of the globals in the placed one's place.
    ASSERT_EQ(t.step(back)["room"].string(), title_room);
    EXPECT_EQ(t.step(back)["room_step"].number(), 1);
    EXPECT_EQ(t.sounds_stopped(back - 1), std::vector<std::string>{"songs_Velloran_Glimmerholt"});
    EXPECT_EQ(t.step(back)["globals"]["autoplayon"].number(), 1);
    const auto keepers = t.instances(back, "obj_global_vars");
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ((*keepers[0])["id"].number(), 100005);
    EXPECT_EQ(t.instances(back, "obj_KRV_logo_K").size(), 1u);
    std::vector<int> chants;
    for (int s = 1; s <= 240; ++s) {
        for (const std::string& name : t.sounds_played(s)) {
            if (name == "snd_K_R_V_")
                chants.push_back(s);
        }
    }
    EXPECT_EQ(chants, (std::vector<int>{first_visit + 15, back + 15, second_run + 15}));

    // After F10 the question again, from a fresh, visible warning.
    EXPECT_EQ(t.step(restart + 1)["room"].string(), "rm_title_song_warning");
    const auto warnings = t.instances(restart + 1, "obj_title_song_warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE((*warnings[0])["visible"].boolean());
    EXPECT_TRUE(t.instances(restart + 1, "obj_global_vars").empty());
}

}  // namespace
}  // namespace qs::test
