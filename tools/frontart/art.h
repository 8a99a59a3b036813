// The front end's pictures as the generator draws them: every sprite is a
// list of frames of one size, every background one picture. The sizes, boxes
// and frame counts are those of the game's resource tables; each drawing
// function checks that its opaque pixels fill the collision box it must fill.
#pragma once

#include <string>
#include <vector>

#include "tools/frontart/raster.h"

namespace qs::frontart {

// One sprite: its resource name and its frames, frame 0 first.
struct SpriteArt {
    std::string name;
    std::vector<Picture> frames;
};

// One background: its resource name and its picture.
struct BackgroundArt {
    std::string name;
    Picture picture;
};

// Folder of the Liberation fonts, for lettering.
struct FontFiles {
    std::string sans_bold;
    std::string sans_bold_italic;
    std::string serif_bold_italic;
};

// Song-button and title-song button, the store button, the menu decorations.
std::vector<SpriteArt> draw_ui_sprites(const FontFiles& fonts);
// The pink ground and the record label's logo tile.
std::vector<BackgroundArt> draw_backgrounds(const FontFiles& fonts);
// The KRV logo and its three letters, the presents caption, the title art.
std::vector<SpriteArt> draw_logo_sprites(const FontFiles& fonts);
// The title screen's performer picture and the six pictures of the cycle.
std::vector<SpriteArt> draw_people_sprites();

// Throws std::runtime_error naming the picture when its visible pixels do not
// fill exactly the box (the collision box the engine takes from them).
void require_extent(const std::string& name, const PixelBox& extent, const PixelBox& box);

}  // namespace qs::frontart
