// The intro's and title screen's lettering: the KRV logo (three interlocking
// letters, each in its own sprite on the shared 247 x 127 canvas, never
// overlapping), the logo assembled from them, the "presents:" caption and the
// Quibblestomp title art. White frames are what the intro shows; the dark
// frames are a grey stone texture that the engine tints red.
#include <algorithm>
#include <array>

#include "tools/frontart/art.h"
#include "tools/frontart/shading.h"
#include "tools/frontart/shapes.h"
#include "tools/frontart/text_mask.h"

namespace qs::frontart {

namespace {

constexpr int logo_width = 247;
constexpr int logo_height = 127;

// The collision boxes of the three letters, which their pixels must fill.
constexpr std::array<PixelBox, 3> letter_boxes{
    {{0, 2, 76, 126}, {65, 0, 186, 115}, {176, 4, 246, 124}}};
const std::array<const char*, 3> letter_names{"spr_KRV_logo_K", "spr_KRV_logo_R", "spr_KRV_logo_V"};

// K: a stem, an arm rising to the right and a leg running down under the R.
Shape letter_k() {
    return united({rectangle(-1, 2, 25, 128),
                   polygon({{20, 62}, {39, 2}, {60, 2}, {30, 90}}),
                   polygon({{28, 66}, {50, 58}, {78, 130}, {55, 130}})});
}

// R: its stem's foot is cut parallel to the K's leg, so the two interlock.
Shape letter_r() {
    const Shape stem = polygon({{65, 0}, {93, 0}, {93, 116}, {77.7, 116}, {65, 83.6}});
    const Shape bowl = difference(united({rectangle(65, 0, 128, 64), ellipse(128, 32, 34, 32)}),
                                  united({rectangle(93, 20, 126, 44), ellipse(126, 32, 14, 12)}));
    const Shape leg = polygon({{108, 56}, {134, 56}, {190, 116}, {161, 116}});
    return united({stem, bowl, leg});
}

// V: two arms meeting in a flat foot.
Shape letter_v() {
    return polygon({{176, 4}, {201, 4}, {212, 86}, {223, 4}, {249, 4}, {224, 125}, {200, 125}});
}

// The three letters' coverage, clipped to their boxes and made disjoint: a
// pixel that two letters touch goes to the one covering more of it.
std::array<Mask, 3> letter_masks() {
    std::array<Mask, 3> masks{rasterise(letter_k(), logo_width, logo_height),
                              rasterise(letter_r(), logo_width, logo_height),
                              rasterise(letter_v(), logo_width, logo_height)};
    for (std::size_t i = 0; i < masks.size(); ++i) {
        masks[i].clip(letter_boxes[i]);
    }
    for (int y = 0; y < logo_height; ++y) {
        for (int x = 0; x < logo_width; ++x) {
            std::size_t best = 0;
            for (std::size_t i = 1; i < masks.size(); ++i) {
                if (masks[i].at(x, y) > masks[best].at(x, y)) {
                    best = i;
                }
            }
            for (std::size_t i = 0; i < masks.size(); ++i) {
                if (i != best) {
                    masks[i].at(x, y) = 0.0f;
                }
            }
        }
    }
    return masks;
}

// A letter in white with a faint bevel so the strokes read as solid.
Picture white_letter(const Mask& mask) {
    Picture p(logo_width, logo_height);
    const Mask light = relief(mask, 3, 0.8f);
    p.paint(mask, [&](int x, int y) {
        const float v = std::clamp(0.93f + 0.07f * light.at(x, y), 0.0f, 1.0f);
        return Rgb{v, v, v};
    });
    return p;
}

// A letter in dark stone: mottled grey with scratches and a carved bevel.
Picture dark_letter(const Mask& mask) {
    Picture p(logo_width, logo_height);
    const Mask light = relief(mask, 3, 1.4f);
    const Noise noise(1031);
    p.paint(mask, [&](int x, int y) {
        const float mottled = noise.fractal(x, y, 14.0, 4);
        const float streak = noise.at(x * 0.35, y * 3.0, 6.0);
        float v =
            0.26f + 0.30f * mottled + 0.10f * (streak - 0.5f) + 0.05f * (noise.grain(x, y) - 0.5f);
        v += 0.22f * light.at(x, y);
        v = std::clamp(v, 0.05f, 0.9f);
        return Rgb{v, v * 0.97f, v * 0.95f};
    });
    return p;
}

// Stacks pictures of one size (their pixels do not overlap) into one.
Picture assembled(const std::array<Picture, 3>& parts) {
    Picture p(logo_width, logo_height);
    for (const Picture& part : parts) {
        p.paint(part.alpha_mask(), [&](int x, int y) { return part.colour(x, y); });
    }
    return p;
}

std::vector<SpriteArt> draw_logo() {
    const std::array<Mask, 3> masks = letter_masks();
    std::array<Picture, 3> white{
        white_letter(masks[0]), white_letter(masks[1]), white_letter(masks[2])};
    std::array<Picture, 3> dark{
        dark_letter(masks[0]), dark_letter(masks[1]), dark_letter(masks[2])};
    std::vector<SpriteArt> sprites;
    sprites.push_back({"spr_KRV_logo", {assembled(dark), assembled(white)}});
    require_extent(
        "spr_KRV_logo", sprites.back().frames[1].visible_extent(), PixelBox{0, 0, 246, 126});
    for (std::size_t i = 0; i < masks.size(); ++i) {
        require_extent(letter_names[i], white[i].visible_extent(), letter_boxes[i]);
        sprites.push_back({letter_names[i], {white[i], dark[i]}});
    }
    return sprites;
}

// "presents:" in script, 84 x 17 at (169, 128) of a room-sized canvas; frame 0
// black, frame 1 white.
SpriteArt draw_presents(const FontFiles& fonts) {
    const PixelBox box{169, 128, 252, 144};
    const Mask caption =
        fit_ink(render_text(fonts.serif_bold_italic, 60, "presents:"), 416, 640, box);
    Picture black(416, 640);
    black.paint(caption, rgb8(0, 0, 0));
    Picture white(416, 640);
    white.paint(caption, rgb8(255, 255, 255));
    require_extent("spr_title_presents", black.visible_extent(), box);
    return SpriteArt{"spr_title_presents", {black, white}};
}

// Bends the lettering into a smile: columns sink by up to `sag` pixels towards
// the middle, so the line's ends stay where they are.
Mask bent(const Mask& lettering, const PixelBox& box, double sag) {
    Mask out(lettering.width(), lettering.height());
    const double mid = (box.left + box.right) / 2.0;
    const double half = (box.right - box.left) / 2.0;
    for (int x = 0; x < lettering.width(); ++x) {
        const double u = std::clamp((x - mid) / half, -1.0, 1.0);
        const double drop = sag * std::max(0.0, 1.0 - (u * u) / 0.45);
        const int whole = static_cast<int>(drop);
        const float frac = static_cast<float>(drop - whole);
        for (int y = 0; y < lettering.height(); ++y) {
            out.at(x, y) = lettering.sample(x, y - whole) * (1.0f - frac) +
                           lettering.sample(x, y - whole - 1) * frac;
        }
    }
    return out;
}

// One line of the title: white capitals shading to grey, extruded down and to
// the right in grey, all outlined in black; its outline fills `box`, its
// middle sagging by `sag` pixels.
void draw_title_line(Picture& p, const std::string& font, const std::string& text,
                     const PixelBox& box, int sag) {
    constexpr int outline = 3;
    constexpr int depth = 5;
    const PixelBox face_box{box.left + outline,
                            box.top + outline,
                            box.right - outline - depth,
                            box.bottom - outline - depth - sag};
    const Mask face =
        bent(fit_ink(render_text(font, 120, text), p.width(), p.height(), face_box), face_box, sag);
    Mask body = face;
    Mask extrusion(p.width(), p.height());
    for (int k = 1; k <= depth; ++k) {
        extrusion.unite(shifted(face, k, k));
    }
    body.unite(extrusion);
    p.paint(dilated(body, outline), rgb8(0, 0, 0));
    p.paint(extrusion, [&](int, int y) {
        const float t = static_cast<float>(y - face_box.top) /
                        static_cast<float>(face_box.bottom - face_box.top);
        return mix(rgb8(150, 150, 156), rgb8(84, 84, 92), std::clamp(t, 0.0f, 1.0f));
    });
    const Mask light = relief(face, 4, 0.9f);
    p.paint(face, [&](int x, int y) {
        const float t = static_cast<float>(y - face_box.top) /
                        static_cast<float>(face_box.bottom - face_box.top);
        const Rgb base =
            mix(rgb8(255, 255, 255), rgb8(196, 198, 206), std::clamp(t * t, 0.0f, 1.0f));
        return scale(base, std::clamp(0.95f + 0.1f * light.at(x, y), 0.0f, 1.05f));
    });
}

// The title art: QUIBBLE across the top, bent so its middle clears the
// presents caption above it, and STOMP below it to the right, so the
// performer's picture under its lower left stays in view.
SpriteArt draw_title(const FontFiles& fonts) {
    Picture p(416, 269);
    draw_title_line(p, fonts.sans_bold, "STOMP", PixelBox{128, 130, 409, 268}, 0);
    draw_title_line(p, fonts.sans_bold, "QUIBBLE", PixelBox{6, 0, 409, 142}, 22);
    require_extent("spr_title", p.visible_extent(), PixelBox{6, 0, 409, 268});
    return SpriteArt{"spr_title", {p}};
}

}  // namespace

std::vector<SpriteArt> draw_logo_sprites(const FontFiles& fonts) {
    std::vector<SpriteArt> sprites = draw_logo();
    sprites.push_back(draw_presents(fonts));
    sprites.push_back(draw_title(fonts));
    return sprites;
}

}  // namespace qs::frontart
