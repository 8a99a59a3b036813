// Decodes PNG pictures (the packer's source pictures, frames the tests read
// back) into straight RGBA8, under the block's size limits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/data/format.h"
#include "engine/data/game_data.h"

namespace qs {

// Decodes a PNG held in memory; refuses pictures wider or taller than
// `max_side` or of more than `max_pixels` pixels, before decoding them. On a
// fault returns nothing and sets `error`.
std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, std::uint32_t max_side,
                                std::string& error,
                                std::uint64_t max_pixels = format::max_total_page_pixels);

}  // namespace qs
