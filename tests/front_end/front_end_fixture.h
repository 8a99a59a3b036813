// Shared by the front-end tests: mouse clicks for the headless runner's input
// file, and the engine run in process with a drawing sink that logs every
// drawing call of the last frame in order.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"
#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {

// The song menu from its first step, with autoplay and the guide lines off.
inline RunSpec menu_run(std::vector<std::string> input, int steps) {
    RunSpec spec;
    spec.start_room = "rm_song_menu";
    spec.globals = {{"autoplayon", 0}, {"showreflines", 0}};
    spec.input = std::move(input);
    spec.steps = steps;
    return spec;
}

// A left click: pressed before `step`, released before the next.
inline std::vector<std::string> click(int step, int x, int y) {
    // Appended piece by piece: GCC 12 misreads a chain of + here (-Wrestrict).
    const auto line = [&](int s, const char* what) {
        std::string out = std::to_string(s);
        out += what;
        out += ' ';
        out += std::to_string(x);
        out += ' ';
        out += std::to_string(y);
        return out;
    };
    return {line(step, " mouse-down"), line(step + 1, " mouse-up")};
}

// One drawing call of a frame.
struct Drawn {
    enum class Kind { Background, Sprite, Rectangle, Text } kind = Kind::Sprite;
    std::string name;  // sprite name, text, or "" for backgrounds and rectangles
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double xscale = 1, yscale = 1, angle = 0;
    std::uint32_t colour = 0;  // rectangle colour, or a text's top-left colour
    double alpha = 1;
    std::string font;  // of a text
};

inline Drawn drawn(Drawn::Kind kind, std::string name, double x, double y) {
    Drawn d;
    d.kind = kind;
    d.name = std::move(name);
    d.x = x;
    d.y = y;
    return d;
}

// Keeps the calls of the last frame begun.
class DrawLog final : public Graphics {
public:
    std::vector<Drawn> calls;

    void begin_frame() override { calls.clear(); }
    void clear(std::uint32_t) override {}
    void draw_background(const Image&, float x, float y, bool, bool) override {
        calls.push_back(drawn(Drawn::Kind::Background, "", x, y));
    }
    void draw_sprite(const Sprite& sprite, int, double x, double y, double xscale, double yscale,
                     double angle, std::uint32_t, double alpha) override {
        Drawn d = drawn(Drawn::Kind::Sprite, sprite.name, x, y);
        d.xscale = xscale;
        d.yscale = yscale;
        d.angle = angle;
        d.alpha = alpha;
        calls.push_back(d);
    }
    void draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                        double alpha, bool) override {
        Drawn d = drawn(Drawn::Kind::Rectangle, "", x1, y1);
        d.x2 = x2;
        d.y2 = y2;
        d.colour = colour;
        d.alpha = alpha;
        calls.push_back(d);
    }
    void draw_text(const Font& font, double x, double y, std::string_view text, int,
                   const std::array<std::uint32_t, 4>& colours, double alpha) override {
        Drawn d = drawn(Drawn::Kind::Text, std::string(text), x, y);
        d.colour = colours[0];
        d.alpha = alpha;
        d.font = font.name;
        calls.push_back(d);
    }
    void end_frame() override {}

    // The calls of one kind, in order.
    std::vector<Drawn> of(Drawn::Kind kind) const {
        std::vector<Drawn> out;
        for (const Drawn& d : calls) {
            if (d.kind == kind)
                out.push_back(d);
        }
        return out;
    }
    // The text drawn as `text`, if it was drawn exactly once.
    std::optional<Drawn> text(const std::string& text) const {
        std::optional<Drawn> found;
        for (const Drawn& d : calls) {
            if (d.kind == Drawn::Kind::Text && d.name == text) {
                if (found)
                    return std::nullopt;
                found = d;
            }
        }
        return found;
    }
};

// The game in process on its own data (or a fixture), both switches preset to 0.
class InProcessGame {
public:
    explicit InProcessGame(int room, GameData data = game_data_with_rooms({}))
        : m_data(std::move(data)),
          m_engine(m_data, game_handover(), Services{&log, &m_audio, nullptr}, 1) {
        m_engine.preset_global(autoplayon, 0);
        m_engine.preset_global(showreflines, 0);
        m_engine.start(room);
    }
    // Runs `n` steps; fails the test on a fatal error.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            const StepResult r = m_engine.step();
            ASSERT_FALSE(r.fatal.has_value()) << *r.fatal;
        }
    }
    // Steps until the current room is `room` (at most `limit` steps).
    void steps_until_room(int room, int limit) {
        for (int i = 0; i < limit && m_engine.room() != room; ++i)
            steps(1);
        ASSERT_EQ(m_engine.room(), room);
    }
    Engine& engine() { return m_engine; }

    DrawLog log;

private:
    GameData m_data;
    SilentAudio m_audio;
    Engine m_engine;
};

}  // namespace qs::test
