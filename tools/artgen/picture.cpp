// Picture storage, and its PNG output by the media module (see picture.h).
#include "tools/artgen/picture.h"

#include "engine/media/png_write.h"

namespace qs::art {

// Keeps pixels row by row in one vector, writes them with clipping, and flattens them to R, G, B,
// A bytes for the media module's PNG writer. fill() relies on set() for its bounds check; at()
// makes none, so save_png() loops strictly within width and height.
Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height)) {}

void Picture::set(int x, int y, Rgba colour) {
    // Each coordinate is checked by itself because index() would turn x = -1 in row 1 into the
    // last pixel of row 0.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[index(x, y)] = colour;
}

void Picture::fill(int x0, int y0, int x1, int y1, Rgba colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            set(x, y, colour);
}

bool save_png(const Picture& picture, const std::string& path, std::string& error) {
    media::RgbaImage image{picture.width(), picture.height(), {}};
    image.rgba.reserve(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba p = picture.at(x, y);
            image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    std::string reason;
    if (!media::write_png(path, image, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace qs::art
