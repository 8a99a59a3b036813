// The canvas's fast paths for backgrounds, axis-aligned sprites and texts
// against the per-pixel reference: seeded random scenes of pictures (uniform,
// opaque, see-through, anti-aliased, sparse), scales (mirrored, enlarged,
// shrunk), fractional positions, tints, opacities, rectangles and texts, drawn
// into a fast and a reference canvas, must give the same frame byte for byte,
// also where the fast canvas leaves rows of the scene before as they stand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"
#include "tests/gfx/pictures.h"

namespace qs {
namespace {

using test::make_image;
using test::make_sprite;
using test::Pixel;

// Draws from one seeded engine; only the engine's own output is used, so the
// scenes are the same with every standard library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    // An integer in [lo, hi].
    int between(int lo, int hi) {
        return lo + static_cast<int>(m_engine() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    // A double in [lo, hi) on a 1/64 grid plus an odd fraction now and then,
    // so pixel centres are hit exactly as well as missed.
    double real(double lo, double hi) {
        const double grid = lo + (hi - lo) * (m_engine() % 4096) / 4096.0;
        return between(0, 3) == 0 ? grid + 1.0 / 3.0 : std::round(grid * 64) / 64;
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(m_engine()); }
    // A channel value that is often 0 or 255, the values with shortcuts.
    std::uint8_t alpha() {
        switch (between(0, 3)) {
            case 0:
                return 0;
            case 1:
                return 255;
            default:
                return byte();
        }
    }

private:
    std::mt19937 m_engine;
};

enum class Kind { Uniform, Opaque, Mixed, Disc, Sparse };

Image random_picture(Dice& dice) {
    const int w = dice.between(1, 40);
    const int h = dice.between(1, 40);
    const Kind kind = static_cast<Kind>(dice.between(0, 4));
    const Pixel one = {dice.byte(), dice.byte(), dice.byte(), dice.alpha()};
    const int rail = dice.between(0, w - 1);
    return make_image(w, h, [&](int x, int y) -> Pixel {
        switch (kind) {
            case Kind::Uniform:
                return one;
            case Kind::Opaque:
                return {dice.byte(), dice.byte(), dice.byte(), 255};
            case Kind::Mixed:
                return {dice.byte(), dice.byte(), dice.byte(), dice.alpha()};
            case Kind::Disc: {
                const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
                const double cover = std::clamp(std::min(w, h) / 2.0 - d, 0.0, 1.0);
                return {one[0], one[1], one[2], static_cast<std::uint8_t>(255 * cover)};
            }
            case Kind::Sparse:
                return x == rail || y == 0 ? Pixel{one[0], one[1], one[2], dice.alpha()}
                                           : Pixel{dice.byte(), 0, 0, 0};
        }
        return one;
    });
}

double random_scale(Dice& dice) {
    static constexpr double k_scales[] = {1, -1, 0.9, -0.9, 2, 0.5, 13, 20, 1.0 / 3, -2.5};
    if (dice.between(0, 2) == 0) {
        return dice.real(-4, 4);  // may be 0: nothing drawn either way
    }
    return k_scales[dice.between(0, 9)];
}

double random_alpha(Dice& dice) {
    static constexpr double k_alphas[] = {1.0, 0.5, 100.0 / 255.0, 1.0149997, 0.05, 0.95, 0.0};
    return dice.between(0, 2) == 0 ? dice.real(0, 1.1) : k_alphas[dice.between(0, 6)];
}

// A font of 16 glyphs from '0', anti-aliased, some overlapping their
// neighbours and some coloured, laid out in a 4 x 4 atlas of 10 x 12 cells.
Font random_font(Dice& dice) {
    Font font;
    font.first = '0';
    font.line_height = 13;
    font.atlas = make_image(40, 48, [&](int, int) -> Pixel {
        const bool white = dice.between(0, 3) != 0;
        return {white ? std::uint8_t{255} : dice.byte(),
                white ? std::uint8_t{255} : dice.byte(),
                white ? std::uint8_t{255} : dice.byte(),
                dice.alpha()};
    });
    for (int i = 0; i < 16; ++i) {
        Glyph g;
        g.codepoint = static_cast<std::uint32_t>('0' + i);
        g.w = i == 5 ? 0 : dice.between(1, 10);
        g.h = dice.between(1, 12);
        g.x = (i % 4) * 10;
        g.y = (i / 4) * 12;
        g.offset_x = dice.between(-2, 1);
        g.offset_y = dice.between(0, 12 - g.h);
        g.advance = dice.between(0, 11);
        font.glyphs.push_back(g);
    }
    return font;
}

// How a scene is drawn besides its calls.
struct SceneWay {
    bool cleared = true;  // false: drawn over the scene before
    int left_out = -1;    // the call drawn in neither canvas, if any
    int read_at = -1;     // the call before which both frames are read and compared
    int room_x = 3;       // where the room's background lies, if the scene has it
    int room_y = 0;
    bool room_tiled = true;  // repeated down the frame
};

// One random scene, drawn the same way into both canvases.
void draw_scene(Dice& dice, const std::vector<Sprite>& sprites, const Font& font,
                Canvas& fast_canvas, Canvas& reference_canvas, const SceneWay& way = {}) {
    // Mostly the same backdrop as the scene before, as a room clears to one
    // colour every step, so what the fast canvas refills is checked too.
    const std::uint32_t backdrop =
        dice.between(0, 3) == 0 ? dice.byte() | dice.byte() << 8 | dice.byte() << 16 : 12632256;
    if (way.cleared) {
        fast_canvas.clear(backdrop);
        reference_canvas.clear(backdrop);
    }
    if (dice.between(0, 1) == 0) {
        // The room's own background, scene after scene at one of a few places,
        // so rows the fast canvas keeps from the scene before are checked too.
        const Image& room = sprites[0].frames[0];
        const auto y = static_cast<float>(way.room_y);
        const auto x = static_cast<float>(way.room_x);
        fast_canvas.draw_background(room, x, y, false, way.room_tiled);
        reference_canvas.draw_background(room, x, y, false, way.room_tiled);
    }
    const int operations = dice.between(1, 30);
    for (int op = 0; op < operations; ++op) {
        if (op == way.read_at) {
            ASSERT_EQ(fast_canvas.frame().rgba, reference_canvas.frame().rgba)
                << "before call " << op;
        }
        // A call left out is still drawn from the dice, so the rest stay the same.
        Canvas scrap(1, 1);
        Canvas scrap_reference(1, 1, RasterPath::Reference);
        Canvas& fast = op == way.left_out ? scrap : fast_canvas;
        Canvas& reference = op == way.left_out ? scrap_reference : reference_canvas;
        const Sprite& sprite = sprites[static_cast<std::size_t>(
            dice.between(0, static_cast<int>(sprites.size()) - 1))];
        const int what = dice.between(0, 11);
        if (what < 3) {
            const auto x = static_cast<float>(dice.real(-80, 80));
            const auto y = static_cast<float>(dice.real(-60, 60));
            const bool tile_x = dice.between(0, 1) == 1;
            const bool tile_y = dice.between(0, 1) == 1;
            fast.draw_background(sprite.frames[0], x, y, tile_x, tile_y);
            reference.draw_background(sprite.frames[0], x, y, tile_x, tile_y);
        } else if (what < 9) {
            const int frame = dice.between(-3, 3);
            const double x = dice.real(-40, 100);
            const double y = dice.real(-40, 80);
            const double xscale = random_scale(dice);
            const double yscale = random_scale(dice);
            static constexpr double k_turns[] = {0, 360, -720, 0, 0, 90, 25};
            const double angle = k_turns[dice.between(0, 6)];
            const std::uint32_t blend = dice.between(0, 1) == 0
                                            ? 0xFFFFFFu
                                            : dice.byte() | dice.byte() << 8 | dice.byte() << 16;
            const double alpha = random_alpha(dice);
            fast.draw_sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
            reference.draw_sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
        } else if (what >= 10) {
            std::string text;
            for (int i = dice.between(1, 8); i > 0; --i) {
                text += static_cast<char>('0' + dice.between(-1, 16));  // one past either end too
            }
            const double x = dice.real(-20, 70);
            const double y = dice.real(-15, 50);
            const int halign = dice.between(0, 2);
            const std::uint32_t colour = dice.between(0, 1) == 0
                                             ? 0xFFFFFFu
                                             : dice.byte() | dice.byte() << 8 | dice.byte() << 16;
            std::array<std::uint32_t, 4> colours = {colour, colour, colour, colour};
            if (dice.between(0, 3) == 0) {
                colours[2] = dice.byte() | dice.byte() << 8 | dice.byte() << 16;
            }
            const double alpha = dice.between(0, 1) == 0 ? 1.0 : random_alpha(dice);
            fast.draw_text(font, x, y, text, halign, colours, alpha);
            reference.draw_text(font, x, y, text, halign, colours, alpha);
        } else {
            const double x1 = dice.real(-10, 70);
            const double y1 = dice.real(-10, 50);
            const double x2 = dice.real(-10, 70);
            const double y2 = dice.real(-10, 50);
            const std::uint32_t colour = dice.byte() | dice.byte() << 8 | dice.byte() << 16;
            const double alpha = random_alpha(dice);
            const bool outline = dice.between(0, 1) == 1;
            fast.draw_rectangle(x1, y1, x2, y2, colour, alpha, outline);
            reference.draw_rectangle(x1, y1, x2, y2, colour, alpha, outline);
        }
    }
}

TEST(CanvasFastPaths, WideDivisionBy255IsExactOverItsWholeRange) {
    // The vector loops divide with div255_16; every value they can meet must
    // give the rounded quotient the per-pixel path's div255 gives.
    for (std::uint32_t v = 0; v <= 255 * 255; ++v) {
        const std::uint32_t rounded = (2 * v + 255) / 510;
        ASSERT_EQ(gfx::div255(v), rounded) << v;
        ASSERT_EQ(gfx::div255_16(static_cast<std::uint16_t>(v)), rounded) << v;
    }
}

TEST(CanvasFastPaths, RandomScenesMatchThePerPixelPathByteForByte) {
    Dice dice(20261219);
    std::vector<Sprite> sprites;
    for (int i = 0; i < 24; ++i) {
        Sprite sprite = make_sprite(random_picture(dice), 0, 0);
        sprite.origin_x = dice.between(-5, sprite.width + 5);
        sprite.origin_y = dice.between(-5, sprite.height + 5);
        if (dice.between(0, 3) == 0) {
            // A second frame of the same size for the frame index to pick.
            sprite.frames.push_back(make_image(sprite.width, sprite.height, [&](int, int) {
                return Pixel{dice.byte(), dice.byte(), dice.byte(), dice.alpha()};
            }));
        }
        sprites.push_back(std::move(sprite));
    }
    const Font font = random_font(dice);
    // The drawing canvases stay the same over all scenes, so their caches of
    // pictures are reused the way the game reuses them.
    Canvas fast(61, 47);
    Canvas reference(61, 47, RasterPath::Reference);
    // Scenes often repeat the one before, whole or but for one call, as a
    // room's steps do, so the rows the fast canvas leaves as they stand are
    // checked; some are drawn over the one before, some read midway.
    Dice last = dice;
    for (int scene = 0; scene < 400; ++scene) {
        SceneWay way;
        way.cleared = dice.between(0, 7) != 0;
        way.read_at = dice.between(0, 5) == 0 ? dice.between(0, 10) : -1;
        way.room_x = dice.between(2, 3);
        way.room_y = dice.between(0, 2);
        way.room_tiled = dice.between(0, 3) != 0;
        const int repeat = dice.between(0, 2);
        if (repeat == 0) {
            last = dice;
            draw_scene(dice, sprites, font, fast, reference, way);
        } else {
            way.left_out = repeat == 1 ? -1 : dice.between(0, 10);
            Dice again = last;
            draw_scene(again, sprites, font, fast, reference, way);
        }
        ASSERT_EQ(fast.frame().rgba, reference.frame().rgba) << "scene " << scene;
    }
}

TEST(CanvasFastPaths, AnUntiledBackgroundMovingUpAndDownMatchesThePerPixelPath) {
    // Rows it leaves must be refilled and rows it reaches laid afresh, also
    // where a row it showed before is laid again from what the canvas kept.
    const Image rails = make_image(8, 2, [](int x, int y) -> Pixel {
        return x == 3 ? Pixel{0, 0, 0, 0} : Pixel{static_cast<std::uint8_t>(200 + y), 40, 40, 255};
    });
    Canvas fast(8, 6);
    Canvas reference(8, 6, RasterPath::Reference);
    for (const int y : {0, 1, 2, 1, 0, 3, 4, 2, 0}) {
        for (Canvas* canvas : {&fast, &reference}) {
            canvas->clear(12632256);
            canvas->draw_background(rails, 0.0f, static_cast<float>(y), false, false);
        }
        ASSERT_EQ(fast.frame().rgba, reference.frame().rgba) << "at " << y;
    }
}

TEST(CanvasFastPaths, SongRoomSizedPicturesMatchThePerPixelPath) {
    // The game's own shapes on a full-size frame: a 416 x 256 lane scale tiled
    // down the room, a 32 x 32 white sheet stretched 13 x 20, 55 x 55 discs,
    // 65 x 65 buttons at half alpha and shrunk to 0.9, and texts.
    const Image scale = make_image(416, 256, [&](int x, int y) -> Pixel {
        if (x % 96 >= 63 && x % 96 <= 65) {
            return {200, 40, 40, 255};
        }
        return y % 32 == 0 && x >= 16 && x < 400 ? Pixel{96, 96, 96, 160} : Pixel{0, 0, 0, 0};
    });
    const Sprite sheet = make_sprite(make_image(32,
                                                32,
                                                [](int, int) {
                                                    return Pixel{255, 255, 255, 255};
                                                }),
                                     0,
                                     0);
    auto disc = [](int size) {
        return make_image(size, size, [size](int x, int y) -> Pixel {
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            return {255,
                    255,
                    255,
                    static_cast<std::uint8_t>(255 * std::clamp(size / 2.0 - d, 0.0, 1.0))};
        });
    };
    const Sprite note = make_sprite(disc(55), 27, 27);
    const Sprite button = make_sprite(disc(65), 32, 32);
    Dice dice(640);
    const Font font = random_font(dice);
    const std::array<std::uint32_t, 4> white = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    Canvas fast(416, 640);
    Canvas reference(416, 640, RasterPath::Reference);
    for (int step = 0; step < 12; ++step) {
        for (Canvas* canvas : {&fast, &reference}) {
            canvas->clear(12632256);
            canvas->draw_background(
                scale, 0.0f, static_cast<float>(6 * step % 256) + 0.25f, false, true);
            for (int i = 0; i < 10; ++i) {
                canvas->draw_sprite(
                    note, 0, 64 + 96 * (i % 4), 45.5 * i + 6 * step - 30, 1, 1, 0, 0xFFFFFF, 1.0);
            }
            if (step < 3) {
                // Fading in over the first steps; after them most rows stand still.
                canvas->draw_sprite(sheet, 0, 0, 0, 13, 20, 0, 0xFFFFFF, 0.95 - 0.05 * step);
            }
            for (int lane = 0; lane < 4; ++lane) {
                const double s = lane == step % 4 ? 0.9 : 1.0;
                canvas->draw_sprite(button, 0, 64 + 96 * lane, 576, s, s, 0, 0xFFFFFF, 0.5);
            }
            // Texts that stand still while the last note passes their rows.
            canvas->draw_text(font, 10, 452, "0123", 0, white, 1.0);
            canvas->draw_text(font, 100, 456, "4567", 0, white, 0.5);
        }
        ASSERT_EQ(fast.frame().rgba, reference.frame().rgba) << "step " << step;
    }
}

}  // namespace
}  // namespace qs
