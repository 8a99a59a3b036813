// Pictures and the draw list of the benchmark's song-room frame.
#include "bench/gfx/song_frame.h"

#include <algorithm>
#include <cmath>

namespace qs::bench {

namespace {

// Builds pixel pictures and a small font in memory, then issues a fixed list of drawing calls that
// imitates a game screen. The constructor makes the pictures once, from the small helpers here, so
// the two draw methods only read them and may run for many frames. Each draw method brackets its
// calls with begin_frame and end_frame and paints from back to front, so the order of calls
// decides what covers what. Positions, counts and texts come from the step number alone, which
// makes the same step give the same calls in every run.
constexpr std::uint32_t k_room_grey = 12632256;
constexpr std::uint32_t k_white = 16777215;
constexpr int k_lane_x[4] = {64, 160, 256, 352};

// Zero bytes make every pixel transparent, so callers only need to write the pixels they want
// seen.
Image blank(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return image;
}

// Overwrites the pixel without blending or a range check, so x and y must lie inside the image.
// Rows are stored one after another at four bytes a pixel: in a 416-wide image, (64, 1) starts at
// byte (416 + 64) * 4 = 1920.
void put(Image& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
         std::uint8_t a) {
    std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

Sprite sprite_of(Image image, int origin_x, int origin_y) {
    Sprite s;
    s.width = image.width;
    s.height = image.height;
    s.origin_x = origin_x;
    s.origin_y = origin_y;
    // The box edges are inclusive, hence the minus one. The sizes must be read before the image is
    // moved into frames.
    s.bbox_right = image.width - 1;
    s.bbox_bottom = image.height - 1;
    s.frames.push_back(std::move(image));
    return s;
}

// A filled disc with a soft edge, as lane buttons and notes are.
Image disc(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image = blank(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre to the disc's centre; the last pixel before the rim
            // fades out. For size 48, pixel (24, 0) is 23.505 away from the centre, so its cover
            // is 0.495 and its alpha 126.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            const double cover = std::clamp(c - d, 0.0, 1.0);
            put(image, x, y, r, g, b, static_cast<std::uint8_t>(255 * cover));
        }
    }
    return image;
}

// A proportional font of the default font's build: 7 x 12 cells, glyphs
// 3-7 pixels wide with anti-aliased edges, a line height of 14.
Font make_font() {
    Font font;
    font.name = "bench";
    font.first = 32;
    font.line_height = 14;
    const int count = 95;
    // Sixteen columns by six rows give 96 cells of 8 x 13, enough for the 95 glyphs from code 32
    // to 126. The largest glyph is 7 x 11, so neighbours never touch.
    font.atlas = blank(16 * 8, 6 * 13);
    font.glyphs.resize(count);
    for (int i = 0; i < count; ++i) {
        Glyph& g = font.glyphs[static_cast<std::size_t>(i)];
        g.codepoint = static_cast<std::uint32_t>(32 + i);
        // Glyph 0 is the space: it has no pixels, but still advances by 4. For "A", i is 33, so it
        // is 4 wide and 9 high, sits at (8, 26) in the atlas and advances by 5.
        g.w = i == 0 ? 0 : 3 + (i * 7) % 5;
        g.h = i == 0 ? 0 : 9 + i % 3;
        g.x = (i % 16) * 8;
        g.y = (i / 16) * 13;
        g.offset_x = 0;
        // Puts the bottom of each glyph at 12, whatever its height.
        g.offset_y = 12 - g.h;
        g.advance = g.w + 1 + (i == 0 ? 3 : 0);
        for (int y = 0; y < g.h; ++y) {
            for (int x = 0; x < g.w; ++x) {
                // A repeatable mix of clear, partial and full cover instead of real letter shapes.
                // The top row of "A" gets the alphas 173, 255, 255 and 0.
                const int v = (x * 37 + y * 91 + i * 13) % 256;
                const std::uint8_t cover =
                    v < 96 ? 0 : (v > 200 ? 255 : static_cast<std::uint8_t>(v));
                put(font.atlas, g.x + x, g.y + y, 255, 255, 255, cover);
            }
        }
    }
    return font;
}

}  // namespace

SongFrame::SongFrame() {
    // The lane rails: 416 x 256, transparent but for a 3-pixel rail per lane and tick bars.
    m_rails = blank(416, 256);
    const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
    for (int lane = 0; lane < 4; ++lane) {
        const auto* c = colours[lane];
        for (int y = 0; y < 256; ++y) {
            put(m_rails, k_lane_x[lane], y, c[0], c[1], c[2], 255);
            put(m_rails, k_lane_x[lane] - 1, y, c[0], c[1], c[2], 128);
            put(m_rails, k_lane_x[lane] + 1, y, c[0], c[1], c[2], 128);
        }
        // Written after the rail, so the bar replaces its pixels in these rows. Row 255 meets row
        // 0 when the picture repeats downwards, which gives the bar a soft row on both sides.
        for (int x = k_lane_x[lane] - 20; x <= k_lane_x[lane] + 20; ++x) {
            put(m_rails, x, 0, c[0], c[1], c[2], 255);
            put(m_rails, x, 1, c[0], c[1], c[2], 128);
            put(m_rails, x, 255, c[0], c[1], c[2], 128);
        }
    }
    Image white = blank(32, 32);
    for (std::size_t i = 0; i < white.rgba.size(); ++i) {
        white.rgba[i] = 255;
    }
    m_sheet = sprite_of(std::move(white), 0, 0);
    m_button = sprite_of(disc(64, 200, 200, 200), 32, 32);
    m_note = sprite_of(disc(48, 255, 255, 255), 24, 24);
    Image line = blank(416, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 416; ++x) {
            put(line, x, y, 255, 255, 255, 255);
        }
    }
    m_line = sprite_of(std::move(line), 0, 2);
    Image button = blank(200, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The darker border is 3 pixels high at top and bottom and 2 wide at the sides.
            const bool frame = y < 3 || y > 36 || x < 2 || x > 197;
            const std::uint8_t v = frame ? 32 : 128;
            put(button, x, y, v, v, v, 255);
        }
    }
    m_small_button = sprite_of(std::move(button), 0, 0);
    m_font = make_font();

    // The song room's own sizes: the 416 x 256 lane scale with tick rows every
    // 32 rows, 55 x 55 notes, 65 x 65 lane buttons and 416 x 1 guide lines.
    m_scale = blank(416, 256);
    for (int lane = 0; lane < 4; ++lane) {
        const auto* c = colours[lane];
        for (int y = 0; y < 256; ++y) {
            for (int x = k_lane_x[lane] - 1; x <= k_lane_x[lane] + 1; ++x) {
                put(m_scale, x, y, c[0], c[1], c[2], 255);
            }
        }
    }
    // 256 is a multiple of 32, so the spacing stays even where one tile meets the next. The ticks
    // replace the rail pixels they cross.
    for (int y = 0; y < 256; y += 32) {
        for (int x = 16; x < 400; ++x) {
            put(m_scale, x, y, 96, 96, 96, 160);
        }
    }
    // Odd sizes have a true middle pixel, 27 of 55 and 32 of 65, which serves as the origin.
    m_press = sprite_of(disc(55, 255, 255, 255), 27, 27);
    m_lane_button = sprite_of(disc(65, 255, 255, 255), 32, 32);
    Image guide = blank(416, 1);
    for (int x = 0; x < 416; ++x) {
        put(guide, x, 0, 255, 255, 255, 255);
    }
    m_guide_line = sprite_of(std::move(guide), 0, 0);
}

void SongFrame::draw(Graphics& graphics, int step) const {
    const std::array<std::uint32_t, 4> white4 = {k_white, k_white, k_white, k_white};
    graphics.begin_frame();
    graphics.clear(k_room_grey);
    // The offset grows by 6 a step and is not reduced here, so it relies on the tiling to wrap.
    graphics.draw_background(m_rails, 0.0f, static_cast<float>(32 + 6 * step), false, true);
    // Depth 2: the judging line, two band lines and the autoplay line.
    graphics.draw_sprite(m_line, 0, 0, 544, 1, 1, 0, 0x00FFFF, 1.0);
    graphics.draw_sprite(m_line, 0, 0, 512, 1, 1, 0, 0x0080FF, 1.0);
    graphics.draw_sprite(m_line, 0, 0, 576, 1, 1, 0, 0x0080FF, 1.0);
    graphics.draw_sprite(m_line, 0, 0, 600, 1, 1, 0, 0xFF00FF, 1.0);
    graphics.draw_text(m_font, 10, 604, "Autoplay: Off", 0, white4, 1.0);
    // Depth 1: eight notes and the fade-in sheet.
    for (int i = 0; i < 8; ++i) {
        // Two notes share each lane, 240 pixels apart before wrapping. Heights run from -30 to
        // 669, so a 48-pixel note jumps back to the top while it is outside a 640-high canvas.
        const int lane = i % 4;
        graphics.draw_sprite(
            m_note, 0, k_lane_x[lane], (60 * i + 6 * step) % 700 - 30, 1, 1, 0, k_white, 1.0);
    }
    // 32 x 32 scaled by 13 and 20 is 416 x 640, the benchmarks' whole canvas. What is drawn after
    // this stays above the sheet.
    graphics.draw_sprite(m_sheet, 0, 0, 0, 13, 20, 0, k_white, 0.5);
    // Depth 0: the "Title Screen" button, the lane buttons, score and combo.
    graphics.draw_sprite(
        m_small_button, 0, 208, 16, 1, 1, 0, k_white, static_cast<double>(100.0f / 255.0f));
    graphics.draw_text(m_font, 218, 31, "Title Screen", 0, white4, 1.0);
    for (int lane = 0; lane < 4; ++lane) {
        const double scale = lane == 1 ? 0.9 : 1.0;  // one key held down
        graphics.draw_sprite(m_button, 0, k_lane_x[lane], 576, scale, scale, 0, k_white, 1.0);
    }
    for (int i = 0; i < 3; ++i) {
        // The remainder applies to 6 * step, before the subtraction: step 50 gives 300 % 256 = 44,
        // so the lines lie at 56, 312 and 568. They move up while the notes move down.
        graphics.draw_sprite(m_line, 0, 0, 100 + 256 * i - 6 * step % 256, 1, 0.5, 0, k_white, 1.0);
    }
    graphics.draw_text(m_font, 10, 25, "Score: " + std::to_string(1230 + step), 0, white4, 1.0);
    graphics.draw_text(m_font, 10, 40, "Combo: " + std::to_string(step % 50), 0, white4, 1.0);
    graphics.draw_text(m_font, 208, 300, "Velloran - Glimmerholt", 1, white4, 1.0);
    graphics.draw_text(m_font, 406, 620, "F1 F2 F3 F4", 2, white4, 1.0);
    // Unlike the other texts, this one passes four different colours and an alpha below 1.
    graphics.draw_text(m_font, 208, 330, "QWER 1234", 1, {0, 0x0000FF, 0x00FF00, 0xFF0000}, 0.8);
    graphics.draw_text(m_font, 10, 330, "1", 0, white4, 1.0);
    graphics.end_frame();
}

void SongFrame::draw_song_step(Graphics& graphics, int step) const {
    const std::array<std::uint32_t, 4> white4 = {k_white, k_white, k_white, k_white};
    graphics.begin_frame();
    graphics.clear(k_room_grey);
    // Reduced to 0-255, one tile height, so the scroll repeats without a jump.
    graphics.draw_background(m_scale, 0.0f, static_cast<float>(6 * step % 256), false, true);
    // Guide lines while they are shown (every other 10-second stretch).
    if (step / 300 % 2 == 1) {
        for (int i = 0; i < 5; ++i) {
            graphics.draw_sprite(m_guide_line, 0, 0, 480 + 24 * i, 1, 1, 0, 0x00FFFF, 1.0);
        }
    }
    // Step 10 has 15 notes and step 11 is back to 5, which spreads the load over a run.
    const int notes = 5 + step % 11;
    for (int i = 0; i < notes; ++i) {
        // Steps of three visit all four lanes before repeating: at step 14 the first notes take
        // lanes 2, 1, 0 and 3. The pattern shifts by one lane every 7 steps.
        const int lane = (i * 3 + step / 7) % 4;
        graphics.draw_sprite(
            m_press, 0, k_lane_x[lane], (45 * i + 6 * step) % 700 - 30, 1, 1, 0, k_white, 1.0);
    }
    if (step < 20) {
        // Alpha falls from 0.95 at step 0 to about 0 at step 19; the condition keeps it from going
        // below zero later.
        graphics.draw_sprite(m_sheet, 0, 0, 0, 13, 20, 0, k_white, 0.95 - 0.05 * step);
    }
    graphics.draw_sprite(
        m_small_button, 0, 208, 16, 1, 1, 0, k_white, static_cast<double>(100.0f / 255.0f));
    for (int lane = 0; lane < 4; ++lane) {
        // The smaller button changes every 5 steps, in the lane order 0, 3, 2, 1.
        const double scale = (lane + step / 5) % 4 == 0 ? 0.9 : 1.0;  // one key held down
        graphics.draw_sprite(m_lane_button, 0, k_lane_x[lane], 576, scale, scale, 0, k_white, 0.5);
    }
    graphics.draw_text(m_font, 218, 31, "Title Screen", 0, white4, 1.0);
    graphics.draw_text(m_font, 10, 25, "Score: " + std::to_string(1230 + step), 0, white4, 1.0);
    graphics.draw_text(m_font, 10, 40, "Combo: " + std::to_string(step % 50), 0, white4, 1.0);
    graphics.draw_text(m_font, 10, 604, "Autoplay: Off", 0, white4, 1.0);
    graphics.end_frame();
}

}  // namespace qs::bench
