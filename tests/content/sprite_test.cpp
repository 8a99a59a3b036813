// The note-play pictures as the game reads them: size, origin, collision
// box and frames of each sprite, their colours, and the pixel-exact facts of
// bg_scale and spr_buttonsm.
#include <gtest/gtest.h>

#include <array>

#include "tests/content/content_fixture.h"

namespace qs::test {
namespace {

// Channels are int, so values read from an Image print as numbers. Equality covers all four
// channels, hence tests for an empty pixel compare a alone and leave its colour free.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Rgba pixel(const Image& image, int x, int y) {
    // Pixels lie row by row, four values each: (2, 1) in a 55 wide picture starts at (1 * 55 + 2)
    // * 4 = 228. Callers must keep x and y inside the picture, as the index is used as it comes.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// The box edges are inclusive: a sprite of 416 x 10 with a box over its whole frame has right 415
// and bottom 9.
struct SpriteFacts {
    const char* name;
    int width, height, origin_x, origin_y, left, top, right, bottom;
    // When set, every pixel of the frame has this colour.
    bool solid;
    Rgba colour;
};

// Row order matters: SpriteTest takes a row index as its parameter, and the pixel tests below
// expect spr_press1 to spr_press4 in rows 0 to 3 and spr_b1 to spr_b4 in rows 4 to 7.
const std::vector<SpriteFacts>& sprite_facts() {
    static const std::vector<SpriteFacts> table{
        {"spr_press1", 55, 55, 27, 27, 1, 1, 54, 54, false, {255, 0, 0, 255}},
        {"spr_press2", 55, 55, 27, 27, 1, 1, 54, 54, false, {0, 0, 255, 255}},
        {"spr_press3", 55, 55, 27, 27, 1, 1, 54, 54, false, {0, 255, 0, 255}},
        {"spr_press4", 55, 55, 27, 27, 1, 1, 54, 54, false, {255, 255, 0, 255}},
        {"spr_b1", 65, 65, 32, 32, 2, 2, 62, 62, false, {255, 0, 0, 255}},
        {"spr_b2", 65, 65, 32, 32, 2, 2, 62, 62, false, {0, 0, 255, 255}},
        {"spr_b3", 65, 65, 32, 32, 2, 2, 62, 62, false, {0, 255, 0, 255}},
        {"spr_b4", 65, 65, 32, 32, 2, 2, 62, 62, false, {255, 255, 0, 255}},
        {"spr_score1", 416, 1, 208, 0, 0, 0, 415, 0, true, {255, 0, 0, 255}},
        {"spr_score2", 416, 1, 208, 0, 0, 0, 415, 0, true, {255, 255, 0, 255}},
        {"spr_score3", 416, 1, 208, 0, 0, 0, 415, 0, true, {0, 255, 0, 255}},
        {"spr_score4", 416, 1, 208, 0, 0, 0, 415, 0, true, {128, 128, 255, 255}},
        {"spr_score_seg1", 65, 1, 32, 0, 0, 0, 64, 0, true, {255, 0, 0, 255}},
        {"spr_score_seg2", 65, 1, 32, 0, 0, 0, 64, 0, true, {255, 255, 0, 255}},
        {"spr_score_seg3", 65, 1, 32, 0, 0, 0, 64, 0, true, {0, 255, 0, 255}},
        {"spr_score_seg4", 65, 1, 32, 0, 0, 0, 64, 0, true, {128, 128, 255, 255}},
        {"spr_del_line", 416, 1, 0, 0, 0, 0, 415, 0, true, {0, 64, 64, 255}},
        {"spr_end_line", 416, 10, 0, 0, 0, 0, 415, 9, true, {0, 64, 0, 255}},
        {"spr_endline_fade", 32, 32, 0, 0, 0, 0, 31, 31, true, {0, 0, 0, 255}},
        {"spr_autoplay_line", 416, 1, 208, 0, 0, 0, 415, 0, true, {64, 255, 255, 255}},
        {"spr_buttonsm", 200, 40, 0, 0, 0, 0, 199, 39, false, {}},
        {"spr_ref_line_hor", 416, 1, 0, 0, 1, 0, 414, 0, false, {255, 0, 255, 255}},
        {"spr_refcount_line", 200, 10, 0, 0, 0, 0, 199, 9, true, {255, 192, 255, 255}},
        {"spr_ref_line_vert", 416, 256, 0, 0, 62, 0, 353, 255, false, {}},
        {"spr_title_fade_in", 32, 32, 0, 0, 0, 0, 31, 31, true, {255, 255, 255, 255}},
        {"spr_candy_cane", 11, 21, 0, 0, 0, 0, 10, 20, false, {}},
    };
    return table;
}

class SpriteTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SpriteTest, SizeOriginBoxFramesAndColour) {
    const SpriteFacts& f = sprite_facts()[GetParam()];
    const Sprite* s = sprite(f.name);
    ASSERT_NE(s, nullptr) << f.name;
    EXPECT_EQ(s->width, f.width);
    EXPECT_EQ(s->height, f.height);
    EXPECT_EQ(s->origin_x, f.origin_x);
    EXPECT_EQ(s->origin_y, f.origin_y);
    EXPECT_EQ(s->bbox_left, f.left);
    EXPECT_EQ(s->bbox_top, f.top);
    EXPECT_EQ(s->bbox_right, f.right);
    EXPECT_EQ(s->bbox_bottom, f.bottom);
    ASSERT_EQ(s->frames.size(), 1u);
    const Image& image = s->frames[0];
    // The picture carries its own size beside the sprite's. Both must match before the loop below,
    // since pixel() works out its index from image.width.
    ASSERT_EQ(image.width, f.width);
    ASSERT_EQ(image.height, f.height);
    if (!f.solid)
        return;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            ASSERT_EQ(pixel(image, x, y), f.colour) << f.name << " " << x << "," << y;
}

// Range leaves out its end, so this runs rows 0 to 25, the whole table. A new row needs a larger
// end or it is not tested; an end beyond the table would index past it.
INSTANTIATE_TEST_SUITE_P(NotePlay, SpriteTest, ::testing::Range<std::size_t>(0, 26));

TEST(SpritePixels, NoteDiscsFillPixelsOneTo54) {
    for (int lane = 1; lane <= 4; ++lane) {
        const Image& image = sprite("spr_press" + std::to_string(lane))->frames[0];
        const Rgba colour = sprite_facts()[static_cast<std::size_t>(lane - 1)].colour;
        for (int i = 0; i < 55; ++i) {
            EXPECT_EQ(pixel(image, i, 0).a, 0) << "row 0, column " << i;
            EXPECT_EQ(pixel(image, 0, i).a, 0) << "column 0, row " << i;
        }
        // Solid inside, the disc touching the frame's edges mid-side, corners empty.
        EXPECT_EQ(pixel(image, 28, 28), colour);
        // The disc spans 1 to 54, so its centre falls at 27.5, between pixels 27 and 28; both must
        // have the full lane colour.
        EXPECT_EQ(pixel(image, 27, 27), colour);
        EXPECT_GT(pixel(image, 28, 1).a, 128);
        EXPECT_GT(pixel(image, 54, 28).a, 128);
        // This corner is inside the collision box but outside the disc: it lies 26.5 * 1.41, about
        // 37.5 pixels, from the centre, and the radius is 27.
        EXPECT_EQ(pixel(image, 1, 1).a, 0);
        EXPECT_EQ(pixel(image, 54, 54).a, 0);
        // Anti-aliased: some edge pixels are partly transparent.
        int partial = 0;
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < 55; ++x)
                partial += pixel(image, x, y).a > 0 && pixel(image, x, y).a < 255;
        EXPECT_GT(partial, 20);
    }
}

TEST(SpritePixels, LaneButtonsWhiteDiscInLaneRing) {
    for (int lane = 1; lane <= 4; ++lane) {
        const Image& image = sprite("spr_b" + std::to_string(lane))->frames[0];
        // The buttons follow the four note discs in the table, so lane 1 is row 4, spr_b1.
        const Rgba colour = sprite_facts()[static_cast<std::size_t>(4 + lane - 1)].colour;
        EXPECT_EQ(pixel(image, 32, 32), (Rgba{255, 255, 255, 255}));
        // Both ring probes lie 27 pixels from the centre at (32, 32) and three pixels in from the
        // disc's edge, which is at row 2 and column 62.
        EXPECT_EQ(pixel(image, 32, 5), colour);   // the ring, top
        EXPECT_EQ(pixel(image, 59, 32), colour);  // the ring, right
        EXPECT_EQ(pixel(image, 0, 0).a, 0);
        EXPECT_EQ(pixel(image, 1, 32).a, 0);  // 61 wide: columns 2..62
        EXPECT_EQ(pixel(image, 63, 32).a, 0);
        EXPECT_GT(pixel(image, 2, 32).a, 0);
        EXPECT_GT(pixel(image, 62, 32).a, 0);
    }
}

TEST(SpritePixels, ReferenceLineEndsTransparent) {
    const Image& image = sprite("spr_ref_line_hor")->frames[0];
    EXPECT_EQ(pixel(image, 0, 0).a, 0);
    EXPECT_EQ(pixel(image, 415, 0).a, 0);
    for (int x = 1; x <= 414; ++x)
        ASSERT_EQ(pixel(image, x, 0), (Rgba{255, 0, 255, 255})) << x;
}

TEST(SpritePixels, LanePictureHasFourThreePixelLines) {
    const Image& image = sprite("spr_ref_line_vert")->frames[0];
    // Each entry is a line's first column and its colour. The steps are 96, 97 and 96, so the
    // columns are written out; the outermost, 62 and 351 + 2 = 353, are the box edges in the
    // table.
    const std::array<std::pair<int, Rgba>, 4> lines{{{62, {255, 0, 0, 255}},
                                                     {158, {0, 0, 255, 255}},
                                                     {255, {0, 255, 0, 255}},
                                                     {351, {255, 255, 0, 255}}}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 416; ++x) {
            // Alpha 0 stands for no line here: it survives the loop below when x is in none of the
            // four ranges, and then only alpha is compared.
            Rgba expected{0, 0, 0, 0};
            for (const auto& [first, colour] : lines)
                if (x >= first && x <= first + 2)
                    expected = colour;
            if (expected.a == 0)
                ASSERT_EQ(pixel(image, x, y).a, 0) << x << "," << y;
            else
                ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
        }
}

TEST(SpritePixels, SmallButtonFrameFaceAndBevel) {
    const Image& image = sprite("spr_buttonsm")->frames[0];
    const Rgba frame{32, 32, 32, 255}, face{128, 128, 128, 255}, bevel{80, 80, 80, 255},
        corner{56, 56, 56, 255};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            // Start from the frame and let the areas below replace it. They do not overlap, so
            // their order is free; what is left as frame is columns 0 to 1 and 198 to 199, and
            // rows 0 to 2 and 37 to 39.
            Rgba expected = frame;
            if (x >= 2 && x <= 196 && y >= 4 && y <= 36)
                expected = face;
            if (y == 3 && x >= 2 && x <= 196)
                expected = bevel;
            if (x == 197 && y >= 4 && y <= 36)
                expected = bevel;
            if (x == 197 && y == 3)
                expected = corner;
            ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
        }
}

TEST(SpritePixels, CandyCaneStripedWithDarkOutlineHookTopRight) {
    const Image& image = sprite("spr_candy_cane")->frames[0];
    // A pixel falls in at most one class. Empty ones are taken out first, since their hidden
    // colour could pass for dark, and blends that fit no class are not counted.
    int red = 0, white = 0, dark = 0, clear = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 11; ++x) {
            const Rgba p = pixel(image, x, y);
            if (p.a == 0)
                ++clear;
            else if (p.r > 180 && p.g < 80)
                ++red;
            else if (p.r > 230 && p.g > 230 && p.b > 230)
                ++white;
            else if (p.r < 80 && p.g < 80 && p.b < 80)
                ++dark;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
    EXPECT_GT(dark, 20);
    EXPECT_GT(clear, 40);
    // The hook: painted on the right in the upper part, clear there lower down.
    EXPECT_GT(pixel(image, 9, 6).a, 0);
    EXPECT_EQ(pixel(image, 9, 16).a, 0);
}

TEST(BackgroundPixels, ScaleRailsAndTicks) {
    const Background* bg = nullptr;
    for (const Background& b : sources().backgrounds)
        if (b.name == "bg_scale")
            bg = &b;
    ASSERT_NE(bg, nullptr);
    const Image& image = bg->image;
    ASSERT_EQ(image.width, 416);
    ASSERT_EQ(image.height, 256);
    // A tick reaches 17 pixels to either side of the centre: 63 - 17 = 46 and 63 + 17 = 80.
    struct Lane {
        int centre, tick_left, tick_right;
        Rgba bright, half;
    };
    const std::array<Lane, 4> lanes{{{63, 46, 80, {255, 0, 0, 255}, {128, 0, 0, 255}},
                                     {159, 142, 176, {0, 0, 255, 255}, {0, 0, 128, 255}},
                                     {256, 239, 273, {0, 255, 0, 255}, {0, 128, 0, 255}},
                                     {352, 335, 369, {255, 255, 0, 255}, {128, 128, 0, 255}}}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 416; ++x) {
            Rgba expected{0, 0, 0, 0};
            // Ticks come first, then the rail's side columns, then its centre, each replacing what
            // went before. At row 1 of the first lane, x 50 and x 62 are half and x 63 is bright;
            // at row 100, x 50 stays empty.
            for (const Lane& l : lanes) {
                const bool tick = x >= l.tick_left && x <= l.tick_right;
                if (tick && y == 0)
                    expected = l.bright;
                else if (tick && (y == 1 || y == 255))
                    expected = l.half;
                // Row 0 needs its own case, or these two columns would cut half-bright gaps into
                // the bright tick.
                if (x == l.centre - 1 || x == l.centre + 1)
                    expected = y == 0 ? l.bright : l.half;
                if (x == l.centre)
                    expected = l.bright;
            }
            if (expected.a == 0)
                ASSERT_EQ(pixel(image, x, y).a, 0) << x << "," << y;
            else
                ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
        }
}

}  // namespace
}  // namespace qs::test
