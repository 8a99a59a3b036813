// The software canvas's rasterisers: clear, backgrounds, sprites, rectangles
// and text. See canvas.h for the sampling, opacity and blending rules.
// Kept in one file because the rasterisers share the canvas's private
// helpers (build_axis_map, opaque_copy, fill_rows) and read best beside them.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/reference_raster.h"

namespace qs {

using gfx::blend_pixel;
using gfx::blend_run;
using gfx::clamp_to_range;
using gfx::div255;
using gfx::modulate;
using gfx::opacity_from_alpha;
using gfx::pixel_offset;
using gfx::Rgb;
using gfx::rgb_from_bgr;
using gfx::wrap;

namespace {

// Whether a position lies on a 1/2^20 grid, not too far out: then
// d + 0.5 - position + origin is exact for every frame column or row d and
// picture origin, as none of its sums needs more than 53 bits.
bool on_fine_grid(double position) {
    const double steps = position * 1048576.0;
    return std::fabs(position) < 1073741824.0 && steps == std::floor(steps);
}

std::uint8_t lerp_channel(double from, double to, double t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

Canvas::Canvas(int width, int height, RasterPath path) : m_path(path) {
    m_frame.width = std::max(0, width);
    m_frame.height = std::max(0, height);
    m_frame.rgba.assign(static_cast<std::size_t>(m_frame.width) * m_frame.height * 4, 0);
    for (std::size_t i = 3; i < m_frame.rgba.size(); i += 4) {
        m_frame.rgba[i] = 255;
    }
    m_drawn.reset(m_frame.width, m_frame.height);
    m_row_shows.assign(static_cast<std::size_t>(m_frame.height), RowShows{});
}

void Canvas::clear(std::uint32_t colour) {
    if (m_frame.rgba.empty()) {
        return;
    }
    const Rgb c = rgb_from_bgr(colour);
    const std::uint8_t px[4] = {c.r, c.g, c.b, 255};
    const bool same_colour = m_cleared_before && std::memcmp(m_clear_row.data(), px, 4) == 0;
    if (!same_colour || m_path == RasterPath::Reference) {
        // Every pixel is filled afresh (always so on the per-pixel canvas, so
        // that checking the fast paths against it checks this tracking too).
        m_clear_row.resize(static_cast<std::size_t>(m_frame.width) * 4);
        for (std::size_t i = 0; i < m_clear_row.size(); i += 4) {
            std::memcpy(m_clear_row.data() + i, px, 4);
        }
        mark_all_drawn();
    }
    m_cleared_before = true;
    m_clear_waiting = true;  // a clear still waiting is simply replaced
}

void Canvas::fill_cleared_row(int y) const {
    std::uint8_t* row = m_frame.rgba.data() + static_cast<std::size_t>(y) * m_clear_row.size();
    const std::uint8_t* colour = m_clear_row.data();
    m_drawn.take_row(y, [&](int x, int count) {
        const std::size_t at = static_cast<std::size_t>(x) * 4;
        if (count == gfx::DrawnStretches::k_pixels) {
            std::memcpy(row + at, colour + at, 4 * gfx::DrawnStretches::k_pixels);  // one store
        } else {
            std::memcpy(row + at, colour + at, static_cast<std::size_t>(count) * 4);
        }
    });
    m_row_shows[static_cast<std::size_t>(y)] = RowShows{.known = true};
}

void Canvas::settle() const {
    if (!m_clear_waiting) {
        return;
    }
    for (int y = 0; y < m_frame.height; ++y) {
        fill_cleared_row(y);
    }
    m_clear_waiting = false;
}

void Canvas::draw_background(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    if (image.width <= 0 || image.height <= 0 || m_frame.rgba.empty()) {
        return;
    }
    if (m_path == RasterPath::Reference) {
        settle();
        mark_all_drawn();
        gfx::reference_draw_background(m_frame, image, x, y, tile_x, tile_y);
    } else {
        draw_background_runs(image, x, y, tile_x, tile_y);
    }
}

void Canvas::draw_background_runs(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    const long long w = image.width;
    const long long h = image.height;
    const long long ox = pixel_offset(x);
    const long long oy = pixel_offset(y);
    const long long W = m_frame.width;
    const long long H = m_frame.height;

    const long long row_begin = tile_y ? 0 : std::clamp(oy, 0LL, H);
    const long long row_end = tile_y ? H : std::clamp(oy + h, 0LL, H);
    const long long col_begin = tile_x ? 0 : std::clamp(ox, 0LL, W);
    const long long col_end = tile_x ? W : std::clamp(ox + w, 0LL, W);
    if (row_begin >= row_end || col_begin >= col_end) {
        return;
    }
    const gfx::PictureRuns& runs = m_runs.runs_of(image);
    // The picture row and column of the first destination row and column; the
    // rows after it step through the picture (wrapping when tiled) without a
    // division each.
    long long sy = tile_y ? wrap(row_begin - oy, h) : row_begin - oy;
    const long long first_sx = tile_x ? wrap(col_begin - ox, w) : col_begin - ox;
    if (!m_clear_waiting) {
        for (long long dy = row_begin; dy < row_end; ++dy, sy = sy + 1 == h ? 0 : sy + 1) {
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
            fill_cleared_row(static_cast<int>(dy));
            continue;
        }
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
            fill_cleared_row(static_cast<int>(dy));
            draw_background_row(runs, static_cast<int>(dy), sy, col_begin, col_end, first_sx, w);
            now = shows;
        }
        sy = sy + 1 == h ? 0 : sy + 1;
    }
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

void Canvas::build_axis_map(AxisMap& map, double position, double scale, int origin, int size,
                            int limit) {
    map.source.clear();
    map.first = 0;
    map.last = 0;
    map.mirrored = scale < 0;
    // The picture spans these two screen edges; a pixel either side is tested too
    // so the exact centre test alone decides the boundary pixels.
    const double edge_a = position + (0 - origin) * scale;
    const double edge_b = position + (size - origin) * scale;
    const long long lo = clamp_to_range(std::floor(std::min(edge_a, edge_b)) - 1, 0, limit);
    const long long hi = clamp_to_range(std::ceil(std::max(edge_a, edge_b)) + 1, 0, limit);
    map.unit_step = false;
    if (lo >= hi) {
        return;  // wholly off the frame (most notes are, above it)
    }
    // Dividing by 1 changes nothing, so unscaled pictures skip the division.
    const bool unscaled = scale == 1.0;
    if (unscaled && on_fine_grid(position)) {
        // The sample below is then computed exactly: it is d + c, so its floor
        // is d + floor(c) and the covered span follows without a test each.
        const double c = 0.5 - position + origin;
        const long long begin = std::max(lo, static_cast<long long>(std::ceil(-c)));
        const long long end = std::min(hi, static_cast<long long>(std::ceil(size - c)));
        if (begin < end) {
            map.first = static_cast<int>(begin);
            map.last = static_cast<int>(end);
            map.source.resize(static_cast<std::size_t>(end - begin));
            std::iota(map.source.begin(),
                      map.source.end(),
                      static_cast<int>(begin + static_cast<long long>(std::floor(c))));
        }
    } else {
        for (long long d = lo; d < hi; ++d) {
            // floor(s) lies in [0, size) exactly when s does, and is then its truncation.
            const double offset = static_cast<double>(d) + 0.5 - position;
            const double s = (unscaled ? offset : offset / scale) + origin;
            if (!(s >= 0.0 && s < size)) {
                if (!map.source.empty()) {
                    break;  // the sample is monotonic in d, so the covered ones are contiguous
                }
                continue;
            }
            if (map.source.empty()) {
                map.first = static_cast<int>(d);
            }
            map.source.push_back(static_cast<int>(s));
            map.last = static_cast<int>(d) + 1;
        }
    }
    if (map.source.empty()) {
        return;
    }
    map.unit_step = !map.mirrored;
    for (std::size_t i = 1; map.unit_step && i < map.source.size(); ++i) {
        map.unit_step = map.source[i] == map.source[i - 1] + 1;
    }
    // edge[s]: the first destination, in destination order, past every picture
    // index below s (rising order) or at or above s (mirrored).
    map.edge.resize(static_cast<std::size_t>(size) + 1);
    const int n = static_cast<int>(map.source.size());
    if (map.unit_step) {
        // Picture indices source[0], source[0] + 1, ...: as many lie below s.
        const int s0 = map.source[0];
        for (int s = 0; s <= size; ++s) {
            map.edge[static_cast<std::size_t>(s)] = map.first + std::clamp(s - s0, 0, n);
        }
    } else if (!map.mirrored) {
        int i = 0;
        for (int s = 0; s <= size; ++s) {
            while (i < n && map.source[static_cast<std::size_t>(i)] < s) {
                ++i;
            }
            map.edge[static_cast<std::size_t>(s)] = map.first + i;
        }
    } else {
        int i = n;
        for (int s = 0; s <= size; ++s) {
            while (i > 0 && map.source[static_cast<std::size_t>(i) - 1] < s) {
                --i;
            }
            map.edge[static_cast<std::size_t>(s)] = map.first + i;
        }
    }
}

void Canvas::draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                         double yscale, double angle, std::uint32_t blend, double alpha) {
    settle();
    if (sprite.frames.empty() || m_frame.rgba.empty()) {
        return;
    }
    const int opacity = opacity_from_alpha(alpha);
    if (opacity == 0 || xscale == 0.0 || yscale == 0.0 || !std::isfinite(xscale) ||
        !std::isfinite(yscale)) {
        return;
    }
    const int count = static_cast<int>(sprite.frames.size());
    // One frame, as most sprites have, needs no division to pick it.
    const Image& image =
        sprite.frames[count == 1 ? 0 : static_cast<std::size_t>(wrap(frame, count))];
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    double turn = angle == 0.0 ? 0.0 : std::fmod(angle, 360.0);
    if (turn < 0) {
        turn += 360.0;
    }
    if (!std::isfinite(turn)) {
        return;
    }
    if (turn == 0.0 && m_path == RasterPath::Fast) {
        draw_sprite_axis_aligned(
            image, sprite.origin_x, sprite.origin_y, x, y, xscale, yscale, blend, opacity);
    } else {
        mark_all_drawn();  // the turned picture's box is the reference rasteriser's affair
        gfx::reference_draw_sprite(m_frame,
                                   image,
                                   sprite.origin_x,
                                   sprite.origin_y,
                                   x,
                                   y,
                                   xscale,
                                   yscale,
                                   turn,
                                   blend,
                                   opacity);
    }
}

void Canvas::draw_sprite_axis_aligned(const Image& image, int origin_x, int origin_y, double x,
                                      double y, double xscale, double yscale, std::uint32_t blend,
                                      int opacity) {
    // Rows first: a sprite above or below the frame is then dropped at once.
    build_axis_map(m_rows, y, yscale, origin_y, image.height, m_frame.height);
    if (m_rows.first >= m_rows.last) {
        return;
    }
    build_axis_map(m_columns, x, xscale, origin_x, image.width, m_frame.width);
    if (m_columns.first >= m_columns.last) {
        return;
    }
    const gfx::PictureRuns& runs = m_runs.runs_of(image);
    const Rgb tint = rgb_from_bgr(blend);

    if (runs.uniform()) {
        // One colour throughout (the white fade sheet): every covered pixel gets
        // the same colour at the same coverage, so it is a plain fill.
        const auto& p = runs.uniform_pixel();
        const std::uint32_t a = div255(static_cast<std::uint32_t>(opacity) * p[3]);
        for (int dy = m_rows.first; dy < m_rows.last; ++dy) {
            mark_drawn(dy, m_columns.first, m_columns.last);
            blend_run(pixel(m_columns.first, dy),
                      m_columns.last - m_columns.first,
                      modulate(p[0], tint.r),
                      modulate(p[1], tint.g),
                      modulate(p[2], tint.b),
                      a);
        }
        return;
    }

    const std::size_t src_stride = static_cast<std::size_t>(image.width) * 4;
    for (int dy = m_rows.first; dy < m_rows.last; ++dy) {
        const int sy = m_rows.source[static_cast<std::size_t>(dy - m_rows.first)];
        const std::uint8_t* src_row = image.rgba.data() + src_stride * sy;
        std::uint8_t* dst_row = pixel(0, dy);
        mark_drawn(dy, m_columns.first, m_columns.last);
        for (const gfx::CoverageRun& run : runs.row(sy)) {
            const auto [begin, end] = m_columns.span(run.begin, run.end);
            if (begin >= end) {
                continue;
            }
            const int* sources = m_columns.source.data() + (begin - m_columns.first);
            std::uint8_t* d = dst_row + 4 * static_cast<std::size_t>(begin);
            const int count = end - begin;
            if (run.coverage != gfx::Coverage::Uneven) {
                // Every pixel of the stretch lands at one coverage.
                const std::uint32_t a = div255(static_cast<std::uint32_t>(opacity) * run.alpha);
                if (a == 0) {
                    continue;
                }
                const std::uint8_t* colours =
                    run_colours(src_row, sources, count, tint, run.coverage);
                if (a == 255) {
                    // Only an opaque run at full opacity: its alpha channels are all 255.
                    gfx::copy_pixels(d, colours, count);
                } else {
                    gfx::blend_opaque_pixels(d, colours, count, a);
                }
                continue;
            }
            // Soft edges: the coverage changes from pixel to pixel, so the
            // blend is done in full for each rather than with shortcuts a
            // processor would mispredict (the same bytes, see blend_pixel_in_full).
            for (int i = 0; i < count; ++i, d += 4) {
                const std::uint8_t* p = src_row + 4 * static_cast<std::size_t>(sources[i]);
                const std::uint32_t a = div255(static_cast<std::uint32_t>(opacity) * p[3]);
                gfx::blend_pixel_in_full(
                    d, modulate(p[0], tint.r), modulate(p[1], tint.g), modulate(p[2], tint.b), a);
            }
        }
    }
}

const std::uint8_t* Canvas::run_colours(const std::uint8_t* src_row, const int* sources, int count,
                                        Rgb tint, gfx::Coverage coverage) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    if (!tinted && m_columns.unit_step && coverage == gfx::Coverage::Opaque) {
        return src_row + 4 * static_cast<std::size_t>(sources[0]);  // the picture as it stands
    }
    m_colours.resize(static_cast<std::size_t>(count) * 4);
    std::uint8_t* out = m_colours.data();
    for (int i = 0; i < count; ++i, out += 4) {
        const std::uint8_t* p = src_row + 4 * static_cast<std::size_t>(sources[i]);
        out[0] = modulate(p[0], tint.r);
        out[1] = modulate(p[1], tint.g);
        out[2] = modulate(p[2], tint.b);
        out[3] = 255;
    }
    return m_colours.data();
}

const std::uint8_t* Canvas::opaque_copy(const std::uint8_t* src, int count) {
    m_colours.resize(static_cast<std::size_t>(count) * 4);
    std::memcpy(m_colours.data(), src, m_colours.size());
    for (std::size_t i = 3; i < m_colours.size(); i += 4) {
        m_colours[i] = 255;
    }
    return m_colours.data();
}

void Canvas::fill_rows(long long x0, long long x1, long long y0, long long y1, std::uint32_t colour,
                       int opacity) {
    x0 = std::clamp(x0, 0LL, static_cast<long long>(m_frame.width));
    x1 = std::clamp(x1, 0LL, static_cast<long long>(m_frame.width));
    y0 = std::clamp(y0, 0LL, static_cast<long long>(m_frame.height));
    y1 = std::clamp(y1, 0LL, static_cast<long long>(m_frame.height));
    if (x0 >= x1) {
        return;
    }
    const Rgb c = rgb_from_bgr(colour);
    for (long long dy = y0; dy < y1; ++dy) {
        mark_drawn(static_cast<int>(dy), x0, x1);
        blend_run(pixel(static_cast<int>(x0), static_cast<int>(dy)),
                  static_cast<int>(x1 - x0),
                  c.r,
                  c.g,
                  c.b,
                  static_cast<std::uint32_t>(opacity));
    }
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                            double alpha, bool outline) {
    settle();
    const int opacity = opacity_from_alpha(alpha);
    if (opacity == 0 || m_frame.rgba.empty()) {
        return;
    }
    // Both corners are included: the rectangle spans [min, max + 1) in each direction.
    const long long left = pixel_offset(std::min(x1, x2));
    const long long right = pixel_offset(std::max(x1, x2) + 1);  // exclusive
    const long long top = pixel_offset(std::min(y1, y2));
    const long long bottom = pixel_offset(std::max(y1, y2) + 1);  // exclusive
    if (left >= right || top >= bottom) {
        return;
    }
    if (!outline || right - left <= 2 || bottom - top <= 2) {
        // A frame that thin has no inside: it is the whole rectangle.
        fill_rows(left, right, top, bottom, colour, opacity);
        return;
    }
    // Each border pixel is laid down once, so a see-through frame has even corners.
    fill_rows(left, right, top, top + 1, colour, opacity);
    fill_rows(left, right, bottom - 1, bottom, colour, opacity);
    fill_rows(left, left + 1, top + 1, bottom - 1, colour, opacity);
    fill_rows(right - 1, right, top + 1, bottom - 1, colour, opacity);
}

void Canvas::draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                       const std::array<std::uint32_t, 4>& colours, double alpha) {
    settle();
    const int opacity = opacity_from_alpha(alpha);
    if (opacity == 0 || text.empty() || m_frame.rgba.empty() || font.atlas.width <= 0) {
        return;
    }
    const int width = text_width(font, text);
    double start = x;
    if (halign == 1) {
        start = x - width / 2.0;
    } else if (halign == 2) {
        start = x - width;
    }
    const long long left = pixel_offset(start);
    const long long top = pixel_offset(y);

    // Corner colours are spread over the line's box: its width and the font's line height.
    const bool uniform =
        colours[0] == colours[1] && colours[0] == colours[2] && colours[0] == colours[3];
    const Rgb tl = rgb_from_bgr(colours[0]);
    const Rgb tr = rgb_from_bgr(colours[1]);
    const Rgb br = rgb_from_bgr(colours[2]);
    const Rgb bl = rgb_from_bgr(colours[3]);
    const double box_w = std::max(1, width);
    const double box_h = std::max(1, font.line_height);
    auto colour_at = [&](long long dx, long long dy) {
        const double tx = std::clamp((static_cast<double>(dx - left) + 0.5) / box_w, 0.0, 1.0);
        const double ty = std::clamp((static_cast<double>(dy - top) + 0.5) / box_h, 0.0, 1.0);
        const double top_r = tl.r + (tr.r - tl.r) * tx;
        const double top_g = tl.g + (tr.g - tl.g) * tx;
        const double top_b = tl.b + (tr.b - tl.b) * tx;
        const double bot_r = bl.r + (br.r - bl.r) * tx;
        const double bot_g = bl.g + (br.g - bl.g) * tx;
        const double bot_b = bl.b + (br.b - bl.b) * tx;
        return Rgb{lerp_channel(top_r, bot_r, ty),
                   lerp_channel(top_g, bot_g, ty),
                   lerp_channel(top_b, bot_b, ty)};
    };

    // One colour at full opacity, as the game's texts are: the glyphs are laid
    // ready tinted (see tinted_glyphs.h). Fading texts stay on the per-pixel
    // path, which the per-pixel canvas always takes.
    const bool tinted = uniform && opacity == 255 && m_path == RasterPath::Fast;
    const Image& atlas = font.atlas;
    const std::size_t atlas_stride = static_cast<std::size_t>(atlas.width) * 4;
    long long pen = left;
    for (unsigned char ch : text) {
        const std::uint32_t index = ch - font.first;
        if (ch < font.first || index >= font.glyphs.size()) {
            continue;  // a character the font lacks draws nothing and takes no room
        }
        const Glyph& g = font.glyphs[index];
        const long long gx = pen + g.offset_x;
        const long long gy = top + g.offset_y;
        pen += g.advance;
        if (g.w <= 0 || g.h <= 0) {
            continue;
        }
        const long long col_begin = std::max(0LL, gx);
        const long long col_end = std::min<long long>(m_frame.width, gx + g.w);
        const long long row_begin = std::max(0LL, gy);
        const long long row_end = std::min<long long>(m_frame.height, gy + g.h);
        if (col_begin >= col_end) {
            continue;
        }
        if (tinted) {
            const gfx::TintedGlyph& t = m_glyphs.glyph(font, index, tl, opacity);
            if (row_begin >= row_end) {
                continue;
            }
            for (long long dy = row_begin; dy < row_end; ++dy) {
                mark_drawn(static_cast<int>(dy), col_begin, col_end);
            }
            const std::size_t at =
                (static_cast<std::size_t>(row_begin - gy) * g.w + (col_begin - gx)) * 4;
            gfx::blend_covered_pixels(
                pixel(static_cast<int>(col_begin), static_cast<int>(row_begin)),
                static_cast<std::size_t>(m_frame.width) * 4,
                t.colours.data() + at,
                t.cover.data() + at,
                static_cast<std::size_t>(g.w) * 4,
                static_cast<int>(col_end - col_begin),
                static_cast<int>(row_end - row_begin));
            continue;
        }
        for (long long dy = row_begin; dy < row_end; ++dy) {
            const std::uint8_t* src = atlas.rgba.data() +
                                      atlas_stride * static_cast<std::size_t>(g.y + (dy - gy)) +
                                      4 * static_cast<std::size_t>(g.x + (col_begin - gx));
            std::uint8_t* dst = pixel(static_cast<int>(col_begin), static_cast<int>(dy));
            mark_drawn(static_cast<int>(dy), col_begin, col_end);
            for (long long dx = col_begin; dx < col_end; ++dx, src += 4, dst += 4) {
                const std::uint32_t a = div255(static_cast<std::uint32_t>(opacity) * src[3]);
                if (a == 0) {
                    continue;
                }
                const Rgb c = uniform ? tl : colour_at(dx, dy);
                blend_pixel(
                    dst, modulate(src[0], c.r), modulate(src[1], c.g), modulate(src[2], c.b), a);
            }
        }
    }
}

}  // namespace qs
