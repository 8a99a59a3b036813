// Writes a framebuffer picture as a PNG file (8-bit RGBA, no interlace), for
// the headless runner's frame dumps and for looking at test failures.
#pragma once

#include <string>

#include "engine/data/game_data.h"

namespace qs {

// Writes `image` to `path`; on failure returns false and says why in `error`.
bool write_png(const std::string& path, const Image& image, std::string& error);

}  // namespace qs
