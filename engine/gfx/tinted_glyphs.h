// A font's glyphs with the text colour and opacity multiplied in.
//
// A line of text lays each glyph pixel of the font's atlas at coverage
// div255(opacity * alpha), in the atlas colour times the text colour. The game
// draws the same few texts in one colour every step, so each glyph is worked
// out in that colour once, when first drawn: the tinted colours, and each
// pixel's coverage repeated for its four channels, so that a glyph row is
// blended channel by channel in wide vector operations (blend_covered_pixels),
// with the bytes of the per-pixel text path.
//
// Like PictureRunCache, an atlas is known by the address of its pixels and
// its size, and must not change while it keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/gfx/pixel_ops.h"

namespace qs::gfx {

// One glyph in a colour at an opacity, row after row.
struct TintedGlyph {
    TintedGlyph(const Image& atlas, const Glyph& glyph, Rgb tint, int opacity);

    int width = 0;
    std::vector<std::uint8_t> colours;  // RGBA, alpha channels 255
    std::vector<std::uint8_t> cover;    // each pixel's coverage, four times
};

// The tinted glyphs made so far, for a few colours and opacities at a time.
class TintedGlyphCache {
public:
    // Glyph `index` of `font` in `tint` at `opacity` (1..255), made now if new.
    // Valid until the next call.
    const TintedGlyph& glyph(const Font& font, std::size_t index, Rgb tint, int opacity);

private:
    struct Entry {
        const std::uint8_t* atlas = nullptr;
        int width = 0;
        int height = 0;
        Rgb tint;
        int opacity = 0;
        std::vector<std::unique_ptr<TintedGlyph>> glyphs;  // by glyph index, made on first use
    };
    std::vector<Entry> m_entries;
};

}  // namespace qs::gfx
