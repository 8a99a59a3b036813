// A texture page as the packed block stores it: u32 width, u32 height, then
// its width x height straight RGBA8 pixels, rows top to bottom. The pixels
// are stored raw: a copy is the fastest decoding there is, and a run that
// draws nothing need not touch them at all (measured against PNG and LZ4).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs::texture_page {

// A page's size as its header gives it.
struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Bytes of the header before the pixels.
inline constexpr std::size_t header_size = 8;

// The page stored for `image` (the packer's side).
std::vector<std::uint8_t> encode(const Image& image);

// The size in a stored page's header, when the header is whole, the size
// within the limits (1 to format::max_page_side pixels a side, at most
// `pixels_left` pixels) and the pixels fill the rest of the page exactly.
// Otherwise nothing, with the reason in `error`.
std::optional<Size> read_size(std::span<const std::uint8_t> page, std::uint64_t pixels_left,
                              std::string& error);

// The picture of a stored page that read_size accepted as `size`.
Image decode(std::span<const std::uint8_t> page, Size size);

}  // namespace qs::texture_page
