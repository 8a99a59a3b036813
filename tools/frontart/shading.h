// Shading helpers for the art generator: seeded value noise for texture and
// photographic grain, and relief lighting derived from a shape's own mask so
// that flat shapes read as rounded, lit forms.
#pragma once

#include <cstdint>

#include "tools/frontart/raster.h"

namespace qs::frontart {

// Smooth value noise in 0..1, the same for the same seed and point.
class Noise {
public:
    // A noise field for the seed.
    explicit Noise(std::uint32_t seed) : m_seed(seed) {}
    // Noise at (x, y) with features about `cell` pixels across.
    float at(double x, double y, double cell) const;
    // Several octaves of noise summed, in 0..1.
    float fractal(double x, double y, double cell, int octaves) const;
    // Noise that changes every pixel (grain), in 0..1.
    float grain(int x, int y) const;

private:
    float lattice(int x, int y) const;
    std::uint32_t m_seed;
};

// Relief lighting: the mask blurred by `softness` is read as a height field and
// lit from the upper left; returns per-pixel light around 0 (flat), negative
// facing away from the light, positive facing it, roughly -1..1.
Mask relief(const Mask& shape, int softness, float strength);

}  // namespace qs::frontart
