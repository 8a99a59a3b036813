// Fitting the game's picture into a window of any size: scaled as large as it
// fits with its aspect kept, centred, the rest left black (letterboxed); and
// the way back from a window position to a room pixel for the mouse.
#pragma once

namespace qs::sdl {

// Where the picture lies in the output, in output pixels.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A room position the pointer is over (may lie outside the room on the bars).
struct RoomPoint {
    double x = 0;
    double y = 0;
};

// The largest aspect-true fit of a picture_w x picture_h picture in an output_w x output_h output.
Letterbox fit_letterbox(int output_w, int output_h, int picture_w, int picture_h);

// The room pixel under window pixel (wx, wy), by that pixel's centre.
RoomPoint room_point_from_window(const Letterbox& box, int picture_w, int picture_h, int wx,
                                 int wy);

}  // namespace qs::sdl
