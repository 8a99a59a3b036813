// The pictures of the note-play screens: the notes, lane buttons, guide
// lines, overlays, the small grey button, the candy cane and the lane-rail
// background. Each function draws one picture; art_files() lists them with
// the file each is saved to under resources/.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/picture.h"

namespace qs::art {

// Lane colours of lanes 1 to 4: red, blue, green, yellow.
Rgba lane_colour(int lane);

// A note: a 54-pixel anti-aliased disc filling pixels 1..54 of a 55 x 55 frame.
Picture note_disc(int lane);
// A lane button: a white disc in a thick lane-coloured ring, 61 pixels wide, centred in 65 x 65.
Picture lane_button(int lane);
// A one-row line of the given width, every pixel opaque in `colour`.
Picture solid(int width, int height, Rgba colour);
// The magenta reference line: 416 x 1 with its end columns transparent.
Picture reference_line();
// The lane picture: 416 x 256, four three-pixel vertical lines in the lane colours.
Picture lane_picture();
// The small grey button: 200 x 40, dark frame, grey face and a one-pixel bevel.
Picture small_button();
// The candy cane: 11 x 21, red and white stripes, dark outline, hook at the top right.
Picture candy_cane();
// The lane-rail background tile: 416 x 256, rails and tick bars.
Picture scale_background();

// One picture and the path, relative to resources/, it is saved to.
struct ArtFile {
    std::string path;
    Picture picture;
};

// Every picture this generator makes.
std::vector<ArtFile> art_files();

}  // namespace qs::art
