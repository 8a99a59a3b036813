// PNG decoding through libpng's simplified API, which reports every fault by
// a flag and a message instead of a long jump through our frames.
#include "engine/data/png_decode.h"

#include <png.h>

namespace qs {

std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, std::uint32_t max_side, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a well-formed PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > max_side || image.height > max_side) {
        error = "PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels is larger than " + std::to_string(max_side) + " on a side";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(std::size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("not a well-formed PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace qs
