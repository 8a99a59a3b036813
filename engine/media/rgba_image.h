// A picture in memory as the media module reads and writes it: straight (not
// premultiplied) 8-bit RGBA, rows top to bottom, no padding between rows.
#pragma once

#include <cstdint>
#include <vector>

namespace qs::media {

// width * height * 4 bytes of straight RGBA8.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const RgbaImage&) const = default;
};

}  // namespace qs::media
