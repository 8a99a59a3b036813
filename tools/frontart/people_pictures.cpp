// The title screen's performer pictures: the pixelised picture of KRV and
// the six cut-outs of the picture cycle. Each is a small staged group of
// stylised figures under its own stage light, cropped by the picture's frame
// where the figures run off it, so the visible pixels fill each collision box.
#include <algorithm>

#include "tools/frontart/art.h"
#include "tools/frontart/figure.h"

namespace qs::frontart {

namespace {

// Draws the figures in order, finishes the cut-out and checks its extent.
SpriteArt cutout(const std::string& name, int width, int height, const PixelBox& box,
                 const std::vector<Figure>& figures, Rgb stage, unsigned seed) {
    // The canvas is exactly width by height, so whatever part of a figure lies beyond it is
    // cropped.
    Picture p(width, height);
    // Vector order is depth order: a later figure is painted over the earlier ones, so callers
    // list the front figure last.
    for (const Figure& f : figures) {
        draw_figure(p, f, stage);
    }
    finish_cutout(p, box, seed);
    // Measured after finish_cutout, which works on p in place, so the check sees the pixels that
    // will be written.
    require_extent(name, p.visible_extent(), box);
    // One frame only, so the file written from it ends in _0.png.
    return SpriteArt{name, {p}};
}

// Averages the picture over square blocks (alpha-weighted), for the
// pixelised look.
Picture pixelised(const Picture& p, int block) {
    // The result goes to a separate picture so that block averages read only source pixels. The
    // block size must be positive, because both loops step by it.
    Picture out(p.width(), p.height());
    for (int by = 0; by < p.height(); by += block) {
        for (int bx = 0; bx < p.width(); bx += block) {
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // The limits cut off blocks at the right and bottom edges. A 313 by 339 picture with
            // 6-pixel blocks ends in a column 1 pixel wide and a row 3 pixels high. Each block
            // still has at least one pixel, so n is never 0.
            for (int y = by; y < std::min(by + block, p.height()); ++y) {
                for (int x = bx; x < std::min(bx + block, p.width()); ++x) {
                    // Weighting by alpha keeps the colour of transparent pixels out of the
                    // average: one opaque red pixel beside a transparent black one gives pure red,
                    // not dark red.
                    const float al = p.alpha(x, y);
                    const Rgb c = p.colour(x, y);
                    r += c.r * al;
                    g += c.g * al;
                    b += c.b * al;
                    a += al;
                    ++n;
                }
            }
            // Dividing by the summed alpha, not by n, undoes the weighting. A wholly transparent
            // block has a sum of 0 and takes the default black instead of dividing by it.
            const Rgb c = a > 0 ? Rgb{static_cast<float>(r / a),
                                      static_cast<float>(g / a),
                                      static_cast<float>(b / a)}
                                : Rgb{};
            // Blocks mostly covered become solid, so the picture has crisp pixels.
            const float alpha =
                static_cast<float>(a / n) >= 0.4f ? 1.0f : static_cast<float>(a / n) * 0.6f;
            // Every pixel of the block gets the same colour and alpha. With 36 pixels, 18 opaque
            // ones give a coverage of 0.5 and a solid block, while 9 give 0.25, which is weakened
            // to 0.15.
            for (int y = by; y < std::min(by + block, p.height()); ++y) {
                for (int x = bx; x < std::min(bx + block, p.width()); ++x) {
                    out.set(x, y, c, a > 0 ? alpha : 0.0f);
                }
            }
        }
    }
    return out;
}

// Repeats the steps of cutout by hand, because the pixelising has to go between finishing the
// picture and checking its extent.
SpriteArt draw_krv() {
    Figure krv;
    krv.head = {150, 132};
    krv.head_radius = 62;
    krv.shoulder_width = 316;
    krv.bottom = 370;
    krv.skin = rgb8(196, 140, 104);
    krv.top = rgb8(36, 36, 44);
    krv.accent = rgb8(210, 36, 40);
    krv.hair = Hair::Cap;
    krv.sunglasses = true;
    krv.singing = false;
    krv.left = {{20, 300}, {60, 350}};
    krv.right = {{290, 190}, {282, 12}};
    Picture p(313, 339);
    draw_figure(p, krv, rgb8(90, 160, 255));
    // Boxes are inclusive, so 0..312 by 0..338 covers the whole 313 by 339 canvas.
    finish_cutout(p, PixelBox{0, 0, 312, 338}, 34);
    // Done before the extent check, since averaging spreads a partly covered edge block over its
    // full area and can move the visible border.
    p = pixelised(p, 6);
    require_extent("spr_title_krv_pixelised", p.visible_extent(), PixelBox{0, 0, 312, 338});
    return SpriteArt{"spr_title_krv_pixelised", {p}};
}

// The coordinates deliberately pass the 415 by 452 frame on all four sides: x reaches -12 and 420,
// y reaches -8 and 480. Pulling them inside could leave the collision box unfilled.
SpriteArt draw_ostrevane() {
    Figure f;
    f.head = {200, 170};
    f.head_radius = 60;
    f.shoulder_width = 300;
    f.bottom = 480;
    f.skin = rgb8(236, 190, 160);
    f.hair_colour = rgb8(120, 40, 26);
    f.top = rgb8(110, 40, 150);
    f.accent = rgb8(240, 200, 90);
    f.hair = Hair::Long;
    f.left = {{40, 310}, {-12, 190}};
    f.right = {{360, 170}, {420, -8}};
    // The box starts at 1, 1, so column 0 and row 0 lie outside it, and the visible part is meant
    // to be 414 by 451 pixels.
    return cutout("spr_ostrevane", 415, 452, PixelBox{1, 1, 414, 451}, {f}, rgb8(255, 80, 200), 37);
}

// The first figure is also the template for the other two. Values not set again below, such as
// bottom, are shared, so changing them here changes all three.
SpriteArt draw_karaoke_chicks() {
    Figure left;
    left.head = {62, 152};
    left.head_radius = 40;
    left.shoulder_width = 160;
    left.bottom = 380;
    left.skin = rgb8(240, 200, 170);
    left.hair_colour = rgb8(230, 190, 90);
    left.top = rgb8(30, 150, 160);
    left.accent = rgb8(250, 250, 250);
    left.hair = Hair::Long;
    left.left = {{-12, 300}, {10, 250}};
    left.right = {{120, 300}, {92, 226}};
    left.prop = Prop::Microphone;
    // Copied after every field of the first figure is set; a field assigned to left below this
    // line would not reach this copy.
    Figure right = left;
    right.head = {274, 152};
    right.skin = rgb8(170, 110, 80);
    right.hair_colour = rgb8(26, 18, 16);
    right.top = rgb8(220, 60, 110);
    right.hair = Hair::Curly;
    right.left = {{220, 300}, {240, 226}};
    right.right = {{348, 300}, {330, 240}};
    // Has to be cleared explicitly, because the copy brought the microphone along.
    right.prop = Prop::None;
    // Copied from left, not from right, so the changes made to the second figure do not carry
    // over.
    Figure middle = left;
    middle.head = {168, 122};
    middle.head_radius = 42;
    middle.skin = rgb8(226, 176, 140);
    middle.hair_colour = rgb8(50, 30, 24);
    middle.top = rgb8(240, 190, 40);
    middle.accent = rgb8(40, 40, 40);
    middle.hair = Hair::Bun;
    middle.left = {{110, 250}, {140, 200}};
    middle.right = {{236, 150}, {252, -10}};
    middle.prop = Prop::Microphone;
    // The middle figure comes last in the list and therefore stands in front of the two at the
    // sides.
    return cutout("spr_karaoke_chicks",
                  336,
                  360,
                  PixelBox{0, 0, 335, 359},
                  {left, right, middle},
                  rgb8(120, 200, 255),
                  38);
}

// Two musicians stand at the sides, at x 95 and 372, with the singer between them at 232.
SpriteArt draw_brindlemay() {
    Figure guitarist;
    guitarist.head = {95, 125};
    guitarist.head_radius = 42;
    guitarist.shoulder_width = 210;
    guitarist.bottom = 360;
    guitarist.skin = rgb8(230, 184, 150);
    guitarist.hair_colour = rgb8(30, 24, 20);
    guitarist.top = rgb8(30, 30, 30);
    guitarist.accent = rgb8(200, 30, 30);
    guitarist.hair = Hair::Short;
    guitarist.singing = false;
    guitarist.left = {{10, 290}, {70, 300}};
    guitarist.right = {{175, 280}, {190, 230}};
    guitarist.prop = Prop::Guitar;
    // The copy keeps the guitar, the closed singing flag, the sizes and the hair colour; only
    // position, clothes, skin, cut and arms differ.
    Figure bassist = guitarist;
    bassist.head = {372, 128};
    bassist.skin = rgb8(150, 96, 70);
    bassist.top = rgb8(60, 80, 40);
    bassist.accent = rgb8(230, 220, 200);
    bassist.hair = Hair::Cap;
    bassist.left = {{290, 290}, {345, 300}};
    bassist.right = {{470, 280}, {455, 220}};
    // Starts from a fresh Figure rather than a copy, so the singing flag switched off for the
    // musicians stays at its default here.
    Figure singer;
    singer.head = {232, 100};
    singer.head_radius = 46;
    singer.shoulder_width = 190;
    singer.bottom = 360;
    singer.skin = rgb8(238, 196, 166);
    singer.hair_colour = rgb8(210, 120, 40);
    singer.top = rgb8(200, 200, 210);
    singer.accent = rgb8(40, 40, 60);
    singer.hair = Hair::Long;
    singer.left = {{150, 70}, {160, -8}};
    singer.right = {{300, 230}, {262, 160}};
    singer.prop = Prop::Microphone;
    // The singer is last, so the overlapping shoulders of the two musicians fall behind.
    return cutout("spr_brindlemay",
                  463,
                  339,
                  PixelBox{0, 0, 462, 338},
                  {guitarist, bassist, singer},
                  rgb8(255, 170, 60),
                  39);
}

SpriteArt draw_dunmerel() {
    Figure f;
    f.head = {175, 112};
    f.head_radius = 58;
    f.shoulder_width = 300;
    f.bottom = 470;
    f.skin = rgb8(120, 78, 56);
    f.hair_colour = rgb8(24, 18, 16);
    f.top = rgb8(200, 90, 30);
    f.accent = rgb8(250, 240, 220);
    f.hair = Hair::Curly;
    f.singing = true;
    f.left = {{-4, 360}, {140, 390}};
    f.right = {{330, 330}, {330, 250}};
    f.prop = Prop::Guitar;
    // The box begins at column 3, so the first three columns are outside it and the visible width
    // is 346 of 349 pixels.
    return cutout("spr_dunmerel", 349, 445, PixelBox{3, 0, 348, 444}, {f}, rgb8(80, 255, 160), 40);
}

SpriteArt draw_velloran() {
    std::vector<Figure> band;
    // This and the four arrays below are read with the same index, one entry per band member.
    // Adding a member means extending each of them and the loop bound of 4, as well as the drawing
    // order at the end.
    const Point heads[] = {{75, 128}, {205, 100}, {340, 112}, {470, 130}};
    const Rgb tops[] = {rgb8(40, 60, 140), rgb8(160, 30, 40), rgb8(30, 30, 30), rgb8(90, 50, 120)};
    const Rgb hairs[] = {
        rgb8(20, 16, 14), rgb8(240, 220, 150), rgb8(110, 60, 30), rgb8(30, 22, 18)};
    const Rgb skins[] = {
        rgb8(232, 190, 160), rgb8(242, 204, 178), rgb8(180, 122, 90), rgb8(214, 160, 124)};
    const Hair cuts[] = {Hair::Short, Hair::Long, Hair::Cap, Hair::Bun};
    for (int i = 0; i < 4; ++i) {
        Figure f;
        f.head = heads[i];
        f.head_radius = 40;
        f.shoulder_width = 200;
        f.bottom = 350;
        f.skin = skins[i];
        f.hair_colour = hairs[i];
        f.top = tops[i];
        f.accent = rgb8(230, 230, 235);
        f.hair = cuts[i];
        // Only member 1 sings; the same index is used below for the raised arm and the front
        // position.
        f.singing = i == 1;
        // Arm points are offsets from the member's own head, so moving a head moves its arms. For
        // the head at x 75 the left arm gets x -20 and 15, and the right arm 170 and 135.
        f.left = {{heads[i].x - 95, 290}, {heads[i].x - 60, 330}};
        f.right = {{heads[i].x + 95, 290}, {heads[i].x + 60, 330}};
        band.push_back(f);
    }
    // These overrides must follow the loop, which gives every member the same mirrored arms. Here
    // the singer's right arm is sent up past the top edge, to y -8.
    band[1].right = {{265, 120}, {275, -8}};
    band[1].left = {{140, 250}, {185, 180}};
    band[3].prop = Prop::Guitar;
    // Both x values lie beyond the last column, 545, so this arm runs off the right side of the
    // frame.
    band[3].right = {{580, 260}, {560, 200}};
    // The back row first, so the singer stands in front.
    std::vector<Figure> order{band[0], band[2], band[3], band[1]};
    return cutout(
        "spr_velloran", 546, 333, PixelBox{0, 0, 545, 332}, order, rgb8(255, 230, 120), 41);
}

SpriteArt draw_brackenfold_girl() {
    Figure f;
    f.head = {143, 92};
    f.head_radius = 34;
    f.shoulder_width = 112;
    f.bottom = 525;
    // The only figure here with this flag set. Its bottom of 525 is still below the 503-row
    // canvas, so the lower end is cropped.
    f.whole_body = true;
    f.skin = rgb8(240, 198, 170);
    f.hair_colour = rgb8(180, 60, 40);
    f.top = rgb8(40, 110, 60);
    f.accent = rgb8(30, 80, 45);
    f.hair = Hair::Long;
    f.left = {{70, 100}, {-8, 4}};
    f.right = {{216, 100}, {295, 4}};
    return cutout(
        "spr_brackenfold_girl", 287, 503, PixelBox{0, 1, 286, 502}, {f}, rgb8(255, 120, 90), 42);
}

}  // namespace

// The order only decides which file is written first, as each picture is built independently with
// its own seed. Names must stay distinct, because main turns them into file names and a repeated
// name would overwrite earlier frames.
std::vector<SpriteArt> draw_people_sprites() {
    std::vector<SpriteArt> sprites;
    sprites.push_back(draw_krv());
    sprites.push_back(draw_ostrevane());
    sprites.push_back(draw_karaoke_chicks());
    sprites.push_back(draw_brindlemay());
    sprites.push_back(draw_dunmerel());
    sprites.push_back(draw_velloran());
    sprites.push_back(draw_brackenfold_girl());
    return sprites;
}

}  // namespace qs::frontart
