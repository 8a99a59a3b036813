// Escaping outside text for messages (see printable.h).
#include "engine/data/printable.h"

#include <algorithm>

namespace qs {
namespace {

// Writes both digits even for small values, so byte 0x07 becomes \x07 and an escape takes four
// characters.
void hex_escape(std::string& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text` that
// is not a C1 control character; 0 when there is none.
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII, and 80 to BF only continue a sequence,
    // so none of them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2)
            low = 0xA0;  // U+0080..U+009F are C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
        // pass U+10FFFF, the last code point.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size is compared first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 24);
    std::size_t i = 0;
    // The limit is tested before each piece and a piece adds at most four bytes, so the shown part
    // can pass it by up to three.
    while (i < text.size() && out.size() < limit) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x80) {
            const std::size_t length = utf8_length(text.substr(i));
            if (length > 0) {
                out += text.substr(i, length);
                i += length;
            } else {
                // Only this byte is escaped and the scan resumes at the next one, so U+0085 (C2
                // 85) comes out as \xc2\x85.
                hex_escape(out, ch);
                ++i;
            }
            continue;
        }
        switch (ch) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (ch < 0x20 || ch == 0x7F) {
                    hex_escape(out, ch);
                } else {
                    out += static_cast<char>(ch);
                }
        }
        ++i;
    }
    // Text left over means the limit stopped the loop: 200 letters at limit 120 give 120 letters
    // and "... (200 bytes)".
    if (i < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace qs
