// The title screen end to end, from T, the step in which the presents
// picture brings it up (C + 19): its objects and both backgrounds, the three
// bobbing formulas and the logo layer's sway in single-precision sin, the
// frames of the start button and the credit text, the ways out of the room,
// and the first title picture 95 steps after T.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"
#include "resource_ids.h"
#include "tests/front_end/intro_run.h"
#include "tests/note_play/fixture_room.h"
#include "tests/note_play/recording_graphics.h"

namespace qs::test {
namespace {

constexpr int title_step = unskipped_handover + title_screen_delay;  // T without a skip
constexpr double white = 16777215;

// The engine's sine: argument and result in single precision, tiny results 0.
double engine_sin(double radians) {
    const float result =
        static_cast<float>(std::sin(static_cast<double>(static_cast<float>(radians))));
    return std::fabs(result) < 0.00001f ? 0.0 : static_cast<double>(result);
}

// A value as the engine stores y and the background speeds.
double stored(double v) { return static_cast<float>(v); }

struct TitleCase {
    const char* name;
    std::vector<std::string> input;
    int t;  // the step the title screen comes up in
};

const std::vector<TitleCase> title_cases = {
    {"no skip", {}, title_step},
    {"Enter in step 30", skip_input(Skip::Enter, 30), 31 + title_screen_delay},
};

TEST(TitleScreen, ComesUpWithBothBackgroundsOn) {
    for (const TitleCase& tc : title_cases) {
        SCOPED_TRACE(tc.name);
        const int t0 = tc.t;
        const Trace t = run_headless(title_room_run(tc.input, t0, {t0 - 1, t0}));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        struct Expected {
            const char* object;
            double x;
            double depth;
        };
        for (const Expected& e : {Expected{"obj_game_title", 0, -1},
                                  Expected{"obj_title_start_button", 210, 4},
                                  Expected{"obj_title_krv_pixelized", -80, 3},
                                  Expected{"obj_title_text", 200, -2},
                                  Expected{"obj_title_fade_in", 0, 1}}) {
            EXPECT_TRUE(t.instances(t0 - 1, e.object).empty()) << e.object;
            const Json& inst = only(t, t0, e.object);
            EXPECT_EQ(inst["x"].number(), e.x) << e.object;
            EXPECT_EQ(inst["depth"].number(), e.depth) << e.object;
        }
        EXPECT_EQ(only(t, t0, "obj_title_text")["y"].number(), 456);
        for (int slot : {0, 1}) {
            EXPECT_FALSE(t.dumps.at(t0 - 1)["backgrounds"][slot]["visible"].boolean()) << slot;
            EXPECT_TRUE(t.dumps.at(t0)["backgrounds"][slot]["visible"].boolean()) << slot;
        }
        // The logo layer has scrolled 4 px a step since the room began, invisible or not.
        EXPECT_EQ(t.dumps.at(t0)["backgrounds"][1]["y"].number(), 4 * t0);
        EXPECT_EQ(t.dumps.at(t0)["backgrounds"][0]["y"].number(), 0);
    }
}

// n counts the Steps from 1 in step T. Over a whole sway period (327 steps).
TEST(TitleScreen, BobbingAndSwayInSinglePrecision) {
    const int last = title_step + 330;
    const Trace t = run_headless(title_room_run({}, last, steps_between(title_step, last)));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    float sway_x = 0;
    double farthest = 0;
    double leftmost = 0;
    for (int s = title_step; s <= last; ++s) {
        const int n = s - title_step + 1;
        SCOPED_TRACE("n = " + std::to_string(n));
        const Json& art = only(t, s, "obj_game_title");
        const Json& krv = only(t, s, "obj_title_krv_pixelized");
        const Json& button = only(t, s, "obj_title_start_button");
        EXPECT_EQ(art["y"].number(), stored(engine_sin(n / 13.0) * -6 + 156));
        EXPECT_EQ(krv["y"].number(), stored(engine_sin(n / 13.0) * 4 + 325));
        EXPECT_EQ(button["y"].number(), stored(engine_sin((n - 5) / 13.0) * 4 + 506));
        EXPECT_EQ(art["x"].number(), 0);
        EXPECT_EQ(krv["x"].number(), -80);
        EXPECT_EQ(button["x"].number(), 210);
        EXPECT_EQ(user_var(art, "sinx"), n);
        const Json& slot = t.dumps.at(s)["backgrounds"][1];
        const double hspeed = stored(engine_sin(n / 52.0) * 2);
        EXPECT_EQ(slot["hspeed"].number(), hspeed);
        // The slot moves by its speed after the Draw pass of every step.
        sway_x = static_cast<float>(sway_x + static_cast<float>(hspeed));
        EXPECT_EQ(slot["x"].number(), sway_x);
        farthest = std::max(farthest, slot["x"].number());
        leftmost = std::min(leftmost, slot["x"].number());
    }
    // Where the motion starts and how far the sway goes.
    EXPECT_NEAR(only(t, title_step, "obj_game_title")["y"].number(), 155.54, 0.005);
    EXPECT_NEAR(only(t, title_step, "obj_title_krv_pixelized")["y"].number(), 325.31, 0.005);
    EXPECT_NEAR(only(t, title_step, "obj_title_start_button")["y"].number(), 504.79, 0.005);
    EXPECT_NEAR(t.dumps.at(title_step)["backgrounds"][1]["hspeed"].number(), 0.038, 0.0005);
    EXPECT_NEAR(farthest, 208, 1);
    EXPECT_GT(leftmost, -1);
}

// The engine run in process, drawing into a recording sink.
class TitleScreenFrames : public ::testing::Test {
protected:
    TitleScreenFrames()
        : m_data(game_data_with_rooms({})),
          m_engine(m_data, game_handover(), Services{&gfx, &m_audio, nullptr}, 1) {
        m_engine.preset_global(titlesong, title_song);
        m_engine.start(rm_title_screen);
    }
    void step() {
        const StepResult r = m_engine.step();
        ASSERT_FALSE(r.fatal.has_value()) << *r.fatal;
        ASSERT_TRUE(r.presented);
    }

    RecordingGraphics gfx;

private:
    GameData m_data;
    SilentAudio m_audio;
    Engine m_engine;
};

// The start button: opaque in its first frame, half-transparent after, its
// texts opaque white beside it. The credit text: five black lines at
// |cos(n / 26)| for drawn frame n, drawn last, in the default font.
TEST_F(TitleScreenFrames, StartButtonAndCreditText) {
    for (int s = 1; s < title_step; ++s)
        step();
    struct Line {
        double x;
        double y;
        const char* text;  // nullptr: the maker's credit line
    };
    const std::vector<Line> credit = {
        {260, 556, "Title Song:"},
        {220, 571, "KRV + Dunmerel"},
        {220, 586, "\"Marrowgate"},
        {230, 601, "Tessering\""},
        {10, 621, nullptr},
    };
    for (int frame = 1; frame <= 83; ++frame) {
        step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const double button_y =
            stored(engine_sin((frame - 5) / 13.0) * 4 + 506);  // the Step ran before the Draw
        int buttons = 0;
        for (const DrawnSprite& sp : gfx.sprites) {
            if (sp.sprite != "spr_buttonsm")
                continue;
            ++buttons;
            EXPECT_EQ(sp.x, 210);
            EXPECT_EQ(sp.y, button_y);
            EXPECT_EQ(sp.alpha, frame == 1 ? 1.0 : 0.5);
        }
        EXPECT_EQ(buttons, 1);
        for (const auto& [text, dy] : std::vector<std::pair<std::string, double>>{
                 {"Click anywhere", 5}, {"    to start", 20}}) {
            const auto found = gfx.find_text(text);
            ASSERT_EQ(found.size(), 1u) << text;
            EXPECT_EQ(found[0].x, 245) << text;
            EXPECT_EQ(found[0].y, button_y + dy) << text;
            EXPECT_EQ(found[0].colour, static_cast<std::uint32_t>(white)) << text;
            EXPECT_EQ(found[0].alpha, 1) << text;
            if (frame > 1) {
                EXPECT_EQ(found[0].font, "font0") << text;
            }
        }
        ASSERT_GE(gfx.texts.size(), credit.size());
        const std::size_t first = gfx.texts.size() - credit.size();
        for (std::size_t i = 0; i < credit.size(); ++i) {
            const DrawnText& drawn = gfx.texts[first + i];
            if (credit[i].text != nullptr) {
                EXPECT_EQ(drawn.text, credit[i].text);
            } else {
                EXPECT_FALSE(drawn.text.empty());
            }
            EXPECT_EQ(drawn.x, credit[i].x) << drawn.text;
            EXPECT_EQ(drawn.y, credit[i].y) << drawn.text;
            EXPECT_EQ(drawn.colour, 0u) << drawn.text;
            EXPECT_EQ(drawn.font, "font_default") << drawn.text;
            EXPECT_DOUBLE_EQ(drawn.alpha, std::fabs(std::cos(frame / 26.0))) << drawn.text;
        }
        if (frame == 1) {
            EXPECT_NEAR(gfx.texts.back().alpha, 0.999, 0.001);
        }
        if (frame == 41) {
            EXPECT_NEAR(gfx.texts.back().alpha, 0.006, 0.001);
        }
    }
}

// What a press in step s of the title screen does.
enum class Outcome { Leaves, Restarts, Stays };

struct PressCase {
    const char* name;
    std::vector<std::string> input;  // written for step `at`
    int at;
    Outcome outcome;
    double autoplay = 0;  // the switches at the end of that step
    double guide_lines = 0;
};

std::vector<std::string> key(const std::string& name, int step) {
    return {std::to_string(step) + " key-down " + name,
            std::to_string(step + 1) + " key-up " + name};
}

std::vector<std::string> click(int x, int y, int step) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
    return {std::to_string(step) + " mouse-down" + at, std::to_string(step + 1) + " mouse-up" + at};
}

TEST(TitleScreen, LeavesOnAnyKeyOrLeftPress) {
    const int t0 = title_step;
    const int later = title_step + 40;
    const std::vector<PressCase> cases = {
        {"key 8 as it comes up", key("08", t0), t0, Outcome::Leaves},
        {"A as it comes up", key("A", t0), t0, Outcome::Leaves},
        {"click as it comes up", click(20, 20, t0), t0, Outcome::Leaves},
        {"key 255", key("255", later), later, Outcome::Leaves},
        {"Enter", key("ENTER", later), later, Outcome::Leaves},
        {"Space", key("SPACE", later), later, Outcome::Leaves},
        {"click on the start button", click(300, 520, later), later, Outcome::Leaves},
        {"click beside it", click(100, 600, later), later, Outcome::Leaves},
        {"T toggles, then leaves", key("T", later), later, Outcome::Leaves, 0, 1},
        {"P toggles, then leaves", key("P", later), later, Outcome::Leaves, 1, 0},
        {"F10 restarts", key("F10", later), later, Outcome::Restarts},
        {"key 7 is no key", key("07", later), later, Outcome::Stays},
        {"Space before it comes up, held",
         {std::to_string(t0 - 1) + " key-down SPACE"},
         t0,
         Outcome::Stays},
        {"click before it comes up, held",
         {std::to_string(t0 - 1) + " mouse-down 20 20"},
         t0,
         Outcome::Stays},
    };
    for (const PressCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        const Trace t = run_headless(title_room_run(pc.input, pc.at + 1));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        const Json& at = t.step(pc.at);
        const std::string next_room = t.step(pc.at + 1)["room"].string();
        switch (pc.outcome) {
            case Outcome::Leaves:
                EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_song_menu")), pc.at);
                EXPECT_EQ(t.sounds_stopped(pc.at), std::vector<std::string>{"title_song"});
                EXPECT_FALSE(at["presented"].boolean());
                EXPECT_EQ(next_room, "rm_song_menu");
                break;
            case Outcome::Restarts:
                EXPECT_EQ(t.first_step_with("restart"), pc.at);
                EXPECT_EQ(t.sounds_stopped(pc.at), std::vector<std::string>{"title_song"});
                EXPECT_FALSE(t.first_step_with("room_goto").has_value());
                EXPECT_TRUE(at["presented"].boolean());
                EXPECT_EQ(next_room, "rm_title_song_warning");
                break;
            case Outcome::Stays:
                EXPECT_FALSE(t.first_step_with("room_goto").has_value());
                EXPECT_EQ(next_room, "rm_title_screen");
                break;
        }
        EXPECT_EQ(at["globals"]["autoplayon"].number(), pc.autoplay);
        EXPECT_EQ(at["globals"]["showreflines"].number(), pc.guide_lines);
    }
}

// obj_game_title's alarm 1 creates the first picture of the cycle 95 steps
// after the title screen came up.
TEST(TitleScreen, FirstPictureNinetyFiveStepsLater) {
    for (const TitleCase& tc : title_cases) {
        SCOPED_TRACE(tc.name);
        const int due = tc.t + 95;
        const Trace t = run_headless(title_room_run(tc.input, due, {due - 1, due}));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        EXPECT_TRUE(t.instances(due - 1, "obj_ostrevane").empty());
        EXPECT_EQ(t.instances(due, "obj_ostrevane").size(), 1u);
    }
}

}  // namespace
}  // namespace qs::test
