// The per-pixel rasterisers of backgrounds and sprites.
#include "engine/gfx/reference_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/pixel_ops.h"

namespace qs::gfx {

namespace {

// Both rasterisers first clamp a range of rows and columns to the frame, then visit each pixel in
// it, find the picture pixel that belongs there and hand it to blend_pixel. Backgrounds reach that
// pixel by integer subtraction or wrapping, sprites by turning and unscaling the pixel centre in
// doubles. The address helper below checks no bounds, so it relies on those clamped ranges.
std::uint8_t* pixel(Image& frame, long long x, long long y) {
    return frame.rgba.data() +
           (static_cast<std::size_t>(y) * frame.width + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

// The picture's own alpha serves directly as coverage, with no tint or opacity. A fractional
// position is settled once by pixel_offset: x = 2.5 starts at column 2, x = 2.6 at column 3.
void reference_draw_background(Image& frame, const Image& image, float x, float y, bool tile_x,
                               bool tile_y) {
    const long long w = image.width;
    const long long h = image.height;
    // This must come before the loops, because wrap takes a remainder by w or h and a zero size
    // would divide by zero.
    if (w <= 0 || h <= 0 || frame.rgba.empty()) {
        return;
    }
    const long long ox = pixel_offset(x);
    const long long oy = pixel_offset(y);
    // Clamping both ends cuts the picture at the frame's edges: with oy = -3 and h = 10, rows 0 to
    // 6 are drawn, starting from picture row 3. A picture wholly outside gets equal ends and draws
    // nothing.
    const long long row_begin = tile_y ? 0 : std::clamp<long long>(oy, 0, frame.height);
    const long long row_end =
        tile_y ? frame.height : std::clamp<long long>(oy + h, 0, frame.height);
    const long long col_begin = tile_x ? 0 : std::clamp<long long>(ox, 0, frame.width);
    const long long col_end = tile_x ? frame.width : std::clamp<long long>(ox + w, 0, frame.width);
    for (long long dy = row_begin; dy < row_end; ++dy) {
        const long long sy = tile_y ? wrap(dy - oy, h) : dy - oy;
        for (long long dx = col_begin; dx < col_end; ++dx) {
            // For a tiled picture with ox = 3 and w = 8, column 0 gives wrap(-3, 8) = 5, so the
            // tile continues leftwards without a gap.
            const long long sx = tile_x ? wrap(dx - ox, w) : dx - ox;
            const std::uint8_t* s = image.rgba.data() + (static_cast<std::size_t>(sy * w + sx)) * 4;
            blend_pixel(pixel(frame, dx, dy), s[0], s[1], s[2], s[3]);
        }
    }
}

void reference_draw_sprite(Image& frame, const Image& image, int origin_x, int origin_y, double x,
                           double y, double xscale, double yscale, double angle,
                           std::uint32_t blend, int opacity) {
    // Exact values at the quarter turns keep those pictures free of rounding seams.
    double c = 1;
    double s = 0;
    if (angle == 90.0) {
        c = 0;
        s = 1;
    } else if (angle == 180.0) {
        c = -1;
    } else if (angle == 270.0) {
        c = 0;
        s = -1;
    } else if (angle != 0.0) {
        const double rad = angle * std::numbers::pi / 180.0;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Forward map of a scaled offset (u, v) from the origin, counter-clockwise on
    // a screen whose y grows downwards: X = x + u c + v s, Y = y - u s + v c.
    const double us[2] = {(0 - origin_x) * xscale, (image.width - origin_x) * xscale};
    const double vs[2] = {(0 - origin_y) * yscale, (image.height - origin_y) * yscale};
    // Starting from the infinities lets the first corner set all four limits. Should every corner
    // be NaN, the comparisons leave them as they are, the clamped range runs from the frame's far
    // edge to 0, and no pixel is visited.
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
    // A pixel either side of the box is tested too, so the centre test alone
    // decides the boundary pixels.
    const long long x0 = clamp_to_range(std::floor(min_x) - 1, 0, frame.width);
    const long long x1 = clamp_to_range(std::ceil(max_x) + 1, 0, frame.width);
    const long long y0 = clamp_to_range(std::floor(min_y) - 1, 0, frame.height);
    const long long y1 = clamp_to_range(std::ceil(max_y) + 1, 0, frame.height);
    const Rgb tint = rgb_from_bgr(blend);
    const std::size_t src_stride = static_cast<std::size_t>(image.width) * 4;
    for (long long dy = y0; dy < y1; ++dy) {
        const double yc = static_cast<double>(dy) + 0.5 - y;
        for (long long dx = x0; dx < x1; ++dx) {
            const double xc = static_cast<double>(dx) + 0.5 - x;
            // Inverse map: the pixel centre back into the picture.
            const double u = xc * c - yc * s;
            const double v = xc * s + yc * c;
            // Dividing by a negative scale mirrors the picture: with xscale = -1 and origin_x = 0,
            // u = -0.5 falls in column 0.
            const double sx = std::floor(u / xscale + origin_x);
            const double sy = std::floor(v / yscale + origin_y);
            // Tested as doubles before the conversion to an index, and negated so that NaN fails
            // too. A zero scale gives an infinity or NaN above and so skips the pixel.
            if (!(sx >= 0.0 && sx < image.width && sy >= 0.0 && sy < image.height)) {
                continue;
            }
            const std::uint8_t* p = image.rgba.data() + src_stride * static_cast<std::size_t>(sy) +
                                    4 * static_cast<std::size_t>(sx);
            // The tint changes only the colours; opacity scales the alpha, so opacity 127 over
            // alpha 200 gives coverage 100.
            blend_pixel(pixel(frame, dx, dy),
                        modulate(p[0], tint.r),
                        modulate(p[1], tint.g),
                        modulate(p[2], tint.b),
                        div255(static_cast<std::uint32_t>(opacity) * p[3]));
        }
    }
}

}  // namespace qs::gfx
