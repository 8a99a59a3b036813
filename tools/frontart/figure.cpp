// Drawing of the stylised performers (see figure.h).
#include "tools/frontart/figure.h"

#include <algorithm>
#include <cmath>

#include "tools/frontart/shading.h"

namespace qs::frontart {

namespace {

// Paints one body part lit as a rounded form, with a rim of stage light.
void lit_part(Picture& p, const Shape& shape, Rgb base, Rgb stage, int softness = 6) {
    // Mask and picture share one size, so the mask's x and y index the light mask and the picture
    // alike. The relief comes from the whole shape at once, which is why callers unite pieces that
    // should look like one form.
    const Mask mask = rasterise(shape, p.width(), p.height());
    const Mask light = relief(mask, softness, 1.3f);
    p.paint(mask, [&](int x, int y) {
        const float l = light.at(x, y);
        // Level relief of 0 keeps 78% of the base colour. The limits take hold at about l = 1.12
        // (factor 1.25) and l = -1.02 (factor 0.35).
        Rgb c = scale(base, std::clamp(0.78f + 0.42f * l, 0.35f, 1.25f));
        // The tint grows from nothing at -0.25, so it shows no hard border, and stops at 45% once
        // l reaches -0.75: (0.75 - 0.25) * 0.9 = 0.45.
        if (l < -0.25f) {
            // The side away from the key light catches the coloured stage light.
            c = mix(c, stage, std::min(0.45f, (-l - 0.25f) * 0.9f));
        }
        // A factor of 1.25 would take a channel of 0.88 to 1.10, so each channel is held at 1.
        return Rgb{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)};
    });
}

// Paints a flat detail.
void flat_part(Picture& p, const Shape& shape, Rgb colour, float opacity = 1.0f) {
    p.paint(rasterise(shape, p.width(), p.height()), colour, opacity);
}

// Paints from shoulder to hand, so each piece covers the joint of the one before. The bare forearm
// starts thinner (0.33 r) than the sleeve ends (0.38 r) and so seems to come out of it.
void draw_arm(Picture& p, const Figure& f, Point shoulder, const Arm& arm, Rgb stage) {
    const double r = f.head_radius;
    lit_part(p, capsule(shoulder, arm.elbow, r * 0.46, r * 0.38), f.top, stage);
    lit_part(p, capsule(arm.elbow, arm.hand, r * 0.33, r * 0.27), f.skin, stage, 4);
    lit_part(p, ellipse(arm.hand.x, arm.hand.y, r * 0.34, r * 0.38), f.skin, stage, 3);
}

// Places the features as multiples of the head radius from the head's centre, with y growing
// downwards. They are flat details without relief or stage light, and the head must already be
// painted or it would cover them.
void draw_face(Picture& p, const Figure& f) {
    const double r = f.head_radius;
    const double cx = f.head.x;
    const double cy = f.head.y;
    const Rgb dark = rgb8(34, 24, 22);
    if (f.sunglasses) {
        // The lenses' inner edges lie 0.08 r either side of the centre, and the bridge reaches 0.2
        // r each way, so it overlaps both. With r = 40 that is a gap of 6.4 pixels and a bridge of
        // 16.
        flat_part(p,
                  united({ellipse(cx - r * 0.38, cy - r * 0.08, r * 0.30, r * 0.20),
                          ellipse(cx + r * 0.38, cy - r * 0.08, r * 0.30, r * 0.20),
                          rectangle(cx - r * 0.2, cy - r * 0.16, cx + r * 0.2, cy - r * 0.08)}),
                  rgb8(16, 16, 20));
        flat_part(p,
                  ellipse(cx - r * 0.46, cy - r * 0.14, r * 0.09, r * 0.05, -20),
                  rgb8(200, 210, 230),
                  0.7f);
    } else {
        for (double side : {-1.0, 1.0}) {
            const double ex = cx + side * r * 0.36;
            flat_part(p, ellipse(ex, cy - r * 0.06, r * 0.17, r * 0.09), rgb8(240, 236, 230));
            // The pupil is almost as tall as the white (0.085 r against 0.09 r), so the white
            // shows mainly to its left and right.
            flat_part(p, ellipse(ex, cy - r * 0.06, r * 0.08, r * 0.085), dark);
            flat_part(p,
                      capsule({ex - r * 0.18, cy - r * 0.27},
                              {ex + r * 0.16, cy - r * 0.30 - side * r * 0.02},
                              r * 0.04,
                              r * 0.035),
                      scale(f.hair_colour, 0.8f));
        }
    }
    flat_part(
        p,
        capsule({cx + r * 0.02, cy + r * 0.05}, {cx + r * 0.08, cy + r * 0.28}, r * 0.05, r * 0.07),
        scale(f.skin, 0.78f),
        0.8f);
    if (f.singing) {
        flat_part(p, ellipse(cx, cy + r * 0.55, r * 0.22, r * 0.17), rgb8(90, 24, 30));
        // The teeth go over the open mouth and stay in its upper part: they span 0.41 r to 0.51 r
        // below the centre, the mouth 0.38 r to 0.72 r.
        flat_part(p, ellipse(cx, cy + r * 0.46, r * 0.18, r * 0.05), rgb8(245, 240, 235));
    } else {
        flat_part(
            p,
            capsule(
                {cx - r * 0.22, cy + r * 0.52}, {cx + r * 0.22, cy + r * 0.50}, r * 0.05, r * 0.05),
            rgb8(150, 70, 70));
    }
    for (double side : {-1.0, 1.0}) {
        flat_part(p,
                  ellipse(cx + side * r * 0.52, cy + r * 0.30, r * 0.16, r * 0.10),
                  rgb8(230, 110, 110),
                  0.25f);
    }
}

// Must run before the body and head are painted, since they hide the middle of these shapes and
// leave just the hair that stands out around them. Short hair and caps need nothing here.
void draw_back_hair(Picture& p, const Figure& f, Rgb stage) {
    const double r = f.head_radius;
    const double cx = f.head.x;
    const double cy = f.head.y;
    switch (f.hair) {
        case Hair::Long:
            lit_part(p,
                     united({ellipse(cx, cy - r * 0.1, r * 1.18, r * 1.25),
                             polygon({{cx - r * 1.15, cy},
                                      {cx + r * 1.15, cy},
                                      {cx + r * 1.35, cy + r * 2.3},
                                      {cx - r * 1.35, cy + r * 2.3}})}),
                     f.hair_colour,
                     stage,
                     8);
            break;
        case Hair::Curly:
            lit_part(p, ellipse(cx, cy - r * 0.35, r * 1.75, r * 1.6), f.hair_colour, stage, 10);
            break;
        case Hair::Bun:
            // The bun spans 0.75 r to 1.75 r above the head's centre, while the crown painted
            // later ends at 1.26 r, so roughly the upper half stays visible.
            lit_part(p, ellipse(cx, cy - r * 1.25, r * 0.55, r * 0.5), f.hair_colour, stage, 5);
            break;
        case Hair::Short:
        case Hair::Cap:
            break;
    }
}

// Runs after the face, so hair lies over the forehead. The crown is cut 0.42 r above the head's
// centre, which keeps it clear of the eyes and brows; curly hair uses its own locks instead of the
// crown.
void draw_front_hair(Picture& p, const Figure& f, Rgb stage) {
    const double r = f.head_radius;
    const double cx = f.head.x;
    const double cy = f.head.y;
    // The crown: the top of the head, cut off above the brow.
    const Shape crown = difference(ellipse(cx, cy - r * 0.12, r * 1.06, r * 1.14),
                                   rectangle(cx - r * 2, cy - r * 0.42, cx + r * 2, cy + r * 3));
    switch (f.hair) {
        case Hair::Cap:
            lit_part(p, crown, f.accent, stage, 6);
            // The peak is shifted to the right: it reaches about 1.2 r from the centre on that
            // side, past the head's 0.88 r, but just 0.7 r on the left.
            lit_part(p,
                     ellipse(cx + r * 0.25, cy - r * 0.45, r * 0.95, r * 0.16, -4),
                     scale(f.accent, 0.8f),
                     stage,
                     3);
            break;
        case Hair::Curly: {
            // The seed comes from the head's position, so a figure keeps its curls from run to
            // run, and moving it may change them. The sum must not be negative, as such a double
            // has no defined conversion to an unsigned integer.
            const Noise curls(static_cast<std::uint32_t>(cx * 13 + cy));
            std::vector<Shape> locks;
            for (int i = 0; i < 9; ++i) {
                // Angles run from 3.6 to 5.84 radians. Their sines are negative and y grows
                // downwards, so the nine locks arch over the head from left to right.
                const double a = 3.6 + i * 0.28;
                locks.push_back(ellipse(cx + std::cos(a) * r * 0.9,
                                        cy - r * 0.2 + std::sin(a) * r * 0.9,
                                        r * (0.3 + 0.1 * curls.at(i, 0, 1.0)),
                                        r * 0.3));
            }
            lit_part(p, united(locks), f.hair_colour, stage, 4);
            break;
        }
        case Hair::Long:
        case Hair::Short:
        case Hair::Bun:
            lit_part(p,
                     united({crown, ellipse(cx - r * 0.45, cy - r * 0.45, r * 0.6, r * 0.22, 25)}),
                     f.hair_colour,
                     stage,
                     5);
            break;
    }
}

void draw_prop(Picture& p, const Figure& f, Rgb stage) {
    const double r = f.head_radius;
    if (f.prop == Prop::Microphone) {
        // The microphone follows the right hand, so moving Figure::right moves it too. With r = 40
        // its head sits 10 pixels left of the hand and 22 above.
        const Point hand = f.right.hand;
        const Point top{hand.x - r * 0.25, hand.y - r * 0.55};
        lit_part(p,
                 capsule({hand.x + r * 0.15, hand.y + r * 0.45}, top, r * 0.09, r * 0.12),
                 rgb8(30, 30, 34),
                 stage,
                 2);
        lit_part(p, ellipse(top.x, top.y, r * 0.2, r * 0.2), rgb8(170, 172, 180), stage, 3);
        // Redraw the fingers over the handle.
        lit_part(p, ellipse(hand.x, hand.y, r * 0.28, r * 0.22), f.skin, stage, 3);
    } else if (f.prop == Prop::Guitar) {
        // The guitar hangs from the head's position, not the hands, so the arms must be posed to
        // meet it. With r = 40 and the head at (200, 100), the body centres on (204, 244) and the
        // neck ends at (324, 168).
        const double cx = f.head.x + r * 0.1;
        const double cy = f.head.y + r * 3.6;
        const Rgb wood = rgb8(176, 84, 30);
        lit_part(p,
                 united({ellipse(cx - r * 0.5, cy + r * 0.35, r * 1.05, r * 0.85, -30),
                         ellipse(cx + r * 0.35, cy - r * 0.3, r * 0.75, r * 0.62, -30)}),
                 wood,
                 stage,
                 8);
        flat_part(p, ellipse(cx - r * 0.05, cy + r * 0.02, r * 0.25, r * 0.25), rgb8(30, 18, 12));
        lit_part(p,
                 capsule({cx, cy}, {cx + r * 3.0, cy - r * 1.9}, r * 0.13, r * 0.11),
                 rgb8(70, 40, 20),
                 stage,
                 2);
        // The headstock continues the neck's line: a rise of 1.9 over 3.0 is about 32 degrees,
        // hence the tilt.
        lit_part(p,
                 ellipse(cx + r * 3.1, cy - r * 1.97, r * 0.3, r * 0.16, -32),
                 rgb8(40, 24, 14),
                 stage,
                 2);
        // The hands that play it.
        lit_part(p, ellipse(f.right.hand.x, f.right.hand.y, r * 0.3, r * 0.34), f.skin, stage, 3);
    }
}

}  // namespace

// Paints from back to front, and this order is the only depth there is: back hair, body,
// shoulders, neck, head, face, front hair, then arms and prop. Moving a step changes what hides
// what.
void draw_figure(Picture& p, const Figure& f, Rgb stage) {
    const double r = f.head_radius;
    const double cx = f.head.x;
    const double neck_y = f.head.y + r * 1.05;
    const double shoulder_y = f.head.y + r * 1.75;
    const double half = f.shoulder_width / 2;
    draw_back_hair(p, f, stage);
    const Point left_shoulder{cx - half + r * 0.35, shoulder_y + r * 0.25};
    const Point right_shoulder{cx + half - r * 0.35, shoulder_y + r * 0.25};
    if (f.whole_body) {
        const double waist = shoulder_y + r * 2.6;
        const double hem = waist + r * 3.6;
        // The legs start 0.3 r above the hem, so the skirt painted next covers their tops. The hem
        // lies 7.95 r below the head's centre, and `bottom` should be lower still.
        lit_part(
            p,
            capsule({cx - r * 0.5, hem - r * 0.3}, {cx - r * 0.6, f.bottom}, r * 0.42, r * 0.3),
            f.skin,
            stage,
            4);
        lit_part(
            p,
            capsule({cx + r * 0.5, hem - r * 0.3}, {cx + r * 0.65, f.bottom}, r * 0.42, r * 0.3),
            f.skin,
            stage,
            4);
        lit_part(p,
                 polygon({{cx - half * 0.55, waist},
                          {cx + half * 0.55, waist},
                          {cx + half * 1.05, hem},
                          {cx - half * 1.05, hem}}),
                 f.accent,
                 stage,
                 8);
        // The top runs 2 pixels past the waist, over the skirt, so no gap shows between their soft
        // edges.
        lit_part(p,
                 polygon({{cx - half, shoulder_y},
                          {cx + half, shoulder_y},
                          {cx + half * 0.6, waist + 2},
                          {cx - half * 0.6, waist + 2}}),
                 f.top,
                 stage,
                 8);
    } else {
        // `bottom` defaults to 0, so the caller has to set it. It belongs below shoulder_y + 2.4
        // r, which is 4.15 r under the head's centre, or the outline folds back on itself.
        lit_part(p,
                 polygon({{cx - half * 0.8, shoulder_y - r * 0.12},
                          {cx + half * 0.8, shoulder_y - r * 0.12},
                          {cx + half, shoulder_y + r * 0.6},
                          {cx + half * 0.96, shoulder_y + r * 2.4},
                          {cx + half * 1.04, f.bottom},
                          {cx - half * 1.04, f.bottom},
                          {cx - half * 0.96, shoulder_y + r * 2.4},
                          {cx - half, shoulder_y + r * 0.6}}),
                 f.top,
                 stage,
                 10);
        // A collar or neckline in the accent colour.
        flat_part(p,
                  polygon({{cx - r * 0.55, shoulder_y - 1},
                           {cx + r * 0.55, shoulder_y - 1},
                           {cx, shoulder_y + r * 0.9}}),
                  f.accent);
    }
    lit_part(p,
             united({ellipse(left_shoulder.x, left_shoulder.y - r * 0.1, r * 0.5, r * 0.42),
                     ellipse(right_shoulder.x, right_shoulder.y - r * 0.1, r * 0.5, r * 0.42)}),
             f.top,
             stage,
             6);
    lit_part(p,
             capsule({cx, neck_y - r * 0.2}, {cx, shoulder_y + r * 0.2}, r * 0.33, r * 0.36),
             scale(f.skin, 0.9f),
             stage,
             4);
    // This skin triangle is smaller than the accent one below it (0.36 r against 0.55 r
    // half-width), so a band of accent remains as the collar. It follows the neck to blend into
    // it.
    if (!f.whole_body) {
        flat_part(p,
                  polygon({{cx - r * 0.36, shoulder_y - 1},
                           {cx + r * 0.36, shoulder_y - 1},
                           {cx, shoulder_y + r * 0.7}}),
                  scale(f.skin, 0.92f));
    }
    lit_part(p, ellipse(cx, f.head.y, r * 0.88, r * 1.08), f.skin, stage, 8);
    for (double side : {-1.0, 1.0}) {
        lit_part(p,
                 ellipse(cx + side * r * 0.86, f.head.y + r * 0.05, r * 0.14, r * 0.22),
                 scale(f.skin, 0.92f),
                 stage,
                 2);
    }
    draw_face(p, f);
    draw_front_hair(p, f, stage);
    // A guitar goes between the arms: over the left one, under the right one that plays it.
    // Otherwise both arms come first, because draw_prop repaints the fingers around the
    // microphone.
    if (f.prop == Prop::Guitar) {
        draw_arm(p, f, left_shoulder, f.left, stage);
        draw_prop(p, f, stage);
        draw_arm(p, f, right_shoulder, f.right, stage);
    } else {
        draw_arm(p, f, left_shoulder, f.left, stage);
        draw_arm(p, f, right_shoulder, f.right, stage);
        draw_prop(p, f, stage);
    }
}

// Call once, after the last figure, since it reworks the whole picture and a second call would
// soften the edges again. The box's edges are inclusive and must lie inside the picture, as alpha
// is read there.
void finish_cutout(Picture& p, const PixelBox& box, unsigned seed) {
    const int pad = 8;
    const int w = p.width();
    const int h = p.height();
    // Blur the alpha on a canvas padded by repeating its edges, so the figures
    // soften where they end inside the picture but not where the frame cuts them.
    Mask padded(w + 2 * pad, h + 2 * pad);
    for (int y = 0; y < padded.height(); ++y) {
        for (int x = 0; x < padded.width(); ++x) {
            const int sx = std::clamp(x - pad, box.left, box.right);
            const int sy = std::clamp(y - pad, box.top, box.bottom);
            padded.at(x, y) = p.alpha(sx, sy);
        }
    }
    padded.blur(1);
    const Noise noise(seed);
    Picture out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = p.alpha(x, y);
            // Empty pixels stay empty, so the blur softens edges inwards and never widens the
            // figure.
            if (a <= 0.0f) {
                continue;
            }
            // The square root tempers the fade: an opaque pixel whose blurred alpha is 0.64 keeps
            // 0.8. Inside the figure the blurred value is 1 and nothing changes.
            const float soft = std::sqrt(std::clamp(padded.at(x + pad, y + pad), 0.0f, 1.0f));
            // One factor for the three channels varies brightness without shifting hue; a grain
            // value of 0.5 leaves the colour as it was.
            const float g = 1.0f + 0.07f * (noise.grain(x, y) - 0.5f);
            const Rgb c = p.colour(x, y);
            out.set(x,
                    y,
                    Rgb{std::min(c.r * g, 1.0f), std::min(c.g * g, 1.0f), std::min(c.b * g, 1.0f)},
                    a * soft);
        }
    }
    out.clip(box);
    p = out;
}

}  // namespace qs::frontart
