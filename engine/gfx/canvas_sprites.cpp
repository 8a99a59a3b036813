// The canvas's sprites: axis-aligned ones through a map from destination
// columns and rows to picture ones, stretch by stretch over the picture's
// runs; turned ones through the per-pixel reference rasteriser.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/placement.h"
#include "engine/gfx/reference_raster.h"

namespace qs {

using gfx::blend_run;
using gfx::div255;
using gfx::modulate;
using gfx::opacity_from_alpha;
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

}  // namespace

void Canvas::build_axis_map(AxisMap& map, double position, double scale, int origin, int size,
                            int limit) {
    map.source.clear();
    map.first = 0;
    map.last = 0;
    map.mirrored = scale < 0;
    const auto [lo, hi] = gfx::axis_reach(position, scale, origin, size, limit);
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

void Canvas::paint_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                          double yscale, double angle, std::uint32_t blend, double alpha) {
    finish_clear();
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
    const double turn = gfx::sprite_turn(angle);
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
            if (row_unchanged(dy)) {
                continue;
            }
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

    const bool plain = opacity == 255 && tint.r == 255 && tint.g == 255 && tint.b == 255;
    const std::size_t src_stride = static_cast<std::size_t>(image.width) * 4;
    for (int dy = m_rows.first; dy < m_rows.last; ++dy) {
        if (row_unchanged(dy)) {
            continue;
        }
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
            if (plain) {
                // Full opacity and no tint change nothing: div255(255 c) is c.
                for (int i = 0; i < count; ++i, d += 4) {
                    const std::uint8_t* p = src_row + 4 * static_cast<std::size_t>(sources[i]);
                    gfx::blend_pixel_in_full(d, p[0], p[1], p[2], p[3]);
                }
                continue;
            }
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

}  // namespace qs
