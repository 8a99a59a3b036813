// Small pictures for the canvas tests, and pixel access on frames.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/data/game_data.h"

namespace qs::test {

using Pixel = std::array<std::uint8_t, 4>;

// A w x h picture whose pixel (x, y) is colour(x, y).
inline Image make_image(int w, int h, const std::function<Pixel(int, int)>& colour) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = colour(x, y);
            for (int c = 0; c < 4; ++c) {
                image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] = p[c];
            }
        }
    }
    return image;
}

// A one-frame sprite of that picture with the given origin.
inline Sprite make_sprite(Image image, int origin_x, int origin_y) {
    Sprite sprite;
    sprite.width = image.width;
    sprite.height = image.height;
    sprite.origin_x = origin_x;
    sprite.origin_y = origin_y;
    sprite.bbox_right = image.width - 1;
    sprite.bbox_bottom = image.height - 1;
    sprite.frames.push_back(std::move(image));
    return sprite;
}

// Pixel (x, y) of a frame.
inline Pixel pixel_at(const Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// An opaque pixel.
constexpr Pixel rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Pixel{r, g, b, 255}; }

}  // namespace qs::test
