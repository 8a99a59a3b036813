// The software canvas's rasterisers: clear, backgrounds, sprites, rectangles
// and text. See canvas.h for the sampling, opacity and blending rules.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/gfx/pixel_ops.h"

namespace qs {

using gfx::blend_pixel;
using gfx::blend_run;
using gfx::div255;
using gfx::modulate;
using gfx::opacity_from_alpha;
using gfx::pixel_offset;
using gfx::Rgb;
using gfx::rgb_from_bgr;

namespace {

// a mod m in 0..m-1 for any sign of a.
long long wrap(long long a, long long m) {
    const long long r = a % m;
    return r < 0 ? r + m : r;
}

// A double clamped into [lo, hi] and made an integer (so huge or NaN
// coordinates cannot overflow the conversion).
long long clamp_to_range(double v, long long lo, long long hi) {
    if (!(v > static_cast<double>(lo))) {
        return lo;
    }
    if (v > static_cast<double>(hi)) {
        return hi;
    }
    return static_cast<long long>(v);
}

std::uint8_t lerp_channel(double from, double to, double t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

Canvas::Canvas(int width, int height) {
    m_frame.width = std::max(0, width);
    m_frame.height = std::max(0, height);
    m_frame.rgba.assign(static_cast<std::size_t>(m_frame.width) * m_frame.height * 4, 0);
    for (std::size_t i = 3; i < m_frame.rgba.size(); i += 4) {
        m_frame.rgba[i] = 255;
    }
}

void Canvas::clear(std::uint32_t colour) {
    if (m_frame.rgba.empty()) {
        return;
    }
    const Rgb c = rgb_from_bgr(colour);
    const std::uint8_t px[4] = {c.r, c.g, c.b, 255};
    std::uint8_t* first_row = m_frame.rgba.data();
    for (int x = 0; x < m_frame.width; ++x) {
        std::memcpy(first_row + 4 * x, px, 4);
    }
    const std::size_t row_bytes = static_cast<std::size_t>(m_frame.width) * 4;
    for (int y = 1; y < m_frame.height; ++y) {
        std::memcpy(first_row + row_bytes * y, first_row, row_bytes);
    }
}

void Canvas::draw_background(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    const long long w = image.width;
    const long long h = image.height;
    if (w <= 0 || h <= 0 || m_frame.rgba.empty()) {
        return;
    }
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
    const std::size_t src_stride = static_cast<std::size_t>(w) * 4;
    for (long long dy = row_begin; dy < row_end; ++dy) {
        const long long sy = tile_y ? wrap(dy - oy, h) : dy - oy;
        const std::uint8_t* src_row = image.rgba.data() + src_stride * sy;
        // The row in stretches that each read the picture without wrapping.
        long long dx = col_begin;
        long long sx = tile_x ? wrap(col_begin - ox, w) : col_begin - ox;
        while (dx < col_end) {
            const long long count = std::min(col_end - dx, w - sx);
            gfx::blit_row(pixel(static_cast<int>(dx), static_cast<int>(dy)), src_row + 4 * sx,
                          static_cast<int>(count));
            dx += count;
            sx = 0;
        }
    }
}

void Canvas::build_runs(std::vector<Run>& runs, double position, double scale, int origin,
                        int size, int limit) {
    runs.clear();
    // The picture spans these two screen edges; a pixel either side is tested too
    // so the exact centre test alone decides the boundary pixels.
    const double edge_a = position + (0 - origin) * scale;
    const double edge_b = position + (size - origin) * scale;
    const long long first = clamp_to_range(std::floor(std::min(edge_a, edge_b)) - 1, 0, limit);
    const long long last = clamp_to_range(std::ceil(std::max(edge_a, edge_b)) + 1, 0, limit);
    for (long long d = first; d < last; ++d) {
        const double s = std::floor((static_cast<double>(d) + 0.5 - position) / scale + origin);
        if (!(s >= 0.0 && s < size)) {
            continue;
        }
        const int source = static_cast<int>(s);
        const int dest = static_cast<int>(d);
        if (!runs.empty() && runs.back().end == dest && runs.back().source == source) {
            runs.back().end = dest + 1;
        } else {
            runs.push_back(Run{dest, dest + 1, source});
        }
    }
}

void Canvas::draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                         double yscale, double angle, std::uint32_t blend, double alpha) {
    if (sprite.frames.empty() || m_frame.rgba.empty()) {
        return;
    }
    const int opacity = opacity_from_alpha(alpha);
    if (opacity == 0 || xscale == 0.0 || yscale == 0.0 || !std::isfinite(xscale) ||
        !std::isfinite(yscale)) {
        return;
    }
    const int count = static_cast<int>(sprite.frames.size());
    const Image& image = sprite.frames[static_cast<std::size_t>(wrap(frame, count))];
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    double turn = std::fmod(angle, 360.0);
    if (turn < 0) {
        turn += 360.0;
    }
    if (turn == 0.0) {
        draw_sprite_axis_aligned(image, sprite.origin_x, sprite.origin_y, x, y, xscale, yscale,
                                 blend, opacity);
    } else if (std::isfinite(turn)) {
        draw_sprite_rotated(image, sprite.origin_x, sprite.origin_y, x, y, xscale, yscale, turn,
                            blend, opacity);
    }
}

void Canvas::draw_sprite_axis_aligned(const Image& image, int origin_x, int origin_y, double x,
                                      double y, double xscale, double yscale,
                                      std::uint32_t blend, int opacity) {
    build_runs(m_column_runs, x, xscale, origin_x, image.width, m_frame.width);
    if (m_column_runs.empty()) {
        return;
    }
    build_runs(m_row_runs, y, yscale, origin_y, image.height, m_frame.height);
    const Rgb tint = rgb_from_bgr(blend);
    const std::size_t src_stride = static_cast<std::size_t>(image.width) * 4;
    m_run_colours.resize(m_column_runs.size());
    for (const Run& row : m_row_runs) {
        // Every destination row of this run samples the same source row, so each
        // column run's colour is worked out once.
        const std::uint8_t* src_row = image.rgba.data() + src_stride * row.source;
        for (std::size_t i = 0; i < m_column_runs.size(); ++i) {
            const std::uint8_t* p = src_row + 4 * m_column_runs[i].source;
            m_run_colours[i] = RunColour{modulate(p[0], tint.r), modulate(p[1], tint.g),
                                         modulate(p[2], tint.b),
                                         div255(static_cast<std::uint32_t>(opacity) * p[3])};
        }
        // Neighbouring runs of one colour (a uniform picture, a flat area) are laid as one.
        m_spans.clear();
        for (std::size_t i = 0; i < m_column_runs.size(); ++i) {
            const Run& col = m_column_runs[i];
            const RunColour& c = m_run_colours[i];
            if (!m_spans.empty() && m_spans.back().end == col.begin &&
                m_spans.back().colour.r == c.r && m_spans.back().colour.g == c.g &&
                m_spans.back().colour.b == c.b && m_spans.back().colour.a == c.a) {
                m_spans.back().end = col.end;
            } else {
                m_spans.push_back(Span{col.begin, col.end, c});
            }
        }
        for (int dy = row.begin; dy < row.end; ++dy) {
            std::uint8_t* dst_row = pixel(0, dy);
            for (const Span& span : m_spans) {
                blend_run(dst_row + 4 * span.begin, span.end - span.begin, span.colour.r,
                          span.colour.g, span.colour.b, span.colour.a);
            }
        }
    }
}

void Canvas::draw_sprite_rotated(const Image& image, int origin_x, int origin_y, double x,
                                 double y, double xscale, double yscale, double angle,
                                 std::uint32_t blend, int opacity) {
    // Exact values at the quarter turns keep those pictures free of rounding seams.
    double c = 0;
    double s = 0;
    if (angle == 90.0) {
        s = 1;
    } else if (angle == 180.0) {
        c = -1;
    } else if (angle == 270.0) {
        s = -1;
    } else {
        const double rad = angle * std::numbers::pi / 180.0;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Forward map of a scaled offset (u, v) from the origin, counter-clockwise on
    // a screen whose y grows downwards: X = x + u c + v s, Y = y - u s + v c.
    const double us[2] = {(0 - origin_x) * xscale, (image.width - origin_x) * xscale};
    const double vs[2] = {(0 - origin_y) * yscale, (image.height - origin_y) * yscale};
    double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
    for (double u : us) {
        for (double v : vs) {
            const double px = x + u * c + v * s;
            const double py = y - u * s + v * c;
            min_x = std::min(min_x, px);
            max_x = std::max(max_x, px);
            min_y = std::min(min_y, py);
            max_y = std::max(max_y, py);
        }
    }
    const long long x0 = clamp_to_range(std::floor(min_x) - 1, 0, m_frame.width);
    const long long x1 = clamp_to_range(std::ceil(max_x) + 1, 0, m_frame.width);
    const long long y0 = clamp_to_range(std::floor(min_y) - 1, 0, m_frame.height);
    const long long y1 = clamp_to_range(std::ceil(max_y) + 1, 0, m_frame.height);
    const Rgb tint = rgb_from_bgr(blend);
    const std::size_t src_stride = static_cast<std::size_t>(image.width) * 4;
    for (long long dy = y0; dy < y1; ++dy) {
        const double yc = static_cast<double>(dy) + 0.5 - y;
        std::uint8_t* dst = pixel(static_cast<int>(x0), static_cast<int>(dy));
        for (long long dx = x0; dx < x1; ++dx, dst += 4) {
            const double xc = static_cast<double>(dx) + 0.5 - x;
            // Inverse map: the pixel centre back into the picture.
            const double u = xc * c - yc * s;
            const double v = xc * s + yc * c;
            const double sx = std::floor(u / xscale + origin_x);
            const double sy = std::floor(v / yscale + origin_y);
            if (!(sx >= 0.0 && sx < image.width && sy >= 0.0 && sy < image.height)) {
                continue;
            }
            const std::uint8_t* p = image.rgba.data() + src_stride * static_cast<std::size_t>(sy) +
                                    4 * static_cast<std::size_t>(sx);
            blend_pixel(dst, modulate(p[0], tint.r), modulate(p[1], tint.g),
                        modulate(p[2], tint.b), div255(static_cast<std::uint32_t>(opacity) * p[3]));
        }
    }
}

void Canvas::fill_rows(long long x0, long long x1, long long y0, long long y1,
                       std::uint32_t colour, int opacity) {
    x0 = std::clamp(x0, 0LL, static_cast<long long>(m_frame.width));
    x1 = std::clamp(x1, 0LL, static_cast<long long>(m_frame.width));
    y0 = std::clamp(y0, 0LL, static_cast<long long>(m_frame.height));
    y1 = std::clamp(y1, 0LL, static_cast<long long>(m_frame.height));
    if (x0 >= x1) {
        return;
    }
    const Rgb c = rgb_from_bgr(colour);
    for (long long dy = y0; dy < y1; ++dy) {
        blend_run(pixel(static_cast<int>(x0), static_cast<int>(dy)), static_cast<int>(x1 - x0),
                  c.r, c.g, c.b, static_cast<std::uint32_t>(opacity));
    }
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                            double alpha, bool outline) {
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
        return Rgb{lerp_channel(top_r, bot_r, ty), lerp_channel(top_g, bot_g, ty),
                   lerp_channel(top_b, bot_b, ty)};
    };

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
        for (long long dy = row_begin; dy < row_end; ++dy) {
            const std::uint8_t* src =
                atlas.rgba.data() + atlas_stride * static_cast<std::size_t>(g.y + (dy - gy)) +
                4 * static_cast<std::size_t>(g.x + (col_begin - gx));
            std::uint8_t* dst = pixel(static_cast<int>(col_begin), static_cast<int>(dy));
            for (long long dx = col_begin; dx < col_end; ++dx, src += 4, dst += 4) {
                const std::uint32_t a = div255(static_cast<std::uint32_t>(opacity) * src[3]);
                if (a == 0) {
                    continue;
                }
                const Rgb c = uniform ? tl : colour_at(dx, dy);
                blend_pixel(dst, modulate(src[0], c.r), modulate(src[1], c.g),
                            modulate(src[2], c.b), a);
            }
        }
    }
}

}  // namespace qs
