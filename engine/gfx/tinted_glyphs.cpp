// Making tinted glyphs, and the cache that keeps them.
#include "engine/gfx/tinted_glyphs.h"

#include <cstring>

namespace qs::gfx {

namespace {

// Texts change colour or fade now and then; a few kept colours cover what is
// drawn steadily, and the oldest goes when another is asked for.
constexpr std::size_t k_kept_colours = 8;

}  // namespace

// Fills two buffers of equal size in step, one with tinted colours and one with coverage. The
// glyph's rectangle must lie inside the atlas, as nothing here checks it.
TintedGlyph::TintedGlyph(const Image& atlas, const Glyph& g, Rgb tint, int opacity) : width(g.w) {
    colours.resize(static_cast<std::size_t>(g.w) * g.h * 4);
    cover.resize(colours.size());
    std::uint8_t* c = colours.data();
    std::uint8_t* a = cover.data();
    for (int y = 0; y < g.h; ++y) {
        const std::uint8_t* p =
            atlas.rgba.data() + (static_cast<std::size_t>(g.y + y) * atlas.width + g.x) * 4;
        for (int x = 0; x < g.w; ++x, p += 4, c += 4, a += 4) {
            c[0] = modulate(p[0], tint.r);
            c[1] = modulate(p[1], tint.g);
            c[2] = modulate(p[2], tint.b);
            c[3] = 255;
            std::memset(a, static_cast<int>(div255(static_cast<std::uint32_t>(opacity) * p[3])), 4);
        }
    }
}

// Finds the entry for this atlas, tint and opacity by linear search, then makes the glyph only if
// its slot is still empty.
const TintedGlyph& TintedGlyphCache::glyph(const Font& font, std::size_t index, Rgb tint,
                                           int opacity) {
    const Image& atlas = font.atlas;
    Entry* entry = nullptr;
    for (Entry& e : m_entries) {
        if (e.atlas == atlas.rgba.data() && e.width == atlas.width && e.height == atlas.height &&
            e.tint.r == tint.r && e.tint.g == tint.g && e.tint.b == tint.b &&
            e.opacity == opacity) {
            entry = &e;
            break;
        }
    }
    if (entry == nullptr) {
        if (m_entries.size() >= k_kept_colours) {
            // Entries stay in the order they were made and a hit does not move them, so a ninth
            // combination drops the first made, even if it was just used.
            m_entries.erase(m_entries.begin());
        }
        entry = &m_entries.emplace_back(
            Entry{atlas.rgba.data(), atlas.width, atlas.height, tint, opacity, {}});
    }
    // A new entry has no slots yet. Growing the table moves only the pointers, so glyphs already
    // made stay where they are.
    if (entry->glyphs.size() < font.glyphs.size()) {
        entry->glyphs.resize(font.glyphs.size());
    }
    std::unique_ptr<TintedGlyph>& made = entry->glyphs[index];
    if (!made) {
        made = std::make_unique<TintedGlyph>(atlas, font.glyphs[index], tint, opacity);
    }
    return *made;
}

}  // namespace qs::gfx
