// PNG output through libpng's simplified API: 8-bit RGBA, no interlace, no
// time stamp, so the same picture always gives the same bytes. Used for the
// runner's frame dumps, the generated art and the packed texture pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/rgba_image.h"

namespace qs::media {

// How hard the encoder works: the library's default filters and zlib level
// for the smaller file, or no filtering and a low zlib level for about a
// sixth of the time and a quarter more bytes.
enum class PngEncoding { Default, Fast };

// Writes `image` to `path`; false with the reason in `error`.
bool write_png(const std::string& path, const RgbaImage& image, std::string& error,
               PngEncoding encoding = PngEncoding::Default);

// The same file's bytes, in memory; false with the reason in `error`.
bool encode_png(const RgbaImage& image, std::vector<std::uint8_t>& out, std::string& error,
                PngEncoding encoding = PngEncoding::Default);

}  // namespace qs::media
