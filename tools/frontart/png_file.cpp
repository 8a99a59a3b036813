// A picture's float channels as 8-bit RGBA, written by the media module (see png_file.h).
#include "tools/frontart/png_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/png_write.h"

namespace qs::frontart {

namespace {

// Clamps before scaling, so colours pushed outside 0..1 by shading saturate instead of wrapping.
// Rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool write_picture_png(const std::string& path, const Picture& picture, std::string& error) {
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // The stored byte, not the float, decides what counts as transparent: an alpha of
            // 0.001 gives 0.255, rounds to 0, and its colour is dropped.
            const std::uint8_t a = to_byte(picture.alpha(x, y));
            const Rgb c = picture.colour(x, y);
            p[0] = a == 0 ? 0 : to_byte(c.r);
            p[1] = a == 0 ? 0 : to_byte(c.g);
            p[2] = a == 0 ? 0 : to_byte(c.b);
            p[3] = a;
        }
    }
    std::string reason;
    // The pixel buffer is moved into the image, so it must not be used after this call.
    if (!media::write_png(path, media::RgbaImage{w, h, std::move(pixels)}, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace qs::frontart
