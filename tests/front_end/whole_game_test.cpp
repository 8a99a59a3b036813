// The whole game from room 0, headless: the title-song choice, the intro, the
// title screen, the menu, a song under autoplay to its end and the menu again,
// over and over; the score at 0 in every song room however it is entered; one
// copy of a song's music at most, across visits too; and F10 from every room.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/front_end/front_end_fixture.h"
#include "tests/note_play/headless_run.h"
#include "tests/note_play/play_helpers.h"

namespace qs::test {
namespace {

// Room 0's uncensored button lies at 24-183 x 256-318: a press there enters
// the title screen at the end of that step.
constexpr int choose_step = 3;
constexpr int title_entry = choose_step + 1;
// Unskipped, the title screen comes up in the room's 75th step.
constexpr int title_screen_up = title_entry + 74;

// Where a press starts song k (1-5) in the menu.
struct SongButton {
    int x, y;
    const char* room;
    const char* music;
    int length;  // the room's steps up to the one that asks for the menu
};
const SongButton songs[] = {
    {200, 50, "rm_song_Velloran_Glimmerholt", "songs_Velloran_Glimmerholt", 4052},
    {200, 120, "rm_song_Brindlemay_sprocketsong", "songs_Brindlemay_sprocketsong", 6845},
    {200, 180, "rm_song_Ostrevane_Pomarind", "songs_Ostrevane_Pomarind", 5755},
    {200, 250, "rm_song_Brackenfold_Wobbleferry", "songs_Brackenfold_Wobbleferry", 4817},
    {200, 440, "rm_song_KRV_Tindlemoor", "songs_KRV_Tindlemoor", 2089},
};

// One line of the input file: `what` before `step`.
std::string at(int step, const char* what) {
    std::string line = std::to_string(step);
    line += ' ';
    line += what;
    return line;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// Copies of each song and title song playing after every step: a start adds
// one, a stop ends them all. (Hit sounds are short and overlap by design.)
std::vector<std::map<std::string, int>> playing_copies(const Trace& t) {
    std::vector<std::map<std::string, int>> out;
    std::map<std::string, int> now;
    for (const Json& step : t.steps) {
        for (const Json& e : step["events"].array()) {
            const Json* play = e.find("sound_play");
            if (play != nullptr &&
                (play->string().starts_with("songs_") || play->string().starts_with("title_song")))
                ++now[play->string()];
            if (const Json* stop = e.find("sound_stop"))
                now[stop->string()] = 0;
        }
        out.push_back(now);
    }
    return out;
}

// Room 0 -> title screen -> menu, left with a press that lies over song 3's
// button (and is held into the menu's first steps); then song 5 twice and
// song 2 once, each to its end, autoplay switched on in the first.
TEST(WholeGame, SongsOverAndOverBackToTheMenu) {
    const int leave_title = title_screen_up + 10;
    const int menu1 = leave_title + 1;
    std::vector<std::string> input = {at(choose_step, "mouse-down 100 300"),
                                      at(choose_step + 1, "mouse-up 100 300"),
                                      at(leave_title, "mouse-down 200 180"),
                                      at(menu1 + 3, "mouse-up 200 180")};
    struct Visit {
        const SongButton* song;
        int press;  // the menu step of the press
        int entry = 0;
    };
    std::vector<Visit> visits = {{&songs[4], 0}, {&songs[4], 0}, {&songs[1], 0}};
    int menu = menu1;
    for (Visit& v : visits) {
        v.press = menu + 10;
        v.entry = v.press + 1;
        append(input, click(v.press, v.song->x, v.song->y));
        if (&v == &visits.front()) {
            input.push_back(at(v.entry + 5, "key-down P"));
            input.push_back(at(v.entry + 6, "key-up P"));
        }
        menu = v.entry + v.song->length;
    }
    const int last = menu + 5;
    RunSpec spec;
    spec.input = input;
    spec.steps = last;
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    EXPECT_EQ(t.step(choose_step)["room"].string(), "rm_title_song_warning");
    EXPECT_EQ(t.step(title_entry)["room"].string(), "rm_title_screen");
    EXPECT_EQ(t.step(menu1)["room"].string(), "rm_song_menu");
    // The press that left the title screen is only held in the menu.
    EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_song_Ostrevane_Pomarind")),
              std::nullopt);
    EXPECT_EQ(t.step(visits[0].press - 1)["room"].string(), "rm_song_menu");

    for (const Visit& v : visits) {
        SCOPED_TRACE(std::string(v.song->room) + " entered in step " + std::to_string(v.entry));
        EXPECT_EQ(t.events(v.press, "room_goto").size(), 1u);
        EXPECT_EQ(t.step(v.entry)["room"].string(), v.song->room);
        EXPECT_EQ(t.step(v.entry)["room_step"].number(), 1);
        EXPECT_EQ(score(t, v.entry), 0);
        EXPECT_EQ(lives(t, v.entry), 0);
        const int end = v.entry + v.song->length - 1;
        EXPECT_GT(score(t, end), 0);
        EXPECT_EQ(t.events(end, "room_goto").size(), 1u);
        EXPECT_EQ(t.step(end + 1)["room"].string(), "rm_song_menu");
        EXPECT_EQ(t.step(end + 1)["room_step"].number(), 1);
    }

    // Never two copies of a song's music: every visit starts it once.
    const auto copies = playing_copies(t);
    for (std::size_t s = 0; s < copies.size(); ++s) {
        for (const auto& [sound, n] : copies[s])
            EXPECT_LE(n, 1) << sound << " in step " << s + 1;
    }
    for (const Visit& v : visits) {
        EXPECT_EQ(copies[v.entry - 1].at(v.song->music), 1);
        EXPECT_EQ(copies[v.entry + v.song->length - 1].at(v.song->music), 0);
    }
}

// A song room entered after a restart, and through the title screen's button
// from a song with points: the score is 0 in its first step.
TEST(WholeGame, ScoreStartsAtZeroAfterARestartAndAfterTheTitleScreenButton) {
    const int leave_title = title_screen_up + 10;
    const int menu1 = leave_title + 1;
    const int song_entry = menu1 + 11;
    const int title_button = song_entry + 400;  // with points scored under autoplay
    const int title2 = title_button + 1;
    const int menu2 = title2 + 84 + 1;
    const int song2_entry = menu2 + 11;
    const int restart = song2_entry + 300;
    const int choose2 = restart + 3;
    const int title3 = choose2 + 1;
    const int menu3 = title3 + 84 + 1;
    const int song3_entry = menu3 + 11;
    std::vector<std::string> input;
    append(input, click(choose_step, 100, 300));
    append(input, click(leave_title, 20, 20));
    append(input, click(song_entry - 1, 200, 180));
    input.push_back(at(song_entry + 2, "key-down P"));
    input.push_back(at(song_entry + 3, "key-up P"));
    append(input, click(title_button, 300, 30));
    append(input, click(menu2 - 1, 20, 20));
    append(input, click(song2_entry - 1, 200, 180));
    input.push_back(at(restart, "key-down F10"));
    input.push_back(at(restart + 1, "key-up F10"));
    append(input, click(choose2, 100, 300));
    append(input, click(menu3 - 1, 20, 20));
    append(input, click(song3_entry - 1, 200, 180));
    RunSpec spec;
    spec.input = input;
    spec.steps = song3_entry + 1;
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    struct Entry {
        int step;
        int points_before;  // a step in the room before, with points
    };
    for (const Entry& e :
         {Entry{song_entry, 0}, Entry{song2_entry, title_button}, Entry{song3_entry, restart}}) {
        SCOPED_TRACE("entered in step " + std::to_string(e.step));
        EXPECT_EQ(t.step(e.step)["room"].string(), "rm_song_Ostrevane_Pomarind");
        EXPECT_EQ(t.step(e.step)["room_step"].number(), 1);
        EXPECT_EQ(score(t, e.step), 0);
        EXPECT_EQ(lives(t, e.step), 0);
        if (e.points_before > 0) {
            EXPECT_GT(score(t, e.points_before), 0);
        }
    }
}

// F10 in every room but room 0 restarts the game at room 0 and silences what
// played; in room 0 at the very start it does nothing.
TEST(WholeGame, F10FromEveryRoomBackToRoomZero) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        int press;
        const char* room;
        const char* silenced;  // the sound its restart stops, or null
    };
    const int leave_title = title_screen_up + 10;
    const int menu = leave_title + 1;
    std::vector<Case> cases = {
        {"the intro", click(choose_step, 100, 300), title_entry + 10, "rm_title_screen", nullptr},
        {"the title screen",
         click(choose_step, 100, 300),
         title_screen_up + 5,
         "rm_title_screen",
         "title_song"},
    };
    std::vector<std::string> to_menu = click(choose_step, 100, 300);
    append(to_menu, click(leave_title, 20, 20));
    cases.push_back({"the menu", to_menu, menu + 5, "rm_song_menu", nullptr});
    for (const SongButton& song : songs) {
        std::vector<std::string> to_song = to_menu;
        append(to_song, click(menu + 5, song.x, song.y));
        cases.push_back({song.room, to_song, menu + 36, song.room, song.music});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.input.push_back(at(c.press, "key-down F10"));
        c.input.push_back(at(c.press + 1, "key-up F10"));
        RunSpec spec;
        spec.input = c.input;
        spec.steps = c.press + 2;
        const Trace t = run_headless(spec);
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(t.step(c.press)["room"].string(), c.room);
        EXPECT_EQ(t.events(c.press, "restart").size(), 1u);
        if (c.silenced != nullptr) {
            const auto stopped = t.sounds_stopped(c.press);
            EXPECT_NE(std::find(stopped.begin(), stopped.end(), c.silenced), stopped.end());
        }
        EXPECT_EQ(t.step(c.press + 1)["room"].string(), "rm_title_song_warning");
        EXPECT_EQ(t.step(c.press + 1)["room_step"].number(), 1);
        EXPECT_TRUE(t.sounds_played(c.press + 1).empty());
    }
    RunSpec spec;
    spec.input = {"2 key-down F10", "3 key-up F10"};
    spec.steps = 4;
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_FALSE(t.first_step_with("restart").has_value());
    EXPECT_EQ(t.step(4)["room_step"].number(), 4);
}

}  // namespace
}  // namespace qs::test
