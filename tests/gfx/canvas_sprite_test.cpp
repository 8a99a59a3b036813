// Sprites on the canvas: scaling about the origin, mirroring with rotation,
// quarter turns, blend colour, and the opacity rule with normal blending.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gfx/canvas.h"
#include "tests/gfx/pictures.h"

namespace qs {
namespace {

using test::make_image;
using test::make_sprite;
using test::Pixel;
using test::pixel_at;
using test::rgb;

constexpr std::uint32_t k_black = 0x000000;
constexpr std::uint32_t k_white = 0xFFFFFF;

// Each pixel of the 10 x 10 picture has its own colour: red 20 x, green 20 y.
Pixel numbered(int x, int y) {
    return rgb(static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(20 * y), 255);
}

TEST(CanvasSprite, ScaleBelowOneAboutTheCentreSkipsOneSourcePixel) {
    Canvas canvas(40, 30);
    canvas.clear(k_black);
    const Sprite sprite = make_sprite(make_image(10, 10, numbered), 5, 5);
    // At scale 0.9 about (5, 5) the picture spans x 15.75 .. 24.75 and y 10.75 .. 19.75,
    // so the pixel centres 16.5 .. 24.5 and 11.5 .. 19.5 fall on it. Column X samples
    // floor((X + 0.5 - 20.25) / 0.9 + 5): 0, 1, 3, 4, ... 9 (source 2 falls between centres).
    canvas.draw_sprite(sprite, 0, 20.25, 15.25, 0.9, 0.9, 0.0, k_white, 1.0);
    const int sources[9] = {0, 1, 3, 4, 5, 6, 7, 8, 9};
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 16 && x <= 24 && y >= 11 && y <= 19;
            const Pixel expected =
                inside ? numbered(sources[x - 16], sources[y - 11]) : rgb(0, 0, 0);
            ASSERT_EQ(pixel_at(canvas.frame(), x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(CanvasSprite, NegativeScaleMirrorsAboutTheOrigin) {
    Canvas canvas(40, 30);
    canvas.clear(k_black);
    const Sprite sprite = make_sprite(make_image(3, 1, numbered), 0, 0);
    canvas.draw_sprite(sprite, 0, 10, 4, -1.0, 1.0, 0.0, k_white, 1.0);
    EXPECT_EQ(pixel_at(canvas.frame(), 9, 4), numbered(0, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 8, 4), numbered(1, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 7, 4), numbered(2, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 10, 4), rgb(0, 0, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 6, 4), rgb(0, 0, 0));
}

// A 20 x 10 picture in eight 5 x 5 blocks, block (bx, by) coloured (40 bx + 10, 100 by + 50, 200).
Pixel block_colour(int bx, int by) {
    return rgb(
        static_cast<std::uint8_t>(40 * bx + 10), static_cast<std::uint8_t>(100 * by + 50), 200);
}

TEST(CanvasSprite, MirroredAndRotated25DegreesCounterClockwise) {
    Canvas canvas(40, 30);
    canvas.clear(k_black);
    const Sprite sprite = make_sprite(
        make_image(20, 10, [](int x, int y) { return block_colour(x / 5, y / 5); }), 0, 0);
    canvas.draw_sprite(sprite, 0, 30, 8, -1.0, 1.0, 25.0, k_white, 1.0);

    // Block centres carried forward by X = x - u cos 25 + v sin 25, Y = y + u sin 25 + v cos 25
    // (mirrored, counter-clockwise on a y-down screen): the far end of the picture
    // reaches left and down from the origin.
    struct Case {
        int bx, by, screen_x, screen_y;
    };
    const Case cases[] = {
        {0, 0, 28, 11},
        {1, 0, 24, 13},
        {2, 0, 19, 15},
        {3, 0, 15, 17},
        {0, 1, 30, 15},
        {1, 1, 26, 17},
        {2, 1, 21, 20},
        {3, 1, 17, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixel_at(canvas.frame(), c.screen_x, c.screen_y), block_colour(c.bx, c.by))
            << "block " << c.bx << ", " << c.by;
    }
    // Where the picture would lie unmirrored, or rotated the other way, nothing is drawn.
    EXPECT_EQ(pixel_at(canvas.frame(), 33, 9), rgb(0, 0, 0));
    EXPECT_EQ(pixel_at(canvas.frame(), 24, 3), rgb(0, 0, 0));
    // The rotated picture keeps its area of 200 pixels, give or take its edge pixels.
    int covered = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            covered += pixel_at(canvas.frame(), x, y) != rgb(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_NEAR(covered, 200, 12);
}

TEST(CanvasSprite, QuarterTurnsLandOnWholePixels) {
    // Pixel (px, py) of a 3 x 2 picture with origin (0, 0), drawn at (10, 10).
    struct Case {
        double angle;
        int (*dest_x)(int, int);
        int (*dest_y)(int, int);
    };
    const Case cases[] = {
        {0.0, [](int px, int) { return 10 + px; }, [](int, int py) { return 10 + py; }},
        {90.0, [](int, int py) { return 10 + py; }, [](int px, int) { return 9 - px; }},
        {180.0, [](int px, int) { return 9 - px; }, [](int, int py) { return 9 - py; }},
        {270.0, [](int, int py) { return 9 - py; }, [](int px, int) { return 10 + px; }},
        {-90.0, [](int, int py) { return 9 - py; }, [](int px, int) { return 10 + px; }},
        {450.0, [](int, int py) { return 10 + py; }, [](int px, int) { return 9 - px; }},
    };
    const Sprite sprite = make_sprite(make_image(3, 2, numbered), 0, 0);
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        canvas.clear(k_black);
        canvas.draw_sprite(sprite, 0, 10, 10, 1.0, 1.0, c.angle, k_white, 1.0);
        int covered = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                covered += pixel_at(canvas.frame(), x, y) != rgb(0, 0, 0) ? 1 : 0;
            }
        }
        EXPECT_EQ(covered, 6) << "angle " << c.angle;
        for (int py = 0; py < 2; ++py) {
            for (int px = 0; px < 3; ++px) {
                EXPECT_EQ(pixel_at(canvas.frame(), c.dest_x(px, py), c.dest_y(px, py)),
                          numbered(px, py))
                    << "angle " << c.angle << " pixel " << px << ", " << py;
            }
        }
    }
}

TEST(CanvasSprite, OpacityIsTruncatedAndLimited) {
    // White over black at opacity o leaves exactly o in every channel.
    struct Case {
        double alpha;
        int opacity;
    };
    const Case cases[] = {
        {1.0149997, 255},  // a hair above 1 draws fully opaque
        {1.0, 255},
        {0.999, 254},
        {0.5, 127},
        {static_cast<double>(100.0f / 255.0f), 100},
        {static_cast<double>(0.049999844f), 12},
        {0.0, 0},
        {-0.2, 0},
        {7.5, 255},
    };
    const Sprite white =
        make_sprite(make_image(1, 1, [](int, int) { return rgb(255, 255, 255); }), 0, 0);
    for (const Case& c : cases) {
        Canvas canvas(2, 2);
        canvas.clear(k_black);
        canvas.draw_sprite(white, 0, 0, 0, 1, 1, 0, k_white, c.alpha);
        const std::uint8_t o = static_cast<std::uint8_t>(c.opacity);
        EXPECT_EQ(pixel_at(canvas.frame(), 0, 0), (Pixel{o, o, o, 255})) << "alpha " << c.alpha;
    }
}

TEST(CanvasSprite, HalfAndHundredOf255BlendOverAColour) {
    // Below: (200, 100, 50). Above: white. out = round((255 a + below (255 - a)) / 255).
    struct Case {
        double alpha;
        std::uint8_t source_alpha;
        Pixel expected;
    };
    const Case cases[] = {
        {0.5, 255, rgb(227, 177, 152)},                                   // a = 127
        {static_cast<double>(100.0f / 255.0f), 255, rgb(222, 161, 130)},  // a = 100
        {0.5, 128, rgb(214, 139, 101)},        // a = round(127 * 128 / 255) = 64
        {1.0149997, 128, rgb(228, 178, 153)},  // the pixel's own alpha alone: a = 128
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 3);
        canvas.clear(0x3264C8);  // bgr of (200, 100, 50)
        const Sprite sprite =
            make_sprite(make_image(1,
                                   1,
                                   [&](int, int) {
                                       return Pixel{255, 255, 255, c.source_alpha};
                                   }),
                        0,
                        0);
        canvas.draw_sprite(sprite, 0, 1, 1, 1, 1, 0, k_white, c.alpha);
        EXPECT_EQ(pixel_at(canvas.frame(), 1, 1), c.expected) << "alpha " << c.alpha;
        EXPECT_EQ(pixel_at(canvas.frame(), 0, 1), rgb(200, 100, 50));
    }
}

TEST(CanvasSprite, BlendColourMultipliesEachChannel) {
    Canvas canvas(2, 1);
    canvas.clear(k_black);
    const Sprite sprite =
        make_sprite(make_image(1, 1, [](int, int) { return rgb(255, 128, 100); }), 0, 0);
    // Blend (bgr) 0x00FF80: red 128, green 255, blue 0.
    canvas.draw_sprite(sprite, 0, 0, 0, 1, 1, 0, 0x00FF80, 1.0);
    EXPECT_EQ(pixel_at(canvas.frame(), 0, 0), rgb(128, 128, 0));
}

TEST(CanvasSprite, FrameIndexWrapsAroundTheFrames) {
    Sprite sprite = make_sprite(make_image(1, 1, [](int, int) { return rgb(10, 0, 0); }), 0, 0);
    sprite.frames.push_back(make_image(1, 1, [](int, int) { return rgb(20, 0, 0); }));
    sprite.frames.push_back(make_image(1, 1, [](int, int) { return rgb(30, 0, 0); }));
    const struct {
        int frame;
        std::uint8_t red;
    } cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 10}, {7, 20}, {-1, 30}};
    for (const auto& c : cases) {
        Canvas canvas(1, 1);
        canvas.draw_sprite(sprite, c.frame, 0, 0, 1, 1, 0, k_white, 1.0);
        EXPECT_EQ(pixel_at(canvas.frame(), 0, 0), rgb(c.red, 0, 0)) << "frame " << c.frame;
    }
}

TEST(CanvasSprite, ScaledOverlayCoversTheWholeFrameExactly) {
    // The fade-in sheet: a 32 x 32 white picture at scale 13 x 20 is 416 x 640.
    Canvas canvas(416, 640);
    canvas.clear(k_black);
    const Sprite sheet =
        make_sprite(make_image(32, 32, [](int, int) { return rgb(255, 255, 255); }), 0, 0);
    canvas.draw_sprite(sheet, 0, 0, 0, 13, 20, 0, k_white, 0.5);
    for (std::size_t i = 0; i < canvas.frame().rgba.size(); i += 4) {
        ASSERT_EQ(canvas.frame().rgba[i], 127) << "pixel " << i / 4;
    }
}

TEST(CanvasSprite, FarOffscreenSpritesDrawNothing) {
    Canvas canvas(40, 30);
    canvas.clear(k_black);
    const Sprite sprite = make_sprite(make_image(4, 4, numbered), 0, 0);
    canvas.draw_sprite(sprite, 0, 10, -177632, 1, 1, 0, k_white, 1.0);
    canvas.draw_sprite(sprite, 0, -1e9, 10, 1, 1, 33, k_white, 1.0);
    canvas.draw_sprite(sprite, 0, 10, 10, 0, 1, 0, k_white, 1.0);
    for (std::size_t i = 0; i < canvas.frame().rgba.size(); i += 4) {
        ASSERT_EQ(canvas.frame().rgba[i], 0);
    }
}

}  // namespace
}  // namespace qs
