// Fitting the picture into a window of another shape, and the mouse's way back.
#include <gtest/gtest.h>

#include "engine/platform/sdl/letterbox.h"

namespace qs::sdl {
namespace {

TEST(Letterbox, FitsWithTheAspectKept) {
    const struct {
        int out_w, out_h;
        Letterbox expected;
    } cases[] = {
        {416, 640, {0, 0, 416, 640}},       // the window as made
        {832, 1280, {0, 0, 832, 1280}},     // twice the size
        {1920, 1080, {609, 0, 702, 1080}},  // full screen on a wide display: bars left and right
        {416, 1000, {0, 180, 416, 640}},    // taller: bars above and below
        {208, 320, {0, 0, 208, 320}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const Letterbox box = fit_letterbox(c.out_w, c.out_h, 416, 640);
        EXPECT_EQ(box.x, c.expected.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(box.y, c.expected.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(box.width, c.expected.width) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(box.height, c.expected.height) << c.out_w << "x" << c.out_h;
    }
}

TEST(Letterbox, WindowPositionsMapBackToRoomPixels) {
    const struct {
        int out_w, out_h, wx, wy;
        double room_x, room_y;
    } cases[] = {
        {416, 640, 0, 0, 0, 0},
        {416, 640, 415, 639, 415, 639},
        {416, 640, 208, 16, 208, 16},
        {832, 1280, 417, 33, 208, 16},  // each room pixel is 2 x 2 window pixels
        {832, 1280, 416, 32, 208, 16},
        {1920, 1080, 609, 0, 0, 0},  // the picture's top left corner
        {1920, 1080, 1310, 1079, 415, 639},
        {1920, 1080, 100, 500, -302, 296},  // on the left bar: outside the room
    };
    for (const auto& c : cases) {
        const RoomPoint p =
            room_point_from_window(fit_letterbox(c.out_w, c.out_h, 416, 640), 416, 640, c.wx, c.wy);
        EXPECT_EQ(p.x, c.room_x) << c.out_w << "x" << c.out_h << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(p.y, c.room_y) << c.out_w << "x" << c.out_h << " at " << c.wx << "," << c.wy;
    }
}

}  // namespace
}  // namespace qs::sdl
