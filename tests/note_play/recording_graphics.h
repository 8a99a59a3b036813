// A drawing sink that keeps the texts and sprites of the last frame, so a test
// can see what a frame showed and where, without rasterizing anything.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"

namespace qs::test {

// One text drawn in the frame.
struct DrawnText {
    std::string text;
    double x = 0;
    double y = 0;
    std::uint32_t colour = 0;  // top-left corner colour
    double alpha = 0;
    std::string font;
    int halign = 0;  // as passed: 1 centre, 2 right, else left
};

// One sprite drawn in the frame.
struct DrawnSprite {
    std::string sprite;
    double x = 0;
    double y = 0;
    double xscale = 1;
    double yscale = 1;
    double alpha = 0;
};

class RecordingGraphics final : public Graphics {
public:
    std::vector<DrawnText> texts;      // of the last frame begun
    std::vector<DrawnSprite> sprites;  // of the last frame begun
    int frames = 0;                    // Draw passes so far

    void begin_frame() override {
        texts.clear();
        sprites.clear();
        ++frames;
    }
    void clear(std::uint32_t) override {}
    void draw_background(const Image&, float, float, bool, bool) override {}
    void draw_sprite(const Sprite& sprite, int, double x, double y, double xscale, double yscale,
                     double, std::uint32_t, double alpha) override {
        sprites.push_back({sprite.name, x, y, xscale, yscale, alpha});
    }
    void draw_rectangle(double, double, double, double, std::uint32_t, double, bool) override {}
    void draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                   const std::array<std::uint32_t, 4>& colours, double alpha) override {
        texts.push_back({std::string(text), x, y, colours[0], alpha, font.name, halign});
    }
    void end_frame() override {}

    // The drawn texts equal to `text`.
    std::vector<DrawnText> find_text(const std::string& text) const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : texts) {
            if (t.text == text)
                out.push_back(t);
        }
        return out;
    }
    // How many times `sprite` was drawn.
    int sprite_count(const std::string& sprite) const {
        int n = 0;
        for (const DrawnSprite& s : sprites)
            n += s.sprite == sprite ? 1 : 0;
        return n;
    }
};

}  // namespace qs::test
