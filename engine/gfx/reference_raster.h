// The straightforward rasterisers: every destination pixel is worked out on
// its own, exactly by the rules in canvas.h. Rotated sprites are always drawn
// this way; for backgrounds and axis-aligned sprites the canvas has faster
// paths that must give the same bytes, and these are what they are checked
// against.
#pragma once

#include <cstdint>

#include "engine/data/game_data.h"

namespace qs::gfx {

// `image` with its top left at (x, y) on `frame`, repeated in the tiled directions.
void reference_draw_background(Image& frame, const Image& image, float x, float y, bool tile_x,
                               bool tile_y);

// `image` about its origin at (x, y), scaled, turned `angle` degrees (0 <= angle < 360)
// counter-clockwise, `blend` (bgr) multiplied in, at opacity 1..255.
void reference_draw_sprite(Image& frame, const Image& image, int origin_x, int origin_y, double x,
                           double y, double xscale, double yscale, double angle,
                           std::uint32_t blend, int opacity);

}  // namespace qs::gfx
