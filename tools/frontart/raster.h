// Raster core of the front-end art generator: a coverage mask and an RGBA
// picture in floating point, with the few operations the pictures need
// (compositing a coloured mask, blurring, clipping to a box, measuring the
// extent of the opaque pixels). Straight (non-premultiplied) alpha, 0..1.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qs::frontart {

// A colour with components from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

// Builds a colour from 8-bit components.
Rgb rgb8(int r, int g, int b);
// Mixes two colours: t 0 gives a, t 1 gives b.
Rgb mix(Rgb a, Rgb b, float t);
// Multiplies every component by k.
Rgb scale(Rgb c, float k);

// An inclusive rectangle of whole pixels.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    // True when the box holds no pixel.
    bool empty() const { return right < left || bottom < top; }
};

// Per-pixel coverage from 0 to 1.
class Mask {
public:
    // An all-zero mask of the given size.
    Mask(int width, int height);
    // Width in pixels.
    int width() const { return m_width; }
    // Height in pixels.
    int height() const { return m_height; }
    // Coverage at (x, y); no bounds check.
    float& at(int x, int y) { return m_values[static_cast<std::size_t>(y) * m_width + x]; }
    // Coverage at (x, y); no bounds check.
    float at(int x, int y) const { return m_values[static_cast<std::size_t>(y) * m_width + x]; }
    // Coverage at (x, y), 0 outside the mask.
    float sample(int x, int y) const;
    // Keeps the larger of the two coverages per pixel.
    void unite(const Mask& other);
    // Multiplies per pixel by the other mask.
    void intersect(const Mask& other);
    // Zeroes every pixel outside the box.
    void clip(const PixelBox& box);
    // Blurs with three box passes of the given radius (about a Gaussian).
    void blur(int radius);
    // The smallest box holding every pixel above the threshold.
    PixelBox extent(float threshold = 0.0f) const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_values;
};

// Colour chosen per pixel when painting through a mask.
using Paint = std::function<Rgb(int x, int y)>;

// A picture with straight alpha.
class Picture {
public:
    // A fully transparent picture.
    Picture(int width, int height);
    // Width in pixels.
    int width() const { return m_width; }
    // Height in pixels.
    int height() const { return m_height; }
    // Paints a flat colour over the whole picture, opaque.
    void fill(Rgb colour);
    // Composites the colour through the mask (source over), scaled by opacity.
    void paint(const Mask& mask, const Paint& colour, float opacity = 1.0f);
    // Composites a flat colour through the mask.
    void paint(const Mask& mask, Rgb colour, float opacity = 1.0f);
    // Sets one pixel, replacing what was there.
    void set(int x, int y, Rgb colour, float alpha);
    // The colour at (x, y).
    Rgb colour(int x, int y) const;
    // The alpha at (x, y).
    float alpha(int x, int y) const;
    // The alpha channel as a mask.
    Mask alpha_mask() const;
    // Multiplies the alpha channel by the mask.
    void multiply_alpha(const Mask& mask);
    // Zeroes the alpha outside the box.
    void clip(const PixelBox& box);
    // The extent of the pixels that stay visible once stored in 8 bits.
    PixelBox visible_extent() const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_rgba;
};

}  // namespace qs::frontart
