// The menu's and title-song room's flat pictures: the grey button, the red
// store button, the "Additional Content" heading, the Christmas wreath, and
// the two backgrounds (pink ground, record-label logo tile). The buttons and
// the pink are exact flat colours, since their colours are part of the game.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/frontart/art.h"
#include "tools/frontart/shading.h"
#include "tools/frontart/shapes.h"
#include "tools/frontart/text_mask.h"

namespace qs::frontart {

void require_extent(const std::string& name, const PixelBox& extent, const PixelBox& box) {
    if (extent.left != box.left || extent.top != box.top || extent.right != box.right ||
        extent.bottom != box.bottom) {
        throw std::runtime_error(name + ": visible pixels span " + std::to_string(extent.left) +
                                 "," + std::to_string(extent.top) + "-" +
                                 std::to_string(extent.right) + "," +
                                 std::to_string(extent.bottom) + ", box wants " +
                                 std::to_string(box.left) + "," + std::to_string(box.top) + "-" +
                                 std::to_string(box.right) + "," + std::to_string(box.bottom));
    }
}

namespace {

// Every pixel inside the given inclusive rectangle.
Mask block(int width, int height, int left, int top, int right, int bottom) {
    Mask mask(width, height);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            mask.at(x, y) = 1.0f;
        }
    }
    return mask;
}

// The grey button: a (128,128,128) field in a (32,32,32) frame, 4 pixels wide
// and 5 on the right edge.
Picture draw_button() {
    Picture p(400, 50);
    p.fill(rgb8(32, 32, 32));
    p.paint(block(400, 50, 4, 4, 400 - 6, 50 - 5), rgb8(128, 128, 128));
    return p;
}

// The store button: a (192,0,0) field in a (64,0,0) frame three rows deep at
// top and bottom and two columns wide at the sides, with a one-pixel (128,0,0)
// line inside its top and right edges.
Picture draw_button_preorder() {
    Picture p(200, 40);
    p.fill(rgb8(64, 0, 0));
    p.paint(block(200, 40, 2, 3, 197, 36), rgb8(192, 0, 0));
    p.paint(block(200, 40, 2, 3, 197, 3), rgb8(128, 0, 0));
    p.paint(block(200, 40, 197, 3, 197, 36), rgb8(128, 0, 0));
    return p;
}

// "Additional Content" in pure red with smooth edges, filling the picture.
Picture draw_additional_content(const FontFiles& fonts) {
    Picture p(163, 16);
    const Mask letters = fit_ink(
        render_text(fonts.sans_bold, 48, "Additional Content"), 163, 16, PixelBox{0, 0, 162, 15});
    p.paint(letters, rgb8(255, 0, 0));
    require_extent("spr_additional_content", p.visible_extent(), PixelBox{0, 0, 162, 15});
    return p;
}

// A small wreath: a green ring outlined in dark grey, yellow lights, a red bow.
Picture draw_christmas_wreath() {
    const int w = 28;
    const int h = 30;
    Picture p(w, h);
    const double cx = 14.0;
    const double cy = 16.0;
    const Noise noise(27);
    p.paint(rasterise(ring(cx, cy, 5.0, 14.0), w, h), rgb8(48, 52, 48));
    const Mask green = rasterise(ring(cx, cy, 6.0, 12.8), w, h);
    const Mask light = relief(green, 2, 1.2f);
    p.paint(green, [&](int x, int y) {
        const float n = noise.fractal(x, y, 3.0, 2);
        const Rgb base = mix(rgb8(20, 96, 36), rgb8(58, 150, 60), n);
        return scale(base, 0.8f + 0.4f * light.at(x, y));
    });
    for (int i = 0; i < 9; ++i) {
        const double t = (i + 0.5) / 9.0 * 2 * std::numbers::pi + 0.2;
        const double r = 9.6 + (i % 2 == 0 ? 1.0 : -0.6);
        p.paint(rasterise(ellipse(cx + std::sin(t) * r, cy - std::cos(t) * r, 1.3, 1.3), w, h),
                rgb8(255, 226, 70));
    }
    // The bow: two loops, a knot and two tails, on top of the ring.
    const Shape bow = united({ellipse(9.0, 4.2, 5.0, 3.4, -20),
                              ellipse(19.0, 4.2, 5.0, 3.4, 20),
                              polygon({{12.5, 6}, {15.5, 6}, {11.0, 13.5}, {8.0, 12.0}}),
                              polygon({{12.5, 6}, {15.5, 6}, {20.0, 12.0}, {17.0, 13.5}})});
    const Mask bow_mask = rasterise(bow, w, h);
    Mask bow_outline = dilated(bow_mask, 1);
    bow_outline.clip(PixelBox{0, 0, w - 1, h - 1});
    p.paint(bow_outline, rgb8(60, 10, 14));
    const Mask bow_light = relief(bow_mask, 1, 1.5f);
    p.paint(bow_mask, [&](int x, int y) {
        return scale(rgb8(214, 24, 36), 0.85f + 0.35f * bow_light.at(x, y));
    });
    p.paint(rasterise(ellipse(14.0, 5.6, 2.2, 2.0), w, h), rgb8(160, 14, 24));
    require_extent("spr_christmas_wreath", p.visible_extent(), PixelBox{0, 0, w - 1, h - 1});
    return p;
}

// The record label's grey emblem, 107 x 112, in the tile's lower right corner.
Picture draw_tamblewick_logo(const FontFiles& fonts) {
    Picture p(200, 200);
    const double l = 93;
    const double t = 88;
    const double r = 200;
    const double b = 200;
    const double mid = (l + r) / 2;
    // A shield: straight top with rounded corners, sides curving to a point.
    std::vector<Point> outline;
    outline.push_back({l, t + 8});
    for (int i = 0; i <= 8; ++i) {
        const double a = std::numbers::pi + i * std::numbers::pi / 16;
        outline.push_back({l + 8 + 8 * std::cos(a), t + 8 + 8 * std::sin(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const double a = 1.5 * std::numbers::pi + i * std::numbers::pi / 16;
        outline.push_back({r - 8 + 8 * std::cos(a), t + 8 + 8 * std::sin(a)});
    }
    for (int i = 0; i <= 24; ++i) {
        const double s = i / 24.0;
        outline.push_back({r - (r - mid) * s * s, t + 50 + (b - t - 50) * s});
    }
    for (int i = 24; i >= 0; --i) {
        const double s = i / 24.0;
        outline.push_back({l + (mid - l) * s * s, t + 50 + (b - t - 50) * s});
    }
    const Mask shield = rasterise(polygon(outline), 200, 200);
    p.paint(shield, rgb8(72, 72, 76));
    std::vector<Point> inner;
    for (const Point& q : outline) {
        inner.push_back({mid + (q.x - mid) * 0.88, t + 6 + (q.y - t) * 0.87});
    }
    const Mask face = rasterise(polygon(inner), 200, 200);
    const Mask light = relief(face, 4, 1.0f);
    p.paint(face,
            [&](int x, int y) { return scale(rgb8(168, 168, 172), 0.9f + 0.2f * light.at(x, y)); });
    // The wick's flame above a monogram T.
    const Shape flame = united({ellipse(mid, 116, 7.5, 10.5),
                                polygon({{mid - 6.5, 112}, {mid + 6.5, 112}, {mid + 1, 97}})});
    p.paint(rasterise(flame, 200, 200), rgb8(96, 96, 100));
    p.paint(rasterise(ellipse(mid, 119, 3.5, 5.5), 200, 200), rgb8(230, 230, 232));
    const Mask monogram = fit_ink(
        render_text(fonts.serif_bold_italic, 80, "T"), 200, 200, PixelBox{131, 128, 162, 162});
    p.paint(dilated(monogram, 1), rgb8(230, 230, 232));
    p.paint(monogram, rgb8(80, 80, 84));
    // The label's name on a band across the shield.
    p.paint(block(200, 200, 101, 167, 191, 178), rgb8(88, 88, 92));
    const Mask name = fit_ink(
        render_text(fonts.sans_bold, 40, "TAMBLEWICK"), 200, 200, PixelBox{104, 169, 188, 176});
    p.paint(name, rgb8(226, 226, 228));
    require_extent("bg_tamblewick_logo", p.visible_extent(), PixelBox{93, 88, 199, 199});
    return p;
}

}  // namespace

std::vector<SpriteArt> draw_ui_sprites(const FontFiles& fonts) {
    std::vector<SpriteArt> sprites;
    sprites.push_back({"spr_button", {draw_button()}});
    sprites.push_back({"spr_button_preorder", {draw_button_preorder()}});
    sprites.push_back({"spr_christmas_wreath", {draw_christmas_wreath()}});
    sprites.push_back({"spr_additional_content", {draw_additional_content(fonts)}});
    return sprites;
}

std::vector<BackgroundArt> draw_backgrounds(const FontFiles& fonts) {
    std::vector<BackgroundArt> backgrounds;
    Picture pink(64, 64);
    pink.fill(rgb8(255, 192, 255));
    backgrounds.push_back({"bg_pink", pink});
    backgrounds.push_back({"bg_tamblewick_logo", draw_tamblewick_logo(fonts)});
    return backgrounds;
}

}  // namespace qs::frontart
