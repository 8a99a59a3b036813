// Font building. Glyphs are hinted and rendered in FreeType's normal
// anti-aliased mode; the hinted advance is already a whole number of pixels,
// which is what text_width sums. Glyphs are packed into rows of a 256-pixel
// wide atlas with one pixel between them so filtering never bleeds.
#include "tools/packer/font_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qs {
namespace {

// Works in two passes. build_font first renders each codepoint of the range into its own coverage
// buffer, then places the bitmaps and allocates the atlas, whose height is not known until the
// last glyph has its place. Rendered carries a glyph between the passes, because FreeType reuses
// its one glyph slot at each load. FreeTypeFace holds the handles until build_font returns, so the
// size metrics stay readable throughout.
constexpr int dpi = 96;
constexpr int atlas_width = 256;

struct Rendered {
    Glyph glyph;
    std::vector<std::uint8_t> coverage;  // w * h
};

// Releases the FreeType library and face on every path out.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so the
    // other order would release the face twice.
    ~FreeTypeFace() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// FreeType measures in 1/64 pixel, and adding 32, half a pixel, rounds to the nearest. For example
// 650 (10.16 pixels) gives 682 >> 6 = 10, and 672 (10.5) gives 704 >> 6 = 11.
int round_26_6(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

}  // namespace

std::filesystem::path find_system_font(const std::string& file_name) {
    std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"))
        roots.push_back(std::filesystem::path(home) / ".local/share/fonts");
    for (const auto& root : roots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec))
            continue;
        // With an error_code the walk reports trouble instead of throwing; an error ends this root
        // and the search goes on with the next. Earlier roots win when several hold the name.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->path().filename() == file_name && it->is_regular_file(ec))
                return it->path();
        }
    }
    return {};
}

std::optional<Font> build_font(const FontRequest& request, std::string& error) {
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        error = "FreeType could not start";
        return std::nullopt;
    }
    if (FT_New_Face(ft.library, request.face_path.c_str(), 0, &ft.face) != 0) {
        error = request.face_path.string() + ": not a readable font face";
        return std::nullopt;
    }
    // The size is in 1/64 point, hence the 64, and a width of 0 means the same as the height. 12
    // pt at 96 dpi comes to 16 pixels.
    if (FT_Set_Char_Size(ft.face, 0, request.size_pt * 64, dpi, dpi) != 0) {
        error = request.face_path.string() + ": cannot be set to " +
                std::to_string(request.size_pt) + " pt";
        return std::nullopt;
    }
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    const int ascender = round_26_6(metrics.ascender);

    std::vector<Rendered> rendered;
    for (std::uint32_t cp = request.first; cp <= request.last; ++cp) {
        Rendered r;
        r.glyph.codepoint = cp;
        const FT_UInt index = FT_Get_Char_Index(ft.face, cp);
        // Index 0 means the face has no such character. That codepoint, or one that fails to
        // render, still gets an entry below, so entry i is always codepoint first + i.
        if (index != 0 && FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = ft.face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            r.glyph.w = static_cast<int>(bm.width);
            r.glyph.h = static_cast<int>(bm.rows);
            r.glyph.offset_x = slot->bitmap_left;
            // bitmap_top counts up from the baseline, while offset_y counts down from the top of
            // the line: ascender 15 and top 12 give 3.
            r.glyph.offset_y = ascender - slot->bitmap_top;
            r.glyph.advance = round_26_6(slot->advance.x);
            r.coverage.resize(std::size_t(r.glyph.w) * r.glyph.h);
            for (int y = 0; y < r.glyph.h; ++y) {
                // Rows in FreeType's buffer can be padded, so the step is pitch; the copy in
                // coverage is packed at exactly w bytes a row.
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy(row,
                          row + r.glyph.w,
                          r.coverage.begin() + static_cast<std::ptrdiff_t>(y) * r.glyph.w);
            }
        }
        rendered.push_back(std::move(r));
    }

    // Shelf packing in codepoint order.
    int pen_x = 1, pen_y = 1, shelf = 0;
    for (Rendered& r : rendered) {
        // Blank glyphs such as the space take no atlas room but keep their advance.
        if (r.glyph.w == 0 || r.glyph.h == 0) {
            r.glyph.w = r.glyph.h = 0;
            continue;
        }
        // The extra 1 keeps a free column at the right edge. At pen_x 250 a glyph 5 wide just fits
        // (256), and one 6 wide (257) starts a new shelf.
        if (pen_x + r.glyph.w + 1 > atlas_width) {
            pen_x = 1;
            pen_y += shelf + 1;
            shelf = 0;
        }
        r.glyph.x = pen_x;
        r.glyph.y = pen_y;
        pen_x += r.glyph.w + 1;
        shelf = std::max(shelf, r.glyph.h);
    }

    Font font;
    font.name = request.name;
    font.face = ft.face->family_name ? ft.face->family_name : "";
    font.size_pt = request.size_pt;
    font.bold = request.bold;
    font.line_height = round_26_6(metrics.height);
    font.first = request.first;
    font.atlas.width = atlas_width;
    font.atlas.height = pen_y + shelf + 1;
    font.atlas.rgba.assign(std::size_t(font.atlas.width) * font.atlas.height * 4, 0);
    // Empty pixels are white too, so filtering at a glyph's edge changes only alpha and draws no
    // dark fringe.
    for (std::size_t i = 0; i < font.atlas.rgba.size(); i += 4) {
        font.atlas.rgba[i] = font.atlas.rgba[i + 1] = font.atlas.rgba[i + 2] = 255;
    }
    for (const Rendered& r : rendered) {
        for (int y = 0; y < r.glyph.h; ++y) {
            for (int x = 0; x < r.glyph.w; ++x) {
                const std::size_t at =
                    (std::size_t(r.glyph.y + y) * font.atlas.width + r.glyph.x + x) * 4;
                font.atlas.rgba[at + 3] = r.coverage[std::size_t(y) * r.glyph.w + x];
            }
        }
        font.glyphs.push_back(r.glyph);
    }
    return font;
}

}  // namespace qs
