// The room colour clear, background pictures (tiled or not, at fractional
// positions) and rectangles, filled and outlined.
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

// A colour integer holds red in its lowest byte, then green, then blue. 0x123456 therefore reads
// as red 0x56, green 0x34, blue 0x12, and 12632256 is 0xC0C0C0, the same grey in either byte
// order.
TEST(CanvasClear, BgrIntegersBecomeRgbPixels) {
    const struct {
        std::uint32_t bgr;
        Pixel expected;
    } cases[] = {
        {0x0000FF, rgb(255, 0, 0)},
        {0xFF0000, rgb(0, 0, 255)},
        {12632256, rgb(192, 192, 192)},
        {16777215, rgb(255, 255, 255)},
        {0x123456, rgb(0x56, 0x34, 0x12)},
    };
    for (const auto& c : cases) {
        Canvas canvas(3, 2);
        canvas.clear(c.bgr);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(pixel_at(canvas.frame(), x, y), c.expected) << std::hex << c.bgr;
            }
        }
    }
}

// A 3 x 2 tile whose pixel (x, y) is (10 + x, 20 + y, 30).
Pixel tile_pixel(int x, int y) {
    // Within a 3 x 2 tile each pixel gets its own colour, so a tile shifted by one column or row
    // cannot pass. Blue stays at 30, so no tile pixel is black, which coverage() relies on.
    return rgb(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(20 + y), 30);
}

TEST(CanvasBackground, TiledAtAFractionalOffset) {
    const Image tile = make_image(3, 2, tile_pixel);
    // Pixel X shows tile column floor(X + 0.5 - x) mod 3: at x = 1.6 that is X - 2,
    // at 1.4 it is X - 1, at -7.5 it is X + 8 (a centre on the edge belongs to the right).
    struct Case {
        float x, y;
        // Whole-pixel shift the fractional offset amounts to, ceil(offset - 0.5): 1.6 gives 2, 1.4
        // gives 1, and -7.5 gives exactly -8.
        int shift_x, shift_y;
    };
    const Case cases[] = {
        {1.6f, -0.4f, 2, 0}, {1.4f, 0.6f, 1, 1}, {-7.5f, 3.5f, -8, 3}, {0.5f, 0.5f, 0, 0}};
    for (const Case& c : cases) {
        Canvas canvas(7, 5);
        canvas.clear(0);
        canvas.draw_background(tile, c.x, c.y, true, true);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                // In C++ % keeps the sign of the dividend, so 3 is added before the second %. For
                // x = 0 and shift 2, -2 % 3 is -2, and -2 + 3 gives tile column 1.
                const int tx = ((x - c.shift_x) % 3 + 3) % 3;
                const int ty = ((y - c.shift_y) % 2 + 2) % 2;
                // ASSERT rather than EXPECT: a wrong shift would otherwise report nearly every one
                // of the 35 pixels.
                ASSERT_EQ(pixel_at(canvas.frame(), x, y), tile_pixel(tx, ty))
                    << "offset " << c.x << ", " << c.y << " at " << x << ", " << y;
            }
        }
    }
}

// '#' where the tile lies, '.' where the black clear shows.
std::vector<std::string> coverage(const Image& frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < frame.height; ++y) {
        std::string row;
        for (int x = 0; x < frame.width; ++x) {
            // Only exact black counts as uncovered, so this suits opaque drawings without black
            // pixels over a black clear.
            row += pixel_at(frame, x, y) == rgb(0, 0, 0) ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CanvasBackground, TilesOnlyInTheDirectionsAsked) {
    const Image tile = make_image(3, 2, tile_pixel);
    struct Case {
        bool tile_x, tile_y;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, false, {".......", "..###..", "..###..", ".......", "......."}},
        {true, false, {".......", "#######", "#######", ".......", "......."}},
        {false, true, {"..###..", "..###..", "..###..", "..###..", "..###.."}},
        {true, true, {"#######", "#######", "#######", "#######", "#######"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(7, 5);
        canvas.clear(0);
        // Offset (1.7, 1.2) rounds to a shift of (2, 1), so the single untiled copy fills columns
        // 2-4 and rows 1-2. Tiling in one direction extends just that band.
        canvas.draw_background(tile, 1.7f, 1.2f, c.tile_x, c.tile_y);
        EXPECT_EQ(coverage(canvas.frame()), c.expected) << c.tile_x << c.tile_y;
    }
}

TEST(CanvasBackground, TransparentPixelsLeaveWhatLiesBelow) {
    // The clear pixel is white under its zero alpha, so a draw that ignored alpha would show up as
    // white instead of the red below.
    const Image tile = make_image(2, 1, [](int x, int) {
        return x == 0 ? Pixel{255, 255, 255, 0} : Pixel{255, 255, 255, 102};
    });
    Canvas canvas(4, 1);
    canvas.clear(0x000064);  // red 100
    canvas.draw_background(tile, 0, 0, true, false);
    // 102 of 255 white over red 100: round((255 * 102 + 100 * 153) / 255) = 162.
    EXPECT_EQ(pixel_at(canvas.frame(), 0, 0), rgb(100, 0, 0));
    // Green and blue start at 0 below, so they get 255 * 102 / 255 = 102 alone.
    EXPECT_EQ(pixel_at(canvas.frame(), 1, 0), rgb(162, 102, 102));
    // Columns 2 and 3 are the second copy of the two-pixel tile and must blend just as the first
    // does.
    EXPECT_EQ(pixel_at(canvas.frame(), 2, 0), rgb(100, 0, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 3, 0), rgb(162, 102, 102));
}

TEST(CanvasRectangle, FilledAndOutlinedIncludeBothCorners) {
    struct Case {
        double x1, y1, x2, y2;
        bool outline;
        std::vector<std::string> expected;
    };
    // The far corner's pixel belongs to the rectangle, so x from 2 to 5 covers four columns, not
    // three. In effect the filled area runs from the smaller coordinate to the larger plus 1.
    const Case cases[] = {
        {2,
         1,
         5,
         3,
         false,
         {"........", "..####..", "..####..", "..####..", "........", "........"}},
        // Corners given the other way round draw the same.
        {5,
         3,
         2,
         1,
         false,
         {"........", "..####..", "..####..", "..####..", "........", "........"}},
        {1,
         0,
         6,
         4,
         true,
         {".######.", ".#....#.", ".#....#.", ".#....#.", ".######.", "........"}},
        // Pixel centres inside [2.4, 5.5) x [1.6, 4.5): columns 2-4, rows 2-3.
        {2.4,
         1.6,
         4.5,
         3.5,
         false,
         {"........", "........", "..###...", "..###...", "........", "........"}},
        // One pixel, filled or outlined alike.
        {3,
         2,
         3,
         2,
         true,
         {"........", "........", "...#....", "........", "........", "........"}},
        // Off the edges: clipped.
        {-5,
         4,
         20,
         9,
         false,
         {"........", "........", "........", "........", "########", "########"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 6);
        canvas.clear(0);
        // Opaque white over black, so coverage() shows exactly which pixels were touched.
        canvas.draw_rectangle(c.x1, c.y1, c.x2, c.y2, 0xFFFFFF, 1.0, c.outline);
        EXPECT_EQ(coverage(canvas.frame()), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " outline " << c.outline;
    }
}

TEST(CanvasRectangle, SeeThroughOutlineBlendsEachPixelOnce) {
    Canvas canvas(8, 6);
    canvas.clear(0);
    canvas.draw_rectangle(1, 1, 6, 4, 0x0000FF, 0.5, true);
    // Opacity 0.5 * 255 = 127.5 is truncated to 127. A corner blended once for each of its two
    // sides would come out near 191 instead.
    const Pixel edge = rgb(127, 0, 0);
    EXPECT_EQ(pixel_at(canvas.frame(), 1, 1), edge);  // corner
    EXPECT_EQ(pixel_at(canvas.frame(), 3, 1), edge);
    EXPECT_EQ(pixel_at(canvas.frame(), 6, 4), edge);  // corner
    EXPECT_EQ(pixel_at(canvas.frame(), 1, 3), edge);
    EXPECT_EQ(pixel_at(canvas.frame(), 3, 2), rgb(0, 0, 0));  // inside
}

TEST(CanvasRectangle, ColourAndOpacityRule) {
    const struct {
        double alpha;
        // An alpha above 1 is limited to fully opaque and 0 leaves the grey as it was. At 0.5 the
        // opacity is 127: green is (255 * 127 + 200 * 128) / 255 = 227, red and blue are 200 * 128
        // / 255 = 100, both rounded.
        Pixel expected;
    } cases[] = {{1.0149997, rgb(0, 255, 0)}, {0.5, rgb(100, 227, 100)}, {0.0, rgb(200, 200, 200)}};
    for (const auto& c : cases) {
        Canvas canvas(2, 2);
        canvas.clear(0xC8C8C8);
        // Equal corners cover the one pixel (0, 0), so (1, 1) must keep the clear colour.
        canvas.draw_rectangle(0, 0, 0, 0, 0x00FF00, c.alpha, false);
        EXPECT_EQ(pixel_at(canvas.frame(), 0, 0), c.expected) << c.alpha;
        EXPECT_EQ(pixel_at(canvas.frame(), 1, 1), rgb(200, 200, 200));
    }
}

}  // namespace
}  // namespace qs
