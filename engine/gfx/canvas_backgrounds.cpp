// The canvas's backgrounds: a picture placed once or tiled across the frame,
// drawn row by row from its runs of covered pixels, with a waiting clear done
// just before each row is drawn into.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/placement.h"
#include "engine/gfx/reference_raster.h"

namespace qs {

namespace {

// Kinds of laid row kept; the song rooms' lane scale has three.
constexpr std::size_t k_laid_rows = 8;

}  // namespace

using gfx::blend_pixel;

void Canvas::paint_background(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    if (image.width <= 0 || image.height <= 0 || m_frame.rgba.empty()) {
        return;
    }
    if (m_path == RasterPath::Reference) {
        finish_clear();
        mark_all_drawn();
        gfx::reference_draw_background(m_frame, image, x, y, tile_x, tile_y);
    } else {
        draw_background_runs(image, x, y, tile_x, tile_y);
    }
}

void Canvas::draw_background_runs(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    const long long w = image.width;
    const long long h = image.height;
    const long long H = m_frame.height;
    const gfx::BackgroundPlacement place =
        gfx::place_background(w, h, x, y, tile_x, tile_y, m_frame.width, H);
    if (place.empty()) {
        return;
    }
    const long long row_begin = place.row_begin;
    const long long row_end = place.row_end;
    const long long col_begin = place.col_begin;
    const long long col_end = place.col_end;
    const long long first_sx = place.first_sx;
    const gfx::PictureRuns& runs = m_runs.runs_of(image);
    // The rows after the first step through the picture (wrapping when tiled)
    // without a division each.
    long long sy = place.first_sy;
    if (!m_clear_waiting) {
        for (long long dy = row_begin; dy < row_end; ++dy, sy = sy + 1 == h ? 0 : sy + 1) {
            if (row_unchanged(dy)) {
                continue;
            }
            draw_background_row(runs, static_cast<int>(dy), sy, col_begin, col_end, first_sx, w);
            m_row_shows[static_cast<std::size_t>(dy)].known = false;
        }
        return;
    }
    // A waiting clear is done here row by row, each row just before the
    // picture is drawn into it; a row that already shows the same picture row
    // the same way over the same colour is left as it is.
    m_clear_waiting = false;
    for (long long dy = 0; dy < H; ++dy) {
        if (dy < row_begin || dy >= row_end) {
            if (!row_unchanged(dy)) {
                fill_cleared_row(static_cast<int>(dy));
            }
            continue;
        }
        if (!row_unchanged(dy)) {
            const RowShows shows{true,
                                 image.rgba.data(),
                                 image.width,
                                 image.height,
                                 runs.row_class(static_cast<int>(sy)),
                                 first_sx,
                                 col_begin,
                                 col_end};
            RowShows& now = m_row_shows[static_cast<std::size_t>(dy)];
            if (now != shows) {
                lay_background_row(shows, runs, static_cast<int>(dy), sy, w);
                now = shows;
            }
        }
        sy = sy + 1 == h ? 0 : sy + 1;
    }
}

void Canvas::lay_background_row(const RowShows& shows, const gfx::PictureRuns& runs, int dy,
                                long long sy, long long w) {
    const std::size_t bytes = m_clear_row.size();
    std::uint8_t* row = pixel(0, dy);
    const int words = m_drawn.words_per_row();
    for (const LaidRow& laid : m_laid_rows) {
        if (laid.shows == shows) {
            std::memcpy(row, laid.pixels.data(), bytes);
            std::copy(laid.drawn.begin(), laid.drawn.end(), m_drawn.row_words(dy));
            return;
        }
    }
    fill_cleared_row(dy);
    draw_background_row(runs, dy, sy, shows.col_begin, shows.col_end, shows.first_sx, w);
    if (m_laid_rows.size() == k_laid_rows) {
        m_laid_rows.clear();
    }
    const std::uint64_t* drawn = m_drawn.row_words(dy);
    m_laid_rows.push_back(LaidRow{shows, {row, row + bytes}, {drawn, drawn + words}});
}

void Canvas::draw_background_row(const gfx::PictureRuns& runs, int dy, long long sy,
                                 long long col_begin, long long col_end, long long first_sx,
                                 long long w) {
    const auto row_runs = runs.row(static_cast<int>(sy));
    if (row_runs.empty()) {
        return;
    }
    std::uint8_t* dst_row = pixel(0, dy);
    // The row in stretches that each read the picture without wrapping;
    // destination column dx shows picture column dx - shift.
    long long dx = col_begin;
    long long sx = first_sx;
    while (dx < col_end) {
        const long long span = std::min(col_end - dx, w - sx);
        const long long shift = dx - sx;
        for (const gfx::CoverageRun& run : row_runs) {
            const long long begin = std::max<long long>(run.begin, sx);
            const long long end = std::min<long long>(run.end, sx + span);
            if (begin >= end) {
                continue;
            }
            const std::uint8_t* s = runs.pixels(run) + 4 * (begin - run.begin);
            std::uint8_t* d = dst_row + 4 * (begin + shift);
            const int count = static_cast<int>(end - begin);
            m_drawn.mark(
                dy, begin + shift, end + shift);  // what the row shows: the caller's record
            if (run.coverage == gfx::Coverage::Opaque) {
                gfx::copy_pixels(d, s, count);
                continue;
            }
            if (run.coverage == gfx::Coverage::Even) {
                gfx::blend_opaque_pixels(d, opaque_copy(s, count), count, run.alpha);
                continue;
            }
            for (int i = 0; i < count; ++i, s += 4, d += 4) {
                blend_pixel(d, s[0], s[1], s[2], s[3]);
            }
        }
        dx += span;
        sx = 0;
    }
}

const std::uint8_t* Canvas::opaque_copy(const std::uint8_t* src, int count) {
    m_colours.resize(static_cast<std::size_t>(count) * 4);
    std::memcpy(m_colours.data(), src, m_colours.size());
    for (std::size_t i = 3; i < m_colours.size(); i += 4) {
        m_colours[i] = 255;
    }
    return m_colours.data();
}

}  // namespace qs
