// The game's fonts as resources/fonts.tsv builds them: the texts whose widths
// the title-song room's layout depends on come out within 2 px of their
// intended widths, and the default font's lines fit 15 px apart.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/packer/font_builder.h"
#include "tools/packer/text_table.h"

namespace qs {
namespace {

// Builds the font of the fonts.tsv row whose index column is `index`.
Font font_from_table(const std::string& index) {
    std::string error;
    const auto table = read_table(
        std::filesystem::path(QS_REPO_ROOT) / "resources/fonts.tsv", "fonts.tsv", '\t', error);
    EXPECT_TRUE(table) << error;
    for (const TableRow& row : table->rows) {
        if (row.fields.at(0) != index)
            continue;
        FontRequest request;
        request.name = row.fields.at(1);
        request.face_path = find_system_font(row.fields.at(2));
        request.size_pt = std::stoi(row.fields.at(3));
        request.bold = row.fields.at(4) == "1";
        request.first = static_cast<std::uint32_t>(std::stoul(row.fields.at(5)));
        request.last = static_cast<std::uint32_t>(std::stoul(row.fields.at(6)));
        auto font = build_font(request, error);
        EXPECT_TRUE(font) << error;
        return font ? *font : Font{};
    }
    ADD_FAILURE() << "no font row " << index;
    return {};
}

struct Width {
    const char* font_row;
    const char* text;
    int expected;
};

TEST(FontWidths, LayoutTextsWithinTwoPixels) {
    const Width widths[] = {
        {"1", "Turn off NSFW Language?", 312},
        {"1", "Only the theme song is affected.", 380},
        {"1", "    NSFW", 101},
        {"0", "  (recommended)", 128},
    };
    for (const Width& w : widths) {
        const Font font = font_from_table(w.font_row);
        const int width = text_width(font, w.text);
        EXPECT_LE(std::abs(width - w.expected), 2) << '"' << w.text << "\" is " << width << " px";
    }
}

TEST(FontWidths, FontsAreTheGamesFaces) {
    const Font big = font_from_table("1");
    EXPECT_EQ(big.name, "font1_big_");
    EXPECT_EQ(big.face, "Liberation Sans");
    EXPECT_TRUE(big.bold);
    EXPECT_EQ(big.size_pt, 19);
    const Font small = font_from_table("0");
    EXPECT_EQ(small.name, "font0");
    EXPECT_EQ(small.size_pt, 12);
    // Printable ASCII, with a visible glyph for every non-blank character.
    ASSERT_EQ(small.glyphs.size(), 95u);
    for (const Glyph& g : small.glyphs) {
        EXPECT_GT(g.advance, 0) << g.codepoint;
        if (g.codepoint != ' ') {
            EXPECT_GT(g.w * g.h, 0) << g.codepoint;
        }
    }
}

TEST(FontWidths, DefaultFontLinesFitFifteenPixelsApart) {
    const Font font = font_from_table("default");
    EXPECT_FALSE(font.bold);
    EXPECT_LE(font.line_height, 15);
    int top = 0, bottom = 0;
    for (const Glyph& g : font.glyphs) {
        if (g.h == 0)
            continue;
        top = std::min(top, g.offset_y);
        bottom = std::max(bottom, g.offset_y + g.h);
    }
    EXPECT_LE(bottom - top, 15);
    EXPECT_GT(text_width(font, "Score: "), 0);
}

// The atlas is white with the coverage in alpha, so tinting by the drawing colour works.
TEST(FontWidths, AtlasIsWhiteWithCoverageInAlpha) {
    const Font font = font_from_table("0");
    bool some_coverage = false;
    for (std::size_t i = 0; i < font.atlas.rgba.size(); i += 4) {
        ASSERT_EQ(font.atlas.rgba[i], 255);
        ASSERT_EQ(font.atlas.rgba[i + 1], 255);
        ASSERT_EQ(font.atlas.rgba[i + 2], 255);
        some_coverage = some_coverage || font.atlas.rgba[i + 3] > 0;
    }
    EXPECT_TRUE(some_coverage);
}

}  // namespace
}  // namespace qs
