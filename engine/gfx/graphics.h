// The engine's drawing sink. The engine resolves every drawing operation
// (relative offsets, the drawing state, an instance's fields) and hands the
// result here; an implementation only turns it into pixels, possibly not
// before the frame ends, so the pictures and fonts handed to it must stay
// alive and unchanged until then.
//
// The software canvas draws into a 416 x 640 RGBA framebuffer that is the same
// headless and in the window. Headless runs that want no picture use a sink
// that drops the calls, since the Draw events themselves must still run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/data/game_data.h"

namespace qs {

class Graphics {
public:
    virtual ~Graphics() = default;

    // Start of a Draw pass; the frame is filled with the room colour next.
    virtual void begin_frame() = 0;
    // Fill the whole frame with a bgr colour.
    virtual void clear(std::uint32_t colour) = 0;
    // A background slot's picture at its (float) position, tiled as asked.
    virtual void draw_background(const Image& image, float x, float y, bool tile_x,
                                 bool tile_y) = 0;
    // A sprite frame about the sprite's origin; angle in degrees, counter-clockwise
    // on screen; blend is multiplied in; alpha as stored (opacity trunc(255 a) in 0..255).
    virtual void draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                             double yscale, double angle, std::uint32_t blend, double alpha) = 0;
    // Axis-aligned rectangle, both corners included; outline draws a one-pixel frame.
    virtual void draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                                double alpha, bool outline) = 0;
    // Text with its top at y; halign 0 left of x, 1 centred on x, 2 right of x.
    // colours: top-left, top-right, bottom-right, bottom-left.
    virtual void draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                           const std::array<std::uint32_t, 4>& colours, double alpha) = 0;
    // End of the Draw pass.
    virtual void end_frame() = 0;
};

// Drops every call: Draw events still run, nothing is rasterized.
class NullGraphics final : public Graphics {
public:
    void begin_frame() override {}
    void clear(std::uint32_t) override {}
    void draw_background(const Image&, float, float, bool, bool) override {}
    void draw_sprite(const Sprite&, int, double, double, double, double, double, std::uint32_t,
                     double) override {}
    void draw_rectangle(double, double, double, double, std::uint32_t, double, bool) override {}
    void draw_text(const Font&, double, double, std::string_view, int,
                   const std::array<std::uint32_t, 4>&, double) override {}
    void end_frame() override {}
};

}  // namespace qs
