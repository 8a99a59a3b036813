// Lettering for the art generator: a line of text rendered by FreeType into
// a coverage mask, and the fitting of that lettering into an exact box (the
// pictures that hold words must fill stated rectangles to the pixel).
#pragma once

#include <string>

#include "tools/frontart/raster.h"

namespace qs::frontart {

// Renders one line of text at the given pixel size with kerning; the mask is
// as large as the ink plus a margin. Throws std::runtime_error when the face
// cannot be loaded.
Mask render_text(const std::string& font_file, int pixel_size, const std::string& text);

// Resamples the ink of the mask (area-weighted) so that it fills the box of
// the target exactly: its outermost inked rows and columns land on the box.
Mask fit_ink(const Mask& lettering, int width, int height, const PixelBox& box);

// A mask shifted by (dx, dy) whole pixels, zero where nothing moves in.
Mask shifted(const Mask& mask, int dx, int dy);

// Grows coverage by radius pixels (a round brush), for outlines.
Mask dilated(const Mask& mask, int radius);

}  // namespace qs::frontart
