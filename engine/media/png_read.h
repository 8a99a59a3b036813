// PNG input through libpng's simplified API, for pictures from outside: the
// texture pages of a game-data block and the files the packer and the tests
// read. Every picture comes out as straight 8-bit RGBA, whatever its colour
// type; its size is checked against the caller's limits from the header,
// before any pixel memory is given or any pixel is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/media/rgba_image.h"

namespace qs::media {

// The largest picture a caller accepts.
struct PngLimits {
    std::uint32_t max_side = 4096;
    std::uint64_t max_pixels = std::uint64_t{64} << 20;
};

// Decodes a PNG held in memory; nothing, with the reason in `error`, when the
// bytes are not a well-formed PNG or the picture breaks `limits`.
std::optional<RgbaImage> read_png(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                                  std::string& error);

// Reads and decodes the PNG file at `path` the same way.
std::optional<RgbaImage> read_png_file(const std::string& path, const PngLimits& limits,
                                       std::string& error);

}  // namespace qs::media
