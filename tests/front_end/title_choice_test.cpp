// The title-song choice of room 0, end to end from the game's own start: the
// two click windows to the pixel, a press and a held button dragged onto a
// button, the step of the choice (titlesong, the room change, no frame shown),
// input that chooses nothing, the picture of the question, and the warning
// carried hidden into later rooms and asked afresh after F10.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "objects/game_handover.h"
#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"
#include "tests/note_play/recording_graphics.h"

namespace qs::test {
namespace {

const char* const choice_room = "rm_title_song_warning";
const char* const title_room = "rm_title_screen";
constexpr double not_chosen = 0;  // titlesong before any choice
constexpr double dirty = 11;      // title_song
constexpr double clean = 12;      // title_song_clean

// A run from the game's start: no --start-room, no presets.
RunSpec from_start(std::vector<std::string> input, int steps, std::vector<int> dumps = {}) {
    RunSpec spec;
    spec.input = std::move(input);
    spec.steps = steps;
    spec.dump_at = std::move(dumps);
    return spec;
}

double titlesong_at(const Trace& t, int s) { return t.step(s)["globals"]["titlesong"].number(); }

// The choice made in step s: titlesong stored, one room change asked for, the
// frame not shown, and room 1 from the next step.
void expect_choice(const Trace& t, int s, double recording) {
    EXPECT_EQ(titlesong_at(t, s), recording);
    const auto gotos = t.events(s, "room_goto");
    ASSERT_EQ(gotos.size(), 1u) << "step " << s;
    EXPECT_EQ((*gotos[0])["room_goto"].string(), title_room);
    EXPECT_FALSE(t.step(s)["presented"].boolean());
    EXPECT_EQ(t.step(s + 1)["room"].string(), title_room);
    EXPECT_EQ(t.step(s + 1)["room_step"].number(), 1);
}

// No choice in the whole run: room 0 throughout, every frame shown.
void expect_no_choice(const Trace& t) {
    EXPECT_FALSE(t.first_step_with("room_goto").has_value());
    for (int s = 1; s <= static_cast<int>(t.steps.size()); ++s) {
        EXPECT_EQ(t.step(s)["room"].string(), choice_room) << "step " << s;
        EXPECT_EQ(t.step(s)["room_step"].number(), s);
        EXPECT_TRUE(t.step(s)["presented"].boolean()) << "step " << s;
        EXPECT_EQ(titlesong_at(t, s), not_chosen);
    }
}

// A left press held from step 3 on, never released: it chooses in the step of
// the press exactly when it lies in a button's window, both ends included.
TEST(TitleSongChoice, ClickWindows) {
    struct Case {
        int x;
        int y;
        std::optional<double> chosen;
    };
    const std::vector<Case> cases = {
        {24, 256, dirty},
        {183, 317, dirty},
        {183, 256, dirty},
        {24, 317, dirty},
        {232, 256, clean},
        {391, 317, clean},
        {391, 256, clean},
        {232, 317, clean},
        {23, 280, {}},
        {184, 300, {}},
        {231, 300, {}},
        {392, 300, {}},
        {100, 255, {}},
        {100, 318, {}},
        {300, 255, {}},
        {300, 318, {}},
        {34, 330, {}},  // the "  (recommended)" line, below the dirty button
    };
    constexpr int press_step = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE("press at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        const Trace t =
            run_headless(from_start({std::to_string(press_step) + " mouse-down " + at}, 5));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_EQ(t.step(1)["room"].string(), choice_room);
        if (c.chosen) {
            for (int s = 1; s < press_step; ++s) {
                EXPECT_TRUE(t.step(s)["presented"].boolean());
                EXPECT_EQ(titlesong_at(t, s), not_chosen);
            }
            expect_choice(t, press_step, *c.chosen);
            EXPECT_EQ(t.events(press_step + 1, "room_goto").size(), 0u);
        } else {
            expect_no_choice(t);
        }
    }
}

// The button counts while it is down over a button, whenever it went down:
// dragged onto a button it chooses in the first step the pointer is inside; a
// press and release between two steps still chooses; a released button
// moved onto one does not.
TEST(TitleSongChoice, HeldButtonAndDrag) {
    struct Case {
        const char* what;
        std::vector<std::string> input;
        std::optional<int> step;
        double chosen;
    };
    const std::vector<Case> cases = {
        {"pressed below, dragged onto CLEAN",
         {"3 mouse-down 300 450",
          "5 mouse-move 300 400",
          "7 mouse-move 300 318",
          "8 mouse-move 300 317"},
         8,
         clean},
        {"pressed in the gap, dragged onto NSFW",
         {"3 mouse-down 200 300", "6 mouse-move 183 300"},
         6,
         dirty},
        {"pressed and released before one step",
         {"4 mouse-down 100 290", "4 mouse-up 100 290"},
         4,
         dirty},
        {"released, then moved onto CLEAN",
         {"3 mouse-down 300 450", "4 mouse-up 300 450", "6 mouse-move 300 300"},
         {},
         not_chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Trace t = run_headless(from_start(c.input, 10));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        if (c.step) {
            EXPECT_EQ(t.first_step_with("room_goto"), *c.step);
            expect_choice(t, *c.step, c.chosen);
        } else {
            expect_no_choice(t);
        }
    }
}

// Keys and a press outside the buttons do nothing in room 0: the global keys
// do not exist yet, so F10, T and P neither restart nor toggle.
TEST(TitleSongChoice, NothingElseActsInRoomZero) {
    RunSpec spec = from_start({"2 key-down F10",
                               "2 key-down T",
                               "2 key-down P",
                               "3 key-down SPACE",
                               "3 key-down ENTER",
                               "4 key-down 65",
                               "5 mouse-down 208 500",
                               "6 mouse-up 208 500"},
                              8);
    spec.globals = {{"autoplayon", 1}, {"showreflines", 1}};
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    for (int s = 1; s <= 8; ++s) {
        EXPECT_TRUE(t.step(s)["events"].array().empty()) << "step " << s;
        EXPECT_EQ(t.step(s)["globals"]["autoplayon"].number(), 1);
        EXPECT_EQ(t.step(s)["globals"]["showreflines"].number(), 1);
    }
    expect_no_choice(t);
}

// The game with a recording drawing sink, from its own first room.
class Game {
public:
    explicit Game(GameData data)
        : m_data(std::move(data)),
          m_engine(m_data, game_handover(), Services{&gfx, &m_audio, nullptr}, 1) {
        m_engine.start();
    }
    void step() {
        const StepResult r = m_engine.step();
        ASSERT_FALSE(r.fatal.has_value()) << *r.fatal;
    }
    Engine& engine() { return m_engine; }

    RecordingGraphics gfx;

private:
    GameData m_data;
    SilentAudio m_audio;
    Engine m_engine;
};

void expect_text(const RecordingGraphics& gfx, const std::string& text, double x, double y,
                 std::uint32_t colour, const std::string& font) {
    const auto found = gfx.find_text(text);
    ASSERT_EQ(found.size(), 1u) << "\"" << text << "\" drawn " << found.size() << " times";
    EXPECT_EQ(found[0].x, x) << text;
    EXPECT_EQ(found[0].y, y) << text;
    EXPECT_EQ(found[0].colour, colour) << text;
    EXPECT_EQ(found[0].font, font) << text;
    EXPECT_EQ(found[0].halign, 0) << text << " is drawn left-aligned";
}

// The question's two lines are centred on the room by their computed x alone
// (half the room's width less half the text's width in font1_big_) and drawn
// left-aligned; the labels stand at offsets from their buttons. Once chosen,
// no frame shows the question again.
TEST(TitleSongChoice, PictureOfTheQuestion) {
    constexpr std::uint32_t red = 255;
    constexpr std::uint32_t white = 16777215;
    GameData data = game_data_with_rooms({});
    const auto centred_x = [&](const std::string& text) {
        for (const Font& f : data.fonts) {
            if (f.name == "font1_big_")
                return 416 * 0.5 - text_width(f, text) * 0.5;
        }
        throw std::runtime_error("no font1_big_");
    };
    const std::string question = "Turn off NSFW Language?";
    const std::string note = "Only the theme song is affected.";
    const double question_x = centred_x(question);
    const double note_x = centred_x(note);
    Game game(std::move(data));
    game.step();
    expect_text(game.gfx, question, question_x, 115, red, "font1_big_");
    expect_text(game.gfx, note, note_x, 185, white, "font1_big_");
    expect_text(game.gfx, "    NSFW", 38, 271, white, "font1_big_");
    expect_text(game.gfx, "  (recommended)", 34, 326, white, "font0");
    expect_text(game.gfx, "   CLEAN", 246, 271, white, "font1_big_");
    ASSERT_EQ(game.gfx.sprites.size(), 2u);
    for (const DrawnSprite& s : game.gfx.sprites) {
        EXPECT_EQ(s.sprite, "spr_button");
        EXPECT_EQ(s.y, 256);
        EXPECT_EQ(s.xscale, 0.4f);
        EXPECT_EQ(s.yscale, 1.25);
    }
    EXPECT_TRUE((game.gfx.sprites[0].x == 24 && game.gfx.sprites[1].x == 232) ||
                (game.gfx.sprites[0].x == 232 && game.gfx.sprites[1].x == 24));

    const int frames_before = game.gfx.frames;
    game.engine().mouse_move(300, 300);
    game.engine().mouse_button(true);
    game.step();
    EXPECT_EQ(game.gfx.frames, frames_before) << "the step of the choice draws no frame";
    for (int s = 0; s < 90; ++s) {
        game.step();
        EXPECT_TRUE(game.gfx.find_text("Turn off NSFW Language?").empty()) << "step " << s;
        EXPECT_TRUE(game.gfx.find_text("Only the theme song is affected.").empty()) << "step " << s;
    }
}

// The warning goes on, hidden, with the game; F10 drops it and room 0 asks
// again with a fresh, visible one, every time, and the new answer counts. F10
// comes during the intro, from the keeper of the globals that room 1 places.
TEST(TitleSongChoice, AskedAfreshAfterEveryRestart) {
    RunSpec spec = from_start({"3 mouse-down 100 300",
                               "4 mouse-up 100 300",
                               "10 key-down F10",
                               "11 key-up F10",
                               "13 key-down F10",
                               "14 key-up F10",
                               "15 mouse-down 300 300",
                               "16 mouse-up 300 300",
                               "20 key-down F10",
                               "21 key-up F10"},
                              22,
                              {2, 9, 11, 19, 21});
    const Trace t = run_headless(spec);
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

    const auto expect_question = [&](int s) {
        SCOPED_TRACE("dump at step " + std::to_string(s));
        EXPECT_EQ(t.step(s)["room"].string(), choice_room);
        const auto warnings = t.instances(s, "obj_title_song_warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ((*warnings[0])["id"].number(), 100000);
        EXPECT_TRUE((*warnings[0])["visible"].boolean());
        EXPECT_EQ(t.instances(s, "obj_play_title_song_dirty").size(), 1u);
        EXPECT_EQ(t.instances(s, "obj_play_title_song_clean").size(), 1u);
    };
    const auto expect_carried_hidden = [&](int s) {
        SCOPED_TRACE("dump at step " + std::to_string(s));
        EXPECT_EQ(t.step(s)["room"].string(), title_room);
        const auto warnings = t.instances(s, "obj_title_song_warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ((*warnings[0])["id"].number(), 100000);
        EXPECT_FALSE((*warnings[0])["visible"].boolean());
        EXPECT_TRUE(t.instances(s, "obj_play_title_song_dirty").empty());
        EXPECT_TRUE(t.instances(s, "obj_play_title_song_clean").empty());
    };

    expect_question(2);
    expect_choice(t, 3, dirty);
    expect_carried_hidden(9);
    EXPECT_EQ(t.first_step_with("restart"), 10);
    expect_question(11);
    EXPECT_EQ(t.step(11)["room_step"].number(), 1);
    EXPECT_TRUE(t.events(13, "restart").empty()) << "F10 in room 0 does nothing";
    expect_choice(t, 15, clean);
    expect_carried_hidden(19);
    EXPECT_EQ(t.events(20, "restart").size(), 1u);
    expect_question(21);
}

}  // namespace
}  // namespace qs::test
