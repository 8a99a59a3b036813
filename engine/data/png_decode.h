// Decodes the PNG pictures of the game data (texture pages) from memory into
// straight RGBA8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/data/game_data.h"

namespace qs {

// Decodes a PNG held in memory; refuses pictures wider or taller than
// `max_side`. On a fault returns nothing and sets `error`.
std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, std::uint32_t max_side, std::string& error);

}  // namespace qs
