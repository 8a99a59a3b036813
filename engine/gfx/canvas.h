// The software canvas: the engine's drawing sink, rasterising into its own
// RGBA framebuffer. The frame is the same headless and in the window, so the
// window only presents it and tests can check it pixel by pixel.
//
// Rules every routine follows:
//  - a destination pixel is covered by whatever source pixel its centre falls
//    on (nearest-neighbour sampling by pixel centres);
//  - opacity is trunc(255 a) limited to 0..255, times the pixel's own alpha;
//  - normal blending: what lies below keeps 1 - a.
// Axis-aligned sprites take a fast path built from per-column runs; rotated
// ones are inverse-mapped pixel by pixel. Both compute the same sample.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/gfx/graphics.h"

namespace qs {

class Canvas final : public Graphics {
public:
    // A framebuffer of width x height pixels, opaque black until the first clear.
    Canvas(int width, int height);

    // The picture drawn so far (straight RGBA8, top row first).
    const Image& frame() const { return m_frame; }
    // Framebuffer size in pixels.
    int width() const { return m_frame.width; }
    int height() const { return m_frame.height; }

    // Nothing to prepare: the room colour clear that follows sets every pixel.
    void begin_frame() override {}
    // Fills every pixel with the bgr colour, opaque.
    void clear(std::uint32_t colour) override;
    // The picture with its top left at (x, y), repeated across the frame in the tiled directions.
    void draw_background(const Image& image, float x, float y, bool tile_x, bool tile_y) override;
    // Frame `frame` (taken modulo the frame count) about the sprite's origin.
    void draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, std::uint32_t blend, double alpha) override;
    // Pixels whose centres lie in [min x, max x + 1) x [min y, max y + 1); outline: its border only.
    void draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                        double alpha, bool outline) override;
    // One line of text, glyph by glyph from the font's atlas, corner colours interpolated.
    void draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                   const std::array<std::uint32_t, 4>& colours, double alpha) override;
    // The frame is complete as drawn.
    void end_frame() override {}

private:
    void draw_sprite_axis_aligned(const Image& image, int origin_x, int origin_y, double x,
                                  double y, double xscale, double yscale, std::uint32_t blend,
                                  int opacity);
    void draw_sprite_rotated(const Image& image, int origin_x, int origin_y, double x, double y,
                             double xscale, double yscale, double angle, std::uint32_t blend,
                             int opacity);
    void fill_rows(long long x0, long long x1, long long y0, long long y1, std::uint32_t colour,
                   int opacity);
    std::uint8_t* pixel(int x, int y) {
        return m_frame.rgba.data() + (static_cast<std::size_t>(y) * m_frame.width + x) * 4;
    }

    // A run of destination columns (or rows) that all sample one source column (or row).
    struct Run {
        int begin = 0;
        int end = 0;
        int source = 0;
    };
    // A column run's source pixel, blended and weighted, ready to be laid down.
    struct RunColour {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint32_t a = 0;
    };
    // A stretch of destination columns laid down in one colour.
    struct Span {
        int begin = 0;
        int end = 0;
        RunColour colour;
    };
    static void build_runs(std::vector<Run>& runs, double position, double scale, int origin,
                           int size, int limit);

    Image m_frame;
    // Scratch space of the axis-aligned path, kept to avoid allocating per sprite.
    std::vector<Run> m_column_runs;
    std::vector<Run> m_row_runs;
    std::vector<RunColour> m_run_colours;
    std::vector<Span> m_spans;
};

}  // namespace qs
