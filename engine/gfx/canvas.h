// The software canvas: the engine's drawing sink, rasterising into its own
// RGBA framebuffer. The frame is the same headless and in the window, so the
// window only presents it and tests can check it pixel by pixel.
//
// Rules every routine follows:
//  - a destination pixel is covered by whatever source pixel its centre falls
//    on (nearest-neighbour sampling by pixel centres);
//  - opacity is trunc(255 a) limited to 0..255, times the pixel's own alpha;
//  - normal blending: what lies below keeps 1 - a.
// Backgrounds and axis-aligned sprites (the common case) take fast paths that
// skip each picture's transparent pixels (see picture_runs.h) and copy its
// opaque ones; rotated sprites are inverse-mapped pixel by pixel. Texts in one
// colour at full opacity are laid from ready tinted glyphs (tinted_glyphs.h).
// The fast paths give exactly the bytes of the per-pixel ones
// (reference_raster.h, and draw_text's own loop), which RasterPath::Reference
// takes throughout.
//
// The fast canvas keeps a frame's calls until the frame is read or ended (see
// frame_calls.h), then draws them, leaving as they are the rows whose calls
// are those that made them last time: most of a song room stands still from
// step to step. So pictures and fonts must stay alive until then, and a
// picture must keep its pixels while it stays at one address.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/gfx/drawn_stretches.h"
#include "engine/gfx/frame_calls.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/picture_runs.h"
#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/tinted_glyphs.h"

namespace qs {

// Which rasterisers a canvas uses for backgrounds and sprites.
enum class RasterPath {
    Fast,       // the run-based paths, for the game
    Reference,  // every pixel on its own, to check the fast paths against
};

class Canvas final : public Graphics {
public:
    // A framebuffer of width x height pixels, opaque black until the first clear.
    explicit Canvas(int width, int height, RasterPath path = RasterPath::Fast);

    // The picture drawn so far (straight RGBA8, top row first). Reading it
    // draws the calls still waiting, so a canvas is read through a non-const one.
    const Image& frame() {
        settle();
        return m_frame;
    }
    // Framebuffer size in pixels.
    int width() const { return m_frame.width; }
    int height() const { return m_frame.height; }

    // Nothing to prepare: the room colour clear that follows sets every pixel.
    void begin_frame() override {}
    // Fills every pixel with the bgr colour, opaque. The filling waits for the
    // next drawing: a background drawn next fills each row just before drawing
    // into it, while the row is in cache. Stretches of the frame that nothing
    // has drawn into since the last clear of the same colour are left as they are.
    void clear(std::uint32_t colour) override;
    // The picture with its top left at (x, y), repeated across the frame in the tiled directions.
    void draw_background(const Image& image, float x, float y, bool tile_x, bool tile_y) override;
    // Frame `frame` (taken modulo the frame count) about the sprite's origin.
    void draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, std::uint32_t blend, double alpha) override;
    // Pixels whose centres lie in [min x, max x + 1) x [min y, max y + 1); outline: its border
    // only.
    void draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                        double alpha, bool outline) override;
    // One line of text, glyph by glyph from the font's atlas, corner colours interpolated.
    void draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                   const std::array<std::uint32_t, 4>& colours, double alpha) override;
    // The frame is complete as drawn.
    void end_frame() override { settle(); }

private:
    // Where the covered destination columns (or rows) of an axis-aligned sprite
    // sample the picture.
    struct AxisMap {
        int first = 0;            // first covered destination index
        int last = 0;             // one past the last covered one
        bool mirrored = false;    // picture indices fall as destination indices rise
        bool unit_step = false;   // each destination shows the next picture index
        std::vector<int> source;  // picture index of each covered destination, first..last
        // edge[s] for s in 0..size: where picture index s begins in destination
        // order, so picture indices [a, b) cover destinations span(a, b). Only
        // filled when some destination is covered.
        std::vector<int> edge;
        std::pair<int, int> span(int a, int b) const {
            return mirrored ? std::pair{edge[static_cast<std::size_t>(b)],
                                        edge[static_cast<std::size_t>(a)]}
                            : std::pair{edge[static_cast<std::size_t>(a)],
                                        edge[static_cast<std::size_t>(b)]};
        }
    };
    static void build_axis_map(AxisMap& map, double position, double scale, int origin, int size,
                               int limit);

    // Draws the calls still waiting, then carries out a clear still waiting.
    void settle();
    // Carries out a clear still waiting to be done.
    void finish_clear();
    // Fills the stretches of row y drawn into since the last clear with the
    // waiting clear's colour.
    void fill_cleared_row(int y);
    // Whether row y is left as it stands while the waiting calls are drawn.
    bool row_unchanged(long long y) const {
        return m_rows_unchanged[static_cast<std::size_t>(y)] != 0;
    }

    // The drawing itself, straight away.
    void paint_clear(std::uint32_t colour);
    void paint_background(const Image& image, float x, float y, bool tile_x, bool tile_y);
    void paint_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                      double yscale, double angle, std::uint32_t blend, double alpha);
    void paint_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                         double alpha, bool outline);
    void paint_text(const Font& font, double x, double y, std::string_view text, int halign,
                    const std::array<std::uint32_t, 4>& colours, double alpha);
    void paint(const gfx::DrawCall& call);
    // Notes that columns [x0, x1) of row y (0 <= x0, x1 <= width) are drawn into.
    void mark_drawn(int y, long long x0, long long x1) {
        m_drawn.mark(y, x0, x1);
        m_row_shows[static_cast<std::size_t>(y)].known = false;
    }
    void mark_all_drawn() {
        m_drawn.mark_all();
        std::fill(m_row_shows.begin(), m_row_shows.end(), RowShows{});
    }
    void draw_background_runs(const Image& image, float x, float y, bool tile_x, bool tile_y);
    void draw_background_row(const gfx::PictureRuns& runs, int dy, long long sy,
                             long long col_begin, long long col_end, long long first_sx,
                             long long w);
    void draw_sprite_axis_aligned(const Image& image, int origin_x, int origin_y, double x,
                                  double y, double xscale, double yscale, std::uint32_t blend,
                                  int opacity);
    // The colours of a stretch of one picture row sampled at `sources`, tint
    // multiplied in: the picture's own pixels where they can serve as they are.
    // Alpha channels are all 255, as the opaque blends take them.
    const std::uint8_t* run_colours(const std::uint8_t* src_row, const int* sources, int count,
                                    gfx::Rgb tint, gfx::Coverage coverage);
    // `count` picture pixels with their alpha channels made 255.
    const std::uint8_t* opaque_copy(const std::uint8_t* src, int count);
    void fill_rows(long long x0, long long x1, long long y0, long long y1, std::uint32_t colour,
                   int opacity);
    std::uint8_t* pixel(int x, int y) {
        return m_frame.rgba.data() + (static_cast<std::size_t>(y) * m_frame.width + x) * 4;
    }

    Image m_frame;
    bool m_clear_waiting = false;
    std::vector<std::uint8_t> m_clear_row;  // one row of the waiting clear's colour
    // The stretches that may differ from the last clear's colour, m_clear_row.
    gfx::DrawnStretches m_drawn;
    // What a frame row holds besides the last clear's colour, when that is
    // known to be nothing or one row of a background drawn right after the
    // clear. A clear of the same colour followed by the same background then
    // leaves the row as it is.
    struct RowShows {
        bool known = false;
        const std::uint8_t* picture = nullptr;  // the background's pixels; none: nothing
        int width = 0;
        int height = 0;
        int row_class = 0;  // PictureRuns::row_class of the picture row shown
        long long first_sx = 0;
        long long col_begin = 0;
        long long col_end = 0;
        bool operator==(const RowShows&) const = default;
    };
    std::vector<RowShows> m_row_shows;
    // Rows as a background row over the clear colour leaves them, with the
    // stretches that differ from it: a row that must be laid afresh (a note
    // moved over it) is one copy of its pixels, not a refill and the
    // picture's runs. A few at most, as a room's background has a few kinds
    // of row.
    struct LaidRow {
        RowShows shows;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint64_t> drawn;  // as DrawnStretches::row_words
    };
    std::vector<LaidRow> m_laid_rows;
    void lay_background_row(const RowShows& shows, const gfx::PictureRuns& runs, int dy,
                            long long sy, long long w);
    bool m_cleared_before = false;  // m_clear_row holds the colour of a clear done before
    RasterPath m_path;
    // The fast canvas's calls since the last clear, still to be drawn, and
    // those that made the frame as it stands, row by row.
    gfx::FrameCalls m_waiting;
    gfx::FrameCalls m_shown;
    std::vector<std::uint8_t> m_rows_unchanged;  // a flag per row, see row_unchanged
    std::vector<int> m_changed_before;           // scratch space of settle
    gfx::PictureRunCache m_runs;
    gfx::TintedGlyphCache m_glyphs;
    // Scratch space of the axis-aligned path, kept to avoid allocating per sprite.
    AxisMap m_columns;
    AxisMap m_rows;
    std::vector<std::uint8_t> m_colours;
};

}  // namespace qs
