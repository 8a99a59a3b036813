// The canvas's rectangles, filled or as a one-pixel outline, laid down as
// runs of rows in one colour.
#include "engine/gfx/canvas.h"

#include <algorithm>

#include "engine/gfx/pixel_ops.h"

namespace qs {

using gfx::blend_run;
using gfx::opacity_from_alpha;
using gfx::pixel_offset;
using gfx::Rgb;
using gfx::rgb_from_bgr;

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
        if (row_unchanged(dy)) {
            continue;
        }
        mark_drawn(static_cast<int>(dy), x0, x1);
        blend_run(pixel(static_cast<int>(x0), static_cast<int>(dy)),
                  static_cast<int>(x1 - x0),
                  c.r,
                  c.g,
                  c.b,
                  static_cast<std::uint32_t>(opacity));
    }
}

void Canvas::paint_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                             double alpha, bool outline) {
    finish_clear();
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

}  // namespace qs
