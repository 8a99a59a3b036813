// PNG output of the art generator: 8-bit RGBA, straight alpha.
#pragma once

#include <string>

#include "tools/frontart/raster.h"

namespace qs::frontart {

// Writes the picture; fully transparent pixels are stored as transparent black.
// Returns false and fills error when the file cannot be written.
bool write_picture_png(const std::string& path, const Picture& picture, std::string& error);

}  // namespace qs::frontart
