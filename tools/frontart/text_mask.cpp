// Lettering through FreeType and exact fitting (see text_mask.h).
#include "tools/frontart/text_mask.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qs::frontart {

// Measures the line in one pass over the text and draws it in a second, because the mask's size
// has to be fixed before glyphs can be placed. Both passes must apply the same kerning and
// advances, or the lettering would drift from the measured width. Each byte of the text is looked
// up as one character code; unsigned char keeps bytes above 127 from turning negative.
Mask render_text(const std::string& font_file, int pixel_size, const std::string& text) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType did not start");
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot load the font " + font_file);
    }
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    const int margin = pixel_size;
    // First pass measures the pen travel so the mask fits the line.
    long pen = 0;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
        pen += face->glyph->advance.x;
        previous = glyph;
    }
    // The pen counts in 1/64 pixel, hence the shift by 6. At pixel_size 48 the height is 96 + 96 =
    // 192 and the baseline lies at 48 + 72 = 120, leaving room for ascenders, descenders and
    // overhanging strokes.
    const int width = static_cast<int>(pen >> 6) + 2 * margin;
    const int height = pixel_size * 2 + 2 * margin;
    const int baseline = margin + pixel_size * 3 / 2;
    Mask mask(width, height);
    pen = static_cast<long>(margin) << 6;
    previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER);
        const FT_GlyphSlot slot = face->glyph;
        const int gx = static_cast<int>(pen >> 6) + slot->bitmap_left;
        const int gy = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
            for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                const int x = gx + static_cast<int>(col);
                const int y = gy + static_cast<int>(row);
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    // Rows are pitch bytes apart, which can be more than the bitmap's width.
                    // Taking the maximum keeps the ink of a neighbouring glyph where kerning or a
                    // slant makes the bitmaps overlap.
                    const float v =
                        slot->bitmap.buffer[row * static_cast<unsigned>(slot->bitmap.pitch) + col] /
                        255.0f;
                    mask.at(x, y) = std::max(mask.at(x, y), v);
                }
            }
        }
        pen += slot->advance.x;
        previous = glyph;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mask;
}

// Works backwards from the target: each pixel of the box averages the patch of ink that falls on
// it, so the two axes scale independently and proportions are not kept. The box is inclusive on
// all sides, hence the + 1 in its sizes, and must lie inside width x height.
Mask fit_ink(const Mask& lettering, int width, int height, const PixelBox& box) {
    const PixelBox ink = lettering.extent(0.02f);
    Mask out(width, height);
    const int tw = box.right - box.left + 1;
    const int th = box.bottom - box.top + 1;
    const double sx = static_cast<double>(ink.right - ink.left + 1) / tw;
    const double sy = static_cast<double>(ink.bottom - ink.top + 1) / th;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            // Average the source area that this target pixel covers.
            const double x0 = ink.left + tx * sx;
            const double x1 = x0 + sx;
            const double y0 = ink.top + ty * sy;
            const double y1 = y0 + sy;
            double sum = 0;
            double area = 0;
            for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1));
                 ++y) {
                // The weight is the part of the source pixel inside the patch. With ink.left 0 and
                // sx 2.5, target column 1 covers 2.5 to 5.0, so column 2 counts 0.5 and columns 3
                // and 4 count 1 each.
                const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1));
                     ++x) {
                    const double wx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
                    // Uses the same 0.02 threshold as the ink extent above, so faint pixels left
                    // out of the box add nothing to the average either.
                    const float v = lettering.sample(x, y) > 0.02f ? lettering.sample(x, y) : 0.0f;
                    sum += v * wx * wy;
                    area += wx * wy;
                }
            }
            out.at(box.left + tx, box.top + ty) = static_cast<float>(area > 0 ? sum / area : 0.0);
        }
    }
    return out;
}

Mask shifted(const Mask& mask, int dx, int dy) {
    Mask out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Reads backwards from the destination: with dx 3, column 5 takes column 2, and column
            // 2 asks for column -1, outside the mask.
            out.at(x, y) = mask.sample(x - dx, y - dy);
        }
    }
    return out;
}

Mask dilated(const Mask& mask, int radius) {
    Mask out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            float best = 0.0f;
            for (int oy = -radius; oy <= radius; ++oy) {
                for (int ox = -radius; ox <= radius; ++ox) {
                    const double d = std::sqrt(static_cast<double>(ox * ox + oy * oy));
                    if (d > radius + 0.5) {
                        continue;
                    }
                    // The brush fades over its last pixel instead of ending hard. For radius 1 the
                    // centre weighs 1, the four direct neighbours 0.5 and the diagonals, at
                    // distance 1.41, about 0.09.
                    const float edge = static_cast<float>(std::clamp(radius + 0.5 - d, 0.0, 1.0));
                    best = std::max(best, mask.sample(x + ox, y + oy) * edge);
                }
            }
            out.at(x, y) = best;
        }
    }
    return out;
}

}  // namespace qs::frontart
