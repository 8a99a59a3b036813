// Stylised performers for the cut-out pictures: a figure is described by a
// few measures (head, shoulders, arms, clothes, hair, what it holds) and drawn
// as rounded, lit shapes, from the waist up or whole. Figures are painted in
// order, so a later figure stands in front of an earlier one.
#pragma once

#include <optional>

#include "tools/frontart/raster.h"
#include "tools/frontart/shapes.h"

namespace qs::frontart {

// How a figure's hair is cut.
enum class Hair { Short, Long, Bun, Curly, Cap };

// What a figure holds.
enum class Prop { None, Microphone, Guitar };

// An arm from the shoulder through the elbow to the hand.
struct Arm {
    Point elbow;
    Point hand;
};

// One performer.
struct Figure {
    Point head;  // centre of the head
    double head_radius = 40;
    double shoulder_width = 170;
    double bottom = 0;        // the torso reaches down to this row (past the picture's edge)
    bool whole_body = false;  // draws hips, skirt and legs down to `bottom`
    Rgb skin = rgb8(224, 172, 140);
    Rgb hair_colour = rgb8(60, 40, 30);
    Rgb top = rgb8(40, 40, 60);
    Rgb accent = rgb8(200, 200, 210);
    Hair hair = Hair::Short;
    bool sunglasses = false;
    bool singing = true;
    Arm left;                // the arm on the picture's left
    Arm right;               // the arm on the picture's right
    Prop prop = Prop::None;  // held in the right hand (Microphone) or across the body (Guitar)
};

// Paints the figure onto the picture with its stage light from `light_colour`.
void draw_figure(Picture& picture, const Figure& figure, Rgb light_colour);

// Softens the picture's outer edges like a cut-out photograph and adds grain;
// then clips its alpha to the box. Edges where the figures run off the
// picture stay hard, as a cropped photograph's do.
void finish_cutout(Picture& picture, const PixelBox& box, unsigned seed);

}  // namespace qs::frontart
