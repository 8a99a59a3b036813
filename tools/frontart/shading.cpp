// Value noise and relief lighting (see shading.h).
#include "tools/frontart/shading.h"

#include <algorithm>
#include <cmath>

namespace qs::frontart {

float Noise::lattice(int x, int y) const {
    std::uint32_t h = m_seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h *= 0x27D4EB2Fu;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Noise::at(double x, double y, double cell) const {
    const double u = x / cell;
    const double v = y / cell;
    const int ix = static_cast<int>(std::floor(u));
    const int iy = static_cast<int>(std::floor(v));
    const double fx = u - ix;
    const double fy = v - iy;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(ix, iy);
    const double b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1);
    const double d = lattice(ix + 1, iy + 1);
    return static_cast<float>((a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy);
}

float Noise::fractal(double x, double y, double cell, int octaves) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += at(x + o * 17.3, y + o * 31.7, cell) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5;
    }
    return sum / total;
}

float Noise::grain(int x, int y) const { return lattice(x * 7 + 3, y * 13 + 5); }

Mask relief(const Mask& shape, int softness, float strength) {
    // Blur on a canvas padded by repeating the edges, so a shape that runs off
    // the picture is not shaded as if it ended at the frame.
    const int pad = softness * 3 + 2;
    Mask height(shape.width() + 2 * pad, shape.height() + 2 * pad);
    for (int y = 0; y < height.height(); ++y) {
        for (int x = 0; x < height.width(); ++x) {
            height.at(x, y) = shape.at(std::clamp(x - pad, 0, shape.width() - 1),
                                       std::clamp(y - pad, 0, shape.height() - 1));
        }
    }
    height.blur(softness);
    Mask light(shape.width(), shape.height());
    // Light from the upper left, slightly in front.
    const float lx = -0.6f;
    const float ly = -0.7f;
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            const int hx = x + pad;
            const int hy = y + pad;
            const float gx = height.at(hx + 1, hy) - height.at(hx - 1, hy);
            const float gy = height.at(hx, hy + 1) - height.at(hx, hy - 1);
            // The surface faces the light where the height falls away from it.
            const float facing = -(gx * lx + gy * ly) * strength * static_cast<float>(softness);
            light.at(x, y) = std::clamp(facing, -1.0f, 1.0f);
        }
    }
    return light;
}

}  // namespace qs::frontart
