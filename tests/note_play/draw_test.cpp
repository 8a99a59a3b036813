// What the frames of a song room show, with the engine run in process and a
// recording drawing sink: the score and combo texts, the autoplay state, the
// "Title Screen" label, the guide lines that T shows and hides, and the
// numbers of the reference lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"
#include "resource_ids.h"
#include "tests/note_play/fixture_room.h"
#include "tests/note_play/recording_graphics.h"

namespace qs::test {
namespace {

constexpr int key_q = 81;
constexpr int key_t = 84;
constexpr double white = 16777215;

// One engine on `data`, started in `room` with both switches preset.
class Game {
public:
    Game(GameData data, int room, double autoplay, double guide_lines)
        : m_data(std::move(data)),
          m_engine(m_data, game_handover(), Services{&gfx, &m_audio, nullptr}, 1) {
        m_engine.preset_global(autoplayon, autoplay);
        m_engine.preset_global(showreflines, guide_lines);
        m_engine.start(room);
    }

    // Runs one step; fails the test on a fatal error.
    void step() {
        const StepResult r = m_engine.step();
        ASSERT_FALSE(r.fatal.has_value()) << *r.fatal;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    Engine& engine() { return m_engine; }

    RecordingGraphics gfx;

private:
    GameData m_data;
    SilentAudio m_audio;
    Engine m_engine;
};

void expect_text_at(const RecordingGraphics& gfx, const std::string& text, double x, double y) {
    const auto found = gfx.find_text(text);
    ASSERT_EQ(found.size(), 1u) << "\"" << text << "\" drawn " << found.size() << " times";
    EXPECT_EQ(found[0].x, x) << text;
    EXPECT_EQ(found[0].y, y) << text;
}

TEST(Draw, FirstFrameOfASongRoom) {
    struct Case {
        double autoplay;
        const char* autoplay_text;
    };
    for (const Case& c : {Case{0, "Autoplay: Off"}, Case{1, "Autoplay: On"}}) {
        SCOPED_TRACE(c.autoplay_text);
        Game game(game_data_with_rooms({}), rm_song_Ostrevane_Pomarind, c.autoplay, 0);
        game.step();
        expect_text_at(game.gfx, "Score: 0", 10, 25);
        expect_text_at(game.gfx, "Combo: 0", 10, 40);
        expect_text_at(game.gfx, c.autoplay_text, 10, 55);
        expect_text_at(game.gfx, "Title Screen", 218, 31);
        for (const char* other : {"Autoplay: Off", "Autoplay: On"}) {
            if (std::string(other) != c.autoplay_text) {
                EXPECT_TRUE(game.gfx.find_text(other).empty());
            }
        }
        // The score display leaves white selected for everything after it.
        EXPECT_EQ(game.gfx.find_text("Score: 0")[0].colour, static_cast<std::uint32_t>(white));
    }
}

TEST(Draw, HitShowsInTheSameStep) {
    std::vector<Placed> room = song_furniture();
    room.push_back(note_at(1, 544));
    Game game(game_data_with_rooms({{rm_song_Velloran_Glimmerholt, room}}),
              rm_song_Velloran_Glimmerholt,
              0,
              0);
    game.engine().key_down(key_q);
    game.step();
    expect_text_at(game.gfx, "Score: 100", 10, 25);
    expect_text_at(game.gfx, "Combo: 1", 10, 40);
    EXPECT_EQ(game.gfx.sprite_count("spr_press1"), 0);
}

// The guide lines of a fixture room with the global-keys object in it.
TEST(Draw, TShowsAndHidesEveryGuideLine) {
    std::vector<Placed> room = song_furniture();
    room.push_back({"obj_global_vars", 0, 0});
    room.push_back({"obj_end_line", 0, 300});
    room.push_back({"obj_ref_line_hor", 0, 200});
    Game game(game_data_with_rooms({{rm_song_Velloran_Glimmerholt, room}}),
              rm_song_Velloran_Glimmerholt,
              0,
              0);
    struct Expect {
        const char* sprite;
        int count;
    };
    const std::vector<Expect> shown = {{"spr_score1", 1},
                                       {"spr_score2", 2},
                                       {"spr_score3", 2},
                                       {"spr_score4", 2},
                                       {"spr_autoplay_line", 1},
                                       {"spr_end_line", 1},
                                       {"spr_ref_line_hor", 1}};
    auto check = [&](bool visible, const char* when) {
        SCOPED_TRACE(when);
        for (const Expect& e : shown) {
            EXPECT_EQ(game.gfx.sprite_count(e.sprite), visible ? e.count : 0) << e.sprite;
        }
        EXPECT_EQ(game.gfx.find_text("Autoplay: Off").size(), 1u);
    };
    game.step();
    check(false, "before T");
    game.engine().key_down(key_t);
    game.step();
    check(true, "in the step of the first T");
    game.engine().key_up(key_t);
    game.step();
    check(true, "after the first T");
    game.engine().key_down(key_t);
    game.step();
    check(false, "in the step of the second T");
}

// With the guide lines on, each reference line shows its number in black at
// (x + 5, y - 13) once it has been counted.
TEST(Draw, ReferenceLinesShowTheirNumbers) {
    Game game(game_data_with_rooms({}), rm_song_Ostrevane_Pomarind, 0, 1);
    game.steps(123);
    // After step 123 the lines placed at -224, -480 and -736 stand at 514, 258 and 2.
    struct Line {
        const char* number;
        double y;
    };
    for (const Line& line : {Line{"1", 514}, Line{"2", 258}, Line{"3", 2}}) {
        SCOPED_TRACE(line.number);
        bool found = false;
        for (const DrawnText& t : game.gfx.find_text(line.number)) {
            if (t.x == 5 && t.y == line.y - 13) {
                found = true;
                EXPECT_EQ(t.colour, 0u);
            }
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(game.gfx.find_text("4").empty());
}

}  // namespace
}  // namespace qs::test
