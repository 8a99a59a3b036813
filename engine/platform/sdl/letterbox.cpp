// Letterbox arithmetic, kept apart from SDL so it can be tested on its own.
#include "engine/platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace qs::sdl {

Letterbox fit_letterbox(int output_w, int output_h, int picture_w, int picture_h) {
    if (output_w <= 0 || output_h <= 0 || picture_w <= 0 || picture_h <= 0) {
        return Letterbox{0, 0, std::max(0, output_w), std::max(0, output_h)};
    }
    // Compare the two scales exactly (cross-multiplied) so an output of exactly
    // the picture's shape is filled edge to edge.
    Letterbox box;
    if (static_cast<long long>(output_w) * picture_h <=
        static_cast<long long>(output_h) * picture_w) {
        box.width = output_w;
        box.height =
            static_cast<int>(std::lround(static_cast<double>(picture_h) * output_w / picture_w));
    } else {
        box.height = output_h;
        box.width =
            static_cast<int>(std::lround(static_cast<double>(picture_w) * output_h / picture_h));
    }
    box.width = std::clamp(box.width, 1, output_w);
    box.height = std::clamp(box.height, 1, output_h);
    box.x = (output_w - box.width) / 2;
    box.y = (output_h - box.height) / 2;
    return box;
}

RoomPoint room_point_from_window(const Letterbox& box, int picture_w, int picture_h, int wx,
                                 int wy) {
    if (box.width <= 0 || box.height <= 0) {
        return RoomPoint{static_cast<double>(wx), static_cast<double>(wy)};
    }
    const double rx = (wx + 0.5 - box.x) * picture_w / box.width;
    const double ry = (wy + 0.5 - box.y) * picture_h / box.height;
    return RoomPoint{std::floor(rx), std::floor(ry)};
}

}  // namespace qs::sdl
