// PNG encoding through libpng's simplified API: size the output first, then
// write it into a buffer of exactly that size.
#include "tools/packer/png_encode.h"

#include <png.h>

namespace qs {

std::vector<std::uint8_t> encode_png(const Image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.message;
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.message;
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace qs
