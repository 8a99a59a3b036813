// Encodes pictures as PNG for the packed block's texture pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs {

// The PNG file of `image` (straight RGBA8); empty with `error` set on failure.
std::vector<std::uint8_t> encode_png(const Image& image, std::string& error);

}  // namespace qs
