// The canvas's text: one line laid glyph by glyph from the font's atlas, from
// ready tinted glyphs when it is in one colour at full opacity, pixel by pixel
// with the corner colours interpolated otherwise.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/pixel_ops.h"

namespace qs {

using gfx::blend_pixel;
using gfx::div255;
using gfx::modulate;
using gfx::opacity_from_alpha;
using gfx::pixel_offset;
using gfx::Rgb;
using gfx::rgb_from_bgr;

namespace {

// Rounds to the nearest whole step instead of cutting off: from 10 to 20 at t = 0.25 is 12.5 and
// gives 13. The cast loses nothing as long as both ends lie in 0 to 255 and t in 0 to 1, which
// colour_at ensures by clamping.
std::uint8_t lerp_channel(double from, double to, double t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

void Canvas::paint_text(const Font& font, double x, double y, std::string_view text, int halign,
                        const std::array<std::uint32_t, 4>& colours, double alpha) {
    // Done ahead of the early returns, so a waiting clear is carried out even when the text itself
    // draws nothing.
    finish_clear();
    const int opacity = opacity_from_alpha(alpha);
    if (opacity == 0 || text.empty() || m_frame.rgba.empty() || font.atlas.width <= 0) {
        return;
    }
    const int width = text_width(font, text);
    double start = x;
    if (halign == 1) {
        // Halving as a double keeps the half pixel of an odd width: width 5 at x = 10 starts at
        // 7.5, and pixel_offset alone settles the whole column.
        start = x - width / 2.0;
    } else if (halign == 2) {
        start = x - width;
    }
    const long long left = pixel_offset(start);
    const long long top = pixel_offset(y);

    // Corner colours are spread over the line's box: its width and the font's line height.
    const bool uniform =
        colours[0] == colours[1] && colours[0] == colours[2] && colours[0] == colours[3];
    // The corners come clockwise from the top left, so index 2 is bottom right and index 3 bottom
    // left.
    const Rgb tl = rgb_from_bgr(colours[0]);
    const Rgb tr = rgb_from_bgr(colours[1]);
    const Rgb br = rgb_from_bgr(colours[2]);
    const Rgb bl = rgb_from_bgr(colours[3]);
    // At least 1 each way, so colour_at never divides by zero.
    const double box_w = std::max(1, width);
    const double box_h = std::max(1, font.line_height);
    auto colour_at = [&](long long dx, long long dy) {
        // Sampled at pixel centres: a box 4 wide runs from 0.125 to 0.875. The clamp holds glyphs
        // that reach outside the box at the edge colours.
        const double tx = std::clamp((static_cast<double>(dx - left) + 0.5) / box_w, 0.0, 1.0);
        const double ty = std::clamp((static_cast<double>(dy - top) + 0.5) / box_h, 0.0, 1.0);
        // Mixed along the top and bottom edges first, then between the two by ty; rounding happens
        // once, in the last step.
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
        // A character below font.first wraps to a huge index (10 with first = 32 gives
        // 4294967274), so the test below must come before the lookup.
        const std::uint32_t index = ch - font.first;
        if (ch < font.first || index >= font.glyphs.size()) {
            continue;  // a character the font lacks draws nothing and takes no room
        }
        const Glyph& g = font.glyphs[index];
        const long long gx = pen + g.offset_x;
        const long long gy = top + g.offset_y;
        // The pen moves before any skip, so a glyph with no pixels, or one clipped away, still
        // takes its room.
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
            // With tinted set all four corners are equal, so tl stands for the whole line.
            const gfx::TintedGlyph& t = m_glyphs.glyph(font, index, tl, opacity);
            if (row_begin >= row_end) {
                continue;
            }
            // The glyph's rows in bands of rows that change.
            for (long long band = row_begin; band < row_end;) {
                if (row_unchanged(band)) {
                    ++band;
                    continue;
                }
                long long band_end = band;
                for (; band_end < row_end && !row_unchanged(band_end); ++band_end) {
                    mark_drawn(static_cast<int>(band_end), col_begin, col_end);
                }
                // Skips what was clipped off the glyph: with g.w = 10, gx = -3, gy = 5 and band =
                // 7 it is (2 * 10 + 3) * 4 = 92. One offset serves both colours and cover.
                const std::size_t at =
                    (static_cast<std::size_t>(band - gy) * g.w + (col_begin - gx)) * 4;
                gfx::blend_covered_pixels(
                    pixel(static_cast<int>(col_begin), static_cast<int>(band)),
                    static_cast<std::size_t>(m_frame.width) * 4,
                    t.colours.data() + at,
                    t.cover.data() + at,
                    static_cast<std::size_t>(g.w) * 4,
                    static_cast<int>(col_end - col_begin),
                    static_cast<int>(band_end - band));
                band = band_end;
            }
            continue;
        }
        for (long long dy = row_begin; dy < row_end; ++dy) {
            if (row_unchanged(dy)) {
                continue;
            }
            // Starts at the first visible pixel of the glyph's box in the atlas. Only the frame
            // side is clipped, so that box must lie within the atlas.
            const std::uint8_t* src = atlas.rgba.data() +
                                      atlas_stride * static_cast<std::size_t>(g.y + (dy - gy)) +
                                      4 * static_cast<std::size_t>(g.x + (col_begin - gx));
            std::uint8_t* dst = pixel(static_cast<int>(col_begin), static_cast<int>(dy));
            // Marks the whole clipped width, including pixels the loop then skips as transparent.
            mark_drawn(static_cast<int>(dy), col_begin, col_end);
            for (long long dx = col_begin; dx < col_end; ++dx, src += 4, dst += 4) {
                // Opacity scales the atlas alpha: 128 over 128 gives 64.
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
