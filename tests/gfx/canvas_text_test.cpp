// Text from a bitmap font: glyph placement by offsets and advances, the three
// alignments, coverage as alpha, corner colours and the text's own alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/canvas.h"
#include "tests/gfx/pictures.h"

namespace qs {
namespace {

using test::make_image;
using test::Pixel;
using test::pixel_at;
using test::rgb;

const std::array<std::uint32_t, 4> k_all_white = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// A tiny font: 'A' is a 2 x 3 block one row down (advance 3), 'B' a 3 x 2 block
// one column right (advance 4) whose top left pixel has half coverage, ' ' only
// advances 3, and 'G' is a 10 x 2 bar (advance 10). Line height 4.
Font tiny_font() {
    Font font;
    font.name = "tiny";
    font.first = 32;
    font.line_height = 4;
    font.atlas = make_image(10, 5, [](int x, int y) {
        const bool a = x < 2 && y < 3;
        const bool b = x >= 2 && x < 5 && y < 2;
        const bool g = y >= 3;
        if (b && x == 2 && y == 0) {
            return Pixel{255, 255, 255, 128};
        }
        return Pixel{255, 255, 255, static_cast<std::uint8_t>(a || b || g ? 255 : 0)};
    });
    font.glyphs.resize('G' - 32 + 1);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        font.glyphs[i].codepoint = static_cast<std::uint32_t>(32 + i);
    }
    font.glyphs[' ' - 32].advance = 3;
    font.glyphs['A' - 32] = Glyph{'A', 0, 0, 2, 3, 0, 1, 3};
    font.glyphs['B' - 32] = Glyph{'B', 2, 0, 3, 2, 1, 0, 4};
    font.glyphs['G' - 32] = Glyph{'G', 0, 3, 10, 2, 0, 0, 10};
    return font;
}

// '#' full white, '+' partly white, '.' black.
std::vector<std::string> picture(const Image& frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < frame.height; ++y) {
        std::string row;
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t r = pixel_at(frame, x, y)[0];
            row += r == 255 ? '#' : (r == 0 ? '.' : '+');
        }
        rows.push_back(row);
    }
    return rows;
}

// "AB" drawn with its left edge at column `left` and its top at row 2.
std::vector<std::string> ab_at(int left, int width) {
    std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
    rows[2][left + 4] = '+';
    rows[2][left + 5] = rows[2][left + 6] = '#';
    rows[3][left + 4] = rows[3][left + 5] = rows[3][left + 6] = '#';
    for (int y = 3; y <= 5; ++y) {
        rows[y][left] = rows[y][left + 1] = '#';
    }
    return rows;
}

TEST(CanvasText, AlignmentPlacesTheLineByItsAdvances) {
    const Font font = tiny_font();
    ASSERT_EQ(text_width(font, "AB"), 7);
    struct Case {
        int halign;
        double x;
        int left;
    };
    const Case cases[] = {
        {0, 5, 5},
        {1, 16, 12},  // 16 - 7 / 2 = 12.5: the pixel whose centre lies there, 12
        {2, 30, 23},
        {3, 5, 5},  // anything but 1 and 2 is left
        {-1, 5, 5},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 8);
        canvas.clear(0);
        canvas.draw_text(font, c.x, 2, "AB", c.halign, k_all_white, 1.0);
        EXPECT_EQ(picture(canvas.frame()), ab_at(c.left, 32)) << "halign " << c.halign;
    }
}

TEST(CanvasText, CharactersTheFontLacksTakeNoRoom) {
    const Font font = tiny_font();
    Canvas canvas(32, 8);
    canvas.clear(0);
    canvas.draw_text(font, 5, 2, "A~B", 0, k_all_white, 1.0);
    EXPECT_EQ(picture(canvas.frame()), ab_at(5, 32));
}

TEST(CanvasText, BlanksAdvanceWithoutDrawing) {
    const Font font = tiny_font();
    Canvas canvas(32, 8);
    canvas.clear(0);
    canvas.draw_text(font, 2, 2, "  AB", 0, k_all_white, 1.0);
    EXPECT_EQ(picture(canvas.frame()), ab_at(8, 32));
}

TEST(CanvasText, OwnAlphaAndCoverageCombine) {
    const Font font = tiny_font();
    Canvas canvas(32, 8);
    canvas.clear(0xFFFFFF);
    canvas.draw_text(font, 5, 2, "AB", 0, {0, 0, 0, 0}, 0.5);
    // Black at opacity 127 over white leaves 128; the half-covered pixel gets
    // round(127 * 128 / 255) = 64, leaving 191.
    EXPECT_EQ(pixel_at(canvas.frame(), 5, 3), rgb(128, 128, 128));
    EXPECT_EQ(pixel_at(canvas.frame(), 10, 2), rgb(128, 128, 128));
    EXPECT_EQ(pixel_at(canvas.frame(), 9, 2), rgb(191, 191, 191));
    EXPECT_EQ(pixel_at(canvas.frame(), 7, 3), rgb(255, 255, 255));
    // Above 1 the text is opaque.
    canvas.draw_text(font, 5, 2, "AB", 0, {0, 0, 0, 0}, 1.0149997);
    EXPECT_EQ(pixel_at(canvas.frame(), 5, 3), rgb(0, 0, 0));
}

TEST(CanvasText, CornerColoursSpreadAcrossTheLine) {
    const Font font = tiny_font();
    constexpr std::uint32_t red = 0x0000FF;
    constexpr std::uint32_t blue = 0xFF0000;
    // Left red to right blue over the 10 columns: column i at (i + 0.5) / 10 of the way.
    {
        Canvas canvas(12, 4);
        canvas.clear(0);
        canvas.draw_text(font, 0, 0, "G", 0, {red, blue, blue, red}, 1.0);
        const struct {
            int column;
            Pixel expected;
        } cases[] = {{0, rgb(242, 0, 13)}, {4, rgb(140, 0, 115)}, {9, rgb(13, 0, 242)}};
        for (const auto& c : cases) {
            EXPECT_EQ(pixel_at(canvas.frame(), c.column, 0), c.expected) << c.column;
            EXPECT_EQ(pixel_at(canvas.frame(), c.column, 1), c.expected) << c.column;
        }
    }
    // Top white to bottom black over the line height of 4: rows 0 and 1 at 1/8 and 3/8.
    {
        Canvas canvas(12, 4);
        canvas.clear(0);
        canvas.draw_text(font, 0, 0, "G", 0, {0xFFFFFF, 0xFFFFFF, 0, 0}, 1.0);
        EXPECT_EQ(pixel_at(canvas.frame(), 3, 0), rgb(223, 223, 223));
        EXPECT_EQ(pixel_at(canvas.frame(), 3, 1), rgb(159, 159, 159));
    }
}

TEST(CanvasText, ClippedAtTheFrameEdges) {
    const Font font = tiny_font();
    Canvas canvas(8, 4);
    canvas.clear(0);
    canvas.draw_text(font, -5, -1, "GG", 0, k_all_white, 1.0);
    // The second bar starts at column 5 and runs off the right edge; row -1 is cut off.
    EXPECT_EQ(picture(canvas.frame()),
              (std::vector<std::string>{"########", "........", "........", "........"}));
}

}  // namespace
}  // namespace qs
