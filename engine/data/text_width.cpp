/*
 * Adds up the advances of a text's bytes in a font; a byte without a glyph adds nothing.
 */
#include "engine/data/game_data.h"

namespace qs {

int text_width(const Font& font, std::string_view text) {
    int width = 0;
    for (unsigned char ch : text) {
        const std::uint32_t index = ch - font.first;
        if (ch >= font.first && index < font.glyphs.size()) {
            width += font.glyphs[index].advance;
        }
    }
    return width;
}

}  // namespace qs
