// Where pictures land on the frame: the rows and columns a background or an
// axis-aligned sprite covers, worked out alike when drawing and when laying
// out a frame's calls row by row.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/pixel_ops.h"

namespace qs::gfx {

// A w x h background with its top left at (x, y) on a W x H frame, repeated
// in the tiled directions.
struct BackgroundPlacement {
    long long row_begin = 0;  // the frame rows [row_begin, row_end) covered
    long long row_end = 0;
    long long col_begin = 0;  // the frame columns [col_begin, col_end) covered
    long long col_end = 0;
    long long first_sy = 0;  // the picture row of row_begin
    long long first_sx = 0;  // the picture column of col_begin
    bool empty() const { return row_begin >= row_end || col_begin >= col_end; }
};

inline BackgroundPlacement place_background(long long w, long long h, float x, float y, bool tile_x,
                                            bool tile_y, long long W, long long H) {
    const long long ox = pixel_offset(x);
    const long long oy = pixel_offset(y);
    BackgroundPlacement p;
    p.row_begin = tile_y ? 0 : std::clamp(oy, 0LL, H);
    p.row_end = tile_y ? H : std::clamp(oy + h, 0LL, H);
    p.col_begin = tile_x ? 0 : std::clamp(ox, 0LL, W);
    p.col_end = tile_x ? W : std::clamp(ox + w, 0LL, W);
    if (!p.empty()) {
        p.first_sy = tile_y ? wrap(p.row_begin - oy, h) : p.row_begin - oy;
        p.first_sx = tile_x ? wrap(p.col_begin - ox, w) : p.col_begin - ox;
    }
    return p;
}

// The frame columns (or rows) [first, second) that an axis-aligned picture of
// `size` pixels about `origin`, placed at `position` and scaled, may cover in
// 0..limit: its two edges and a pixel either side, so the exact centre test
// alone decides the boundary pixels.
inline std::pair<long long, long long> axis_reach(double position, double scale, int origin,
                                                  int size, int limit) {
    const double edge_a = position + (0 - origin) * scale;
    const double edge_b = position + (size - origin) * scale;
    return {clamp_to_range(std::floor(std::min(edge_a, edge_b)) - 1, 0, limit),
            clamp_to_range(std::ceil(std::max(edge_a, edge_b)) + 1, 0, limit)};
}

// A sprite's angle in degrees as drawn: 0 <= turn <= 360, 0 for axis-aligned
// (360, -720 and the like included), not finite for an angle that draws nothing.
inline double sprite_turn(double angle) {
    double turn = angle == 0.0 ? 0.0 : std::fmod(angle, 360.0);
    if (turn < 0) {
        turn += 360.0;
    }
    return turn;
}

}  // namespace qs::gfx
