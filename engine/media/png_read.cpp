// PNG reading with libpng's simplified API (see png_read.h).
#include "engine/media/png_read.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace qs::media {

// Decodes a PNG in two stages: the header is parsed first, its size is held against the limits,
// and only then is the pixel buffer allocated and filled. An oversized picture is thus refused
// before it costs memory. Failures return an empty optional with the reason in the error string,
// and the file variant loads all bytes and passes them through the same checks.
std::optional<RgbaImage> read_png(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                                  std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("not a well-formed PNG: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits.
    const std::uint64_t pixels = std::uint64_t{png.width} * png.height;
    const std::string size = std::to_string(png.width) + " x " + std::to_string(png.height);
    if (png.width == 0 || png.height == 0 || png.width > limits.max_side ||
        png.height > limits.max_side) {
        error = "PNG of " + size + " pixels is larger than " + std::to_string(limits.max_side) +
                " on a side";
        png_image_free(&png);
        return std::nullopt;
    }
    if (pixels > limits.max_pixels) {
        error = "PNG of " + size + " pixels is more than the " + std::to_string(limits.max_pixels) +
                " pixels allowed";
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between the two calls so that libpng converts any PNG colour type to 8-bit RGBA, four
    // bytes a pixel as the buffer expects.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(static_cast<std::size_t>(pixels) * 4);
    // A row stride of 0 means tightly packed rows. After success libpng has released its own
    // state, so no png_image_free follows.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = std::string("not a well-formed PNG: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

std::optional<RgbaImage> read_png_file(const std::string& path, const PngLimits& limits,
                                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return read_png(bytes, limits, error);
}

}  // namespace qs::media
