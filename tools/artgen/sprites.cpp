// Drawing of the note-play pictures (see sprites.h). Edges of round shapes
// are anti-aliased by 8 x 8 supersampling of each pixel's coverage.
#include "tools/artgen/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace qs::art {
namespace {

constexpr Rgba opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }
constexpr Rgba white = opaque(255, 255, 255);

// The share of pixel (x, y) inside the shape, 0 to 1.
double coverage(int x, int y, const std::function<bool(double, double)>& inside) {
    constexpr int n = 8;
    int hits = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (inside(x + (i + 0.5) / n, y + (j + 0.5) / n))
                ++hits;
    return static_cast<double>(hits) / (n * n);
}

std::uint8_t to_byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

// Straight-alpha "over" of a colour with the given coverage onto a pixel.
void blend(Picture& p, int x, int y, Rgba c, double cover) {
    if (cover <= 0)
        return;
    const Rgba d = p.at(x, y);
    const double sa = cover * c.a / 255.0;
    const double da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t t) {
        return to_byte(oa > 0 ? (s / 255.0 * sa + t / 255.0 * da * (1 - sa)) / oa : 0);
    };
    p.set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), to_byte(oa)});
}

// Draws a disc of radius r about (cx, cy) in pixel-corner coordinates.
void disc(Picture& p, double cx, double cy, double r, Rgba c) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            blend(p, x, y, c, coverage(x, y, [&](double u, double v) {
                      return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
                  }));
}

Rgba half_bright(Rgba c) {
    auto half = [](std::uint8_t v) { return static_cast<std::uint8_t>(v ? 128 : 0); };
    return {half(c.r), half(c.g), half(c.b), 255};
}

// Distance from (u, v) to the segment a-b.
double segment_distance(double u, double v, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = ax + t * dx - u, ey = ay + t * dy - v;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

Rgba lane_colour(int lane) {
    static constexpr std::array<Rgba, 4> colours{
        opaque(255, 0, 0), opaque(0, 0, 255), opaque(0, 255, 0), opaque(255, 255, 0)};
    return colours[static_cast<std::size_t>(lane - 1)];
}

Picture note_disc(int lane) {
    Picture p(55, 55);
    // Pixels 1..54 span 1.0..55.0: centre 28, radius 27.
    disc(p, 28.0, 28.0, 27.0, lane_colour(lane));
    return p;
}

Picture lane_button(int lane) {
    Picture p(65, 65);
    // Centred on the origin pixel (32, 32); 61 pixels across covers 2..62.
    disc(p, 32.5, 32.5, 30.5, lane_colour(lane));
    disc(p, 32.5, 32.5, 21.5, white);
    return p;
}

Picture solid(int width, int height, Rgba colour) {
    Picture p(width, height);
    p.fill(0, 0, width - 1, height - 1, colour);
    return p;
}

Picture reference_line() {
    Picture p(416, 1);
    p.fill(1, 0, 414, 0, opaque(255, 0, 255));
    return p;
}

Picture lane_picture() {
    Picture p(416, 256);
    static constexpr std::array<int, 4> first_column{62, 158, 255, 351};
    for (int lane = 1; lane <= 4; ++lane) {
        const int x = first_column[static_cast<std::size_t>(lane - 1)];
        p.fill(x, 0, x + 2, 255, lane_colour(lane));
    }
    return p;
}

Picture small_button() {
    Picture p(200, 40);
    const Rgba frame = opaque(32, 32, 32);
    p.fill(0, 0, 199, 39, frame);
    p.fill(2, 4, 196, 36, opaque(128, 128, 128));  // face
    p.fill(2, 3, 196, 3, opaque(80, 80, 80));      // bevel, top
    p.fill(197, 4, 197, 36, opaque(80, 80, 80));   // bevel, right
    p.set(197, 3, opaque(56, 56, 56));             // bevel corner
    return p;
}

Picture candy_cane() {
    Picture p(11, 21);
    // Centre line: the stem up the left, an arc over the top, the hook down the right.
    std::vector<std::array<double, 2>> line;
    for (double v = 19.0; v > 5.5; v -= 0.5)
        line.push_back({3.5, v});
    constexpr double pi = 3.14159265358979323846;
    for (int i = 0; i <= 24; ++i) {
        const double a = pi + pi * i / 24.0;  // 180 to 360 degrees, over the top
        line.push_back({6.0 + 2.5 * std::cos(a), 5.5 + 2.5 * std::sin(a)});
    }
    line.push_back({8.5, 8.5});
    auto distance = [&](double u, double v) {
        double d = 1e9;
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            d = std::min(
                d, segment_distance(u, v, line[i][0], line[i][1], line[i + 1][0], line[i + 1][1]));
        return d;
    };
    const Rgba outline = opaque(48, 16, 16);
    const Rgba red = opaque(220, 20, 30);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 11; ++x) {
            const double u = x + 0.5, v = y + 0.5;
            const double d = distance(u, v);
            if (d <= 1.3) {
                // Diagonal stripes, two pixels each.
                p.set(x, y, ((x + y) / 2) % 2 == 0 ? red : white);
            } else if (d <= 2.3) {
                p.set(x, y, outline);
            }
        }
    return p;
}

Picture scale_background() {
    Picture p(416, 256);
    static constexpr std::array<int, 4> centre{63, 159, 256, 352};
    for (int lane = 1; lane <= 4; ++lane) {
        const Rgba bright = lane_colour(lane);
        const Rgba half = half_bright(bright);
        const int c = centre[static_cast<std::size_t>(lane - 1)];
        // Ticks: 35 columns centred on the rail, bright on row 0, half-bright
        // on rows 1 and 255, so stacked tiles join into a 3-pixel bar.
        const int t0 = c - 17;
        const int t1 = c + 17;
        p.fill(t0, 0, t1, 0, bright);
        p.fill(t0, 1, t1, 1, half);
        p.fill(t0, 255, t1, 255, half);
        // The rail: half-bright sides, a bright centre over the whole height.
        p.fill(c - 1, 1, c - 1, 255, half);
        p.fill(c + 1, 1, c + 1, 255, half);
        p.fill(c, 0, c, 255, bright);
    }
    return p;
}

std::vector<ArtFile> art_files() {
    std::vector<ArtFile> files;
    for (int lane = 1; lane <= 4; ++lane) {
        const std::string n = std::to_string(lane);
        files.push_back({"sprites/spr_press" + n + "_0.png", note_disc(lane)});
        files.push_back({"sprites/spr_b" + n + "_0.png", lane_button(lane)});
    }
    static constexpr std::array<Rgba, 4> score{
        opaque(255, 0, 0), opaque(255, 255, 0), opaque(0, 255, 0), opaque(128, 128, 255)};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        files.push_back({"sprites/spr_score" + n + "_0.png",
                         solid(416, 1, score[static_cast<std::size_t>(i - 1)])});
        files.push_back({"sprites/spr_score_seg" + n + "_0.png",
                         solid(65, 1, score[static_cast<std::size_t>(i - 1)])});
    }
    files.push_back({"sprites/spr_del_line_0.png", solid(416, 1, opaque(0, 64, 64))});
    files.push_back({"sprites/spr_end_line_0.png", solid(416, 10, opaque(0, 64, 0))});
    files.push_back({"sprites/spr_endline_fade_0.png", solid(32, 32, opaque(0, 0, 0))});
    files.push_back({"sprites/spr_autoplay_line_0.png", solid(416, 1, opaque(64, 255, 255))});
    files.push_back({"sprites/spr_buttonsm_0.png", small_button()});
    files.push_back({"sprites/spr_ref_line_hor_0.png", reference_line()});
    files.push_back({"sprites/spr_refcount_line_0.png", solid(200, 10, opaque(255, 192, 255))});
    files.push_back({"sprites/spr_ref_line_vert_0.png", lane_picture()});
    files.push_back({"sprites/spr_title_fade_in_0.png", solid(32, 32, white)});
    files.push_back({"sprites/spr_candy_cane_0.png", candy_cane()});
    files.push_back({"backgrounds/bg_scale.png", scale_background()});
    return files;
}

}  // namespace qs::art
