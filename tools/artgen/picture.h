// A small RGBA picture for the art generator, and its PNG writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qs::art {

// Straight (not premultiplied) red, green, blue, alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture of width x height pixels, transparent black when made.
class Picture {
public:
    // Makes a transparent picture of the given size.
    Picture(int width, int height);
    // Width in pixels.
    int width() const { return m_width; }
    // Height in pixels.
    int height() const { return m_height; }
    // The pixel at column x, row y.
    Rgba at(int x, int y) const { return m_pixels[index(x, y)]; }
    // Sets the pixel at column x, row y (ignored outside the picture).
    void set(int x, int y, Rgba colour);
    // Sets every pixel of the columns x0..x1 and rows y0..y1 (both ends included).
    void fill(int x0, int y0, int x1, int y1, Rgba colour);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * m_width + x); }
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

// Writes the picture as an 8-bit RGBA PNG with no time stamp, so the same
// picture always gives the same bytes. False with `error` set on failure.
bool save_png(const Picture& picture, const std::string& path, std::string& error);

}  // namespace qs::art
