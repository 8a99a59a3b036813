// Raster core: masks and pictures in floating point (see raster.h).
#include "tools/frontart/raster.h"

#include <algorithm>
#include <cmath>

namespace qs::frontart {

// No range check: 255 maps to exactly 1, and larger inputs give components above 1.
Rgb rgb8(int r, int g, int b) { return Rgb{r / 255.0f, g / 255.0f, b / 255.0f}; }

// t is not clamped, so values outside 0..1 extrapolate past the two colours. From 0.2 to 0.6, a t
// of 0.25 gives 0.3.
Rgb mix(Rgb a, Rgb b, float t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A k above 1 can push components past 1; they are kept as they are and cut only when the picture
// is stored as bytes.
Rgb scale(Rgb c, float k) { return Rgb{c.r * k, c.g * k, c.b * k}; }

Mask::Mask(int width, int height)
    : m_width(width),
      m_height(height),
      m_values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

float Mask::sample(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0.0f;
    }
    return at(x, y);
}

// Both masks must have the same size, as the loop runs over this mask's values unchecked. Taking
// the maximum keeps overlaps within 0..1.
void Mask::unite(const Mask& other) {
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_values[i] = std::max(m_values[i], other.m_values[i]);
    }
}

// Needs masks of equal size. Soft edges multiply, so 0.5 against 0.5 leaves 0.25.
void Mask::intersect(const Mask& other) {
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_values[i] *= other.m_values[i];
    }
}

// The box edges themselves are kept. An empty box, such as the default one, clears the whole mask.
void Mask::clip(const PixelBox& box) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (x < box.left || x > box.right || y < box.top || y > box.bottom) {
                at(x, y) = 0.0f;
            }
        }
    }
}

namespace {

// One horizontal box pass of the given radius; edges clamp to zero outside.
void box_pass(std::vector<float>& values, int width, int height, int radius, bool horizontal) {
    // The same code serves rows and columns: length is the run being averaged and lines is how
    // many such runs there are.
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // Holds the original values of the current line, because the results overwrite them while the
    // window still needs them.
    std::vector<float> line(static_cast<std::size_t>(length));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) {
            return horizontal ? static_cast<std::size_t>(l) * width + i
                              : static_cast<std::size_t>(i) * width + l;
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = values[index(i)];
        }
        // Sum for the window centred on position 0; the part before the line counts as zero.
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) {
                sum += line[static_cast<std::size_t>(i)];
            }
        }
        // Sliding the window drops one value and adds one, so the cost per pixel does not grow
        // with the radius.
        for (int i = 0; i < length; ++i) {
            values[index(i)] = sum * norm;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) {
                sum -= line[static_cast<std::size_t>(out)];
            }
            if (in < length) {
                sum += line[static_cast<std::size_t>(in)];
            }
        }
    }
}

}  // namespace

void Mask::blur(int radius) {
    if (radius <= 0) {
        return;
    }
    // Each pass spreads a value by up to radius pixels each way, three times radius in total;
    // relief pads its canvas to match.
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(m_values, m_width, m_height, radius, true);
        box_pass(m_values, m_width, m_height, radius, false);
    }
}

PixelBox Mask::extent(float threshold) const {
    // Starts inside out so that the first hit sets all four edges. If no pixel is above the
    // threshold it is returned like this, and empty() is true for it.
    PixelBox box{m_width, m_height, -1, -1};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y) > threshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

Picture::Picture(int width, int height)
    : m_width(width),
      m_height(height),
      m_rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

void Picture::fill(Rgb colour) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            set(x, y, colour, 1.0f);
        }
    }
}

void Picture::paint(const Mask& mask, const Paint& colour, float opacity) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Clamped so that an opacity above 1 cannot take the alpha out of range.
            const float a = std::clamp(mask.at(x, y) * opacity, 0.0f, 1.0f);
            // Skipping uncovered pixels also prevents 0 / 0 below where the picture is still
            // transparent, and saves the colour call.
            if (a <= 0.0f) {
                continue;
            }
            const Rgb c = colour(x, y);
            float* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
            // Straight alpha needs the division by the combined alpha. White at 0.5 over black at
            // 0.5 gives below 0.25, out 0.75 and a component of 0.5 / 0.75, about 0.667.
            const float below = p[3] * (1.0f - a);
            const float out = a + below;
            p[0] = (c.r * a + p[0] * below) / out;
            p[1] = (c.g * a + p[1] * below) / out;
            p[2] = (c.b * a + p[2] * below) / out;
            p[3] = out;
        }
    }
}

void Picture::paint(const Mask& mask, Rgb colour, float opacity) {
    paint(
        mask, [colour](int, int) { return colour; }, opacity);
}

// No bounds check: x and y must lie inside the picture.
void Picture::set(int x, int y, Rgb colour, float alpha) {
    float* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = alpha;
}

Rgb Picture::colour(int x, int y) const {
    const float* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return Rgb{p[0], p[1], p[2]};
}

float Picture::alpha(int x, int y) const {
    return m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4 + 3];
}

Mask Picture::alpha_mask() const {
    Mask mask(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            mask.at(x, y) = alpha(x, y);
        }
    }
    return mask;
}

// Only alpha changes; with straight alpha the colours need no adjustment. The mask must cover the
// picture's full size.
void Picture::multiply_alpha(const Mask& mask) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4 + 3] *= mask.at(x, y);
        }
    }
}

void Picture::clip(const PixelBox& box) {
    Mask keep(m_width, m_height);
    // The limits are cut to the picture because at() does not check bounds, so a box reaching past
    // the edges is fine.
    for (int y = std::max(0, box.top); y <= std::min(m_height - 1, box.bottom); ++y) {
        for (int x = std::max(0, box.left); x <= std::min(m_width - 1, box.right); ++x) {
            keep.at(x, y) = 1.0f;
        }
    }
    multiply_alpha(keep);
}

// Uses the rounding of the PNG output: alpha 0.001 would be stored as 0 and is ignored, while
// 0.003 is stored as 1 and counts.
PixelBox Picture::visible_extent() const {
    // A pixel survives 8-bit storage when its alpha rounds to 1/255 or more.
    return alpha_mask().extent(0.5f / 255.0f);
}

}  // namespace qs::frontart
