// PNG writing with libpng's simplified API, which reports faults by a flag
// and a message instead of a long jump (see png_write.h).
#include "engine/media/png_write.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace qs::media {
namespace {

// Sets up the description of `image`; false with the reason when it has no
// pixels or a pixel buffer of the wrong size.
bool describe(const RgbaImage& image, PngEncoding encoding, png_image& png, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the picture has no pixels or the wrong size";
        return false;
    }
    png = png_image{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png.flags = encoding == PngEncoding::Fast ? PNG_IMAGE_FLAG_FAST : 0;
    return true;
}

}  // namespace

bool write_png(const std::string& path, const RgbaImage& image, std::string& error,
               PngEncoding encoding) {
    png_image png;
    if (!describe(image, encoding, png, error)) {
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               std::fclose);
    if (!file) {
        error = std::generic_category().message(errno);
        return false;
    }
    if (!png_image_write_to_stdio(&png, file.get(), 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    if (std::fflush(file.get()) != 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    return true;
}

bool encode_png(const RgbaImage& image, std::vector<std::uint8_t>& out, std::string& error,
                PngEncoding encoding) {
    png_image png;
    if (!describe(image, encoding, png, error)) {
        return false;
    }
    // Sized first, then written into a buffer of exactly that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace qs::media
