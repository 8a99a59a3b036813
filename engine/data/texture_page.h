// A texture page as the packed block stores it: u32 width, u32 height, then
// the page's straight RGBA8 pixels compressed as one LZ4 block. LZ4 decodes
// at memory speed, so the start of the game does not wait on its pictures;
// the size comes first so the loader can check it before it takes memory.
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

// Bytes of the header before the compressed pixels.
inline constexpr std::size_t header_size = 8;

// The page stored for `image` (the packer's side).
std::vector<std::uint8_t> encode(const Image& image);

// The size in a stored page's header, when the header is whole and the size
// within the limits: 1 to format::max_page_side pixels a side, and at most
// `pixels_left` pixels. Otherwise nothing, with the reason in `error`.
std::optional<Size> read_size(std::span<const std::uint8_t> page, std::uint64_t pixels_left,
                              std::string& error);

// Decodes a stored page whose header read_size accepted as `size`. False, with the reason in
// `error`, unless the pixels decode to exactly width x height x 4 bytes.
bool decode(std::span<const std::uint8_t> page, Size size, Image& out, std::string& error);

}  // namespace qs::texture_page
